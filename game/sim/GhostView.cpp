/*
 * Reads the running scene and hands a player strategy plain values: the ghost, the sleepers, the
 * stations, the walking grid and the buttons it may tap. Queries on scene objects first call
 * Resolve, which finds the objects and keeps references to them, then read the current values
 * through those references. An object that is absent gives a default value or an empty Control, so
 * callers test `present`, the button or the price and need no null checks of their own.
 */
#include "game/sim/GhostView.hpp"

#include <algorithm>

#include "engine/automation/ObjectPath.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonKill.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/ui/AwakeButton.hpp"
#include "game/ui/ChooseGhostPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "game/ui/GhostSkillButton.hpp"
#include "game/ui/GhostUpgradePanel.hpp"

namespace sim {

namespace {

// A broken door or bed leaves its slot on the "Default" layer.
constexpr int kBrokenSlotLayer = 0;

// Shown means active along with its parents; an empty reference counts as not shown. The branch is
// chosen at compile time because a GameObject is asked directly and a component through its owner.
template <class T> bool SeenNow(const engine::Ref<T>& ref) {
    const T* p = ref.Get();
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return p && p->activeInHierarchy();
    else
        return p && p->gameObject().activeInHierarchy();
}

Control ControlOf(engine::GameObject* go) {
    return PlayerView::ControlOf(go);
}

} // namespace

// Works in two parts. The ghost and the four panels are fetched one by one whenever their
// reference is empty, so one that appears late or is replaced is picked up. The scene-wide
// searches below run only until the sleepers' markers are found. Once all is held, the frame
// number is noted and further queries in that frame return at once: complete in frame 120, looked
// at again in frame 121.
void GhostView::Resolve() const {
    // Objects are made and destroyed only inside frames: found complete earlier in this frame, the
    // references still hold.
    const uint64_t frame = engine::Time::FrameCount();
    // 0 also stands for "not complete", so frame 0 never takes this way out.
    if (m_completeAt == frame && frame != 0) return;
    m_completeAt = 0;
    // The cast gives null when the player is not a KYRGhostPlayer; the next query then tries
    // again.
    if (!m_ghost)
        if (KYRPlayerManager* players = KYRPlayerManager::Instance())
            m_ghost = dynamic_cast<KYRGhostPlayer*>(players->GhostPlayer());
    if (!m_hud || !m_gameOver || !m_shop || !m_skills)
        if (GameGUIManager* gui = GameGUIManager::Instance()) {
            if (!m_hud) m_hud = gui->gamePlayPanel;
            if (!m_gameOver) m_gameOver = gui->gameOverPanel;
            if (!m_shop) m_shop = gui->ghostUpgradePanel;
            if (!m_skills) m_skills = gui->ghostButtonContainer;
        }
    if (m_resolved) {
        // The frame is noted only with all five references held; while one is missing, each query
        // goes on looking for it.
        if (m_ghost && m_hud && m_gameOver && m_shop && m_skills) m_completeAt = frame;
        return;
    }
    engine::Scene& scene = engine::Scenes().Current();
    m_win = engine::FindObjectOfType<GameWinPanel>(true);
    m_choose = engine::FindObjectOfType<ChooseGhostPanel>(true);
    m_joystick = engine::automation::FindByPath(scene, "ControlsCanvas/Joystick");
    if (const GhostMovement* movement = engine::FindObjectOfType<GhostMovement>(true))
        m_markers = movement->personKillsArray;
    // This part can run many times before the markers appear; without the clear, each pass would
    // add the same stations again.
    m_stations.clear();
    for (KYRRecoveryItemMono* s : engine::FindObjectsOfType<KYRRecoveryItemMono>(true))
        m_stations.emplace_back(s);
    if (const KYRGridAStarFinding* finder = engine::FindObjectOfType<KYRGridAStarFinding>(true)) {
        const engine::Vec3 at = finder->transform().position();
        m_grid = {at.xy(), finder->step, finder->maxX, finder->maxY, finder->radius};
    }
    // The markers decide whether the searches are over. While there are none, everything from the
    // scene lookup down is repeated on the next query.
    m_resolved = !m_markers.empty();
}

double GhostView::GameSeconds() const {
    return engine::Time::TimeSinceStart();
}

GhostSight GhostView::Ghost() const {
    Resolve();
    GhostSight s;
    const KYRGhostPlayer* g = m_ghost.Get();
    if (!g) return s;
    s.present = true;
    s.position = g->transform().position();
    s.health = g->health;
    s.fullHealth = g->fullhealth;
    // The level is counted from 0 in the game and from 1 here: currentLevel 0 is reported as 1.
    s.level = g->currentLevel + 1;
    s.experience = g->currentExp;
    s.coins = g->money;
    s.started = g->isStarting;
    s.attacksRunning = g->AttacksRunning();
    // The ghost's movement is looked up once per ghost (asked on every frame it walks).
    const GhostMovement* m = m_movement.Get();
    // Looked up again when nothing is held, when the component was destroyed, or when it sits on
    // another object than the present ghost. Without the last test, the speed of a former ghost
    // could be reported.
    if (!m || m->IsDestroyed() || &m->gameObject() != &g->gameObject()) {
        m = g->gameObject().GetComponent<GhostMovement>();
        m_movement = const_cast<GhostMovement*>(m);
    }
    if (m) s.speed = m->speed;
    // Recovering at one station is enough.
    for (const engine::Ref<KYRItemMono>& station : m_stations)
        if (g->IsRecovering(station.Get())) s.recovering = true;
    return s;
}

// Without a slot the outputs keep what the caller put there. Whether it stands is read from the
// layer, and the position is given for a broken slot too. `extent` may be null, and is written
// only if the slot has a box collider.
void GhostView::Look(const KYRItemMono* slot, bool& stands, engine::Vec3& at, engine::Vec2* extent) {
    if (!slot) return;
    stands = slot->gameObject().layer() != kBrokenSlotLayer;
    at = slot->transform().position();
    if (extent)
        if (const auto* box = slot->gameObject().GetComponent<engine::BoxCollider2D>()) *extent = box->size();
}

size_t GhostView::SleeperCount() const {
    Resolve();
    return m_markers.size();
}

// An index past the end or a marker that is gone gives a default sight. The room and whether the
// sleeper lives come from the marker; money, energy, door and bed come from its bot and stay at
// their defaults without one.
SleeperSight GhostView::Sleeper(size_t index, bool withItems) const {
    Resolve();
    SleeperSight s;
    const PersonKill* marker = index < m_markers.size() ? m_markers[index].Get() : nullptr;
    if (!marker) return s;
    s.roomId = marker->roomID;
    s.alive = marker->isAlive;
    if (const KYRPlayerBot* bot = marker->player.Get()) {
        s.coins = bot->money;
        s.energy = bot->energy;
        Look(bot->doorItemMono.Get(), s.doorStands, s.doorAt, &s.doorExtent);
        Look(bot->bedItemMono.Get(), s.bedStands, s.bedAt, nullptr);
    }
    // Counting items walks all slots of the room, so it is done only when asked for.
    if (!withItems) return s;
    const KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
    if (const auto* room = slots ? slots->GetRoom(s.roomId) : nullptr)
        for (const engine::Ref<KYRItemMono>& r : *room) {
            // Doors and beds are not items. The test for an empty list must come before front() is
            // called on it below.
            const KYRItemMono* slot = r.Get();
            if (!slot || dynamic_cast<const KYRDoorItemMono*>(slot) ||
                dynamic_cast<const KYRBedItemMono*>(slot) || slot->listItemCore.empty())
                continue;
            // A slot counts by its first entry. A room with a door, a bed, two slots named "empty"
            // and three others has 3 items.
            if (slot->listItemCore.front()->CurrentName() != "empty") ++s.items;
        }
    return s;
}

// A marker that is gone still takes its place in the list, so positions here match the indices of
// Sleeper.
std::vector<SleeperSight> GhostView::Sleepers() const {
    std::vector<SleeperSight> out;
    for (size_t i = 0; i < SleeperCount(); ++i)
        out.push_back(Sleeper(i, true));
    return out;
}

// Stations that are gone are left out, so an index here need not match one in m_stations.
std::vector<engine::Vec3> GhostView::RecoveryStations() const {
    Resolve();
    std::vector<engine::Vec3> out;
    for (const engine::Ref<KYRItemMono>& s : m_stations)
        if (const KYRItemMono* slot = s.Get()) out.push_back(slot->transform().position());
    return out;
}

// The list is empty once a choice was made or while the cards are hidden. GhostPlayerBase::Think
// taps the first card as long as there is one, so an empty list lets it go on to play.
std::vector<Control> GhostView::GhostCards() const {
    Resolve();
    std::vector<Control> out;
    const ChoosePlayerPanel* panel = m_choose.Get();
    if (!panel || panel->HasChosen() || !SeenNow(panel->content)) return out;
    for (const engine::Ref<engine::GameObject>& card : panel->chooseButtons) {
        Control c = ControlOf(card.Get());
        if (c.tappable) out.push_back(std::move(c));
    }
    return out;
}

bool GhostView::HudShown() const {
    Resolve();
    return SeenNow(m_hud);
}

bool GhostView::JoystickShown() const {
    Resolve();
    return SeenNow(m_joystick);
}

bool GhostView::WinShown() const {
    Resolve();
    return SeenNow(m_win);
}

bool GhostView::GameOverShown() const {
    Resolve();
    return SeenNow(m_gameOver);
}

Control GhostView::ReviveButton() const {
    Resolve();
    const GameOverPanel* panel = m_gameOver.Get();
    if (!panel || !SeenNow(m_gameOver) || !panel->resumeButton) return {};
    return ControlOf(&panel->resumeButton->gameObject());
}

bool GhostView::RestartOffered() const {
    Resolve();
    const GameOverPanel* panel = m_gameOver.Get();
    return panel && SeenNow(m_gameOver) && SeenNow(panel->restartPanel);
}

namespace {

// A missing image counts as not shown. For the skill buttons that means ready when the circle is
// missing, and no advertisement offered when its mark is missing.
bool ImageShown(const engine::Ref<engine::Image>& image) {
    const engine::Image* i = image.Get();
    return i && i->gameObject().activeInHierarchy();
}

// Gives 0 for a missing label or a text without digits, which ShopperStrategy::Shop takes as
// nothing to buy. "Cost 1200 x2" gives 1200, since reading stops at the first character after the
// digits.
int PriceOf(const engine::Ref<engine::Label>& label) {
    const engine::Label* l = label.Get();
    if (!l) return 0;
    // The price is the label's first run of digits.
    long long v = 0;
    bool any = false;
    for (char c : l->text) {
        if (c >= '0' && c <= '9') {
            // Capped at the largest int on each digit, so neither the sum nor the cast at the end
            // can overflow, however long the number is.
            v = std::min<long long>(v * 10 + (c - '0'), 2147483647LL);
            any = true;
        } else if (any) {
            break;
        }
    }
    return static_cast<int>(v);
}

} // namespace

// Shared by SkillButton and SkillMarks: fills in the marks and returns the button without locating
// it on the screen. Null means no such button, with `s` left untouched. Awake has its button on
// the play panel and its own component; the other three sit in the container.
const engine::Button* GhostView::SkillButtonOf(Skill skill, SkillSight& s) const {
    Resolve();
    if (skill == Skill::Awake) {
        const GamePlayPanel* hud = m_hud.Get();
        const engine::Button* b = hud ? hud->AwakeButton.Get() : nullptr;
        if (!b) return nullptr;
        if (const AwakeButton* look = b->gameObject().GetComponent<AwakeButton>()) {
            s.ready = !ImageShown(look->circleImage);
            s.adOffered = ImageShown(look->adsImage);
        }
        s.present = true;
        return b;
    }
    const GhostButtonContainer* c = m_skills.Get();
    if (!c) return nullptr;
    // Awake has returned above, so what is neither attack nor block is stun.
    const engine::Ref<engine::Button>& ref = skill == Skill::Attack  ? c->ghostAttackButton
                                             : skill == Skill::Block ? c->ghostBlockButton
                                                                     : c->ghostStunsButton;
    const engine::Button* b = ref.Get();
    if (!b) return nullptr;
    if (const GhostSkillButton* look = b->gameObject().GetComponent<GhostSkillButton>()) {
        s.ready = !ImageShown(look->cirleImage);
        s.adOffered = ImageShown(look->adsImage);
    }
    s.present = true;
    return b;
}

SkillSight GhostView::SkillButton(Skill skill) const {
    SkillSight s;
    if (const engine::Button* b = SkillButtonOf(skill, s))
        s.button = ControlOf(&const_cast<engine::Button*>(b)->gameObject());
    return s;
}

// The cheap half of SkillButton, for asking often: `button` stays empty, so a tap still needs
// SkillButton.
SkillSight GhostView::SkillMarks(Skill skill) const {
    SkillSight s;
    SkillButtonOf(skill, s);
    return s;
}

bool GhostView::EffectShown(Skill skill) const {
    Resolve();
    const KYRGhostPlayer* g = m_ghost.Get();
    if (!g) return false;
    const engine::Ref<engine::GameObject>& effect = skill == Skill::Attack  ? g->attackEffect
                                                    : skill == Skill::Block ? g->shieldEffect
                                                                            : g->awakeEffect;
    // Stun has no effect object, and the choice above falls through to the awake effect for it.
    // Without this test, stun would report awake's effect as its own.
    const engine::GameObject* go = skill == Skill::Stun ? nullptr : effect.Get();
    return go && go->activeInHierarchy();
}

Control GhostView::UpgradeButton() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    engine::Button* b = hud ? hud->UpgradeGhostButton.Get() : nullptr;
    return b ? ControlOf(&b->gameObject()) : Control{};
}

bool GhostView::ShopOpen() const {
    Resolve();
    return SeenNow(m_shop);
}

// Entries are 0 coin rate, 1 attack speed, 2 block, 3 stun. ShopperStrategy::Shop goes by these
// numbers, and both tables below must keep the same order, or a button would be paired with
// another entry's price.
ShopSight GhostView::ShopEntry(int index) const {
    Resolve();
    ShopSight s;
    const GhostUpgradePanel* p = m_shop.Get();
    if (!p || !SeenNow(m_shop)) return s;
    const engine::Ref<engine::Button>* button[] = {&p->coinUpgradeButton, &p->attackSpeedUpgradeButton,
                                                   &p->blockDamageUpgradeButton, &p->stunsUpgradeButton};
    const engine::Ref<engine::Label>* price[] = {&p->coinToUpgradeCoinText, &p->coinToUpgradeAttackSpeedText,
                                                 &p->coinToUpgradeBlockDamageText,
                                                 &p->coinToUpgradeStunsText};
    // Must stay ahead of the table reads below, which do not check the index.
    if (index < 0 || index > 3) return s;
    if (engine::Button* b = button[index]->Get()) s.button = ControlOf(&b->gameObject());
    s.price = PriceOf(*price[index]);
    return s;
}

// Empty unless the shop is shown, which lets GhostPlayerBase::Think use it on the game-over screen
// to find out whether the shop lies on top.
Control GhostView::ShopExit() const {
    Resolve();
    const GhostUpgradePanel* p = m_shop.Get();
    engine::Button* b = p && SeenNow(m_shop) ? p->exitButton.Get() : nullptr;
    return b ? ControlOf(&b->gameObject()) : Control{};
}

// The placement is the one read by the last scene search; it is not read again once the markers
// were found.
PathGridPlacement GhostView::Grid() const {
    Resolve();
    return m_grid;
}

} // namespace sim

/*
 * Gives the second mode's ghost its income, its fights and its temporary powers. FixedUpdate runs
 * a clock that pays coins, health and experience, while two coroutines, AttachBuilding and
 * AttachRecovery, run beside it as long as the ghost stays near a target. All three feed the same
 * currentExp, and GhostPlayerLevel supplies the amounts and the level-ups. The power switches
 * change playerSetting.ghostAttackSpeed, which both coroutines read anew before each wait, so a
 * switch takes effect in the middle of a fight.
 */
#include "game/core/KYRGhostPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Animator.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/GhostLevelSliderParent.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/Int32Math.hpp"
#include "game/core/MatchScreens.hpp"
#include "game/items/CoinFloatingTextParent.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {

constexpr const char* kDoorLayerName = "Door";
constexpr float kCoinTextSeconds = 1.0f; // how long a coin text stays up
constexpr const char* kDefaultLayerName = "Default";

// Depth is left out, so objects drawn at different z still count as close.
float Distance2D(const engine::Transform& a, const engine::Transform& b) {
    const engine::Vec2 d = a.position().xy() - b.position().xy();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool OnLayer(const engine::Transform& t, const char* name) {
    return t.gameObject().layer() == engine::Layers::NameToLayer(name);
}

// A layer name that is not found gives a negative number, which is replaced by layer 0.
void SetLayer(engine::Transform& t, const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    t.gameObject().SetLayer(layer < 0 ? 0 : layer);
}

} // namespace

void KYRGhostPlayer::Start() {
    KYRPlayer::Start();
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    // Written as !(remainingTime > 0) so that NaN is refused as well as zero and negative values;
    // the division below needs a positive interval.
    if (!pool || !coinFloatingTextParent || !(remainingTime > 0) || engine::PresentationSkipped()) return;
    // One more than the gains of one text's life: a text may leave a step after the next gain.
    const int texts = static_cast<int>(std::ceil(kCoinTextSeconds / remainingTime)) + 1;
    // With a gain every 0.4 seconds, 1 / 0.4 = 2.5 is rounded up to 3, and one more makes 4 texts.
    pool->Prewarm(coinFloatingTextParent, texts);
    // EarnCoins passes this transform to the pool for its texts, so room for them is reserved up
    // front.
    transform().ReserveChildren(transform().childCount() + static_cast<size_t>(texts));
}

// A clock pays on the step after it has reached zero, not on the step that brings it there. With
// steps of 0.25 seconds and remainingTime 1, four steps drain it and the fifth pays and refills,
// so gains come 1.25 seconds apart.
void KYRGhostPlayer::FixedUpdate() {
    if (!isStarting) return;
    const float dt = engine::Time::FixedDeltaTime();
    if (currentRemainTime > 0) {
        currentRemainTime -= dt;
    } else {
        AutoPlusCoin();
        AutoPlusHealth();
        // Experience comes last because it may raise the level; the coins and health of this gain
        // are still those of the old level.
        AutoPlusExp();
        currentRemainTime = remainingTime;
    }
    // AttachBuilding does not wait on this clock; it times its blows by attachSpeed and
    // playerSetting.ghostAttackSpeed.
    if (currentAttackRemainTime > 0)
        currentAttackRemainTime -= dt;
    else
        currentAttackRemainTime = remainingAttackTime;
}

void KYRGhostPlayer::Update() {
    // The bar follows every change of health (hits, revives, recovery), not only the periodic gain.
    if (health == m_shownHealth && fullhealth == m_shownFull) return;
    if (HealthSliderParent* bar = healthSlider.Get()) {
        bar->SetSliderMaxValue(fullhealth);
        bar->SetSliderValue(health);
    }
    // Remembered even when there is no bar, so the early return above works in that case too.
    m_shownHealth = health;
    m_shownFull = fullhealth;
}

// Losing all health does not remove the ghost: it is refilled, the controller is told that the
// game is over, and the ghost is put back at defaultPos.
void KYRGhostPlayer::BeAttached(float d) {
    health -= d;
    if (health > 0) return;
    health = fullhealth;
    if (GameControlerMode2* controller = GameControlerMode2::Instance()) controller->GameOver();
    transform().SetPosition(defaultPos);
}

// The floating text is optional, the money is not: without a pool, a template or a visible
// presentation the coins are still added and the counter still updated.
void KYRGhostPlayer::EarnCoins(int amount) {
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    if (pool && coinFloatingTextParent && !engine::PresentationSkipped()) { // only ever seen
        engine::GameObject* text = pool->GenerateObject(coinFloatingTextParent, &transform());
        text->transform().SetPosition(transform().position() + engine::Vec3{0.25f, 2, 0});
        if (auto* label = text->GetComponentInChildren<CoinFloatingTextParent>()) {
            label->UpdateText(amount);
            label->UpdateImageSprite(coinSprite);
        }
        // The text is given back after its display time, so that later gains can use it again.
        pool->DestroyObject(text, kCoinTextSeconds);
    }
    AddMoney(amount);
    // Shown after AddMoney, so the counter includes this gain.
    MatchScreens::Get().UpdateCoinCountText(money);
}

void KYRGhostPlayer::AutoPlusCoin() {
    GhostPlayerLevel* level = GhostPlayerLevel::Instance();
    int g = level ? level->GetCurrentLevelCoinPlus() : 0;
    // A setting of 1 means no doubling; any other value doubles once, so 30 coins become 60. The
    // sum stops at the int32 limit.
    if (playerSetting.x2Coin != 1) g = kyr::AddSaturated(g, g);
    EarnCoins(g);
}

void KYRGhostPlayer::PlusCoinWhenAttack() {
    GhostPlayerLevel* level = GhostPlayerLevel::Instance();
    // The 5 extra coins are added before the doubling: a level worth 10 pays 15 per hit, or 30
    // when doubled.
    int g = kyr::AddSaturated(level ? level->GetCurrentLevelCoinPlus() : 0, 5);
    if (playerSetting.x2Coin != 1) g = kyr::AddSaturated(g, g);
    EarnCoins(g);
}

void KYRGhostPlayer::AutoPlusHealth() {
    if (health == fullhealth) return;
    // Adds a tenth of full health and cuts at full: 50 of 100 becomes 60, 95 becomes 100. Health
    // of 110, left by AttachRecovery, also comes back to 100 here.
    health = std::min(fullhealth, health + fullhealth / 10);
    if (HealthSliderParent* bar = healthSlider.Get()) {
        bar->SetSliderMaxValue(fullhealth);
        bar->SetSliderValue(health);
    }
}

void KYRGhostPlayer::AutoPlusExp() {
    GhostPlayerLevel* level = GhostPlayerLevel::Instance();
    if (!level) return;
    currentExp += level->PlusExp() * 0.5f;
    // Experience above the threshold is dropped: with 100 needed, 95 plus a gain of 10 levels up
    // and restarts at 0, not 5. When CanLevelUp refuses, the experience simply keeps growing.
    if (currentExp >= level->GetMaxExpLevel() && level->CanLevelUp()) {
        level->SetUpGhostLevel(currentLevel + 1);
        currentExp = 0;
    }
    ShowExp();
}

void KYRGhostPlayer::ShowExp() {
    GhostLevelSliderParent* bar = levelSlider.Get();
    GhostPlayerLevel* level = GhostPlayerLevel::Instance();
    if (!bar || !level) return;
    // currentLevel counts from 0, the label from 1.
    bar->SetTextLevel(currentLevel + 1);
    bar->SetSliderMaxValue(level->GetMaxExpLevel());
    bar->SetSliderValue(currentExp);
}

void KYRGhostPlayer::PlayLook(const char* state) {
    // The negative test must come before the cast, which would turn -1 into a huge index. An index
    // without an animator plays nothing.
    if (ghostIndex < 0 || static_cast<size_t>(ghostIndex) >= animators.size()) return;
    if (engine::Animator* anim = animators[static_cast<size_t>(ghostIndex)].Get()) anim->Play(state);
}

// Strikes one building layer until it breaks, the ghost leaves its reach, or the ghost, the target
// or the item is gone. Each round waits first, so the first blow lands one full interval after the
// start.
engine::Routine KYRGhostPlayer::AttachBuilding(engine::Ref<engine::Transform> _target,
                                               engine::Ref<KYRItemMono> slot, KYRItemMonoLayer* layer,
                                               bool /*autoFindPath*/) {
    engine::Ref<KYRGhostPlayer> self(this);
    ++m_attacksRunning;
    // Lowers the counter from a destructor, so each way out of the coroutine is covered, including
    // its being destroyed during a wait. It goes through a reference because the ghost may be gone
    // by then.
    struct Count {
        engine::Ref<KYRGhostPlayer> ghost;
        ~Count() {
            if (KYRGhostPlayer* g = ghost.Get()) --g->m_attacksRunning;
        }
    } count{self};
    // The layer belongs to the slot; its core is read afresh at every step (a broken item is
    // replaced by the empty one at once).
    auto core = [&slot, layer]() -> KYRItemCore* { return slot && layer ? layer->core.get() : nullptr; };
    while (true) {
        KYRItemCore* item = core();
        if (!item || item->health < 0) co_return;
        // With attachSpeed 1 and a ghostAttackSpeed of 0.5 a blow falls every half second; the
        // setting is a factor on the interval, so smaller is faster.
        co_await engine::WaitForSeconds(attachSpeed * playerSetting.ghostAttackSpeed);
        if (!self || !_target) co_return;
        item = core();
        if (!item) co_return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayAttack();
        PlayLook("attack");
        // Two blows per hit: the ghost's own, then the item's reaction to one of `damage`.
        item->health -= damage;
        // This call may replace the layer's core, so item must not be used after it; the core is
        // fetched again below.
        item->BeAttached(damage);
        // Tested after the blow: a ghost that has walked away still lands this hit, but gets no
        // experience or coins for it.
        if (Distance2D(transform(), *_target) > kAttackReach) co_return;
        if (OnLayer(*_target, kDoorLayerName)) {
            if (GhostPlayerLevel* level = GhostPlayerLevel::Instance()) {
                // A door hit earns the full amount, twice what a periodic gain adds. Other
                // buildings pay coins only.
                currentExp += level->PlusExp();
                level->CheckExpToUpgrade();
            }
            ShowExp();
        }
        PlusCoinWhenAttack();
        KYRItemCore* now = core();
        if (!now || now->health <= 0) {
            // This test has to come before the layer is reset below, or a broken door would no
            // longer be recognised and no advertisement would be shown.
            if (OnLayer(*_target, kDoorLayerName)) {
                // Holds the target by reference, because the advertisement may close after the
                // door has been destroyed.
                auto toDefault = [_target] {
                    if (engine::Transform* t = _target.Get()) SetLayer(*t, kDefaultLayerName);
                };
                KYRAds::ShowFullAds(toDefault, toDefault);
            }
            if (engine::Transform* t = _target.Get()) SetLayer(*t, kDefaultLayerName);
            co_return;
        }
    }
}

// Compares by identity. A null slot is never reported as recovering, and entries whose station is
// gone match nothing.
bool KYRGhostPlayer::IsRecovering(const KYRItemMono* slot) const {
    return slot && std::any_of(m_recovering.begin(), m_recovering.end(),
                               [slot](const engine::Ref<KYRItemMono>& r) { return r.Get() == slot; });
}

engine::Routine KYRGhostPlayer::AttachRecovery(engine::Ref<engine::Transform> _target,
                                               engine::Ref<KYRItemMono> slot, KYRItemMonoLayer* layer,
                                               bool /*autoFindPath*/) {
    engine::Ref<KYRGhostPlayer> self(this);
    // One routine per station: a ghost parked at one would otherwise add one every fixed step.
    if (IsRecovering(slot.Get())) co_return;
    // Entered before the first wait, so a second call for the same station finds it and returns at
    // once.
    m_recovering.push_back(slot);
    // Takes the station off the list however the coroutine ends, and clears entries whose station
    // no longer exists. The raw pointer is only compared, never followed, so it may outlive the
    // station.
    struct Leave {
        engine::Ref<KYRGhostPlayer> ghost;
        const KYRItemMono* station;
        ~Leave() {
            if (KYRGhostPlayer* g = ghost.Get())
                std::erase_if(g->m_recovering,
                              [this](const engine::Ref<KYRItemMono>& r) { return r.Get() == station || !r; });
        }
    } leave{self, slot.Get()};
    while (true) {
        KYRItemCore* item = slot && layer ? layer->core.get() : nullptr;
        if (!item || item->health < 0) co_return;
        co_await engine::WaitForSeconds(attachSpeed * playerSetting.ghostAttackSpeed);
        if (!self || !_target) co_return;
        // Unlike in AttachBuilding, the distance is tested before the gain, so a ghost that has
        // left gets nothing for the last interval.
        if (Distance2D(transform(), *_target) > kRecoveryReach) co_return;
        GhostPlayerLevel* level = GhostPlayerLevel::Instance();
        // Half the level's experience per interval, the same as a periodic gain; with full health
        // at 200, the line below adds 20 health.
        if (level) currentExp += level->PlusExp() * 0.5f;
        health += fullhealth * 0.1f; // above full until the next gain brings it back
        ShowExp();
        if (level) level->CheckExpToUpgrade();
    }
}

void KYRGhostPlayer::GhostAwakeEnableState(bool isActive) {
    if (engine::GameObject* effect = awakeEffect.Get()) effect->SetActive(isActive);
    playerSetting.ghostAttackSpeed = isActive ? 0.5f : 1.0f;
    remainingAttackTime = isActive ? 0.5f : 1.0f;
    const GhostPlayerLevel* level = GhostPlayerLevel::Instance();
    const float levelDamage = level ? level->GetCurrentLevelDamege() : damage;
    // Worked out from the level's damage, not from the current value, so with a level table
    // switching on twice does not stack: 10 becomes 12, stays 12, and returns to 10 when switched
    // off.
    damage = isActive ? levelDamage * 1.2f : levelDamage;
}

void KYRGhostPlayer::GhostAttackEnableState(bool isActive) {
    if (engine::GameObject* effect = attackEffect.Get()) effect->SetActive(isActive);
    // These are the same two fields that GhostAwakeEnableState writes, so the last call of either
    // decides the speed. Damage is left alone here.
    playerSetting.ghostAttackSpeed = isActive ? 0.5f : 1.0f;
    remainingAttackTime = isActive ? 0.5f : 1.0f;
}

void KYRGhostPlayer::GhostShieldEnableState(bool isActive) {
    if (engine::GameObject* effect = shieldEffect.Get()) effect->SetActive(isActive);
    // Only sets the flag and shows the effect; health and damage are not changed here.
    playerSetting.isShield = isActive;
}

void KYRGhostPlayer::GhostStunsEnableState(bool isActive) {
    playerSetting.isStuns = isActive;
}

void KYRGhostPlayer::Inspect(engine::Inspector& in) {
    KYRPlayer::Inspect(in);
    engine::Publish(in, "animators", animators);
    engine::Publish(in, "ghostIndex", ghostIndex);
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "remainingTime", remainingTime);
    engine::Publish(in, "remainingAttackTime", remainingAttackTime);
    engine::Publish(in, "fullhealth", fullhealth);
    engine::Publish(in, "healthSlider", healthSlider);
    engine::Publish(in, "levelSlider", levelSlider);
    // The template is published by name only, with an empty string when none is set.
    engine::PublishComputed(in, "coinFloatingTextParent", [this] {
        return coinFloatingTextParent ? coinFloatingTextParent->name : std::string();
    });
    engine::Publish(in, "awakeEffect", awakeEffect);
    engine::Publish(in, "attackEffect", attackEffect);
    engine::Publish(in, "shieldEffect", shieldEffect);
    engine::Publish(in, "coinSprite", coinSprite.name);
    engine::Publish(in, "currentLevel", currentLevel);
    engine::Publish(in, "currentExp", currentExp);
    engine::Publish(in, "currentRemainTime", currentRemainTime);
    engine::Publish(in, "currentAttackRemainTime", currentAttackRemainTime);
    engine::Publish(in, "defaultPos", defaultPos);
    engine::Publish(in, "isStarting", isStarting);
    // The two counts are computed on request, showing how many attack coroutines are running and
    // how many stations are listed.
    engine::PublishComputed(in, "attacksRunning", [this] { return m_attacksRunning; });
    engine::PublishComputed(in, "recoveringStations",
                            [this] { return static_cast<int>(m_recovering.size()); });
    // The three gain actions pay once and leave currentRemainTime as it is, so the regular gain
    // still comes on its own time.
    engine::PublishAction(in, "AutoPlusCoin", [this] { AutoPlusCoin(); });
    engine::PublishAction(in, "AutoPlusHealth", [this] { AutoPlusHealth(); });
    engine::PublishAction(in, "AutoPlusExp", [this] { AutoPlusExp(); });
    engine::PublishAction(in, "GhostAwakeEnableState",
                          [this](bool isActive) { GhostAwakeEnableState(isActive); });
    engine::PublishAction(in, "GhostAttackEnableState",
                          [this](bool isActive) { GhostAttackEnableState(isActive); });
    engine::PublishAction(in, "GhostShieldEnableState",
                          [this](bool isActive) { GhostShieldEnableState(isActive); });
    engine::PublishAction(in, "GhostStunsEnableState",
                          [this](bool isActive) { GhostStunsEnableState(isActive); });
}

/*
 * Turns the joystick into ghost movement and into attacks on whatever the ghost's box runs into.
 * Each fixed step reads the stick, counts down to the next footstep sound, and makes a vertical
 * and then a horizontal pass. A pass sweeps ahead, stores the nearest hit per layer in shared
 * fields, moves or stays blocked, and then hands the hits to the attack and recovery methods.
 * Those find the slot component on the object that was hit and start the ghost's own routines on
 * this component.
 */
#include "game/core/GhostMovement.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/core/BoxSweep.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/PersonKill.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRBoosterItemView.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYREnergyItemView.hpp"
#include "game/items/KYRFridgeItemView.hpp"
#include "game/items/KYRGamingItemView.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/items/KYRServiceItemView.hpp"
#include "game/items/KYRStoneCoinItemView.hpp"
#include "game/items/KYRWeaponItemView.hpp"
#include "game/services/SoundManager.hpp"

namespace {

// The first layer of `slot`, or nullptr.
KYRItemMonoLayer* FirstLayer(KYRItemMono& slot) {
    // The slot's list keeps ownership of the layer; the check is needed because front() on an
    // empty list is undefined.
    return slot.listItemCore.empty() ? nullptr : slot.listItemCore.front().get();
}

// Whether `go` or one of its descendants (active ones) shows an item that the ghost attacks.
bool HasAttackableView(const engine::GameObject& go) {
    // One view of one kind is enough, and the search stops at the first kind found.
    return !go.GetComponentsInChildren<KYRStoneCoinItemView>().empty() ||
           !go.GetComponentsInChildren<KYRBoosterItemView>().empty() ||
           !go.GetComponentsInChildren<KYREnergyItemView>().empty() ||
           !go.GetComponentsInChildren<KYRWeaponItemView>().empty() ||
           !go.GetComponentsInChildren<KYRFridgeItemView>().empty() ||
           !go.GetComponentsInChildren<KYRGamingItemView>().empty() ||
           !go.GetComponentsInChildren<KYRServiceItemView>().empty();
}

} // namespace

void GhostMovement::OnEnable() {
    // Disabling and enabling again keeps the components found and the running footstep countdown.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    m_anim = gameObject().GetComponent<engine::Animator>();
    // Starting from the full interval puts the first footstep after 0.3 seconds of moving by
    // default, not at the first step.
    timeToPlayStepTemp = timeToPlayStepSound;
    FindGhost();
}

void GhostMovement::FindGhost() {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    // A missing player and a player of another type both give null, which makes FixedUpdate search
    // again.
    ghostPlayer = dynamic_cast<KYRGhostPlayer*>(players ? players->GhostPlayer() : nullptr);
}

engine::Vec2 GhostMovement::Axes() const {
    const engine::Joystick* stick = variableJoystick.Get();
    // Without a joystick the axes read zero, which FixedUpdate treats as standing still.
    return stick ? stick->Direction() : engine::Vec2{};
}

void GhostMovement::StopBody() {
    if (engine::Rigidbody2D* body = rb.Get()) body->velocity = {};
}

void GhostMovement::FixedUpdate() {
    // A ghost built in the same batch registers in its first frame, after this component's first
    // enable: look again until it is there.
    if (!ghostPlayer) FindGhost();
    const engine::Vec2 input = Axes();
    // Only an exact zero on both axes counts as rest. The footstep countdown is left where it was
    // and goes on with the next movement.
    if (input.x == 0 && input.y == 0) {
        StopBody();
        return;
    }
    // Counts down whenever the stick is deflected, even if a wall blocks the ghost. With 0.02
    // second steps the default 0.3 lasts about 15 steps.
    timeToPlayStepTemp -= engine::Time::FixedDeltaTime();
    if (timeToPlayStepTemp <= 0) {
        timeToPlayStepTemp = timeToPlayStepSound;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayPlayerStep();
    }
    if (KYRGhostPlayer* ghost = ghostPlayer.Get()) {
        const size_t look = static_cast<size_t>(ghost->ghostIndex);
        // A negative index turns into a huge value in the cast above, so the sign is tested as
        // well as the size.
        if (ghost->ghostIndex >= 0 && look < ghost->animators.size())
            if (engine::Animator* anim = ghost->animators[look].Get()) anim->Play("walk");
    }
    // The vertical pass goes first because it can end the step; nothing follows the horizontal
    // one, so its result is not needed. An axis at 0 still gets its pass, with a sweep distance of
    // 0.
    if (!Pass(true, input.y)) return;
    Pass(false, input.x);
}

// Overwrites all five hit fields, so a pass must finish with them before the next sweep. After a
// full step they hold the horizontal pass's hits.
void GhostMovement::CastAll(engine::Vec2 direction, float distance) {
    // One sweep over all five layers, then the nearest hit on each: what five sweeps would give.
    box_sweep::SweepAll(boxCollider.Get(), transform().position().xy(), direction, distance,
                        wallLayer | doorLayer | emptyBedLayer | itemViewLayer | itemRecoveryLayer, m_hits);
    hitWall = box_sweep::Nearest(m_hits, wallLayer);
    hitDoor = box_sweep::Nearest(m_hits, doorLayer);
    hitEmptyBed = box_sweep::Nearest(m_hits, emptyBedLayer);
    hitItemView = box_sweep::Nearest(m_hits, itemViewLayer);
    hitItemRecovery = box_sweep::Nearest(m_hits, itemRecoveryLayer);
}

bool GhostMovement::Pass(bool vertical, float value) {
    // Signed distance for this step: stick 0.5, a step of 0.02 seconds and speed 2 give 0.02
    // units. The sweep takes the absolute value because the direction already carries the sign.
    const float d = value * engine::Time::FixedDeltaTime() * speed;
    const engine::Vec2 direction = vertical ? engine::Vec2{0, value} : engine::Vec2{value, 0};
    CastAll(direction, std::fabs(d));
    KYRGhostPlayer* ghost = ghostPlayer.Get();
    // Without a ghost a door or bed still blocks, but nobody can attack it, so the case is treated
    // like a running cooldown.
    const bool coolingDown = !ghost || ghost->currentAttackRemainTime > 0;
    // The ghost moves the whole distance or not at all; it is not drawn up to the obstacle. Items
    // and recovery stations do not block.
    if (!hitWall && !hitDoor && !hitEmptyBed) {
        transform().Translate(vertical ? engine::Vec3{0, d, 0} : engine::Vec3{d, 0, 0});
    } else if (hitDoor) {
        // Leaving here also skips the item and recovery checks below. A door is handled even when
        // a wall was hit in the same sweep, and it takes precedence over a bed.
        if (coolingDown) return false;
        if (!vertical) StopBody();
        if (engine::Collider2D* c = hitDoor.collider.Get()) AttackDoor(c->transform());
    } else if (hitEmptyBed) {
        if (coolingDown) return false;
        if (!vertical) StopBody();
        if (engine::Collider2D* c = hitEmptyBed.collider.Get()) AttackBed(c->transform());
    }
    // Reached after a free move, after a wall, and after a door or bed attack, so touching an item
    // counts even when the way is blocked. The attack cooldown is not checked here.
    if (engine::Collider2D* c = hitItemView.collider.Get()) AttackItem(c->transform());
    if (engine::Collider2D* c = hitItemRecovery.collider.Get()) StartRecovery(c->transform());
    return true;
}

void GhostMovement::AttackDoor(engine::Transform& hit) {
    KYRGhostPlayer* ghost = ghostPlayer.Get();
    if (!ghost) return;
    auto attack = [&](engine::Transform& t) {
        if (auto* door = t.gameObject().GetComponent<KYRDoorItemMono>())
            StartRoutine(ghost->AttachBuilding(&t, door, FirstLayer(*door), false));
    };
    // The collider may sit on the slot's own object or on a direct child of it, so both are tried.
    // If both carry a door component, each gets its own routine.
    attack(hit);
    if (engine::Transform* parent = hit.parent()) attack(*parent);
}

void GhostMovement::AttackBed(engine::Transform& hit) {
    KYRGhostPlayer* ghost = ghostPlayer.Get();
    if (!ghost) return;
    auto attack = [&](engine::Transform& t) {
        auto* bed = t.gameObject().GetComponent<KYRBedItemMono>();
        if (!bed) return;
        const std::string room = bed->roomId;
        // Every marker and sleeper of the room is handled, not just the first. The bed is attacked
        // even when none matches.
        for (const engine::Ref<PersonKill>& marker : personKillsArray)
            if (PersonKill* m = marker.Get(); m && m->roomID == room) m->IsAlive(false);
        for (const engine::Ref<KYRPlayerBot>& sleeper : playerBots)
            if (KYRPlayerBot* bot = sleeper.Get(); bot && bot->roomId == room) {
                // Set before the object is deactivated, so code that runs on deactivation already
                // sees Fail.
                bot->state = KYRPlayer::PlayerState::Fail;
                bot->gameObject().SetActive(false);
            }
        StartRoutine(ghost->AttachBuilding(&t, bed, FirstLayer(*bed), false));
    };
    attack(hit);
    if (engine::Transform* parent = hit.parent()) attack(*parent);
}

void GhostMovement::AttackItem(engine::Transform& hit) {
    KYRGhostPlayer* ghost = ghostPlayer.Get();
    if (!ghost || !HasAttackableView(hit.gameObject())) return;
    // The view stands as the object's first child; without one there is nothing to stay near.
    if (hit.childCount() == 0) return;
    // The slot is searched in the hit object and below it, not in its parent as for doors and
    // beds. The first one found is attacked, while the first child is passed as the place of the
    // attack.
    auto slots = hit.gameObject().GetComponentsInChildren<KYRItemMono>();
    if (slots.empty()) return;
    StopBody();
    StartRoutine(ghost->AttachBuilding(hit.GetChild(0), slots.front(), FirstLayer(*slots.front()), false));
}

void GhostMovement::StartRecovery(engine::Transform& hit) {
    KYRGhostPlayer* ghost = ghostPlayer.Get();
    if (!ghost) return;
    auto recover = [&](engine::Transform& t) {
        auto* station = t.gameObject().GetComponent<KYRRecoveryItemMono>();
        // Contact lasts over many fixed steps; without this check each of them would start another
        // recovery on the same station.
        if (!station || ghost->IsRecovering(station)) return;
        StartRoutine(ghost->AttachRecovery(&t, station, FirstLayer(*station), false));
    };
    recover(hit);
    if (engine::Transform* parent = hit.parent()) recover(*parent);
}

// The full hit list stays unpublished; only the five nearest hits picked from it appear.
void GhostMovement::Inspect(engine::Inspector& in) {
    auto hit = [&in](const char* name, engine::RaycastHit2D& h) { box_sweep::PublishHit(in, name, h); };
    engine::Publish(in, "variableJoystick", variableJoystick);
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "wallLayer", wallLayer);
    engine::Publish(in, "doorLayer", doorLayer);
    engine::Publish(in, "emptyBedLayer", emptyBedLayer);
    engine::Publish(in, "itemViewLayer", itemViewLayer);
    engine::Publish(in, "itemRecoveryLayer", itemRecoveryLayer);
    engine::Publish(in, "boxCollider", boxCollider);
    engine::Publish(in, "rb", rb);
    engine::Publish(in, "m_anim", m_anim);
    hit("hitWall", hitWall);
    hit("hitDoor", hitDoor);
    hit("hitEmptyBed", hitEmptyBed);
    hit("hitItemView", hitItemView);
    hit("hitItemRecovery", hitItemRecovery);
    engine::Publish(in, "timeToPlayStepSound", timeToPlayStepSound);
    engine::Publish(in, "timeToPlayStepTemp", timeToPlayStepTemp);
    engine::Publish(in, "ghostPlayer", ghostPlayer);
    engine::Publish(in, "playerBots", playerBots, false);
    engine::Publish(in, "personKillsArray", personKillsArray, false);
}

/*
 * Walks the user's sleeper by joystick, or a bot by a timed script. A fixed step first casts for
 * obstacles and moves, then casts again for door and bed pop-ups, then removes pop-ups left
 * behind. The door and bed layers serve both kinds of cast, so what blocks the sleeper also offers
 * its button. bedItemViewTrans joins walking to sleeping: a bed contact or the bot's search sets
 * it, and SetSleepInBed reads it.
 */
#include "game/core/PersonMovement.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Tween.hpp"
#include "game/core/BoxSweep.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/MatchScreens.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {

// Shortest distance between two rectangles (0 when they touch or overlap).
float Gap(const engine::Rect& a, const engine::Rect& b) {
    // On each axis the gap is whichever difference is positive, or 0 when the spans overlap. A box
    // over x 0 to 1 and another over x 3 to 4 give dx = 3 - 1 = 2; with dy = 0 the result is 2.
    const float dx = std::max({0.0f, a.x - (b.x + b.w), b.x - (a.x + a.w)});
    const float dy = std::max({0.0f, a.y - (b.y + b.h), b.y - (a.y + a.h)});
    return std::sqrt(dx * dx + dy * dy);
}

// Builds `popUp` at `at`'s position as its child, unrotated in the world.
engine::GameObject* PlacePopUp(const engine::Template* popUp, engine::Transform& at) {
    if (!popUp) return nullptr;
    engine::GameObject* go = engine::Instantiate(*popUp, at.position(), &at);
    go->transform().SetRotationZ(0);
    return go;
}

} // namespace

void PersonMovement::Start() {
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    m_anim = gameObject().GetComponent<engine::Animator>();
    // Starting from a full interval puts the first footstep after that much walking, not on the
    // first step.
    timeToPlayStepTemp = timeToPlayStepSound;
    if (isBot) StartRoutine(BotMoveToBed());
}

void PersonMovement::FixedUpdate() {
    // Distances are built from FixedDeltaTime, so running this once per rendered frame would tie
    // walking speed to the frame rate.
    if (!isBot) PlayerMovement();
}

engine::Animator* PersonMovement::Anim() const {
    return m_anim.Get();
}

KYRPlayer* PersonMovement::Player() const {
    return gameObject().GetComponentInParent<KYRPlayer>();
}

// Walking moves the parent, and this object follows as its child; that is why casts and reach
// tests can start from this object's own position.
engine::Transform& PersonMovement::Mover() const {
    engine::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

engine::Vec2 PersonMovement::Axes() const {
    const engine::Joystick* stick = variableJoystick.Get();
    // A missing joystick reads as a centred stick, which sends PlayerMovement into its idle
    // branch.
    return stick ? stick->Direction() : engine::Vec2{};
}

void PersonMovement::SetWalk(bool walking) {
    if (engine::Animator* anim = m_anim.Get()) anim->SetBool("IsWalk", walking);
}

engine::RaycastHit2D PersonMovement::Cast(engine::Vec2 direction, float distance,
                                          engine::LayerMask mask) const {
    return box_sweep::Sweep(boxCollider.Get(), transform().position().xy(), direction, distance, mask);
}

void PersonMovement::PlayerMovement() {
    const engine::Vec2 input = Axes();
    // Idle returns before the casts and the pop-up clean-up, so buttons stay up while the sleeper
    // stands still, and the footstep timer keeps what was left of it.
    if (input.x == 0 && input.y == 0) {
        // Walking goes through the transform, so speed the body picked up elsewhere would let the
        // sleeper drift while the stick is centred.
        if (engine::Rigidbody2D* body = rb.Get()) body->velocity = {};
        SetWalk(false);
        return;
    }
    timeToPlayStepTemp -= engine::Time::FixedDeltaTime();
    // With an interval of 0.3 s and a fixed step of 0.02 s this fires about every 15 walking
    // steps. The timer runs on stick input, so it also counts while a wall blocks the way.
    if (timeToPlayStepTemp <= 0) {
        timeToPlayStepTemp = timeToPlayStepSound;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayPlayerStep();
    }
    // The pop-up casts come after the move and start from the new position, so a button can appear
    // one step before its door or bed blocks the walk.
    CheckHitWallCollider();
    CheckOpenDoorCollider(doorLayer);
    CheckSleepBedCollider(emptyBedLayer);
    DropSleepPopUpsOutOfReach();
}

void PersonMovement::CheckHitWallCollider() {
    const engine::Vec2 input = Axes();
    const float step = engine::Time::FixedDeltaTime() * speed;
    // Vertical goes first, and the horizontal casts then start from where that move ended. Testing
    // the axes apart lets the sleeper slide: blocked upwards by a wall, it still moves sideways.
    // If both axes are blocked, neither SetWalk call runs and the animation flag keeps its last
    // value.
    CheckHitWallCollider(input, true);
    if (!hitWall && !hitDoor && !hitEmptyBed) {
        Mover().Translate({0, input.y * step, 0});
        SetWalk(true);
    }
    CheckHitWallCollider(input, false);
    if (!hitWall && !hitDoor && !hitEmptyBed) {
        Mover().Translate({input.x * step, 0, 0});
        SetWalk(true);
    }
}

void PersonMovement::CheckHitWallCollider(engine::Vec2 direction, bool isY) {
    const float along = isY ? direction.y : direction.x;
    const engine::Vec2 axis = isY ? engine::Vec2{0, direction.y} : engine::Vec2{direction.x, 0};
    // The length is this step's travel on one axis: input 0.5, a step of 0.02 s and speed 3 give
    // 0.03 units. fabs drops the sign because the axis vector already carries it.
    const float distance = std::fabs(along * engine::Time::FixedDeltaTime() * speed);
    // All three fields are overwritten by each call, so after a full step they describe the
    // horizontal casts only.
    hitWall = Cast(axis, distance, wallLayer);
    hitDoor = Cast(axis, distance, doorLayer);
    hitEmptyBed = Cast(axis, distance, emptyBedLayer);
}

void PersonMovement::CheckOpenDoorCollider(engine::LayerMask layerMask) {
    const float y = Axes().y;
    // Doors are only met moving up or down.
    hitOpenDoor = Cast({0, y}, std::fabs(y * engine::Time::FixedDeltaTime() * speed), layerMask);
    engine::Collider2D* door = hitOpenDoor.collider.Get();
    // Without a hit the last door stays in doorItemViewTrans.
    if (!door) return;
    doorItemViewTrans = &door->transform();
    // Pushing against a door hits it again at every step, so the old pop-up has to go first or
    // buttons would pile up.
    MatchScreens::Get().DestroyDoorPopUps(door->gameObject());
    PlacePopUp(doorOpenPopUp, door->transform());
}

void PersonMovement::CheckSleepBedCollider(engine::LayerMask layerMask) {
    const engine::Vec2 input = Axes();
    const float s = engine::Time::FixedDeltaTime();
    // Both casts write the same field, so a vertical hit is handled before the horizontal cast
    // replaces it. Afterwards hitSleepBed can be empty although a pop-up was just made.
    hitSleepBed = Cast({0, input.y}, std::fabs(input.y * s * speed), layerMask);
    if (hitSleepBed) ShowSleepPopUp(hitSleepBed);
    hitSleepBed = Cast({input.x, 0}, std::fabs(input.x * s * speed), layerMask);
    if (hitSleepBed) ShowSleepPopUp(hitSleepBed);
}

void PersonMovement::ShowSleepPopUp(const engine::RaycastHit2D& hit) {
    engine::Collider2D* bed = hit.collider.Get();
    if (!bed) return;
    // When the two casts meet different beds, the later, horizontal one becomes the bed to lie on.
    bedItemViewTrans = &bed->transform();
    MatchScreens::Get().DestroyBedPopUps(bed->gameObject());
    // The pop-up is stored with its bed's collider so its distance can be measured later. Entries
    // for pop-ups removed just above remain until DropSleepPopUpsOutOfReach sweeps them out.
    if (engine::GameObject* popUp = PlacePopUp(bedSleepPopUp, bed->transform()))
        m_sleepPopUps.push_back({popUp, bed});
    // This runs at each contact, so holding the stick against a bed asks for one more pointer to
    // go at every step.
    MatchScreens::Get().DestroyOneBedPointer();
}

// A lie-down pop-up left standing by a bed the sleeper walked away from would let the sleeper lie
// down from anywhere: the player object (which the ghost hunts) would then stand far from the bed,
// the ghost would never meet the bed and the match could no longer be lost. So a pop-up goes once
// the sleeper's box is more than kBedPopUpReach from its bed; standing still beside the bed keeps it.
void PersonMovement::DropSleepPopUpsOutOfReach() {
    // Without a collider the sleeper counts as a point at its position; a pop-up whose bed
    // collider is gone is measured from its own position in the same way.
    engine::Rect me{transform().position().x, transform().position().y, 0, 0};
    if (const engine::BoxCollider2D* box = boxCollider.Get()) me = box->WorldBounds();
    std::erase_if(m_sleepPopUps, [&](const SleepPopUp& entry) {
        engine::GameObject* popUp = entry.popUp.Get();
        // The pop-up may have been removed elsewhere, for instance by DestroyBedPopUps on a
        // renewed contact; then only the record is erased.
        if (!popUp || popUp->IsDestroyed()) return true;
        engine::Rect bed{popUp->transform().position().x, popUp->transform().position().y, 0, 0};
        if (const engine::Collider2D* c = entry.bed.Get()) bed = c->WorldBounds();
        // A gap of exactly 1.0 keeps the button. With the sleeper's edge at x 2 and the bed's at x
        // 3.2, level with each other, the gap is 1.2 and the button goes.
        if (Gap(me, bed) <= kBedPopUpReach) return false;
        engine::Destroy(popUp);
        return true;
    });
}

void PersonMovement::SetSleepInBed() {
    // With a separate head the sleeping picture goes on the head and the body is hidden; otherwise
    // the body itself shows it.
    if (isHasHead) {
        if (engine::SpriteRenderer* body = bodySprite.Get()) body->SetEnabled(false);
        if (engine::SpriteRenderer* head = headSprite.Get()) head->sprite = sleepSprite;
    } else if (engine::SpriteRenderer* body = bodySprite.Get()) {
        body->sprite = sleepSprite;
    }
    for (const auto* limb : {&leftHandSprite, &rightHandSprite, &leftLegSprite, &rightLegSprite}) {
        engine::SpriteRenderer* r = limb->Get();
        if (!r) continue;
        r->SetEnabled(false);
        if (engine::SpriteRenderer* first = r->gameObject().GetComponentInChildren<engine::SpriteRenderer>())
            first->gameObject().SetActive(false);
    }

    // The player object stays where the walk left it, and without a known bed this object stays in
    // place too.
    if (engine::Transform* bed = bedItemViewTrans.Get()) transform().SetPosition(bed->position());

    KYRPlayer* player = Player();
    if (!isBot) {
        // Off the physics world, so the ghost's path probe no longer finds the sleeper.
        if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
        // Cleared first, so that a missing player, manager or room leaves an empty list and the
        // loop below upgrades nothing.
        listItemMono.clear();
        KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
        if (player && slots)
            if (const auto* room = slots->GetRoom(player->roomId)) listItemMono = *room;
        KYRItemConfigManager* registry = KYRItemConfigManager::Instance();
        auto record = [registry](const std::string& name) {
            return registry ? registry->GetConfigWithName(name) : nullptr;
        };
        // The loop runs over a copy because UpgradeToItem is called inside it; a change to
        // listItemMono during an upgrade cannot then invalidate the iteration.
        for (const engine::Ref<KYRItemMono>& ref : std::vector<engine::Ref<KYRItemMono>>(listItemMono)) {
            KYRItemMono* slot = ref.Get();
            if (!slot || slot->listItemCore.empty()) continue;
            KYRItemMonoLayer& layer = *slot->listItemCore[0];
            const KYRItemConfig* current = layer.core ? layer.core->itemConfig() : nullptr;
            if (!current) continue;
            listConfigs.clear();
            // The single name goes in ahead of the list, so it is the first option whenever it is
            // set. Only that first entry is compared with "bed1"; a "bed1" further back builds
            // nothing.
            if (!current->nextItemName.empty()) listConfigs.push_back(record(current->nextItemName));
            for (const std::string& name : current->nextItemNames)
                listConfigs.push_back(record(name));
            if (listConfigs.empty()) continue;
            // A name without a record sits here as null, so it is tested before its name is read,
            // and it blocks the upgrade even if "bed1" comes next.
            if (listConfigs.front() && listConfigs.front()->name == "bed1")
                layer.UpgradeToItem("bed1", false);
        }
    }

    if (player) player->isSleep = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->GoToBedSound();
    MatchScreens::Get().StartPersonNotitext(false);
}

// Takes about four seconds of game time: a 3 s wait, 0.5 s to the outside point and 0.5 s to the
// bed, then lying down. A missing point skips its move but not its wait, so the bot still falls
// asleep on schedule.
engine::Routine PersonMovement::BotMoveToBed() {
    if (KYRPlayer* player = Player()) {
        const std::string roomId = player->roomId;
        // There is no break, so if several beds carry this room id the last one found is used.
        for (KYRBedItemMono* bed : engine::FindObjectsOfType<KYRBedItemMono>())
            if (bed->roomId == roomId) bedItemViewTrans = &bed->transform();
    }
    co_await engine::WaitForSeconds(3);
    if (engine::Transform* walker = parentTras.Get(); walker && outSideTras)
        engine::Tween::Move(*walker, outSideTras->position(), 0.5f);
    // The move is not awaited itself; a wait equal to its 0.5 s duration keeps the next move from
    // starting on top of it.
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Transform* walker = parentTras.Get(); walker && bedItemViewTrans)
        engine::Tween::Move(*walker, bedItemViewTrans->position(), 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    SetSleepInBed();
    // Done last, since this component can be among those disabled.
    if (engine::Transform* walker = parentTras.Get())
        for (PersonMovement* m : walker->gameObject().GetComponentsInChildren<PersonMovement>(true))
            m->SetEnabled(false);
}

void PersonMovement::Inspect(engine::Inspector& in) {
    auto templateName = [](const engine::Template* t) { return t ? t->name : std::string(); };
    auto hit = [&in](const char* name, engine::RaycastHit2D& h) { box_sweep::PublishHit(in, name, h); };
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "variableJoystick", variableJoystick);
    engine::Publish(in, "wallLayer", wallLayer);
    engine::Publish(in, "doorLayer", doorLayer);
    engine::Publish(in, "emptyBedLayer", emptyBedLayer);
    engine::PublishComputed(in, "doorOpenPopUp", [=, this] { return templateName(doorOpenPopUp); });
    engine::PublishComputed(in, "bedSleepPopUp", [=, this] { return templateName(bedSleepPopUp); });
    engine::PublishComputed(in, "pointerBedPopUp", [=, this] { return templateName(pointerBedPopUp); });
    engine::Publish(in, "isHasHead", isHasHead);
    engine::Publish(in, "headSprite", headSprite);
    engine::Publish(in, "bodySprite", bodySprite);
    engine::Publish(in, "leftHandSprite", leftHandSprite);
    engine::Publish(in, "rightHandSprite", rightHandSprite);
    engine::Publish(in, "leftLegSprite", leftLegSprite);
    engine::Publish(in, "rightLegSprite", rightLegSprite);
    engine::Publish(in, "shadowSprite", shadowSprite);
    engine::Publish(in, "sleepSprite", sleepSprite.name);
    engine::Publish(in, "isBot", isBot);
    engine::Publish(in, "parentTras", parentTras);
    engine::Publish(in, "outSideTras", outSideTras);
    engine::Publish(in, "rb", rb);
    engine::Publish(in, "boxCollider", boxCollider);
    engine::Publish(in, "m_anim", m_anim);
    hit("hitWall", hitWall);
    hit("hitDoor", hitDoor);
    hit("hitEmptyBed", hitEmptyBed);
    hit("hitOpenDoor", hitOpenDoor);
    hit("hitSleepBed", hitSleepBed);
    engine::Publish(in, "doorItemViewTrans", doorItemViewTrans);
    engine::Publish(in, "bedItemViewTrans", bedItemViewTrans);
    engine::Publish(in, "timeToPlayStepSound", timeToPlayStepSound);
    engine::Publish(in, "timeToPlayStepTemp", timeToPlayStepTemp);
    engine::Publish(in, "listItemMono", listItemMono, false);
    engine::PublishComputed(in, "listConfigs", [this] {
        engine::Json names = engine::Json::array();
        // Null entries are published as JSON null, which keeps the positions the same as in
        // listConfigs.
        for (const KYRItemConfig* c : listConfigs)
            names.push_back(c ? engine::Json(c->name) : engine::Json());
        return names;
    });
    engine::PublishAction(in, "SetSleepInBed", [this] { SetSleepInBed(); });
}

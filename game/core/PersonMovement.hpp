#pragma once
// Moves a sleeper. It sits on a child object of the sleeper's KYRPlayer: walking moves that parent
// (the whole player; this object when it has no parent), lying down moves this object onto the bed.
//
// The user's sleeper reads `variableJoystick` every fixed step and moves axis by axis, each axis only
// when three box casts (walls, doors, beds) along it over this step's distance find nothing; it plays
// a footstep every `timeToPlayStepSound` seconds of walking, pops open/close buttons over a door it
// walks into vertically and a lie-down button over a bed it walks into on either axis. The lie-down
// button ends in SetSleepInBed(). A computer-controlled sleeper (`isBot`) never reads the joystick:
// it runs a scripted walk to its room's bed (BotMoveToBed) from its first frame.
//
// All casts sweep the box of `boxCollider` (its world bounds) from where it stands now. Times are
// scaled game time; movement uses the fixed step length.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {
struct Template;
class Transform;
class GameObject;
class Joystick;
class SpriteRenderer;
class Rigidbody2D;
class BoxCollider2D;
class Animator;
class Collider2D;
} // namespace engine
class KYRItemMono;
class KYRItemConfig;
class KYRPlayer;

class PersonMovement : public engine::Component {
public:
    ENGINE_COMPONENT(PersonMovement, engine::Component)

    // How far (world units, between the sleeper's box and the bed's) the user's sleeper may walk
    // from a bed before that bed's lie-down pop-up goes away.
    static constexpr float kBedPopUpReach = 1.0f;

    float speed = 3;                                // world units per second
    engine::Ref<engine::Joystick> variableJoystick; // the user's sleeper's input
    engine::LayerMask wallLayer, doorLayer, emptyBedLayer;
    // Pop-up templates: the door buttons (carries an OpenDoorCanvas), the lie-down button (a
    // SleepBedCanvas) and the bed pointer (a PointerBedCanvas, placed by the bed slot). Registered
    // templates live as long as the context.
    const engine::Template* doorOpenPopUp = nullptr;
    const engine::Template* bedSleepPopUp = nullptr;
    const engine::Template* pointerBedPopUp = nullptr;
    bool isHasHead = false; // the picture has a separate head
    engine::Ref<engine::SpriteRenderer> headSprite, bodySprite, leftHandSprite, rightHandSprite,
        leftLegSprite, rightLegSprite;
    engine::Ref<engine::SpriteRenderer> shadowSprite; // never changed
    engine::Sprite sleepSprite;                       // the sleeping picture
    bool isBot = false;                               // a computer-controlled sleeper
    engine::Ref<engine::Transform> parentTras;        // bots: the object the scripted walk moves
    engine::Ref<engine::Transform> outSideTras;       // bots: the point in front of the room
    // Taken from this object on the first frame.
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    // Latest results of the three movement casts, the door pop-up cast and the bed pop-up casts.
    engine::RaycastHit2D hitWall, hitDoor, hitEmptyBed;
    engine::RaycastHit2D hitOpenDoor;
    engine::RaycastHit2D hitSleepBed;
    engine::Ref<engine::Transform> doorItemViewTrans;   // the door last walked into
    engine::Ref<engine::Transform> bedItemViewTrans;    // the bed last walked into (bots: their bed slot)
    float timeToPlayStepSound = 0.3f;                   // seconds of walking between footsteps
    float timeToPlayStepTemp = 0;                       // seconds left until the next footstep
    std::vector<engine::Ref<KYRItemMono>> listItemMono; // the room's slots, read when lying down
    // Working list when lying down; records outlive the scene. A name without a record stays as a
    // null entry, so "the first option" keeps meaning the one named first.
    std::vector<KYRItemConfig*> listConfigs;

    // First frame: takes the collider, body and animator, arms the footstep timer and, for a bot,
    // starts BotMoveToBed.
    void Start() override;
    // Each fixed step: the user's sleeper walks (bots do nothing here).
    void FixedUpdate() override;

    // Lies down on `bedItemViewTrans`: the sleeping picture; for the user's sleeper the collider goes
    // off and a room slot whose first option is "bed1" gets that bed (a normal, paid upgrade); the
    // player's isSleep becomes true; the go-to-bed sound; the HUD's sleeper notice is hidden.
    void SetSleepInBed();

    engine::Animator* Anim() const;
    void Inspect(engine::Inspector& in) override;

private:
    void PlayerMovement();
    void CheckHitWallCollider();
    void CheckHitWallCollider(engine::Vec2 direction, bool isY);
    void CheckOpenDoorCollider(engine::LayerMask layerMask);
    void CheckSleepBedCollider(engine::LayerMask layerMask);
    engine::Routine BotMoveToBed();

    void SetWalk(bool walking);
    engine::Transform& Mover() const;
    engine::Vec2 Axes() const;
    // Sweeps the sleeper's box along `direction` for `distance` on `mask`.
    engine::RaycastHit2D Cast(engine::Vec2 direction, float distance, engine::LayerMask mask) const;
    void ShowSleepPopUp(const engine::RaycastHit2D& hit);
    void DropSleepPopUpsOutOfReach();
    KYRPlayer* Player() const;

    engine::Ref<engine::Animator> m_anim; // on this object; bool parameter "IsWalk"
    // Lie-down pop-ups this sleeper made, with the bed collider each stands on.
    struct SleepPopUp {
        engine::Ref<engine::GameObject> popUp;
        engine::Ref<engine::Collider2D> bed;
    };
    std::vector<SleepPopUp> m_sleepPopUps;
};

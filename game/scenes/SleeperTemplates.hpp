#pragma once
// The object templates of the first mode's sleeper: its two pop-ups, the bed pointer and the
// sleeper itself, registered in the running context's TemplateRegistry under the paths below.
//
// - OpenDoorPopUp: an OpenDoorCanvas with its open and close buttons on a small world-space canvas
//   standing over the door it is made under.
// - SleepBedPopUp: a SleepBedCanvas with its lie-down button, the same way over a bed.
// - PointerBed: a PointerBedCanvas with an arrow bouncing over the bed slot it is made under.
// - Sleeper: the user's sleeper, a KYRPlayer under room id "1" (tag "Player") carrying a
//   ChoosePlayer, with one character child per look (each: PersonMovement, a kinematic Rigidbody2D,
//   a BoxCollider2D tagged "Player", an Animator with "IsWalk", and the picture parts head, body,
//   hands, legs and shadow as SpriteRenderers). Only the first character starts active; the
//   character selection activates the chosen one. The casts' layer masks are the layers named
//   kWallLayer, kDoorLayer and kBedLayer when the scene has named them before building (none
//   otherwise); the joystick is the scene's to connect (ConnectSleeperJoystick).
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class Joystick;
class Transform;
} // namespace engine
class KYRPlayerBot;

struct SleeperTemplatePaths {
    static constexpr const char* kOpenDoorPopUp = "Sleeper/OpenDoorPopUp";
    static constexpr const char* kSleepBedPopUp = "Sleeper/SleepBedPopUp";
    static constexpr const char* kPointerBed = "Sleeper/PointerBed";
    static constexpr const char* kSleeper = "Sleeper/Sleeper";

    static constexpr const char* kWallLayer = "Wall";
    static constexpr const char* kDoorLayer = "Door";
    static constexpr const char* kBedLayer = "Bed";
};

// One look of the sleeper: the head's sprite (an atlas name) and the shirt's colour.
struct SleeperLook {
    std::string head;
    engine::Color shirt;
};

// The looks the Sleeper template builds, in choice order.
const std::vector<SleeperLook>& SleeperLooks();

// A computer sleeper of the second mode on `root`: a KYRPlayerBot of room `roomId` (tag "Player")
// with one character child of look `look` (modulo the looks) whose scripted walk goes through
// `outside` (the point in front of its room) into its room's bed.
KYRPlayerBot* BuildBotSleeper(engine::GameObject& root, const std::string& roomId, size_t look,
                              engine::Transform* outside);

// Registers (or re-registers) the four templates in the running context.
void RegisterSleeperTemplates();

// Points every walking component of `sleeper` (inactive characters included) at `joystick`.
void ConnectSleeperJoystick(engine::GameObject& sleeper, engine::Joystick* joystick);

#pragma once
// Tiny first-mode rooms for the sleeper's tests: the match services of GameSpineFixture, the real
// sleeper and pop-up templates, an on-screen joystick the test holds, and walls, doors and beds on
// the physics layers the sleeper template casts against. Movement tests run one fixed step per frame
// of kStep seconds, so every walked distance is exact.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SceneManager.hpp"
#include "support/GameSpineFixture.hpp"

namespace engine {
class Joystick;
} // namespace engine
class KYRPlayer;
class PersonMovement;
class KYRBedItemMono;
class KYRDoorItemMono;

namespace test {

class SleeperFixture : public GameSpineFixture {
protected:
    static constexpr float kStep = 0.0625f; // fixed step, seconds
    static constexpr float kSpeed = 2.0f;   // the sleeper walks 0.125 units per step
    static constexpr int kWallLayer = 8;
    static constexpr int kDoorLayer = 9;
    static constexpr int kBedLayer = 10;

    SleeperFixture();

    // The services, a screen canvas with the joystick, and the user's sleeper from its template at
    // `sleeperAt` walking at kSpeed; `extra` adds more to the scene in the same construction batch.
    void BuildRoom(engine::Vec3 sleeperAt = {}, const std::function<void()>& extra = {});

    // A static box on a layer (centre and full size in world units).
    engine::GameObject* AddBox(const std::string& name, int layer, engine::Vec2 center, engine::Vec2 size);
    // The user's bed slot ("emptyBed") with a collider on the bed layer.
    KYRBedItemMono* AddBed(engine::Vec2 center, engine::Vec2 size = {1, 1});
    // The user's door slot ("door1"); its view gets a collider on the door layer once loaded
    // (GiveDoorViewACollider, after the first item tick).
    KYRDoorItemMono* AddDoor(engine::Vec2 center);
    // Waits for the door view to load and puts a collider of `size` on it; returns the view's object.
    engine::GameObject* GiveDoorViewACollider(KYRDoorItemMono& door, engine::Vec2 size = {1, 0.3f});

    // Holds the joystick in `direction` (joystick units) until Release.
    void Hold(engine::Vec2 direction);
    void Release();
    // Runs `n` frames of one fixed step each.
    void Steps(int n);

    PersonMovement* Walker() const; // the active character of the sleeper
    engine::Vec3 SleeperAt() const; // the player object's position
    bool IsWalk() const;

    // How many times a sound operation ran: counted from the sound player's log line or from the
    // clip it played, whichever the current sound player leaves.
    size_t Plays(const std::string& operation, const std::string& clip);

    // Live objects (not being destroyed) carrying T, anywhere in the scene.
    template <class T> size_t LiveCount() const;

    SpineServices s;
    KYRPlayer* sleeper = nullptr;
    engine::Joystick* joystick = nullptr;
};

template <class T> size_t SleeperFixture::LiveCount() const {
    size_t n = 0;
    for (T* c : engine::FindObjectsOfType<T>(true))
        n += !c->gameObject().IsDestroyed();
    return n;
}

} // namespace test

#pragma once
// One wave of the first mode. A plain record; every field may be edited in the scene.
#include "engine/core/Inspect.hpp"

struct KYRGame1Mission {
    float health = 50;          // the ghost's health for the wave
    float damage = 5;           // the ghost's damage per hit
    float speed = 3;            // world units per second
    float attachTime = 30;      // seconds: the ghost's time limit for the wave
    float waitingForAttach = 3; // seconds before the wave is announced
    float attackSpeed = 1;      // seconds between the ghost's hits
    int missionIndex = 1;       // the wave number shown to the user
    int ghostIndex = 0;         // declared group of seven waves; no step of the match reads it

    void Inspect(engine::Inspector& in) {
        engine::Publish(in, "health", health);
        engine::Publish(in, "damage", damage);
        engine::Publish(in, "speed", speed);
        engine::Publish(in, "attachTime", attachTime);
        engine::Publish(in, "waitingForAttach", waitingForAttach);
        engine::Publish(in, "attackSpeed", attackSpeed);
        engine::Publish(in, "missionIndex", missionIndex);
        engine::Publish(in, "ghostIndex", ghostIndex);
    }
};

#pragma once
// One row of the second mode's ghost level table: the ghost's statistics at one level and what
// that level earns. Of the wave record's fields, health is the ghost's full health at the level,
// damage what an item loses from one of its blows, speed is copied to the ghost (the joystick
// movement has its own), missionIndex is the level's number (1-based); attachTime,
// waitingForAttach, attackSpeed and ghostIndex are carried and not read.
#include "game/core/KYRGame1Mission.hpp"

struct KYRGame2Mission : KYRGame1Mission {
    float expToUpgrade = 0; // experience needed to leave this level
    float expPlus = 0;      // base experience per gain at this level
    int moneyPlus = 0;      // coins per coin gain at this level

    void Inspect(engine::Inspector& in) {
        KYRGame1Mission::Inspect(in);
        engine::Publish(in, "expToUpgrade", expToUpgrade);
        engine::Publish(in, "expPlus", expPlus);
        engine::Publish(in, "moneyPlus", moneyPlus);
    }
};

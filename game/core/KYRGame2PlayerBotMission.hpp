#pragma once
// One row of a computer sleeper's build plan in the second mode: what the sleeper may build while
// the ghost stands at a given level. Levels are exclusive bounds ("below this number"); counts are
// how many of a kind the sleeper may build.
#include "engine/core/Inspect.hpp"

struct KYRGame2PlayerBotMission {
    int bedLevel = 0;
    int doorLevel = 0;
    int weaponCount = 0;
    float bulletTimeLife = 0; // seconds a turret bullet lives, written into every weapon level built
    int weaponLevel = 0;
    int energyMachineCount = 0;
    int energyMachineLevel = 0;
    int serviceCount = 0;
    int fridgeCount = 0;
    int boosterCount = 0;
    int stone1Count = 0;
    int stone2Count = 0;
    int stone3Count = 0; // carried; the plan builds no third or fourth stone
    int stone4Count = 0;

    void Inspect(engine::Inspector& in) {
        engine::Publish(in, "bedLevel", bedLevel);
        engine::Publish(in, "doorLevel", doorLevel);
        engine::Publish(in, "weaponCount", weaponCount);
        engine::Publish(in, "bulletTimeLife", bulletTimeLife);
        engine::Publish(in, "weaponLevel", weaponLevel);
        engine::Publish(in, "energyMachineCount", energyMachineCount);
        engine::Publish(in, "energyMachineLevel", energyMachineLevel);
        engine::Publish(in, "serviceCount", serviceCount);
        engine::Publish(in, "fridgeCount", fridgeCount);
        engine::Publish(in, "boosterCount", boosterCount);
        engine::Publish(in, "stone1Count", stone1Count);
        engine::Publish(in, "stone2Count", stone2Count);
        engine::Publish(in, "stone3Count", stone3Count);
        engine::Publish(in, "stone4Count", stone4Count);
    }
};

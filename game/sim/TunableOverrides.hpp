#pragma once
// What-if overrides of the first mode's tunables, given as "key=value":
//
//   deltaTime=0.3           the item tick (KYRItemMonoManager.deltaTime), seconds, above 0
//   door1.money=12          a number or bool field of an item record, by the record's name and the
//   weapon3.damage=9        field's own name (money, enery, health, currentHealth, fillHealth,
//                           damage, coinPlus, energyPlus, bulletSpeed, …)
//   wave.3.health=100       a field of one wave of the match controller's table (1-based) …
//   wave.*.attachTime=60    … or of every wave (health, damage, speed, attachTime,
//                           waitingForAttach, attackSpeed, missionIndex, ghostIndex)
//
// Values are decimal numbers, or true/false for bool fields. Overrides apply once the match scene
// has been created, after the controller has built its wave table and applied the level formulas
// (which would otherwise overwrite a record's price), and before the first frame, when the slots
// take their records and the item tick starts. Later overrides of the same field win.
//
// Errors name the setting and the reason: a malformed setting (Parse), or a record, field or wave
// that the running match does not have (Apply).
#include <optional>
#include <string>
#include <vector>

#include "game/sim/SimOptions.hpp"

namespace sim {

class TunableOverrides {
public:
    // Splits "key=value" and checks its form (the key's shape and that the value is a number or
    // a bool). Returns the error, or nothing with `out` filled.
    static std::optional<std::string> Parse(const std::string& text, TunableSetting& out);
    // Applies every setting, in order, to the running match (the current context's scene). Stops
    // at the first setting that does not resolve and returns its error; the settings before it stay
    // applied (callers discard the match).
    static std::optional<std::string> Apply(const std::vector<TunableSetting>& settings);
};

} // namespace sim

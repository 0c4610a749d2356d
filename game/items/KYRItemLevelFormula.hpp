#pragma once
// The level formulas: at the start of a match the controller overwrites the prices, the main effect
// value and the two texts of every levelled family (door, weapon, bed, gaming, stone) and of the
// single records (service, fridge1, booster), so these numbers are the ones that play whatever the
// data file says. The records are changed in place and keep the values until the next match start.
//
// A levelled family runs from level 1 to its bound and ends at its first missing level. A record
// found under a family's name that is not of the family's class stops the formulas with an error;
// the families after it keep their authored values.
//
// Arithmetic: products are formed in single precision and cut toward zero into int32, saturating
// at 2,147,483,647. Floats in texts are written with at most 7 significant digits and no trailing
// zeros ("42", "50", "2.5").
#include <string>

class KYRItemConfigManager;

class KYRItemLevelFormula {
public:
    enum class Mode { First, Second };

    // Applies the formulas of `mode` to the records registered in `registry`. Returns false when a
    // record of the wrong class stopped them.
    static bool Apply(const KYRItemConfigManager& registry, Mode mode);

    // The text form of a float in descriptions.
    static std::string FormatFloat(float v);
};

// A HUD label written only when what it shows changes: no write while the number stays, a write
// when it changes, when the label is another one, or when something else wrote the label; and the
// formats the HUD uses.
#include <gtest/gtest.h>

#include "engine/ui/Label.hpp"
#include "game/ui/hud/ShownText.hpp"
#include "support/EngineFixture.hpp"

namespace {

using hud::ShownText;

class ShownTextTest : public test::EngineFixture {
protected:
    engine::Label* NewLabel(const char* name) { return Make(name)->AddComponent<engine::Label>(); }
};

TEST_F(ShownTextTest, WritesOnlyWhenTheShownTextWouldChange) {
    engine::Label* label = NewLabel("coins");
    engine::Label* other = NewLabel("other");
    ShownText shown(ShownText::Decimal);
    struct Step {
        const char* what;
        engine::Label* on;
        int64_t number;
        const char* overwrite; // written to the label by someone else first, or nullptr
        bool writes;
        const char* text;
    };
    const Step steps[] = {
        {"first show", label, 42, nullptr, true, "42"},
        {"same number", label, 42, nullptr, false, "42"},
        {"same number again", label, 42, nullptr, false, "42"},
        {"new number", label, 43, nullptr, true, "43"},
        {"written from outside", label, 43, "5", true, "43"},
        {"back to quiet", label, 43, nullptr, false, "43"},
        {"another label", other, 43, nullptr, true, "43"},
        {"negative", other, -7, nullptr, true, "-7"},
    };
    for (const Step& s : steps) {
        if (s.overwrite) s.on->text = s.overwrite;
        const uint64_t before = shown.Writes();
        shown.Show(s.on, s.number);
        EXPECT_EQ(shown.Writes() - before, s.writes ? 1u : 0u) << s.what;
        EXPECT_EQ(s.on->text, s.text) << s.what;
    }
    shown.Show(nullptr, 1); // no label: nothing
    EXPECT_EQ(other->text, "-7");
}

TEST(ShownTextFormats, DecimalTwoDigitsAndClock) {
    struct Case {
        ShownText::Format format;
        int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {ShownText::Decimal, 0, "0"},       {ShownText::Decimal, 2147483647, "2147483647"},
        {ShownText::TwoDigits, 5, "05"},    {ShownText::TwoDigits, 29, "29"},
        {ShownText::TwoDigits, 120, "120"}, {ShownText::TwoDigits, -5, "-5"},
        {ShownText::Clock, 60, "1:00"},     {ShownText::Clock, 59, "0:59"},
        {ShownText::Clock, -3, "0:00"},     {ShownText::Clock, 3725, "1:02:05"},
    };
    for (const Case& c : cases) {
        char buf[32];
        EXPECT_EQ(std::string(buf, c.format(c.number, buf)), c.text) << c.number;
    }
}

} // namespace

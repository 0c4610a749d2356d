/*
 * Checks how bold and hex colour tags are read. Strip returns the text without them, Parse cuts
 * the text into runs of one style each, and a label's PlainText removes or keeps them by its
 * richText flag. Tags outside this subset stay in the text as written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.hpp"
#include "engine/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::RichText::Strip;

struct StripCase {
    const char* text;
    const char* plain;
};

class RichTextStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichTextStrip, ReadersSeeTheTextWithoutTheSubsetTags) {
    EXPECT_EQ(Strip(GetParam().text), GetParam().plain);
}

// A closing colour tag is dropped even when its opening tag was refused, so <color=red>x</color>
// keeps only the opening part. A tag with no closing bracket stays as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextStrip,
    ::testing::Values(StripCase{"plain", "plain"}, StripCase{"<b>Bold</b> text", "Bold text"},
                      StripCase{"<color=#ff0000>Red</color>", "Red"},
                      StripCase{"<color=#FF000080>a</color>", "a"},
                      StripCase{"<color=\"#00ff00\">q</color>", "q"},
                      StripCase{"nested <color=#00ff00>g <b>gb</b></color>!", "nested g gb!"},
                      StripCase{"unclosed <b>bold", "unclosed bold"}, StripCase{"a < b > c", "a < b > c"},
                      StripCase{"<i>x</i>", "<i>x</i>"},                         // not in the subset
                      StripCase{"<color=red>x</color>", "<color=red>x"},         // named colours are not
                      StripCase{"<color=#zz0000>x</color>", "<color=#zz0000>x"}, // nor bad hex
                      StripCase{"<color=#123456", "<color=#123456"}, StripCase{"", ""}));

TEST(RichTextParse, SplitsIntoStyledRuns) {
    auto runs = engine::RichText::Parse("a<color=#ff0000>b<b>c</b></color>d</b>e");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "b");
    // The colour is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(runs[1].color);
    EXPECT_EQ(*runs[1].color, engine::Color::Rgb(255, 0, 0));
    EXPECT_FALSE(runs[1].bold);
    // c sits inside both tags, so it is bold and keeps the red of the outer one.
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    ASSERT_TRUE(runs[2].color);
    EXPECT_EQ(runs[3].text, "de") << "a stray closing tag changes no style, so d and e merge";
    EXPECT_FALSE(runs[3].bold);
    EXPECT_FALSE(runs[3].color);
}

TEST(RichTextParse, RunsOfTheSameStyleMergeAcrossTags) {
    // The empty bold pair makes no run of its own, so x and y, both plain, join into one.
    auto runs = engine::RichText::Parse("x<b></b>y<b>z</b>");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "xy");
    EXPECT_EQ(runs[1].text, "z");
}

using LabelText = test::EngineFixture;

TEST_F(LabelText, PlainTextFollowsTheRichTextFlag) {
    auto* l = Make("label")->AddComponent<engine::Label>();
    l->text = "<b>60</b> coins";
    EXPECT_EQ(l->PlainText(), "60 coins");
    // The flag is read at the call: the same stored text now comes back with its tags.
    l->richText = false;
    EXPECT_EQ(l->PlainText(), "<b>60</b> coins");
}

} // namespace

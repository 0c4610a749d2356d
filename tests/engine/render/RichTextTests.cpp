/*
 * Checks rich text in two stages: markup is parsed into styled runs, then the runs are laid out as
 * lines of positioned pieces. Layout takes its text widths from a callback, so the fixed-width
 * Measure below turns each expected width and x into plain arithmetic without a font. The tables
 * of cases pass through one shared body per table, while the single tests look at run styles,
 * alpha and alignment.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.hpp"

namespace {

using engine::Color;
using engine::LayoutText;
using engine::ParseRichText;
using engine::TextAlign;
using engine::TextLine;
using engine::TextRun;
using engine::TextStyle;

constexpr Color kWhite = Color::White();

TEST(RichText, TagsSplitRunsAndNest) {
    // A tag ends the current run, so even the lone space between two tags becomes a run of its
    // own. The inner bold run keeps the red of the colour tag around it, and once both are closed
    // the last run is back at the base style.
    auto runs = ParseRichText("Lv <b>5</b> <color=#ff0000>Door <b>hit</b></color>!", {kWhite, false});
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Lv ");
    EXPECT_EQ(runs[1].text, "5");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "Door ");
    EXPECT_EQ(runs[3].style.color, Color::Rgb(255, 0, 0));
    EXPECT_FALSE(runs[3].style.bold);
    EXPECT_EQ(runs[4].text, "hit");
    EXPECT_TRUE(runs[4].style.bold);
    EXPECT_EQ(runs[4].style.color, Color::Rgb(255, 0, 0));
    EXPECT_EQ(runs[5].text, "!");
    EXPECT_EQ(runs[5].style, (TextStyle{kWhite, false}));
}

struct StripCase {
    const char* in;
    const char* out;
};

class RichTextStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichTextStrip, KeepsEverythingThatIsNotATag) {
    EXPECT_EQ(engine::StripRichText(GetParam().in), GetParam().out);
}

// Text that does not form a known tag with a valid value passes through unchanged, angle brackets
// included. Closing tags are judged on their own: the rejected named colour stays in the text, yet
// its closing tag is still removed.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextStrip,
                         ::testing::Values(StripCase{"<b>+5</b>", "+5"},
                                           StripCase{"<color=#00ff00>1/99</color>", "1/99"},
                                           StripCase{"<color=\"#00ff00ff\">x</color>", "x"},
                                           StripCase{"a < b > c", "a < b > c"},
                                           StripCase{"<i>not ours</i>", "<i>not ours</i>"},
                                           StripCase{"<color=green>named</color>", "<color=green>named"},
                                           StripCase{"unclosed <b>bold", "unclosed bold"},
                                           StripCase{"stray </b></color>", "stray "}, StripCase{"<", "<"}));

TEST(RichText, TagAlphaCombinesWithTheBaseAlpha) {
    // Tag alpha multiplies the base alpha instead of replacing it: hex 80 is 128, so 0.5 * 128 /
    // 255 gives about 0.251.
    auto runs = ParseRichText("<color=#ffffff80>x</color>", {Color{1, 1, 1, 0.5f}, false});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].style.color.a, 0.5f * 128 / 255, 1e-4);
}

// Every character is 10 wide, bold ones 12.
float Measure(std::string_view s, bool bold) {
    // The length is in bytes, so an ideograph of three UTF-8 bytes measures 30 and two of them
    // fill a box of 60.
    return float(s.size()) * (bold ? 12 : 10);
}

// Joins the pieces of each line, because a style change inside a line makes separate pieces and
// the wrapping cases compare text alone.
std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        std::string s;
        for (const auto& p : l.pieces)
            s += p.text;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    // Zero means no box, so lines then end at newlines only.
    float width;
    std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheBoxEnds) {
    const WrapCase& c = GetParam();
    auto lines = LayoutText(ParseRichText(c.text, {kWhite, false}), c.width, TextAlign::Left, Measure);
    EXPECT_EQ(LineTexts(lines), c.lines);
    for (const TextLine& l : lines) {
        // An empty line has no pieces and does not count as one word, so its width is still
        // checked.
        const bool oneWord = l.pieces.size() == 1 && l.pieces[0].text.find(' ') == std::string::npos;
        if (!oneWord) { // a lone word may be wider
            EXPECT_LE(l.width, c.width > 0 ? c.width : 1e9f);
        }
    }
}

// A line may fill its box exactly: seven characters make 70 and fit in 70, but at 60 they wrap and
// the space at the break vanishes. A space beside a newline is kept. A closing mark may not start
// a line, so it pulls the ideograph before it along, even when the group of 90 is wider than the
// box of 60. The tagged word measures 20 + 24 + 20 = 64 and stays together.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        WrapCase{"fits", "Get into bed", 200, {"Get into bed"}},
        WrapCase{"exact_fit", "abc def", 70, {"abc def"}},
        WrapCase{"wraps_at_space_dropping_it", "abc def", 60, {"abc", "def"}},
        WrapCase{"no_width_no_wrap", "a very long line of text", 0, {"a very long line of text"}},
        WrapCase{"newline_breaks",
                 "The ghost is attacking.\nGet into bed",
                 1000,
                 {"The ghost is attacking.", "Get into bed"}},
        WrapCase{"spaces_after_newline_kept",
                 "Hurry up and grow. \n It will come",
                 1000,
                 {"Hurry up and grow. ", " It will come"}},
        WrapCase{"long_word_stays_whole", "abcdefghij", 40, {"abcdefghij"}},
        WrapCase{"long_word_on_a_line_of_its_own", "ab abcdefghij cd", 40, {"ab", "abcdefghij", "cd"}},
        WrapCase{"six_digit_number_never_wraps", "100084", 30, {"100084"}},
        WrapCase{"ideographs_break_between_characters", "幽霊が来る", 60, {"幽霊", "が来", "る"}},
        WrapCase{"latin_word_beside_ideographs_stays_whole", "abc幽", 20, {"abc", "幽"}},
        WrapCase{"closing_mark_wraps_with_the_character_before_it", "幽霊が来！", 60, {"幽霊", "が", "来！"}},
        WrapCase{"closers_in_a_row_stay_together", "幽霊」。", 60, {"幽", "霊」。"}},
        WrapCase{"ascii_closer_after_an_ideograph_stays", "幽来!", 60, {"幽", "来!"}},
        WrapCase{"tags_do_not_split_words", "ab<b>cd</b>ef gh", 70, {"abcdef", "gh"}},
        WrapCase{"empty_lines_stay", "a\n\nb", 100, {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextLayout, AlignsEachLineInTheBox) {
    auto runs = ParseRichText("ab\nabcd", {kWhite, false});
    auto right = LayoutText(runs, 100, TextAlign::Right, Measure);
    EXPECT_FLOAT_EQ(right[0].pieces[0].x, 80);
    EXPECT_FLOAT_EQ(right[1].pieces[0].x, 60);
    // Centring halves the free space: (100 - 20) / 2 = 40.
    auto centre = LayoutText(runs, 100, TextAlign::Center, Measure);
    EXPECT_FLOAT_EQ(centre[0].pieces[0].x, 40);
    // Without a box width, lines align within the widest one.
    auto unboxed = LayoutText(runs, 0, TextAlign::Right, Measure);
    // The widest line is 40, so the line of 20 moves right by 20 and the widest stays at 0.
    EXPECT_FLOAT_EQ(unboxed[0].pieces[0].x, 20);
    EXPECT_FLOAT_EQ(unboxed[1].pieces[0].x, 0);
}

TEST(RichTextLayout, TrailingSpacesDoNotShiftAlignment) {
    auto lines = LayoutText(ParseRichText("ab   ", {kWhite, false}), 100, TextAlign::Right, Measure);
    // The three trailing spaces would add 30; leaving them out of the width puts the visible text
    // flush at 100 - 20 = 80.
    EXPECT_FLOAT_EQ(lines[0].width, 20);
    EXPECT_FLOAT_EQ(lines[0].pieces[0].x, 80);
}

TEST(RichTextLayout, BoldRunsAreMeasuredInTheBoldFace) {
    auto lines = LayoutText(ParseRichText("aa <b>bb</b>", {kWhite, false}), 0, TextAlign::Left, Measure);
    ASSERT_EQ(lines.size(), 1u);
    // The space before the tag belongs to the regular run, so that run is 3 * 10 and the bold one
    // 2 * 12. The second piece therefore starts at 30.
    EXPECT_FLOAT_EQ(lines[0].width, 30 + 24);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 30);
    EXPECT_TRUE(lines[0].pieces[1].style.bold);
}

} // namespace

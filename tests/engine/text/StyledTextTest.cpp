/*
 * Checks the formatted text model: a string plus runs, each giving one format to a half-open range
 * of characters. TextFormat fields are optional, and both overlaying and taking the common format
 * depend on telling unset from set. Edits must leave the runs adjoining and covering the text,
 * which the tests read back through runs and formatAt.
 */
#include "engine/text/StyledText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Starts from the defaults, so its fields can serve as the full format of a new text.
TextFormat colored(std::uint32_t c) {
    TextFormat f = TextFormat::defaults();
    f.color = c;
    return f;
}

// Leaves the other fields unset, so applying it changes bold and keeps the colour and size already
// there.
TextFormat boldOnly() {
    TextFormat f;
    f.bold = true;
    return f;
}

TEST(TextFormatTest, OverlaysOnlyTheFieldsThatAreSet) {
    TextFormat base = TextFormat::defaults();
    TextFormat over;
    over.size = 30;
    over.url = "x";
    TextFormat out = base.overlaid(over);
    EXPECT_EQ(out.size, 30);
    EXPECT_EQ(out.url, "x");
    EXPECT_EQ(out.font, base.font);
    EXPECT_EQ(out.color, base.color);
}

TEST(TextFormatTest, CommonKeepsOnlyAgreeingFields) {
    TextFormat a = TextFormat::defaults(), b = TextFormat::defaults();
    b.color = 0xFF0000;
    b.bold = true;
    TextFormat c = a.common(b);
    // Unset here means the two formats disagree; it does not mean black.
    EXPECT_FALSE(c.color);
    EXPECT_FALSE(c.bold);
    EXPECT_EQ(c.font, a.font);
    EXPECT_EQ(c.size, a.size);
}

TEST(StyledTextTest, FormatsRangesAndMergesEqualRuns) {
    StyledText t("abcdef", colored(0));
    // Splits the single run into 0 to 2, 2 to 4 and 4 to 6.
    t.applyFormat(boldOnly(), 2, 4);
    ASSERT_EQ(t.runs().size(), 3u);
    EXPECT_EQ(t.runs()[1].begin, 2);
    EXPECT_EQ(t.runs()[1].end, 4);
    EXPECT_TRUE(t.formatAt(2).bold.value());
    EXPECT_FALSE(t.formatAt(4).bold.value());

    // Making the rest bold too leaves one run.
    t.applyFormat(boldOnly(), 0, 6);
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.runs()[0].end, 6);
}

TEST(StyledTextTest, CommonFormatOfARange) {
    StyledText t("abcdef", colored(0x111111));
    t.applyFormat(boldOnly(), 3, 6);
    EXPECT_FALSE(t.commonFormat(0, 6).bold);
    EXPECT_EQ(t.commonFormat(0, 6).color, 0x111111u);
    EXPECT_EQ(t.commonFormat(3, 6).bold, true);
    EXPECT_EQ(t.commonFormat(4, 4).bold, true);  // empty range: the character at begin
}

TEST(StyledTextTest, ReplaceShiftsTheRunsAfterIt) {
    StyledText t("aaBBcc", colored(1));
    t.applyFormat(boldOnly(), 2, 4);
    // One character replaces two, so what follows moves back by one: "BB" goes from 2 and 3 to 1
    // and 2, and "cc" now starts at 3.
    t.replace(0, 2, "\xE4\xB8\xAD", colored(2));  // 中 in place of "aa"
    EXPECT_EQ(t.text(), "\xE4\xB8\xAD" "BBcc");
    EXPECT_EQ(t.length(), 5);
    EXPECT_EQ(t.formatAt(0).color, 2u);
    EXPECT_EQ(t.formatAt(1).bold, true);
    EXPECT_EQ(t.formatAt(2).bold, true);
    EXPECT_EQ(t.formatAt(3).bold, false);
    int covered = 0;
    for (const FormatRun& r : t.runs()) {
        // Each run must begin where the one before it ended, which rules out gaps and overlaps.
        EXPECT_EQ(r.begin, covered);
        covered = r.end;
    }
    EXPECT_EQ(covered, t.length());
}

TEST(StyledTextTest, DeletingEverythingLeavesNoRuns) {
    StyledText t("abc", colored(1));
    t.replace(0, 3, "", colored(1));
    EXPECT_EQ(t.length(), 0);
    EXPECT_TRUE(t.runs().empty());
    // With no runs left there is no format to give, so the result has no field set.
    EXPECT_EQ(t.formatAt(0), TextFormat{});
}

TEST(StyledTextTest, LineBreaksBecomeOneCharacter) {
    // The pair \r\n counts as one break, which leaves four letters and three breaks.
    StyledText t("a\r\nb\rc\nd", colored(0));
    EXPECT_EQ(t.text(), "a\nb\nc\nd");
    EXPECT_EQ(t.length(), 7);
}

TEST(StyledTextTest, ParagraphBounds) {
    // Characters, not bytes: the breaks are at 2, 5 and 6, and "z" is at 7.
    StyledText t("ab\n\xC3\xA4\xC3\xB6\n\nz", colored(0));  // ab / äö / (empty) / z
    struct Case { int index, begin, end; };
    // A break belongs to the paragraph it closes, but the end excludes it: index 2 gives 0 to 2.
    // Index 6 is the empty paragraph, and 8, the text's length, falls back to the last one.
    const Case cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 3, 5}, {4, 3, 5}, {6, 6, 6}, {7, 7, 8}, {8, 7, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.paragraphBegin(c.index), c.begin) << c.index;
        EXPECT_EQ(t.paragraphEnd(c.index), c.end) << c.index;
    }
}

}  // namespace
}  // namespace engine

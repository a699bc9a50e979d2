/*
 * Checks how a style sheet turns CSS text, or properties set directly, into a TextFormat whose
 * unmentioned fields stay unset. Rules go in through parseCSS or setStyle and come out through
 * transform, looked up by selector. The static colour and number readers are tested on their own
 * at the end.
 */
#include "engine/text/StyleSheet.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(StyleSheetTest, ParsesRulesInCssAndCamelCase) {
    StyleSheet sheet;
    sheet.parseCSS(R"(
        /* links */
        a { color: #FF9715; font-weight: bold; text-decoration: underline; }
        .title, h1 { fontSize: 24px; fontFamily: 'Noto Serif', serif; textAlign: center }
        p { leading: 4; letterSpacing: 1.5; font-style: italic }
    )");
    TextFormat a = sheet.transform("a");
    EXPECT_EQ(a.color, 0xFF9715u);
    EXPECT_EQ(a.bold, true);
    EXPECT_EQ(a.underline, true);
    // Unset differs from zero or false: an unset field leaves the text's own value alone when the
    // format is laid over it.
    EXPECT_FALSE(a.size);

    TextFormat title = sheet.transform(".title");
    EXPECT_EQ(title.size, 24);
    // Quotes are dropped and so is the space after the comma.
    EXPECT_EQ(title.font, "Noto Serif,serif");
    EXPECT_EQ(title.align, TextAlign::Center);
    EXPECT_EQ(sheet.transform("H1"), title);  // selectors ignore case

    TextFormat p = sheet.transform("p");
    EXPECT_EQ(p.leading, 4);
    EXPECT_EQ(p.letterSpacing, 1.5);
    EXPECT_EQ(p.italic, true);
}

TEST(StyleSheetTest, ValuesThatTurnFormattingOff) {
    StyleSheet sheet;
    sheet.setStyle("a", {{"fontWeight", "normal"}, {"textDecoration", "none"}, {"color", "#0f0"}});
    TextFormat a = sheet.transform("a");
    // Here bold must hold false rather than be unset, so that the style can switch off bold
    // inherited from outside.
    EXPECT_EQ(a.bold, false);
    EXPECT_EQ(a.underline, false);
    // Three hex digits are doubled: 0f0 reads as 00FF00.
    EXPECT_EQ(a.color, 0x00FF00u);
    EXPECT_EQ(sheet.transform("missing"), TextFormat{});
}

TEST(StyleSheetTest, MalformedSheetsKeepWhatReads) {
    StyleSheet sheet;
    // Each broken declaration is skipped alone, so the colour before them still counts.
    sheet.parseCSS("a { color: #123456; bogus; : x; font-size: } b { color: nope } c { color: 0x00AA00");
    EXPECT_EQ(sheet.transform("a").color, 0x123456u);
    EXPECT_FALSE(sheet.transform("a").size);
    EXPECT_FALSE(sheet.transform("b").color);
    EXPECT_EQ(sheet.transform("c").color, 0x00AA00u);  // an unclosed last rule still counts
    // Nothing to compare; the call just has to return.
    sheet.parseCSS("{{{{}}}} /* unterminated");
}

TEST(StyleSheetTest, ReadsColorsAndNumbers) {
    EXPECT_EQ(StyleSheet::parseColor("#FF9715"), 0xFF9715u);
    EXPECT_EQ(StyleSheet::parseColor("0xFF9715"), 0xFF9715u);
    // Without a prefix the digits are decimal: 16750357 is 0xFF9715.
    EXPECT_EQ(StyleSheet::parseColor("16750357"), 0xFF9715u);
    EXPECT_FALSE(StyleSheet::parseColor("red"));
    EXPECT_FALSE(StyleSheet::parseColor("#"));
    EXPECT_EQ(StyleSheet::parseNumber("14px"), 14);
    EXPECT_EQ(StyleSheet::parseNumber("+2"), 2);
    EXPECT_FALSE(StyleSheet::parseNumber("px"));
}

}  // namespace
}  // namespace engine

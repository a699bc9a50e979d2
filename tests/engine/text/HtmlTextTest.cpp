/*
 * Checks the HTML reader by parsing short markup strings and asking the resulting StyledText for
 * its text and for the format at single character indices. Those indices count characters of the
 * parsed text, not of the markup, so editing a markup string can shift the numbers checked below
 * it. Later cases feed broken, deeply nested and random markup to show that parsing still returns
 * a usable result. The last test sends a parsed text through generate and back again.
 */
#include "engine/text/HtmlText.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Starting format of each parse here, so a character outside any formatting tag can be compared
// with it as a whole.
const TextFormat base = TextFormat::defaults();

// Fixes the base format so that a test states just its markup, plus a sheet where styling matters.
StyledText parse(const std::string& html, const StyleSheet* sheet = nullptr) {
    return HtmlText::parse(html, base, sheet);
}

TEST(HtmlTextTest, NestedTagsCombineTheirFormats) {
    StyledText t = parse("a<b>b<i>c<u>d</u></i>e</b><font color=\"#FF0000\" size=\"20\" face=\"Noto Serif\">f</font>g");
    EXPECT_EQ(t.text(), "abcdefg");
    // Index 4 is the "e" after </i>, where italic and underline must be gone while bold is still
    // open.
    struct Case { int index; bool bold, italic, underline; };
    const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false},
                          {3, true, true, true}, {4, true, false, false}, {6, false, false, false}};
    for (const auto& c : cases) {
        const TextFormat& f = t.formatAt(c.index);
        EXPECT_EQ(f.bold, c.bold) << c.index;
        EXPECT_EQ(f.italic, c.italic) << c.index;
        EXPECT_EQ(f.underline, c.underline) << c.index;
    }
    EXPECT_EQ(t.formatAt(5).color, 0xFF0000u);
    EXPECT_EQ(t.formatAt(5).size, 20);
    EXPECT_EQ(t.formatAt(5).font, "Noto Serif");
    // Comparing the whole format shows that </font> restores colour, size and font together.
    EXPECT_EQ(t.formatAt(6), base);
}

TEST(HtmlTextTest, RelativeFontSizes) {
    // A signed size counts from the enclosing font, not from the one before it: 20 + 4 = 24 for
    // "b", then 20 - 30 = -10 for "c", which is raised to 1.
    StyledText t = parse("<font size=\"20\">a<font size=\"+4\">b</font><font size=\"-30\">c</font></font>");
    EXPECT_EQ(t.formatAt(0).size, 20);
    EXPECT_EQ(t.formatAt(1).size, 24);
    EXPECT_EQ(t.formatAt(2).size, 1);  // never below one pixel
}

TEST(HtmlTextTest, LinksGiveTheHrefOfTheirCharacters) {
    // In the parsed text "Read " fills 0 to 4, the first link 5 to 14, " or " 15 to 18, "site" 19
    // to 22, and the full stop sits at 23.
    StyledText t = parse("Read <a href=\"event:policy\">our <b>policy</b></a> or <a href='https://x.test/?a=1&amp;b=2'>site</a>.");
    EXPECT_EQ(t.text(), "Read our policy or site.");
    EXPECT_EQ(t.formatAt(0).url, "");
    EXPECT_EQ(t.formatAt(5).url, "event:policy");
    EXPECT_EQ(t.formatAt(10).url, "event:policy");
    EXPECT_EQ(t.formatAt(10).bold, true);
    EXPECT_EQ(t.formatAt(15).url, "");
    // Entities are decoded in attribute values too, so &amp; arrives as a plain & in the address.
    EXPECT_EQ(t.formatAt(19).url, "https://x.test/?a=1&b=2");
    EXPECT_EQ(t.formatAt(23).url, "");
}

TEST(HtmlTextTest, StyleSheetStylesLinks) {
    StyleSheet sheet;
    sheet.parseCSS("a { color: #0000FF; text-decoration: underline; font-weight: bold } .note { color: #00FF00 }");
    // The text becomes "xlinkn", a line break and "p": the link covers 1 to 4, the span is 5, the
    // break before the paragraph is 6, and "p" is 7.
    StyledText t = parse("x<a href=\"u\">link</a><span class=\"note\">n</span><p class=\"note\">p</p>", &sheet);
    EXPECT_EQ(t.formatAt(0), base);
    EXPECT_EQ(t.formatAt(1).color, 0x0000FFu);
    EXPECT_EQ(t.formatAt(1).underline, true);
    EXPECT_EQ(t.formatAt(1).bold, true);
    EXPECT_EQ(t.formatAt(5).color, 0x00FF00u);
    EXPECT_EQ(t.formatAt(7).color, 0x00FF00u);
    // Without a sheet a link looks like the text around it.
    StyledText plain = parse("x<a href=\"u\">link</a>");
    EXPECT_EQ(plain.formatAt(1).color, base.color);
    EXPECT_EQ(plain.formatAt(1).underline, false);
}

TEST(HtmlTextTest, ParagraphsAndBreaks) {
    StyledText t = parse("<p align=\"center\">Title</p><p>one<br>two<br/>three</p><p align='right'>end</p>");
    // Breaks stand between paragraphs and not after the last one. "one" therefore starts at 6 and
    // "end" at 20.
    EXPECT_EQ(t.text(), "Title\none\ntwo\nthree\nend");
    EXPECT_EQ(t.formatAt(0).align, TextAlign::Center);
    EXPECT_EQ(t.formatAt(6).align, TextAlign::Left);
    EXPECT_EQ(t.formatAt(20).align, TextAlign::Right);
    EXPECT_EQ(parse("before<p>in</p>after").text(), "before\nin\nafter");
    // An empty paragraph still takes up a line, hence two breaks in a row.
    EXPECT_EQ(parse("<p>a</p><p></p><p>b</p>").text(), "a\n\nb");
}

TEST(HtmlTextTest, Entities) {
    struct Case { const char* html; const char* text; };
    // Zero, a surrogate, a number beyond 32 bits and a reference without digits each give one
    // U+FFFD. Unknown names and an entity without its semicolon stay as typed. The literal after
    // \xA0 is split because "b" would otherwise be read as another hex digit of the escape.
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"a&nbsp;b", "a\xC2\xA0" "b"},
        {"&#0;&#xD800;&#4294967296;&#;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&unknown; & &amp", "&unknown; & &amp"},
        {"<font face=\"A&amp;B\">x</font>", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.html).text(), c.text) << c.html;
    // The table compares text alone, so the decoded attribute needs a check of its own.
    EXPECT_EQ(parse("<font face=\"A&amp;B\">x</font>").formatAt(0).font, "A&B");
}

TEST(HtmlTextTest, UnknownAndMalformedMarkup) {
    struct Case { const char* html; const char* text; };
    // Unknown tags vanish but keep their content, and bad attribute values do not cost the text
    // inside the tag. Something that never forms a tag is kept as literal text.
    const Case cases[] = {
        {"<blink>a</blink><img src='x'>b", "ab"},
        {"a</b>b</p>c", "abc"},                       // closing tags with no opening one
        {"a < b and c > d", "a < b and c > d"},
        {"x <b", "x <b"},                             // unterminated tag stays text
        {"<!-- note -->a<!DOCTYPE html>b<?xml?>c", "abc"},
        {"a<!-- never closed", "a"},
        {"<a href=\"x>y\">z</a>", "z"},               // '>' inside a quoted value
        {"<a href=\"x<y\">z</a>", "<a href=\"x<y\">z"},  // a raw '<' is never inside a tag
        {"<b attr=\"unclosed>t", "<b attr=\"unclosed>t"},
        {"<>a</>", "<>a"},
        {"<font color=\"nope\" size=\"big\">t</font>", "t"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.html).text(), c.text) << c.html;
    // Tags left open end with the text; a closing tag closes the ones opened inside it too.
    StyledText t = parse("<b>a<i>b</b>c");
    EXPECT_EQ(t.formatAt(1).italic, true);
    EXPECT_EQ(t.formatAt(2).bold, false);
    EXPECT_EQ(t.formatAt(2).italic, false);
}

TEST(HtmlTextTest, DeepNestingAndNoiseNeverFail) {
    std::string deep;
    // Opens 40000 nested tags; a parser that recursed once per tag could run out of stack here.
    for (int i = 0; i < 20000; ++i) deep += "<b><font size=\"+1\">";
    deep += "x";
    for (int i = 0; i < 20000; ++i) deep += "</font></b>";
    StyledText t = parse(deep);
    EXPECT_EQ(t.text(), "x");
    EXPECT_EQ(t.formatAt(0).bold, true);

    // Long runs of unfinished markup read as the text they are.
    const std::string amps(200000, '&');
    EXPECT_EQ(parse(amps).length(), 200000);
    std::string quotes;
    // Each piece starts a tag and a quote. Scanning to the end of the text from each "<" would
    // take quadratic time on this input.
    for (int i = 0; i < 50000; ++i) quotes += "<a \"";
    EXPECT_EQ(parse(quotes).text(), quotes);

    // A fixed seed repeats the same noise on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    // The last three bytes are UTF-8 lead and continuation bytes; picked at random they mostly
    // form invalid sequences.
    const std::string alphabet = "<>/=\"'&#;abpfiu \n\xC3\xE4\x80";
    for (int round = 0; round < 300; ++round) {
        std::string noise;
        for (int i = 0; i < 200; ++i) noise += alphabet[rng() % alphabet.size()];
        StyledText n = parse(noise);
        // Stays 0 when there are no runs, which then matches an empty text; otherwise the last run
        // must end exactly at the text's length.
        int covered = 0;
        for (const FormatRun& r : n.runs()) covered = r.end;
        EXPECT_EQ(covered, n.length());
    }
}

TEST(HtmlTextTest, GeneratedHtmlParsesBackToTheSameText) {
    // Combines alignment, leading, colour, size, a link and escaped characters, so each of them
    // has to survive being written out and read again.
    StyledText t = parse("<p align=\"center\"><b>Big</b> &amp; <font color=\"#00FF00\" size=\"30\">green</font></p>"
                         "<textformat leading=\"3\"><p>with <a href=\"event:go\"><u>link</u></a> &lt;3</p></textformat>"
                         "<p><i>last</i></p>");
    std::string html = HtmlText::generate(t);
    StyledText back = HtmlText::parse(html, base);
    EXPECT_EQ(back.text(), t.text());
    for (int i = 0; i < t.length(); ++i) {
        if (t.text()[std::size_t(i)] == '\n') continue;  // breaks take the format around them
        EXPECT_EQ(back.formatAt(i), t.formatAt(i)) << i;
    }
    EXPECT_EQ(HtmlText::generate(StyledText()), "");
}

}  // namespace
}  // namespace engine

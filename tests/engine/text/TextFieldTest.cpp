/*
 * Exercises a text field from its stored formats up to its painted pixels. Ranges and indices
 * count characters from zero and exclude their end, while positions are in the field's own
 * coordinates with the text inset by the gutter. Measuring builds the layout on demand and later
 * reads reuse it, which the cache tests watch through a build counter. Expected geometry is mostly
 * derived from the field's own measurements, so that the checks do not hang on exact glyph sizes.
 */
#include "engine/display/TextField.h"

#include "engine/display/Stage.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Sets the size alone; used as a default format or on a range, it leaves the other fields to the
// text.
TextFormat sized(double size) {
    TextFormat f;
    f.size = size;
    return f;
}

// A field with a default size, so that metrics do not depend on the defaults.
std::shared_ptr<TextField> field(const std::string& text, double size = 20) {
    auto tf = std::make_shared<TextField>();
    // Must come before setText, because a default format does not reach text that is already
    // there.
    tf->setDefaultTextFormat(sized(size));
    // The alignment and autoSize tests compute with this width of 400, and the hit tests rely on
    // the box being 400 by 200.
    tf->setWidth(400);
    tf->setHeight(200);
    tf->setText(text);
    return tf;
}

// --- Formats over ranges ---------------------------------------------------------------------

TEST(TextFieldFormatTest, DefaultFormatAppliesToTextSetAfterwards) {
    TextField tf;
    tf.setText("before");
    TextFormat red;
    red.color = 0xFF0000;
    tf.setDefaultTextFormat(red);
    // Text set before the new default keeps its black.
    EXPECT_EQ(tf.getTextFormat().color, 0x000000u);
    // Appended characters take the current default, not the format of the text they follow.
    tf.appendText(" after");
    EXPECT_EQ(tf.getTextFormat(0, 6).color, 0x000000u);
    EXPECT_EQ(tf.getTextFormat(6, 12).color, 0xFF0000u);
    tf.setText("all new");
    // Replacing the whole text drops the old formats and starts again from the default.
    EXPECT_EQ(tf.getTextFormat().color, 0xFF0000u);
    EXPECT_EQ(tf.getTextFormat().font, "Noto Sans");  // unset fields take the defaults
}

TEST(TextFieldFormatTest, RangesCountCharactersAndGetGivesCommonValues) {
    TextField tf;
    // Six characters in twelve bytes (2 + 3 + 4 + 3), so a range counted in bytes would hit the
    // wrong ones: characters 1 to 3 are bytes 2 to 9.
    tf.setText("\xC3\x84\xE4\xB8\xAD\xF0\x9F\x98\x80xyz");  // Ä中😀xyz
    TextFormat bold;
    bold.bold = true;
    tf.setTextFormat(bold, 1, 3);  // 中😀
    EXPECT_EQ(tf.getTextFormat(1, 3).bold, true);
    EXPECT_EQ(tf.getTextFormat(0, 1).bold, false);
    EXPECT_EQ(tf.getTextFormat(3, 6).bold, false);
    TextFormat whole = tf.getTextFormat();
    EXPECT_FALSE(whole.bold);            // mixed
    EXPECT_EQ(whole.size, 12);           // shared
    EXPECT_EQ(tf.getTextFormat(2).bold, true);  // one character
    TextFormat big = sized(30);
    // With one index the format goes to that character alone, not to the rest of the text.
    tf.setTextFormat(big, 4);            // only the character at 4
    EXPECT_EQ(tf.getTextFormat(4, 5).size, 30);
    EXPECT_EQ(tf.getTextFormat(5, 6).size, 12);
}

TEST(TextFieldFormatTest, AlignAndLeadingApplyToWholeParagraphs) {
    TextField tf;
    // The second paragraph covers 11 to 22, with breaks at 10 and 22, and the third starts at 23.
    tf.setText("first line\nsecond line\nthird");
    TextFormat center;
    center.align = TextAlign::Center;
    center.color = 0x00FF00;
    // One format is treated in two ways: its alignment spreads from character 13 to the paragraph
    // around it, while its colour stays where it was put.
    tf.setTextFormat(center, 13, 14);  // inside the second paragraph
    EXPECT_EQ(tf.getTextFormat(11, 22).align, TextAlign::Center);
    EXPECT_EQ(tf.getTextFormat(0, 10).align, TextAlign::Left);
    EXPECT_EQ(tf.getTextFormat(23, 28).align, TextAlign::Left);
    EXPECT_EQ(tf.getTextFormat(13, 14).color, 0x00FF00u);
    EXPECT_EQ(tf.getTextFormat(11, 12).color, 0x000000u);  // the colour stays on its range
}

TEST(TextFieldFormatTest, ReplaceTextKeepsTheFormatsAround) {
    TextField tf;
    tf.setText("hello world");
    TextFormat bold;
    bold.bold = true;
    tf.setTextFormat(bold, 6, 11);
    // Two characters replace five, so the bold "world" moves from 6 to 11 back to 3 to 8.
    tf.replaceText(0, 5, "\xE4\xBD\xA0\xE5\xA5\xBD");  // 你好
    EXPECT_EQ(tf.text(), "\xE4\xBD\xA0\xE5\xA5\xBD world");
    EXPECT_EQ(tf.length(), 8);
    EXPECT_EQ(tf.getTextFormat(3, 8).bold, true);
    EXPECT_EQ(tf.getTextFormat(0, 3).bold, false);
}

TEST(TextFieldFormatTest, TextColorColoursEverything) {
    TextField tf;
    tf.setHtmlText("a<font color=\"#FF0000\">b</font>");
    // Recolours the existing text and also changes what later text gets, as the appended "c"
    // shows.
    tf.setTextColor(0x123456);
    EXPECT_EQ(tf.getTextFormat().color, 0x123456u);
    tf.appendText("c");
    EXPECT_EQ(tf.getTextFormat(2).color, 0x123456u);
    EXPECT_EQ(tf.textColor(), 0x123456u);
}

// --- HTML text, links, style sheet -----------------------------------------------------------

TEST(TextFieldHtmlTest, HtmlTextSetsTextFormatsAndLinks) {
    TextField tf;
    // The default format is the base for HTML as well, so unmarked characters come out at size 16.
    tf.setDefaultTextFormat(sized(16));
    tf.setHtmlText("Tap <a href=\"event:more\">here</a> <b>now</b>");
    EXPECT_EQ(tf.text(), "Tap here now");
    EXPECT_EQ(tf.length(), 12);
    EXPECT_EQ(tf.getTextFormat(0, 12).size, 16);
    EXPECT_EQ(tf.getTextFormat(9, 12).bold, true);
    EXPECT_EQ(tf.linkAt(4), "event:more");
    EXPECT_EQ(tf.linkAt(7), "event:more");
    // "here" covers 4 to 7, and the space after it is already outside the link.
    EXPECT_EQ(tf.linkAt(8), "");
    // An index past the end gives an empty link rather than an error.
    EXPECT_EQ(tf.linkAt(99), "");
    // The html read back describes the same text.
    TextField copy;
    // Goes into a fresh field, so the link and the bold can come from nowhere but the generated
    // markup.
    copy.setHtmlText(tf.htmlText());
    EXPECT_EQ(copy.text(), tf.text());
    EXPECT_EQ(copy.linkAt(5), "event:more");
    EXPECT_EQ(copy.getTextFormat(9, 12).bold, true);
}

TEST(TextFieldHtmlTest, LinkUnderAPoint) {
    auto tf = field("");
    tf->setHtmlText("plain <a href=\"event:go\">LINK</a> plain");
    // "plain " takes 0 to 5, so 7 is the "I" inside the link.
    auto box = tf->getCharBoundaries(7);
    ASSERT_TRUE(box);
    // Aiming at the middle of a measured box keeps the test free of glyph widths and away from
    // borders between characters.
    Point middle = box->center();
    EXPECT_EQ(tf->getCharIndexAtPoint(middle.x, middle.y), 7);
    EXPECT_EQ(tf->linkAtPoint(middle.x, middle.y), "event:go");
    auto before = tf->getCharBoundaries(1);
    EXPECT_EQ(tf->linkAtPoint(before->center().x, before->center().y), "");
    // Being inside the box is not enough: a point has to lie on the text to give an index.
    EXPECT_EQ(tf->getCharIndexAtPoint(390, 190), -1);  // inside the box, below the text
}

TEST(TextFieldHtmlTest, StyleSheetStylesLinksAndIsReapplied) {
    TextField tf;
    tf.setHtmlText("see <a href=\"u\">this</a>");
    // Records the look without a sheet, which must return once the sheet is removed.
    EXPECT_EQ(tf.getTextFormat(4, 8).underline, false);
    auto sheet = std::make_shared<StyleSheet>();
    sheet->parseCSS("a { color: #3366FF; text-decoration: underline; font-weight: bold; }");
    // Set after the HTML: text already in the field has to be styled without another call to
    // setHtmlText.
    tf.setStyleSheet(sheet);
    EXPECT_EQ(tf.getTextFormat(4, 8).color, 0x3366FFu);
    EXPECT_EQ(tf.getTextFormat(4, 8).underline, true);
    EXPECT_EQ(tf.getTextFormat(4, 8).bold, true);
    EXPECT_EQ(tf.getTextFormat(0, 4).bold, false);
    tf.setStyleSheet(nullptr);
    EXPECT_EQ(tf.getTextFormat(4, 8).underline, false);
}

// --- Metrics -------------------------------------------------------------------------------------

TEST(TextFieldMetricsTest, WidthGrowsWithEveryAddedCharacter) {
    auto tf = field("");
    const std::string word = "Wonderful nails";
    // Starts at 0, so the first character must have a width of its own. At n = 10 the text ends in
    // a space, which has to add width too.
    double previous = 0;
    for (std::size_t n = 1; n <= word.size(); ++n) {
        tf->setText(word.substr(0, n));
        EXPECT_GT(tf->textWidth(), previous) << n;
        previous = tf->textWidth();
    }
    EXPECT_EQ(tf->numLines(), 1);
}

TEST(TextFieldMetricsTest, MeasuresAreExactAcrossSizes) {
    // Unhinted metrics: twice the size is twice the width, so a fit by shrinking is predictable.
    auto small = field("Choose your colour", 20);
    auto big = field("Choose your colour", 40);
    // Allows one percent of the smaller width for rounding. Widths snapped to whole pixels per
    // glyph could drift further than that.
    EXPECT_NEAR(big->textWidth(), 2 * small->textWidth(), 0.01 * small->textWidth());
    EXPECT_GT(big->textHeight(), small->textHeight());
    TextFormat bold;
    bold.bold = true;
    auto bolder = field("Choose your colour", 20);
    bolder->setTextFormat(bold);
    EXPECT_GT(bolder->textWidth(), small->textWidth());
    TextFormat spaced;
    spaced.letterSpacing = 3;
    auto wide = field("Choose your colour", 20);
    wide->setTextFormat(spaced);
    // The 18 characters could add up to 54; asking for 30 leaves room for differences in shaping.
    EXPECT_GT(wide->textWidth(), small->textWidth() + 3 * 10);
}

TEST(TextFieldMetricsTest, WrappingGivesMoreLinesAtNarrowerWidths) {
    auto tf = field("the quick brown fox jumps over the lazy dog again and again");
    tf->setWordWrap(true);
    int previousLines = 0;
    // Widths go from wide to narrow, and each step has to add at least one line. The first must
    // give at least one, since the count starts at 0.
    for (double width : {1000.0, 300.0, 150.0, 80.0}) {
        tf->setWidth(width);
        EXPECT_GT(tf->numLines(), previousLines) << width;
        // Lines must fit between the gutters on both sides; the half pixel absorbs rounding.
        EXPECT_LE(tf->textWidth(), width - 2 * TextField::GUTTER + 0.5) << width;
        previousLines = tf->numLines();
    }
    // Without wrapping the same text stays on one line however narrow the box.
    tf->setWordWrap(false);
    EXPECT_EQ(tf->numLines(), 1);
    // The box is still 80 wide from the last step, so the line runs past it instead of being cut
    // in the measurement.
    EXPECT_GT(tf->textWidth(), 80);
}

TEST(TextFieldMetricsTest, LinesAndTheirText) {
    // "one" starts at 0, "two two" at 4, the empty line at 12 and "four" at 13. Line breaks count
    // in offsets but not in line lengths or line texts.
    auto tf = field("one\ntwo two\n\nfour");
    ASSERT_EQ(tf->numLines(), 4);
    EXPECT_EQ(tf->getLineText(0), "one");
    EXPECT_EQ(tf->getLineText(1), "two two");
    EXPECT_EQ(tf->getLineText(2), "");
    EXPECT_EQ(tf->getLineText(3), "four");
    // A line number past the end gives an empty string, the same answer as for a line that is
    // empty.
    EXPECT_EQ(tf->getLineText(4), "");
    EXPECT_EQ(tf->getLineOffset(3), 13);
    EXPECT_EQ(tf->getLineLength(1), 7);
    EXPECT_EQ(tf->getLineIndexOfChar(5), 1);
    EXPECT_EQ(tf->getLineIndexOfChar(13), 3);
    // An index before the text belongs to no line and gives -1.
    EXPECT_EQ(tf->getLineIndexOfChar(-1), -1);
    // Lines stack: the text is as tall as its lines, a single line less so.
    EXPECT_GT(tf->textHeight(), 3 * field("one")->textHeight());

    auto empty = field("");
    // An empty field still has one line, with a height but no width.
    EXPECT_EQ(empty->numLines(), 1);
    EXPECT_EQ(empty->textWidth(), 0);
    EXPECT_GT(empty->textHeight(), 0);  // the line height of the default font
}

TEST(TextFieldMetricsTest, LeadingAddsSpaceBetweenLines) {
    auto plain = field("a\nb\nc");
    auto led = field("a\nb\nc");
    TextFormat leading;
    leading.leading = 10;
    led->setTextFormat(leading);
    // Three lines have two gaps, so a leading of 10 adds 20 and not 30.
    EXPECT_NEAR(led->textHeight(), plain->textHeight() + 20, 0.5);
}

TEST(TextFieldMetricsTest, CharBoundariesRunAlongALine) {
    auto tf = field("Hello \xC3\x84\xE4\xB8\xAD\xF0\x9F\x98\x80 world");  // Ä中😀
    double previousRight = 0;
    for (int i = 0; i < tf->length(); ++i) {
        auto box = tf->getCharBoundaries(i);
        ASSERT_TRUE(box) << i;
        // Boxes must not overlap; the small allowance covers floating-point error.
        EXPECT_GE(box->x, previousRight - 0.01) << i;
        EXPECT_GT(box->width, 0) << i;
        // Boxes start at the top of the line, even for characters that differ in script and size
        // of glyph.
        EXPECT_NEAR(box->y, TextField::GUTTER, 0.01) << i;
        previousRight = box->right();
    }
    EXPECT_NEAR(tf->getCharBoundaries(0)->x, TextField::GUTTER, 0.01);
    // The last right edge ties the boxes to textWidth, so both must measure the same line.
    EXPECT_NEAR(previousRight, TextField::GUTTER + tf->textWidth(), 0.5);
    // Valid indices end at length - 1; outside them there is no box, and callers must test for
    // that before using it.
    EXPECT_FALSE(tf->getCharBoundaries(tf->length()));
    EXPECT_FALSE(tf->getCharBoundaries(-1));
    auto lines = field("ab\ncd");
    EXPECT_FALSE(lines->getCharBoundaries(2));  // the line break has no box
    EXPECT_GT(lines->getCharBoundaries(3)->y, lines->getCharBoundaries(1)->y);
}

TEST(TextFieldMetricsTest, AlignmentPlacesLinesInTheBox) {
    struct Case { TextAlign align; double expectedLeft; };
    auto probe = field("mid");
    double w = probe->textWidth();
    // Space left for text between the two gutters. Right alignment puts the free space, area - w,
    // before the line, and centring puts half of it there.
    const double area = 400 - 2 * TextField::GUTTER;
    const Case cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, (area - w) / 2}, {TextAlign::Right, area - w}};
    // Alignment has to come out the same with and without wrapping.
    for (bool wrap : {false, true}) {
        for (const auto& c : cases) {
            auto tf = field("mid");
            tf->setWordWrap(wrap);
            TextFormat f;
            f.align = c.align;
            tf->setTextFormat(f);
            EXPECT_NEAR(tf->getCharBoundaries(0)->x, TextField::GUTTER + c.expectedLeft, 0.5)
                << int(c.align) << " wrap " << wrap;
        }
    }
}

// Checks lower bounds alone, since the real sizes depend on the fonts that supply the glyphs.
TEST(TextFieldMetricsTest, EveryScriptMeasuresThroughFallbackFonts) {
    const char* samples[] = {
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",                  // Arabic
        "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5",  // Thai
        "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87",  // Devanagari
        "\xE4\xBD\xA0\xE5\xA5\xBD",                                  // Chinese
        "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF",  // Japanese
        "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",  // Korean
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",          // Russian
    };
    for (const char* s : samples) {
        auto tf = field(s);
        EXPECT_GT(tf->textWidth(), 10) << s;
        EXPECT_GT(tf->textHeight(), 10) << s;
        EXPECT_TRUE(tf->getCharBoundaries(0)) << s;
        // Scripts with joined or stacked letters must not be broken into lines of their own.
        EXPECT_EQ(tf->numLines(), 1) << s;
    }
}

TEST(TextFieldMetricsTest, CountsCharactersNotBytes) {
    auto tf = field("\xC3\x84\xE4\xB8\xAD\xF0\x9F\x98\x80");  // Ä中😀
    EXPECT_EQ(tf->length(), 3);
    EXPECT_TRUE(tf->getCharBoundaries(2));
    EXPECT_FALSE(tf->getCharBoundaries(3));
    // Removes the middle character whole, three bytes, and leaves its neighbours intact.
    tf->replaceText(1, 2, "");
    EXPECT_EQ(tf->text(), "\xC3\x84\xF0\x9F\x98\x80");
    EXPECT_EQ(tf->getLineLength(0), 2);
}

// --- Box, autoSize, scrolling, hits ---------------------------------------------------------------

TEST(TextFieldBoxTest, BoxIsSetDirectlyNotByScale) {
    TextField tf;
    tf.setWidth(250);
    tf.setHeight(40);
    EXPECT_EQ(tf.width(), 250);
    // Setting the width must resize the box and leave the scale at 1; otherwise the glyphs would
    // be stretched.
    EXPECT_EQ(tf.scaleX(), 1);
    EXPECT_EQ(tf.contentBounds(false), (Rectangle{0, 0, 250, 40}));
    // One pixel inside the far corner hits and one past the right edge misses, although the field
    // holds no text at all.
    EXPECT_TRUE(tf.hitContent({249, 39}));
    EXPECT_FALSE(tf.hitContent({251, 10}));
    EXPECT_TRUE(tf.isInteractive());
}

TEST(TextFieldBoxTest, IsAPointerTargetUnlessMouseDisabled) {
    Stage stage(1280, 768);
    auto holder = std::make_shared<Container>();
    auto tf = field("press");
    // The 400 by 200 box now spans 100 to 500 across and 100 to 300 down. The point 150, 150 is
    // inside it, and x = 99 is just off its left edge.
    tf->setPosition(100, 100);
    holder->addChild(tf);
    stage.addChild(holder);
    EXPECT_EQ(stage.targetAt({150, 150}), tf.get());
    // The holder has no area beyond its child, so a miss falls through to the stage.
    EXPECT_EQ(stage.targetAt({99, 150}), &stage);
    tf->setMouseEnabled(false);  // the press goes to the element that holds the field
    EXPECT_EQ(stage.targetAt({150, 150}), holder.get());
}

TEST(TextFieldBoxTest, AutoSizeFitsTheBoxToTheText) {
    auto tf = field("fit me");
    // Measured before autoSize is switched on, as the size the box should take.
    const double w = tf->textWidth() + 2 * TextField::GUTTER;
    const double h = tf->textHeight() + 2 * TextField::GUTTER;
    struct Case { AutoSize mode; double left; };
    // Each position is measured against the original width of 400. The loop reuses one field, so
    // the width set earlier must outlast the shrinking done by the previous mode.
    const Case cases[] = {{AutoSize::Left, 0}, {AutoSize::Center, (400 - w) / 2}, {AutoSize::Right, 400 - w}};
    for (const auto& c : cases) {
        tf->setAutoSize(c.mode);
        Rectangle b = tf->contentBounds(false);
        EXPECT_NEAR(b.x, c.left, 0.01) << int(c.mode);
        EXPECT_NEAR(b.width, w, 0.01);
        EXPECT_NEAR(b.height, h, 0.01);
        // The text has to move along with the box, not just the box around it.
        EXPECT_NEAR(tf->getCharBoundaries(0)->x, c.left + TextField::GUTTER, 0.5);
    }
    // With word wrap the width stays and the height follows the lines.
    tf->setWordWrap(true);
    tf->setText("many words that need several lines in a narrow box");
    tf->setWidth(120);
    EXPECT_EQ(tf->width(), 120);
    EXPECT_NEAR(tf->height(), tf->textHeight() + 2 * TextField::GUTTER, 0.01);
    EXPECT_GT(tf->numLines(), 2);
}

TEST(TextFieldBoxTest, ScrollsByLines) {
    auto tf = field("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    // Distance between two line tops. Character 1 is the break, so character 2 opens the second
    // line.
    double line = tf->getCharBoundaries(2)->y - tf->getCharBoundaries(0)->y;
    // Room for three lines and one spare pixel, so that rounding cannot push the third one out.
    tf->setHeight(3 * line + 2 * TextField::GUTTER + 1);
    // Scroll positions count from 1. Ten lines with three showing give 10 - 3 + 1 = 8 as the last
    // position.
    EXPECT_EQ(tf->maxScrollV(), 8);
    EXPECT_EQ(tf->bottomScrollV(), 3);
    tf->setScrollV(5);
    EXPECT_EQ(tf->scrollV(), 5);
    EXPECT_EQ(tf->bottomScrollV(), 7);
    EXPECT_NEAR(tf->getCharBoundaries(8)->y, TextField::GUTTER, 0.01);  // "5" is now at the top
    tf->setScrollV(99);
    // Too large a value is held at the maximum instead of being refused.
    EXPECT_EQ(tf->scrollV(), 8);
    tf->setHeight(1000);
    EXPECT_EQ(tf->maxScrollV(), 1);
    // Once the box is tall enough for the whole text, the old position 8 is no longer valid and
    // must come back to 1.
    EXPECT_EQ(tf->scrollV(), 1);
}

// --- Layout cache -------------------------------------------------------------------------------

TEST(TextFieldCacheTest, UnchangedFieldsReuseTheirLayout) {
    auto tf = field("cached text");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surface);
    // The first measurement builds the layout; the single paragraph makes the count 1.
    tf->textWidth();
    const std::size_t built = tf->layoutsBuilt();
    EXPECT_EQ(built, 1u);
    for (int i = 0; i < 5; ++i) {
        // Drawing belongs in the loop because it must use the same layout as the measuring calls.
        tf->drawContent(cr, RenderContext{});
        tf->textWidth();
        tf->textHeight();
        tf->numLines();
        tf->getCharBoundaries(3);
        tf->contentBounds(true);
    }
    EXPECT_EQ(tf->layoutsBuilt(), built);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(TextFieldCacheTest, EveryChangeRebuildsOnce) {
    auto tf = field("abc");
    // Forces the first layout now, so that it is not counted against the first change.
    tf->numLines();
    struct Change { const char* what; std::function<void(TextField&)> apply; };
    TextFormat bold;
    bold.bold = true;
    // Changes pile up on the same field, so their order matters. Each leaves a single paragraph,
    // which is why one rebuild is expected for each.
    const Change changes[] = {
        {"text", [](TextField& t) { t.setText("abcd"); }},
        {"append", [](TextField& t) { t.appendText("e"); }},
        {"format", [&](TextField& t) { t.setTextFormat(bold, 0, 1); }},
        {"width", [](TextField& t) { t.setWidth(300); }},
        {"wrap", [](TextField& t) { t.setWordWrap(true); }},
        {"html", [](TextField& t) { t.setHtmlText("<b>x</b>"); }},
    };
    for (const auto& c : changes) {
        std::size_t before = tf->layoutsBuilt();
        c.apply(*tf);
        // Two reads follow each change: the first has to rebuild and the second has to reuse the
        // result.
        tf->textWidth();
        tf->numLines();
        EXPECT_EQ(tf->layoutsBuilt(), before + 1) << c.what;
    }
    // One layout per paragraph.
    std::size_t before = tf->layoutsBuilt();
    // The new text has three paragraphs, hence three more layouts.
    tf->setText("a\nb\nc");
    tf->textWidth();
    EXPECT_EQ(tf->layoutsBuilt(), before + 3);
}

// --- Drawing -------------------------------------------------------------------------------------

struct Canvas {
    // The context is made from the surface, so the surface member must stay declared first:
    // members are initialised in the order of their declaration.
    Canvas(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
    ~Canvas() {
        // The context holds its own reference to the surface, so both have to be released for the
        // pixels to be freed.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Counts painted pixels in a rectangle of the canvas.
    int painted(int x0, int y0, int x1, int y1) {
        // Finishes pending drawing; without it the pixel memory may lag behind what was drawn.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows are stride bytes apart, which may be more than four times the width.
        int stride = cairo_image_surface_get_stride(surface), n = 0;
        // The right and bottom edges are excluded, and the rectangle must lie within the canvas,
        // since nothing clamps it. A pixel is one 32-bit value with alpha in its top byte, so
        // black text counts as painted and untouched pixels do not.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24) ++n;
        return n;
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

TEST(TextFieldDrawTest, DrawsTextInsideTheGutterClippedToTheBox) {
    // Far wider than the box of 100, so drawing without a clip would spill to the right.
    auto tf = field("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 30);
    tf->setWidth(100);
    tf->setHeight(50);
    Canvas canvas(200, 100);
    // Moves the box to 10 to 110 across and 10 to 60 down, so that paint on its left side would
    // show as well.
    cairo_translate(canvas.cr, 10, 10);
    tf->drawContent(canvas.cr, RenderContext{});
    EXPECT_GT(canvas.painted(12, 12, 110, 60), 200);
    EXPECT_EQ(canvas.painted(110, 0, 200, 100), 0);  // clipped at the right edge of the box
    EXPECT_EQ(canvas.painted(0, 60, 200, 100), 0);
    EXPECT_EQ(canvas.painted(10, 10, 12, 60), 0);    // the gutter stays clear
}

TEST(TextFieldDrawTest, BackgroundAndBorderFillTheBox) {
    auto tf = field("");
    tf->setWidth(40);
    tf->setHeight(20);
    tf->setBackground(true);
    tf->setBorder(true);
    Canvas canvas(60, 40);
    // With no text in the field, whatever gets painted comes from the background and the border.
    tf->drawContent(canvas.cr, RenderContext{});
    // The full 800 pixels must be covered, including the outermost row and column.
    EXPECT_EQ(canvas.painted(0, 0, 40, 20), 40 * 20);
    // The strips to the right and below must stay empty, so the border has to lie inside the box
    // and not straddle its edge.
    EXPECT_EQ(canvas.painted(40, 0, 60, 40) + canvas.painted(0, 20, 40, 40), 0);
}

}  // namespace
}  // namespace engine

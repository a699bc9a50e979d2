/*
 * Checks what each kind of symbol turns into when the library creates it from the fixture files:
 * text fields, drawn shapes, SVG art, and clips with children. Objects are measured in their own
 * coordinates, so a wrong origin shows up as a shifted rectangle. The last tests ask the library
 * about itself: the names it lists, the problems it finds, and the art pieces a given frame will
 * need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/library/Library.h"
#include "engine/render/SvgArt.h"
#include "engine/render/SvgDocument.h"
#include "engine/util/Log.h"
#include "LibraryPaths.h"

using namespace engine;

namespace {

// Each test gets its own library, freshly read from the fixture folder.
class LibraryContent : public ::testing::Test {
protected:
    Library library{libraryData("symbols"), fixtureArt()};
};

}  // namespace

TEST_F(LibraryContent, TextFieldTakesBoxFormatFlagsAndHtml) {
    auto field = library.create<TextField>("Title");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->symbolName(), "Title");
    EXPECT_DOUBLE_EQ(field->width(), 240);
    EXPECT_DOUBLE_EQ(field->height(), 60);
    EXPECT_TRUE(field->wordWrap());
    EXPECT_TRUE(field->multiline());
    EXPECT_FALSE(field->selectable());
    EXPECT_EQ(field->text(), "Hello there");  // parsed as HTML, tags gone
    // The ranges exclude their end: 0 to 5 is "Hello" and 6 to 11 is "there". The bold comes from
    // the markup around the first word, so it must not spread to the second.
    EXPECT_EQ(field->getTextFormat(0, 5).bold, true);
    EXPECT_EQ(field->getTextFormat(6, 11).bold, false);
    const TextFormat& f = field->defaultTextFormat();
    EXPECT_EQ(f.font, "Noto Sans");
    EXPECT_EQ(f.size, 28);
    EXPECT_EQ(f.italic, true);
    EXPECT_EQ(f.color, 0x5B2A4Eu);
    EXPECT_EQ(f.align, TextAlign::Center);
}

TEST_F(LibraryContent, ShapesDrawTheirFigure) {
    struct Case {
        const char* symbol;
        Rectangle bounds;  // without the outline
        Point inside, outside;
    };
    // Each outside point lies within the bounding box, so a hit test that looked at the box alone
    // would fail. For the dot, of radius 20 around (50, 50), the point (32, 32) is about 25.5 away
    // from the centre.
    const Case cases[] = {
        {"Backdrop", {0, 0, 400, 300}, {200, 150}, {1, 1}},  // the rounded corner is not painted
        {"Dot", {30, 30, 40, 40}, {50, 50}, {32, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        auto shape = library.create<Shape>(c.symbol);
        ASSERT_NE(shape, nullptr);
        // getRect leaves the outline out, while getBounds, used further down, counts it in.
        Rectangle r = shape->getRect(shape.get());
        EXPECT_NEAR(r.x, c.bounds.x, 0.01);
        EXPECT_NEAR(r.y, c.bounds.y, 0.01);
        EXPECT_NEAR(r.width, c.bounds.width, 0.01);
        EXPECT_NEAR(r.height, c.bounds.height, 0.01);
        EXPECT_TRUE(shape->hitContent(c.inside));
        EXPECT_FALSE(shape->hitContent(c.outside));
    }
    auto outlined = library.create<Shape>("Backdrop");
    EXPECT_GT(outlined->getBounds(outlined.get()).width, 400);  // the 6 px outline widens it
}

TEST_F(LibraryContent, ArtShowsAnElementFromItsTopLeftOrTheWholeFile) {
    auto star = library.create<SvgArt>("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->empty());
    EXPECT_EQ(star->elementId(), "star");
    EXPECT_EQ(star->origin(), SvgOrigin::ElementTopLeft);
    // The element's place in the document is taken off, so the star starts at 0 wherever it was
    // drawn.
    Rectangle r = star->getRect(star.get());
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_NEAR(r.width, 40, 0.5);

    auto sheet = library.create<SvgArt>("Sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->elementId(), "");
    EXPECT_EQ(sheet->origin(), SvgOrigin::Document);
    // The whole file keeps its document coordinates: the dot is centred at x 150 with a radius of
    // 20, so it ends at 170.
    EXPECT_NEAR(sheet->getRect(sheet.get()).right(), 170, 0.5);  // the dot's right edge
}

TEST_F(LibraryContent, RegistrationPointBecomesTheOrigin) {
    struct Case {
        const char* symbol;
        Rectangle bounds;
    };
    // Both pictures are 40 wide and high, so an origin in the middle leaves 20 on each side. For
    // the pinned dot, the document range 130 to 170 less 150 gives -20 to 20.
    const Case cases[] = {
        {"Badge", {-20, -20, 40, 40}},   // "center"
        {"Pinned", {-20, -20, 40, 40}},  // [150, 50] in document units: the dot's centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        auto art = library.create(c.symbol);
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->symbolName(), c.symbol);
        Rectangle r = art->getRect(art.get());
        EXPECT_NEAR(r.x, c.bounds.x, 0.5);
        EXPECT_NEAR(r.y, c.bounds.y, 0.5);
        EXPECT_NEAR(r.width, c.bounds.width, 0.5);
        EXPECT_NEAR(r.height, c.bounds.height, 0.5);
    }
}

TEST_F(LibraryContent, RefChildAndInlineSymbolNeedNoLibraryEntry) {
    auto scene = library.create<Clip>("Scene");
    // The dot is placed on frame 5, so the clip has to be moved there before the child exists.
    scene->gotoAndStop(5);
    auto dot = std::dynamic_pointer_cast<SvgArt>(scene->getChildByName("dot"));
    ASSERT_NE(dot, nullptr);
    // Art referred to directly is named after its file and element, having no symbol name of its
    // own.
    EXPECT_EQ(dot->symbolName(), "pictures.svg#dot");
    EXPECT_EQ(dot->elementId(), "dot");
    auto hit = std::dynamic_pointer_cast<Shape>(scene->getChildByPath("panel.hit"));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->symbolName(), "Panel.hit");
    EXPECT_TRUE(hit->hitContent({100, 50}));  // an almost clear fill still takes the pointer
    // The inline symbol is named after its parent and itself, but that name can't be used to
    // create it.
    EXPECT_FALSE(library.has("Panel.hit"));
}

TEST_F(LibraryContent, CreateOfTheWrongTypeGivesNull) {
    // The symbol exists but is a shape, so the typed create gives null. This differs from an
    // unknown name, which gives an empty clip.
    EXPECT_EQ(library.create<TextField>("Dot"), nullptr);
    EXPECT_NE(library.create<Shape>("Dot"), nullptr);
}

TEST_F(LibraryContent, EverySymbolOfEveryFileIsListedAndChecksClean) {
    auto names = library.symbolNames();
    // The names are a sample from the fixture, so adding further symbols doesn't break the test.
    for (const char* n : {"Scene", "Panel", "Star", "Title", "Backdrop", "StartScreen"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_EQ(library.check(), std::vector<std::string>{});
}

// The art made ahead of a screen: what the children placed at a label show, nested symbols
// included, each piece once for each scale the placements down to it give it (the panel is at half
// size); children placed on other frames are left out.
TEST_F(LibraryContent, ArtPiecesAtALabelAreThoseOfTheChildrenPlacedThere) {
    // Turns each piece into text such as "pictures.svg#star x0.5". The folder is dropped so that
    // the result doesn't depend on where the fixtures lie, and sorting makes the order of the
    // pieces irrelevant.
    auto names = [](const std::vector<ArtCache::WarmPiece>& pieces) {
        std::vector<std::string> out;
        for (const auto& p : pieces) {
            std::ostringstream scale;
            scale << p.scale;
            out.push_back(std::filesystem::path(p.path).filename().string() + "#" + p.element + " x" + scale.str());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(library.artPiecesAt("Scene", "intro")), Names{"pictures.svg#star x0.5"}) << "the panel's icon";
    // The same star counts twice here because its scales differ: 0.5 inside the half-size panel
    // and 1 for the spark placed directly in the scene.
    EXPECT_EQ(names(library.artPiecesAt("Scene", "middle")), (Names{"pictures.svg#star x0.5", "pictures.svg#star x1"}))
        << "the panel's icon and the spark's star";
    EXPECT_EQ(names(library.artPiecesAt("Scene", 5)), (Names{"pictures.svg#dot x1", "pictures.svg#star x0.5"}));
    // An unknown label or symbol gives an empty list, so a caller need not check the name first.
    EXPECT_TRUE(library.artPiecesAt("Scene", "no such label").empty());
    EXPECT_TRUE(library.artPiecesAt("NoSuchSymbol", 1).empty());
    EXPECT_TRUE(library.artPiecesAt("Star", 1).empty()) << "an art symbol has no frames";
    EXPECT_EQ(names(library.artPiecesAt("Pop", 1)), Names{"pictures.svg#star x0.6"}) << "where the tween starts";
    // By default a tweened child gives the scale it has at the frame asked for, here 0.6. With
    // Keys::Every the scales of its later keys, 1.2 and 1, are added.
    EXPECT_EQ(names(library.artPiecesAt("Pop", 1, Library::Keys::Every)),
              (Names{"pictures.svg#star x0.6", "pictures.svg#star x1", "pictures.svg#star x1.2"}))
        << "where it passes and comes to rest";
}

/*
 * Checks where a masked object stays visible by turning one raster row into a string of painted
 * and empty columns. The tests move the mask through its own parents, leave it off the display
 * list, and combine it with alpha and with an erasing child. Nearly all objects are rectangles ten
 * rows high, so one row stands for the whole picture.
 */
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Which of the columns 0..n-1 (at row 5) show paint.
std::string shown(const Raster& r) {
    // Any alpha above zero counts as painted, so the string tells coverage but neither colour nor
    // strength. The raster must have at least six rows.
    std::string s;
    for (int x = 0; x < r.width(); ++x) s += (r.getPixel32(x, 5) >> 24) ? '#' : '.';
    return s;
}

}  // namespace

// The mask is black and added last. Painted as an ordinary child it would cover columns 10..19 in
// black, so the red at column 15 shows that it is not drawn.
TEST(RendererMask, OnlyThePaintedPartsOfTheMaskShowTheObject) {
    Container root;
    auto content = paint::rect(0, 0, 30, 10, 0xFF0000);
    auto mask = paint::rect(10, 0, 10, 10, 0x000000);
    content->setMask(mask);
    root.addChild(content);
    root.addChild(mask);
    Raster r(30, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(shown(r), "..........##########..........");
    EXPECT_EQ(r.getPixel32(15, 5), 0xFFFF0000u) << "shown in the object's own colour, not the mask's";
}

// Under its own parent the mask lands at 5 + 12 = 17. Placed through the content's parent instead,
// it would start at 10 + 12 = 22.
TEST(RendererMask, TheMaskSitsWhereItsOwnAncestorsPlaceIt) {
    Container root;
    auto parent = std::make_shared<Container>();
    parent->setX(10);
    auto content = paint::rect(0, 0, 20, 10, 0x00FF00);  // root x 10..30
    parent->addChild(content);
    auto holder = std::make_shared<Container>();
    holder->setX(5);
    auto mask = paint::rect(0, 0, 10, 10, 0xFFFFFF);
    mask->setX(12);  // root x 17..27
    holder->addChild(mask);
    root.addChild(parent);
    root.addChild(holder);
    content->setMask(mask);
    Raster r(30, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(shown(r), ".................##########...");
}

// With no parent of its own, the mask takes the content's parent offset: 10 + 3 = 13.
TEST(RendererMask, AMaskOffTheDisplayListIsInTheMaskedObjectsParentSpace) {
    Container root;
    auto parent = std::make_shared<Container>();
    parent->setX(10);
    auto content = paint::rect(0, 0, 20, 10, 0x00FF00);
    parent->addChild(content);
    root.addChild(parent);
    auto mask = paint::rect(0, 0, 5, 10, 0xFFFFFF);
    mask->setX(3);  // parent x 3..8 = root x 13..18
    content->setMask(mask);
    Raster r(30, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(shown(r), ".............#####............");
}

// Inside the mask the object keeps its own alpha, 255 * 0.5, or about 128; outside it is fully
// clear.
TEST(RendererMask, AlphaAndMaskCombine) {
    Container root;
    auto content = paint::rect(0, 0, 20, 10, 0xFF0000);
    content->setAlpha(0.5);
    auto mask = paint::rect(0, 0, 10, 10, 0xFFFFFF);
    content->setMask(mask);
    root.addChild(content);
    root.addChild(mask);
    Raster r(20, 10, true, 0);
    r.draw(root);
    EXPECT_NEAR(int(r.getPixel32(5, 5) >> 24), 128, 1);
    EXPECT_EQ(r.getPixel32(15, 5), 0u);
}

// Erasing leaves 10..30 and the mask allows 5..25, so 10..25 remains. If the eraser were painted
// as plain white, columns 5..9 would show as well.
TEST(RendererMask, MaskedContainersKeepTheirChildrensBlends) {
    // A masked layer with an eraser: the mask cuts what remains after erasing.
    Container root;
    auto layer = std::make_shared<Container>();
    layer->setBlendMode(BlendMode::Layer);
    layer->addChild(paint::rect(0, 0, 30, 10, 0xFF0000));
    auto eraser = paint::rect(0, 0, 10, 10, 0xFFFFFF);
    eraser->setBlendMode(BlendMode::Erase);
    layer->addChild(eraser);
    auto mask = paint::rect(5, 0, 20, 10, 0xFFFFFF);
    layer->setMask(mask);
    root.addChild(layer);
    root.addChild(mask);
    Raster r(30, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(shown(r), "..........###############.....");
}

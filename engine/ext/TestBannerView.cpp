/*
 * Draws a fixed-size test banner once, at construction, with a marked block on the left and a
 * sentence filling the rest. Everything is scaled from the height, and placing it afterwards only
 * moves it.
 */
#include "engine/ext/TestBannerView.h"

#include "engine/display/Shape.h"
#include "engine/display/TextField.h"

namespace engine {

TestBannerView::TestBannerView(double width, double height) : width_(width), height_(height) {
    setName(NAME);
    auto back = std::make_shared<Shape>();
    auto& g = back->graphics();
    g.beginFill(0xFFFFFF);
    g.lineStyle(2, 0x5F6368);
    g.drawRect(0, 0, width, height);
    g.endFill();
    g.lineStyle();
    g.beginFill(0xF9D649);
    // For a height of 50 this block is 80 wide, and the sentence's box starts at x = 80 and takes
    // the remaining width.
    g.drawRect(0, 0, height * 1.6, height);
    g.endFill();
    addChild(back);

    auto text = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Noto Sans";
    format.size = height * 0.4;
    format.bold = true;
    format.color = 0x202124;
    format.align = TextAlign::Center;
    text->setDefaultTextFormat(format);
    text->setWidth(width - height * 1.6);
    text->setHeight(height);
    text->setX(height * 1.6);
    text->setY(height * 0.22);
    text->setText("This is a test banner.");
    addChild(text);

    auto mark = std::make_shared<TextField>();
    // The same format serves again with a smaller size, so the mark keeps the sentence's face,
    // weight, colour and centring.
    format.size = height * 0.3;
    mark->setDefaultTextFormat(format);
    mark->setWidth(height * 1.6);
    mark->setHeight(height);
    mark->setY(height * 0.28);
    mark->setText("Test Ad");
    addChild(mark);
}

void TestBannerView::place(double stageWidth, double top) {
    // A 320-wide banner on a 1280-wide stage goes to x = 480; one wider than the stage gets a
    // negative x and overhangs both sides equally.
    setX((stageWidth - width_) / 2);
    setY(top);
}

}  // namespace engine

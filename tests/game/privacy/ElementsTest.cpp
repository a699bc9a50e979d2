/*
 * Popup scripts are fed to ctrl->parse, and the elements they build are then fetched by name
 * through el and checked as live display objects. Texts are checked for how link markup turns into
 * plain characters, formats and an overlay button; pictures and vector clips for how size, symbol
 * and tint parameters combine; buttons for their default label and its layout. Presses go through
 * host.tap at stage positions, and their effect is read back as global values with val. Some texts
 * and a probe object are made directly, without a script, to try single rules in a loop.
 */
#include "game/privacy/PopupFixture.h"

#include "game/privacy/GM.h"
#include "game/privacy/OrvButton.h"
#include "game/privacy/OrvPicture.h"
#include "game/privacy/OrvText.h"
#include "game/privacy/OrvVector.h"

using game::privacy::OrvButton;
using game::privacy::OrvPicture;
using game::privacy::OrvText;
using game::privacy::OrvVector;

using Elements = PopupFixture;

namespace {
// The centre of an object's bounds on the stage.
engine::Point centre(const engine::DisplayObject& o) {
    // With a null target the bounds come out in stage coordinates, which is what host.tap needs.
    engine::Rectangle r = o.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

TEST_F(Elements, ALinkShowsItsTextInItsOwnLookAndAPressOnItRunsItsCommands) {
    // The text carries an onPress of its own beside the one in the link, so one tap can show which
    // of the two command lists ran.
    ctrl->parse("popup_group:{ popup_a:{ txt_a:{ width:'700' height:'50' x:'-350' textSize:'30'"
                " onPress:'int_text=1;'"
                " text:'Read our <a color=0xEE79A6 underline=1 onPress=[int_link=1;]>Privacy Rules</a> now.' } } }");
    auto* t = el<OrvText>("txt_a");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tf->text(), "Read our Privacy Rules now.");
    // Indexes count the shown text, not the markup: "Read our " fills 0 to 8, and the 13
    // characters of "Privacy Rules" fill 9 to 21, so the end index 22 is exclusive.
    auto link = t->tf->getTextFormat(9, 22), before = t->tf->getTextFormat(0, 8);
    EXPECT_EQ(link.color, 0xEE79A6u);
    EXPECT_EQ(link.underline, true);
    EXPECT_EQ(link.size, 30);
    EXPECT_EQ(before.underline, false);
    ASSERT_NE(t->btn, nullptr);
    // The button is fully transparent yet must still take the tap below, so it has to stay visible
    // and be hidden by alpha alone.
    EXPECT_EQ(t->btn->alpha(), 0);
    // The button lies over the link's characters, from its first to the one after it.
    auto r = t->btn->getBounds(t);
    // Character 22 is the blank after the link, so its left edge is the link's right edge. These
    // boxes are relative to the text field while r is relative to the element, which is why the
    // field's x is added below.
    auto first = *t->tf->getCharBoundaries(9), after = *t->tf->getCharBoundaries(22);
    EXPECT_NEAR(r.x, t->tf->x() + first.x, 1);
    EXPECT_NEAR(r.x + r.width, t->tf->x() + after.x, 1);

    engine::Point p = centre(*t->btn);
    host.tap(p.x, p.y);
    EXPECT_EQ(val("int_link"), "1");
    EXPECT_EQ(val("int_text"), "1");   // the link lies in the text: the text is pressed too
    EXPECT_TRUE(t->clicked);
}

TEST_F(Elements, LinkMarkupRules) {
    struct Case { const char* text; const char* shown; std::uint32_t color; bool button; };
    const Case cases[] = {
        {"color=0xFF0000 stays", "color=0xFF0000 stays", 0, false},           // no "<a": every character kept
        {"<a color=#FF0000>red?</a>", "red?", 0, false},                      // only the 0x form reads
        {"a <a textSize=40>b</a>", "a b", 0, false},
        {"<a onPress=[int_x=1;]>end</a>", "end", 0, true},                    // a link at the very end
        {"broken <a href", "broken <a href", 0, false},                       // no whole tag: shown as it is
    };
    // An empty popup is enough here: it gives curPopUp, to which the loop attaches texts it makes
    // itself.
    ctrl->parse("popup_group:{ popup_a:{ } }");
    for (const Case& c : cases) {
        auto t = std::make_shared<OrvText>(*ctrl);
        ctrl->curPopUp->addChild(t);
        t->setText(c.text);
        EXPECT_EQ(t->tf->text(), c.shown) << c.text;
        EXPECT_EQ(t->btn != nullptr, c.button) << c.text;
        // The colour is checked just where markup was really consumed: the shown text is not
        // empty, the source has a tag, and the two differ. The last shown character is sampled
        // because in these rows it lies inside the link; for "a b" that is index 2, the "b".
        if (t->tf->length() && std::string(c.text).find("<a") != std::string::npos && std::string(c.text) != c.shown)
            EXPECT_EQ(t->tf->getTextFormat(int(std::string(c.shown).size()) - 1).color, c.color) << c.text;
    }
    // This text is never added to a popup, so the markup is read without a parent. Index 2 is
    // again the "b", which takes the tag's size.
    auto t = std::make_shared<OrvText>(*ctrl);
    t->setText("a <a textSize=40>b</a>");
    EXPECT_EQ(t->tf->getTextFormat(2).size, 40);
}

TEST_F(Elements, PicturesAndTheirTint) {
    // The names ending in _none ask for a symbol that is missing or of the wrong kind. Their
    // elements must still be built, just without a picture or clip inside.
    ctrl->parse("popup_group:{ popup_a:{ pic_a:{ width:'200' defPic:'BmpBgHoney' color:'#FF9715' }"
                " pic_b:{ defPic:'BmpBgHoney' } pic_none:{ defPic:'NoSuchPicture' }"
                " vec_a:{ defPic:'VecBgBlue' height:'100' } vec_none:{ defPic:'BmpBgHoney' } } }");
    auto* a = el<OrvPicture>("pic_a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->picture(), nullptr);
    EXPECT_NEAR(a->width(), 200, 0.5);   // the width asked before the picture applies to it
    auto ct = a->colorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 1);
    // A tint multiplier is the colour byte over 255, kept to two decimals: 0x97 is 151, and 151 /
    // 255 = 0.592 gives 0.59; 0x15 is 21 and gives 0.08.
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0.59);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0.08);
    EXPECT_TRUE(el<OrvPicture>("pic_b")->colorTransform().isIdentity());   // each its own tint
    EXPECT_EQ(el<OrvPicture>("pic_none")->picture(), nullptr);
    EXPECT_NE(el<OrvVector>("vec_a")->part("mc"), nullptr);
    EXPECT_NEAR(el<OrvVector>("vec_a")->height(), 100, 0.5);
    EXPECT_EQ(el<OrvVector>("vec_none")->part("mc"), nullptr);   // a bitmap is no vector clip

    engine::DisplayObject probe;
    // Three spellings of one colour: 16750357 is 0xFF9715 in decimal.
    for (const char* form : {"#FF9715", "0xFF9715", "16750357"}) {
        game::privacy::GM::setColorHex(probe, form);
        EXPECT_DOUBLE_EQ(probe.colorTransform().greenMultiplier, 0.59) << form;
    }
    // White sets the multipliers to 1. The probe is still tinted from the loop, so an identity
    // result shows that a new tint replaces the old one and is not multiplied into it.
    game::privacy::GM::setColorHex(probe, "#FFFFFF");
    EXPECT_TRUE(probe.colorTransform().isIdentity());
}

TEST_F(Elements, AButtonStartsAsAnAcceptLabelCentredOnItsBackground) {
    ctrl->parse("popup_group:{ popup_a:{ btn_a:{ } btn_b:{ textSize:'20' width:'150' } } }");
    auto* a = el<OrvButton>("btn_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->txt->tf->text(), "Accept");
    EXPECT_EQ(a->txt->property("textSize")->text(), "36");
    // The label's height is its text size plus 10: 36 gives 46 here, and 20 gives 30 for btn_b.
    EXPECT_DOUBLE_EQ(a->txt->height(), 46);
    EXPECT_DOUBLE_EQ(a->txt->width(), 0.9 * a->bg->width());
    EXPECT_DOUBLE_EQ(a->txt->x(), (a->bg->width() - a->txt->width()) / 2);
    EXPECT_DOUBLE_EQ(a->txt->y(), (a->bg->height() - 46) / 2);
    auto* b = el<OrvButton>("btn_b");
    EXPECT_DOUBLE_EQ(b->txt->height(), 30);
    // Setting the size moves the label by another formula than the default's: 3 + (h - 40) / 2
    // equals (h - 34) / 2, which is 2 above the exact centre (h - 30) / 2.
    EXPECT_DOUBLE_EQ(b->txt->y(), 3 + (b->bg->height() - 30 - 10) / 2);
    EXPECT_NEAR(b->width(), 150, 0.5);   // the whole button scales
    // btn_a was given no width, so its width is the natural one and serves as the divisor.
    EXPECT_NEAR(b->scaleX(), 150 / a->width(), 1e-6);
}

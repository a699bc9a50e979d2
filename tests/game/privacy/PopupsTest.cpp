/*
 * Scripts are parsed into popups, and the controller is checked for what it shows, registers, logs
 * and runs. A script's head sets controller fields, its popup group holds the bodies, and moving
 * to a popup clears the old elements and builds the new ones in order, running their onStart
 * commands on the way. After that a per-frame pass runs the onEf commands until the popups close.
 * Element pointers belong to the popup on show, so the tests fetch them again by name after a
 * move. Bad input must end in a log line and leave the controller working.
 */
#include "game/privacy/PopupFixture.h"

#include "engine/events/PointerEvent.h"
#include "game/privacy/OrvButton.h"
#include "game/privacy/OrvPicture.h"
#include "game/privacy/OrvPopup.h"
#include "game/privacy/OrvText.h"

using game::privacy::CtrlEU;
using game::privacy::OrvButton;
using game::privacy::OrvEf;
using game::privacy::OrvText;

using Popups = PopupFixture;

namespace {
// The settings before popup_group are the head. Both popup_a and popup_b own a txt_title, which
// lets a test see the name move to the new element, and "bogus" has a prefix that builds nothing.
const char* kTwoPopups =
    "btnMainConsent.scaleX:'1', aspectStageWH:'1.6' popup_group:{"
    " popup_a:{ txt_title:{ text:'Hello' x:'10' } btn_next:{ onPress:'goto=popup_b;' } bogus:{ x:'1' } }"
    " popup_b:{ txt_title:{ text:'Second' } }"
    " popup_parents_flag:{ txt_menu:{ text:'Menu' } } }";

// The event goes straight to the object without a hit test on the stage, so this also works for
// buttons that are not among the controller's children, and the 0, 0 position does not matter.
void press(engine::DisplayObject& o) {
    engine::PointerEvent down(engine::PointerEvent::MOUSE_DOWN, 0, 0);
    o.dispatchEvent(down);
}
}  // namespace

TEST_F(Popups, AParsedScriptShowsItsFirstPopupOverTheCover) {
    ASSERT_TRUE(ctrl->parse(kTwoPopups));
    EXPECT_EQ(ctrl->currentPopupName(), "popup_a");
    EXPECT_EQ(ctrl->btnMainConsent->scaleX(), 1);   // the head reaches the controller's fields
    EXPECT_EQ(ctrl->aspectStageWH, 1.6);
    auto* title = el<OrvText>("txt_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->tf->text(), "Hello");
    EXPECT_EQ(title->x(), 10);
    // In scripts "this" names the popup on show.
    EXPECT_EQ(ctrl->element("this"), ctrl->curPopUp.get());
    EXPECT_EQ(ctrl->element("bogus"), nullptr);       // no known prefix: nothing built
    // Order matters: the shadow at index 0 is drawn beneath the popup at index 1.
    ASSERT_EQ(ctrl->numChildren(), 2);
    EXPECT_EQ(ctrl->getChildAt(0)->name(), "bgShadow");
    EXPECT_EQ(ctrl->getChildAt(1), ctrl->curPopUp);

    press(*el<OrvButton>("btn_next"));
    EXPECT_EQ(ctrl->currentPopupName(), "popup_b");
    EXPECT_EQ(el<OrvText>("txt_title")->tf->text(), "Second");
    EXPECT_EQ(ctrl->element("btn_next"), nullptr);
    // One child, not three: the elements of popup_a were removed before popup_b was built.
    EXPECT_EQ(ctrl->curPopUp->numChildren(), 1);
}

TEST_F(Popups, TheStretchIsAppliedAtEveryParse) {
    // The offset is given before the parse, which scales it too: 100 becomes 119 at a popup size
    // of 1.19.
    ctrl->popupXY(100, 0);
    ctrl->parse("onStart:'int_a=1;'");
    double s = 1.19;
    EXPECT_DOUBLE_EQ(ctrl->curPopUp->scaleY(), s);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp->scaleX(), s);   // a 1280 x 768 screen has the stage's shape
    EXPECT_DOUBLE_EQ(ctrl->curPopUp->x(), 100 * s);
    // The controller keeps a pointer to this member, so the next parse sees the new screen without
    // a new controller.
    device = engine::Device{{{"screen", {2000, 1000}}}};   // a wider screen than the stage
    ctrl->parse("onStart:'int_a=1;'");
    // The second parse multiplies the scale already there, so 1.19 becomes 1.4161. Across, it is
    // also multiplied by the stage's shape over the screen's, 1.6667 / 2, giving about 1.18, so
    // the popup is not stretched on the wider screen.
    EXPECT_DOUBLE_EQ(ctrl->curPopUp->scaleY(), s * s);
    EXPECT_DOUBLE_EQ(ctrl->curPopUp->scaleX(), s * s * (1280.0 / 768) / 2.0);
}

TEST_F(Popups, WithAnAnswerStoredThePopupsAreKeptForTheConsentButton) {
    // The answer must be set before parse, since parse decides by it whether to open the first
    // popup or just keep the bodies.
    ctrl->setVal("int_agree", 1);
    ctrl->parse(kTwoPopups);
    EXPECT_FALSE(ctrl->popupsOpen());
    EXPECT_EQ(ctrl->curPopUp->numChildren(), 0);
    // From the menu the popup opened is popup_parents_flag, not the first in the script, and
    // int_from_menu tells its commands where they were called from.
    press(*ctrl->btnMainConsent);
    EXPECT_EQ(ctrl->currentPopupName(), "popup_parents_flag");
    EXPECT_EQ(val("int_from_menu"), "1");
    EXPECT_NE(ctrl->element("txt_menu"), nullptr);
    press(*ctrl->btnMainPrivacy);
    EXPECT_EQ(privacyAnchors.size(), 1u);
}

TEST_F(Popups, ParametersApplyInOrderAndMistakesAreLoggedAndSkipped) {
    // Parameters run in the order written, so an onStart placed first sees its own element still
    // unset. The other entries are mistakes of different kinds: an unknown field, a path through a
    // missing part, a text where a number is needed and a name used twice.
    ctrl->parse("popup_group:{ popup_a:{"
                " txt_a:{ onStart:'str_seen=txt_a.text; int_later=txt_b.x;' nope:'1' text:'hi' mc.deep.x:'3' }"
                " txt_b:{ x:'5' visible:'false' } txt_c:{ visible:'' } txt_d:{ alpha:'0' x:'abc' }"
                " txt_a:{ text:'again' } } }");
    EXPECT_EQ(val("str_seen"), "");        // its own text was not set yet
    EXPECT_EQ(val("int_later"), "null");   // nor was the element after it built
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:no parameter in element 'txt_a'->nope"));
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:no parameter in element 'txt_a'->mc.deep.x"));
    // Taken by position because the name now leads to the second txt_a; the first can be reached
    // just as a child of the popup.
    auto* first = dynamic_cast<OrvText*>(ctrl->curPopUp->getChildAt(0).get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tf->text(), "hi");                   // the rest still applied
    EXPECT_TRUE(el<OrvText>("txt_b")->visible());        // "false" is a non-empty text
    EXPECT_FALSE(el<OrvText>("txt_c")->visible());
    EXPECT_EQ(el<OrvText>("txt_d")->alpha(), 0);
    EXPECT_EQ(el<OrvText>("txt_d")->x(), 0);             // no number: x unchanged
    // The second txt_a replaced the first in the registry; both are in the popup.
    EXPECT_EQ(el<OrvText>("txt_a")->rawText(), "again");
    // Four names, with txt_a built twice.
    EXPECT_EQ(ctrl->curPopUp->numChildren(), 5);
}

TEST_F(Popups, MalformedScriptsAreLoggedAndNeverBreakTheController) {
    struct Case { std::string script; const char* logged; };
    // Positions in the messages count from 0: "popup_group:" is 12 characters long, so its brace
    // is character 12, and in x:'1 the quote is character 2. A null entry expects no particular
    // message, and the last script is one byte over the limit.
    const std::vector<Case> cases = {
        {"popup_group:{ popup_a:{ txt_a:{ text:'x' } ", "[CtrlEU] popup group: the brace at character 12 is never closed"},
        {"x:'1", "[CtrlEU] popup script head: the quote at character 2 is never closed"},
        {"nothing:'1' popup_group:{}", "\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->popup_group:{} nothing"},
        {"popup_group:{ popup_a:{ x } }", nullptr},
        {std::string(CtrlEU::MAX_SCRIPT_BYTES + 1, '{'), "bytes refused: more than"},
    };
    for (const Case& c : cases) {
        // A new controller and then an emptied log, so neither state nor messages from an earlier
        // case can satisfy this one.
        ctrl = make();
        log.clear();
        ctrl->parse(c.script);
        if (c.logged) EXPECT_TRUE(log.contains(c.logged)) << c.script.substr(0, 60);
        // A plain command after the bad script shows that the controller still executes.
        ctrl->parseCmdList("int_ok=1;");
        EXPECT_EQ(val("int_ok"), "1");
    }
    ctrl->parse("popup_group:{ popup_a:{} }");
    ctrl->gotoPopup("popup_missing");
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:findBody >> no key in arr "));
    // The old popup is cleared before the missing name is noticed, so nothing of it remains.
    EXPECT_EQ(ctrl->curPopUp->numChildren(), 0);
    EXPECT_NE(ctrl->getChildByName("bgShadow"), nullptr);   // the cover stays
}

TEST_F(Popups, APopupThatShowsAnotherWhileBuildingStopsBuilding) {
    // The goto runs while popup_a is still being built, inside txt_a's onStart. Once popup_b is
    // up, the outer build must stop, or txt_late would land in the wrong popup.
    ctrl->parse("popup_group:{"
                " popup_a:{ txt_a:{ onStart:'goto=popup_b;' } txt_late:{ text:'late' } }"
                " popup_b:{ txt_b:{ text:'b' } }"
                " popup_loop:{ ctrl_x:{ onStart:'goto=popup_loop;' } } }");
    EXPECT_EQ(ctrl->currentPopupName(), "popup_b");
    EXPECT_EQ(ctrl->element("txt_late"), nullptr);
    EXPECT_EQ(ctrl->curPopUp->numChildren(), 1);
    ctrl->gotoPopup("popup_loop");   // shows itself forever: stopped by the nesting limit
    EXPECT_TRUE(log.contains("nested more than"));
}

TEST_F(Popups, ThePerFramePassRunsEveryElementsCommandsEachTick) {
    // In ctrl_tick the second condition depends on what the first one sets, so num_t being 1 after
    // a single step shows that commands take effect at once within a tick.
    ctrl->parse("popup_group:{ popup_a:{"
                " ctrl_count:{ onEf:'num_n=n.num_n; [num_dummy=1];' }"
                " ctrl_tick:{ onEf:'if(int_t==null)[int_t=0;]; if(int_t>=0)[num_t=1;];' }"
                " ctrl_leave:{ onEf:'if(int_go==1)[goto=popup_b;];' } }"
                " popup_b:{ ctrl_b:{ onEf:'int_b=1;' } } }");
    ASSERT_TRUE(ctrl->popupsOpen());
    host.step();
    EXPECT_EQ(val("int_t"), "0");
    EXPECT_EQ(val("num_t"), "1");
    ctrl->setVal("int_go", 1);
    // Called directly to run exactly one pass: ctrl_leave changes the popup in the middle of it,
    // and ctrl_b must wait although it already exists when the pass ends.
    ctrl->onFrame();                  // popup_b's element was made during the pass: next tick
    EXPECT_EQ(ctrl->currentPopupName(), "popup_b");
    EXPECT_EQ(val("int_b"), "null");
    host.step();
    EXPECT_EQ(val("int_b"), "1");
    // "game" closes the popups. int_b is then reset to 0, because a pass that was still running
    // would set it back to 1.
    ctrl->gotoPopup("game");
    ctrl->setVal("int_b", 0);
    host.step();
    EXPECT_EQ(val("int_b"), "0");    // the pass stopped with the popups
}

TEST_F(Popups, ElementPathsReachInnerPartsAndFrames) {
    ctrl->parse("popup_group:{ popup_a:{ btn_ok:{ txt.textSize:'20' bg.color:'#FF9715' text:'Go' }"
                " agebtns9_a:{ mc.frameS:'1' } } }");
    auto* btn = el<OrvButton>("btn_ok");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->txt->tf->text(), "Go");
    // Paths work in both directions: two reads through nested parts, then a write. No str_Ok was
    // set before, and it comes out as the text "Ok".
    ctrl->parseCmdList("str_s=btn_ok.txt.textSize; str_l=btn_ok.txt.tf.text; btn_ok.txt.tf.text=str_Ok;");
    EXPECT_EQ(val("str_s"), "20");
    EXPECT_EQ(val("str_l"), "Go");
    EXPECT_EQ(btn->txt->tf->text(), "Ok");
    EXPECT_NEAR(btn->bg->colorTransform().greenMultiplier, 0.59, 1e-9);
    // This also covers mc.frameS, which has no check of its own: had the path not been found, a
    // "no parameter" line would have been logged.
    EXPECT_TRUE(log.lines().empty() || !log.contains("no parameter"));
}

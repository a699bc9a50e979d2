/*
 * Checks the three controls with which a player gives an age: a keypad of single digits, a keypad
 * of whole ages and a year picker. The fixture parses one popup that holds all three, and the
 * tests drive them by direct calls, by taps at screen positions and by held presses over stepped
 * ticks. Results are read from the displayed text, from the controls' fields and through script
 * expressions such as agebtns9_d.userAge. The control pointers belong to the popup on show, so a
 * test that goes to the popup again looks its controls up again.
 */
#include "game/privacy/PopupFixture.h"

#include "engine/display/TextField.h"
#include "game/privacy/OrvAge20Btn.h"
#include "game/privacy/OrvAge9Btn.h"
#include "game/privacy/OrvScroll.h"

using game::privacy::OrvAge20Btn;
using game::privacy::OrvAge9Btn;
using game::privacy::OrvAgeKeypad;
using game::privacy::OrvScroll;

namespace {

class AgeControls : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The offsets put the three controls at different places, which matters because taps and
        // presses go by stage position and not by control.
        ctrl->parse("popup_group:{ popup_a:{ agebtns9_d:{ } agebtns20_a:{ x:'0' y:'200' } scroll_y:{ x:'650' } } }");
        digits = el<OrvAge9Btn>("agebtns9_d");
        ages = el<OrvAge20Btn>("agebtns20_a");
        years = el<OrvScroll>("scroll_y");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // three pointers unchecked.
        ASSERT_TRUE(digits && ages && years);
    }
    // Gives null when the path leads to nothing or to something other than a text field. The tests
    // dereference the result at once, so the path has to name a text field.
    static std::shared_ptr<engine::TextField> field(engine::Container& c, const std::string& path) {
        return std::dynamic_pointer_cast<engine::TextField>(c.getChildByPath(path));
    }
    void tap(engine::Container& c, const std::string& path) {
        auto o = c.getChildByPath(path);
        // A failed ASSERT returns from this helper only; the calling test goes on after it.
        ASSERT_NE(o, nullptr) << path;
        engine::Rectangle r = o->getBounds(nullptr);
        host.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    OrvAge9Btn* digits = nullptr;
    OrvAge20Btn* ages = nullptr;
    OrvScroll* years = nullptr;
};

}  // namespace

TEST_F(AgeControls, TheKeypadsLabelTheirKeys) {
    EXPECT_EQ(field(*digits->mc, "b7.txt")->text(), "7");
    EXPECT_EQ(field(*digits->mc, "bb.txt")->text(), "←");
    // In the checked keys the number falls as the index rises: b0 is 19, b1 is 18 with a plus
    // sign, b19 is 19 - 19 = 0.
    EXPECT_EQ(field(*ages->mc, "b0.txt")->text(), "19");
    EXPECT_EQ(field(*ages->mc, "b1.txt")->text(), "18+");
    EXPECT_EQ(field(*ages->mc, "b19.txt")->text(), "0");
}

TEST_F(AgeControls, TheDigitKeypadTakesTwoDigitsAndChecksTheAge) {
    // '<' is the backspace.
    struct Case { const char* keys; const char* shown; int age; int valid; std::uint32_t color; };
    // An empty entry is not valid, yet it keeps the normal colour; the bad colour needs digits
    // that give age 0, as "0" and "00" do. The row "<<5" shows that a backspace on an empty entry
    // does nothing.
    const Case cases[] = {
        {"", "", 0, 0, OrvAgeKeypad::COLOR_OK},
        {"0", "0", 0, 0, OrvAgeKeypad::COLOR_BAD},
        {"07", "07", 7, 1, OrvAgeKeypad::COLOR_OK},
        {"123", "12", 12, 1, OrvAgeKeypad::COLOR_OK},   // a third digit is ignored
        {"99", "99", 99, 1, OrvAgeKeypad::COLOR_OK},
        {"00", "00", 0, 0, OrvAgeKeypad::COLOR_BAD},
        {"4<", "", 0, 0, OrvAgeKeypad::COLOR_OK},
        {"<<5", "5", 5, 1, OrvAgeKeypad::COLOR_OK},
    };
    for (const Case& c : cases) {
        // Going to the popup again gives an empty keypad, so the digits of one case do not run
        // into the next.
        ctrl->gotoPopup("popup_a");
        auto* k = el<OrvAge9Btn>("agebtns9_d");
        for (const char* p = c.keys; *p; ++p) *p == '<' ? k->backspace() : k->digit(*p - '0');
        auto display = field(*k->mc, "txt_age");
        EXPECT_EQ(display->text(), c.shown) << c.keys;
        EXPECT_EQ(k->yearUser, c.age) << c.keys;
        EXPECT_EQ(k->correctValue, c.valid) << c.keys;
        EXPECT_EQ(display->textColor(), c.color) << c.keys;
    }
}

TEST_F(AgeControls, KeysArePressedOnTheScreenAndScriptsReadTheEntry) {
    tap(*digits->mc, "b1");
    tap(*digits->mc, "b4");
    ctrl->parseCmdList("int_age=agebtns9_d.userAge; int_ok=agebtns9_d.correctValue;");
    EXPECT_EQ(val("int_age"), "14");
    EXPECT_EQ(val("int_ok"), "1");
    EXPECT_TRUE(digits->clicked);   // a key press is a press on the keypad too
    tap(*digits->mc, "bb");
    EXPECT_EQ(digits->entry(), "1");

    tap(*ages->mc, "b1");
    EXPECT_EQ(field(*ages->mc, "txt_age")->text(), "18+");
    EXPECT_EQ(ages->yearUser, 18);
    EXPECT_EQ(ages->correctValue, 1);
    // A key on this keypad replaces the entry instead of adding to it: after "18+" the entry is
    // "0". Age 0 then counts as not valid.
    tap(*ages->mc, "b19");
    EXPECT_EQ(ages->entry(), "0");
    EXPECT_EQ(ages->correctValue, 0);
    tap(*ages->mc, "bb");             // clears the whole entry at once
    EXPECT_EQ(ages->entry(), "");
}

TEST_F(AgeControls, TheYearPickerStartsOnAPlaceholderAndNeverPassesThisYear) {
    EXPECT_EQ(years->lastYear(), 2026);
    // The starting year is the last year less the adult age: 2026 - 18 = 2008. The placeholder
    // stands between 2008 and 2009 until the first move.
    EXPECT_EQ(years->userAge(), 18);     // an answer already, though nothing is chosen
    EXPECT_FALSE(years->yearMoved);
    EXPECT_EQ(years->shownText(), "2008\n---\n2009\n");
    years->move(-1);                      // a first move up brings the year into the middle
    EXPECT_EQ(years->yearUser, 2008);
    EXPECT_EQ(years->shownText(), "2007\n2008\n2009\n");
    years->move(-1);
    EXPECT_EQ(years->yearUser, 2007);
    // Setting ageAdult starts the picker anew from 2026 - 0 = 2026 and brings the placeholder
    // back.
    ctrl->parseCmdList("scroll_y.ageAdult=0;");
    EXPECT_EQ(years->yearUser, 2026);
    EXPECT_TRUE(years->yearMoved);        // a reset keeps what the player did
    EXPECT_EQ(years->shownText(), "2026\n---\n2027\n");
    years->move(1);
    EXPECT_EQ(years->yearUser, 2026);
    // The year stays at 2026 and the row below it is blank, where the placeholder view still
    // showed 2027.
    EXPECT_EQ(years->shownText(), "2025\n2026\n\n");
    EXPECT_EQ(years->userAge(), 0);

    ctrl->gotoPopup("popup_a");
    years = el<OrvScroll>("scroll_y");
    years->move(1);                       // a first move down selects the year below
    EXPECT_EQ(years->yearUser, 2009);
}

TEST_F(AgeControls, HeldArrowsRepeatAndADragStepsByItsDistance) {
    auto down = years->mc->getChildByName("btnDown");
    engine::Rectangle r = down->getBounds(nullptr);
    host.down(r.x + r.width / 2, r.y + r.height / 2);
    host.step();
    EXPECT_EQ(years->yearUser, 2009);     // the first step at once
    host.step(8);
    EXPECT_EQ(years->yearUser, 2010);     // then one every 8 ticks
    host.step(8);
    EXPECT_EQ(years->yearUser, 2011);
    host.up(r.x + r.width / 2, r.y + r.height / 2);
    host.step(20);
    EXPECT_EQ(years->yearUser, 2011);

    engine::Rectangle w = years->mc->getBounds(nullptr);
    double x = w.x + w.width / 2, y = w.y + w.height / 2;
    host.down(x, y);
    host.step();
    host.move(x, y - 30);                 // dragging up: earlier years, a step each tick
    host.step(3);
    // Only the direction is checked here; the year reached is kept to show that nothing moves
    // after the release.
    EXPECT_LT(years->yearUser, 2011);
    int reached = years->yearUser;
    host.up(x, y - 30);
    host.step(5);
    EXPECT_EQ(years->yearUser, reached);
    ctrl->parseCmdList("bol_m=scroll_y.yearMoved; int_age=scroll_y.userAge;");
    EXPECT_EQ(val("bol_m"), "true");
    EXPECT_EQ(val("int_age"), std::to_string(2026 - reached));
}

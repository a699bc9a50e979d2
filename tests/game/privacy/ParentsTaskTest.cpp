/*
 * A parental arithmetic task is built from a popup script, then driven either by handing buttons
 * straight to answer or by a tap on the stage. The helpers read what the clip shows, and the
 * checks compare that with the task's result, state and error count. A wrong or right answer moves
 * the state, which scripts can read and act on during the per-frame pass. Problems are random, so
 * their rules are tested over many draws, and repeatability is tested by restarting the device's
 * random source.
 */
#include "game/privacy/PopupFixture.h"

#include "engine/display/TextField.h"
#include "game/privacy/OrvParentsTask.h"

using game::privacy::OrvParentsTask;

using ParentsTask = PopupFixture;

namespace {
// Answer i is shown in the text field at path b<i>.txt. A missing field yields an empty text,
// which the std::stoi in the rules test would reject by throwing.
std::string label(OrvParentsTask& t, int i) {
    auto f = std::dynamic_pointer_cast<engine::TextField>(t.mc->getChildByPath("b" + std::to_string(i) + ".txt"));
    return f ? f->text() : "";
}
std::shared_ptr<engine::TextField> field(OrvParentsTask& t, const char* name) {
    return t.mc->getChild<engine::TextField>(name);
}
// A button showing the answer, or one that does not.
engine::DisplayObject& button(OrvParentsTask& t, bool right) {
    // Comparing the match with `right` lets one loop serve both searches: with true it stops at
    // the first button equal to the result, with false at the first that differs. The answer may
    // stand on several buttons, so the first match is enough.
    for (int i = 0; i < OrvParentsTask::BUTTONS; ++i)
        if ((label(t, i) == std::to_string(t.result)) == right) return *t.mc->getChildByName("b" + std::to_string(i));
    // Throwing keeps the return type a plain reference, so callers have no null to check.
    throw std::runtime_error("no such button");
}
}  // namespace

TEST_F(ParentsTask, ProblemsFollowTheirVersionsRules) {
    ctrl->parse("popup_group:{ popup_a:{ prtask_t:{ } } }");
    auto* t = el<OrvParentsTask>("prtask_t");
    ASSERT_NE(t, nullptr);
    // Many draws are needed because the numbers are random. The version alternates, 1 on even
    // rounds and 2 on odd ones, so the layout is also switched back and forth on one object.
    for (int round = 0; round < 200; ++round) {
        int version = 1 + round % 2;
        t->setVersion(version);
        int right = 0;
        for (int i = 0; i < OrvParentsTask::BUTTONS; ++i) {
            int n = std::stoi(label(*t, i));
            right += n == t->result;
            // The floor differs by kind: products start low, while in version 2 even the wrong
            // answers must be at least 11, like the result itself.
            EXPECT_GE(n, version == 1 ? 0 : 11);
            EXPECT_LE(n, 99);
        }
        // At least one and not exactly one, since a wrong answer may happen to equal the result.
        EXPECT_GE(right, 1);
        std::string task = field(*t, "txt_task")->text();
        if (version == 1) {
            int a = 0, b = 0;
            // A return of 2 means both numbers were read around the "x", so a and b hold real
            // values before they are used.
            ASSERT_EQ(std::sscanf(task.c_str(), "%d x %d = ", &a, &b), 2) << task;
            EXPECT_EQ(t->result, a * b);
            EXPECT_TRUE(a >= 1 && a <= 9 && b >= 1 && b <= 9);
            EXPECT_EQ(field(*t, "txt_X")->text(), "");
            // Version 1 leaves txt_X empty and puts the task 35 above it; version 2 needs room for
            // the "X=?" line and moves the task up to 70.
            EXPECT_DOUBLE_EQ(field(*t, "txt_task")->y(), field(*t, "txt_X")->y() - 35);
        } else {
            int minuend = 0, difference = -1;
            ASSERT_EQ(std::sscanf(task.c_str(), "%d - X = %d", &minuend, &difference), 2) << task;
            // X is the number taken away: in "50 - X = 20" the result must be 30, as 50 - 30 = 20.
            EXPECT_EQ(minuend - t->result, difference);
            EXPECT_GE(difference, 0);
            EXPECT_TRUE(t->result >= 11 && t->result <= 60);
            EXPECT_EQ(field(*t, "txt_X")->text(), "X=?");
            EXPECT_DOUBLE_EQ(field(*t, "txt_task")->y(), field(*t, "txt_X")->y() - 70);
        }
    }
    // The last round, 199, left version 2, so an unknown number must leave it at 2.
    t->setVersion(7);   // keeps the kind, draws anew
    EXPECT_EQ(t->version(), 2);
}

TEST_F(ParentsTask, StatesOfTheAnswers) {
    ctrl->parse("popup_group:{ popup_a:{ prtask_t:{ version:'2' } } }");
    auto* t = el<OrvParentsTask>("prtask_t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(field(*t, "txt_X")->text(), "X=?");   // the parameter replaced the first problem
    EXPECT_EQ(t->state, -1);
    EXPECT_FALSE(field(*t, "txt_wrong")->visible());

    // The task and three labels are joined into one snapshot, so a redraw shows up as a changed
    // text.
    std::string before = field(*t, "txt_task")->text() + label(*t, 0) + label(*t, 1) + label(*t, 2);
    t->answer(button(*t, false));
    EXPECT_EQ(t->state, OrvParentsTask::TRY_AGAIN);
    EXPECT_EQ(t->errorK, 1);
    EXPECT_TRUE(field(*t, "txt_wrong")->visible());
    EXPECT_NE(field(*t, "txt_task")->text() + label(*t, 0) + label(*t, 1) + label(*t, 2), before);
    t->answer(button(*t, true));
    EXPECT_EQ(t->state, OrvParentsTask::SOLVED);
    EXPECT_TRUE(field(*t, "txt_wrong")->visible());   // the message stays
    // This is the second mistake. The first one counted errorK to 1 and allowed another try, while
    // this one reaches the limit.
    t->answer(button(*t, false));                       // presses are still judged
    EXPECT_EQ(t->state, OrvParentsTask::FAILED);

    // Scripts can write the task's fields as well as read them. Raising the limit and clearing the
    // count leaves the state at FAILED, read as 3, until the next answer is judged; that one then
    // counts as a first mistake, so FAILED is not final.
    ctrl->parseCmdList("prtask_t.errorMax=5; prtask_t.errorK=0; int_s=prtask_t.state;");
    EXPECT_EQ(val("int_s"), "3");
    t->answer(button(*t, false));
    EXPECT_EQ(t->state, OrvParentsTask::TRY_AGAIN);
}

TEST_F(ParentsTask, AScriptWatchesTheStateOnEveryTick) {
    ctrl->parse("popup_group:{"
                " popup_a:{ prtask_t:{ onEf:'if(prtask_t.state==1)[int_parental_check=1; goto=popup_ok;]' } }"
                " popup_ok:{ } }");
    auto* t = el<OrvParentsTask>("prtask_t");
    engine::Rectangle r = button(*t, true).getBounds(nullptr);
    host.tap(r.x + r.width / 2, r.y + r.height / 2);
    // The tap sets the state; this step makes sure a frame pass follows, in which onEf finds state
    // 1 and runs both commands. The goto replaces the popup, so t must not be used afterwards.
    host.step();
    EXPECT_EQ(val("int_parental_check"), "1");
    EXPECT_EQ(ctrl->currentPopupName(), "popup_ok");
}

TEST_F(ParentsTask, TheSameSeedDrawsTheSameProblems) {
    auto draw = [this] {
        // The controller holds a pointer to this member, so assigning a new device in place
        // restarts the random sequence. It has to happen before parse, which draws the first
        // problem; otherwise the second run would carry on where the first one stopped.
        device = engine::Device{{{"randomSeed", 5}}};
        ctrl = make();
        ctrl->parse("popup_group:{ popup_a:{ prtask_t:{ } } }");
        auto* t = el<OrvParentsTask>("prtask_t");
        return field(*t, "txt_task")->text() + "|" + label(*t, 0) + "," + label(*t, 5);
    };
    EXPECT_EQ(draw(), draw());
}

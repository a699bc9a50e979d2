#include "MoreGamesPanelFixture.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/display/TextField.h"
#include "engine/events/KeyEvent.h"
#include "game/orvalo/ParentalGate.h"
#include "game/privacy/PrivacySettings.h"

using game::orvalo::OrValo;
using game::orvalo::ParentalGate;
using nlohmann::json;

namespace {

// The grown-up gate in front of the panel's store links (privacy.parentalGate on).
class GrownUpGate : public MoreGamesPanel {
protected:
    void openWithGate(bool gate) {
        open(gamesList(30));
        game::privacy::PrivacySettings::INS().parentalGate = gate;
    }
    ParentalGate& gate() { return *OrValo::parentalGate(); }
    std::shared_ptr<engine::DisplayObject> button(int i) {
        return gate().clip()->getChildByPath("task.b" + std::to_string(i));
    }
    // The answer button showing the sum's result, or one showing anything else.
    std::shared_ptr<engine::DisplayObject> answerButton(bool right) {
        for (int i = 0; i < ParentalGate::BUTTONS; ++i)
            if ((gate().answers()[size_t(i)] == std::to_string(gate().result())) == right) return button(i);
        return nullptr;
    }
    void chooseRow() {
        auto [x, y] = row(1);
        host.tap(x, y);
        settle();
    }
    size_t clicksReported() const { return sent("sendData/moreappsClick").size(); }
};

TEST_F(GrownUpGate, OffTheStoreOpensAtOnce) {
    openWithGate(false);
    chooseRow();
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=game2"}));
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsClicked"}));
    EXPECT_EQ(clicksReported(), 1u);
    EXPECT_EQ(OrValo::parentalGate(), nullptr);
}

// Every way of answering: only the right answer tells the game, opens the store and reports the
// click; the others take the gate down and leave the panel open where it was.
TEST_F(GrownUpGate, OnlyTheRightAnswerOpensTheStore) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool opens;
        const char* logLine;
    };
    const std::vector<Case> cases{
        {"right answer", [this] { tapOn(*answerButton(true)); }, true, "[OrValo] grown-up gate answered right"},
        {"wrong answer", [this] { tapOn(*answerButton(false)); }, false,
         "[OrValo] grown-up gate wrong answer, nothing opened"},
        {"close button", [this] { tapOn(*gate().clip()->getChildByName("btnClose")); }, false,
         "[OrValo] grown-up gate closed, nothing opened"},
        {"back key", [this] { host.key(engine::Key::Back); }, false, "[OrValo] grown-up gate closed, nothing opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        links.clear();
        events.clear();
        log.clear();
        openWithGate(true);
        const size_t reported = clicksReported();  // the service's log outlives the runs
        chooseRow();
        ASSERT_NE(OrValo::parentalGate(), nullptr);
        ASSERT_TRUE(gate().isOpen());
        EXPECT_TRUE(links.empty());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(clicksReported(), reported);
        EXPECT_EQ(logged("[OrValo] grown-up gate asked: " + gate().task()), 1u);

        c.act();
        settle();
        EXPECT_FALSE(gate().isOpen());
        EXPECT_EQ(logged(c.logLine), 1u);
        EXPECT_EQ(links, c.opens ? std::vector<std::string>{"market://details?id=game2"} : std::vector<std::string>{});
        EXPECT_EQ(events, c.opens ? std::vector<std::string>{"moreAppsClicked"} : std::vector<std::string>{});
        EXPECT_EQ(clicksReported() - reported, c.opens ? 1u : 0u);
        EXPECT_TRUE(OrValo::moreGames()->isOpen());  // back closed the gate, not the panel below it
    }
}

TEST_F(GrownUpGate, AsksASumWithSixDifferentAnswersOneOfThemRightOnButtonsAChildCanHit) {
    openWithGate(true);
    chooseRow();
    const std::string& task = gate().task();
    int left = 0, right = 0;
    ASSERT_EQ(std::sscanf(task.c_str(), "%d x %d = ", &left, &right), 2) << task;
    EXPECT_EQ(gate().result(), left * right);
    auto shown = std::dynamic_pointer_cast<engine::TextField>(gate().clip()->getChildByPath("task.txt_task"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), task);
    auto answers = gate().answers();
    std::set<std::string> distinct(answers.begin(), answers.end());
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), std::to_string(left * right)), 1);
    for (int i = 0; i < ParentalGate::BUTTONS; ++i) {
        auto box = button(i)->getBounds(&host.stage());
        EXPECT_GE(box.width, 80) << i;
        EXPECT_GE(box.height, 80) << i;
    }
    auto close = gate().clip()->getChildByName("btnClose")->getBounds(&host.stage());
    EXPECT_GE(close.width, 80);
    EXPECT_GE(close.height, 80);
}

TEST_F(GrownUpGate, PressesOnTheGateNeitherScrollNorChooseThePanelBelow) {
    openWithGate(true);
    chooseRow();
    double offset = view().scroll().offset();
    host.down(100, 700);  // the backdrop, over the panel's rows
    for (int i = 1; i <= 10; ++i) {
        host.move(100, 700 - 40 * i);
        host.step();
    }
    host.up(100, 300);
    host.step(30);
    EXPECT_EQ(view().scroll().offset(), offset);
    EXPECT_TRUE(gate().isOpen());
    EXPECT_TRUE(links.empty());
}

// The interstitial and the banner strip call openStoreLink: with the gate on it asks first.
TEST_F(GrownUpGate, AStoreLinkOpenedDirectlyWaitsForTheGate) {
    openWithGate(true);
    EXPECT_TRUE(OrValo::openStoreLink("https://store.example/app"));
    EXPECT_TRUE(links.empty());
    EXPECT_FALSE(OrValo::openStoreLink("https://store.example/other"));  // one question at a time
    tapOn(*answerButton(true));
    EXPECT_EQ(links, (std::vector<std::string>{"https://store.example/app"}));

    EXPECT_FALSE(OrValo::openStoreLink("javascript:alert(1)"));  // refused without asking
    EXPECT_FALSE(gate().isOpen());
    EXPECT_TRUE(log.contains("[OrValo] store link refused, not a store or web address: javascript:alert(1)"));
}

// A screen that tells the game first asks once; the link it then opens needs no second answer.
TEST_F(GrownUpGate, WorkAfterTheRightAnswerOpensItsLinkWithoutAskingAgain) {
    openWithGate(true);
    int told = 0;
    EXPECT_TRUE(OrValo::afterGrownUp([&] {
        ++told;
        EXPECT_TRUE(OrValo::openStoreLink("market://details?id=banner"));
    }));
    EXPECT_EQ(told, 0);
    tapOn(*answerButton(true));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=banner"}));
    EXPECT_FALSE(gate().isOpen());
    EXPECT_TRUE(OrValo::openStoreLink("market://details?id=later"));  // a later link asks again
    EXPECT_TRUE(gate().isOpen());
}

TEST_F(GrownUpGate, WithoutAScreenToAskOnNothingOpens) {
    openWithGate(true);
    host.stage().removeChild(*root);
    EXPECT_FALSE(OrValo::openStoreLink("market://details?id=x"));
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(log.contains("[OrValo] grown-up gate has no screen to ask on, nothing opened"));
    host.stage().addChild(root);
}

}  // namespace

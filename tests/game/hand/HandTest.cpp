/*
 * Checks that Hand draws its record onto the hand's clips and survives bad data and missing art. A
 * test changes the record, then calls init to bind and draw the hand, or a refresh method to
 * redraw one already bound. Bracelets and rings are shown or hidden by alpha, while nails take a
 * length frame that carries its own paint layer. Both kinds of reset are compared with the
 * defaults in GameData.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HandScene.h"
#include "engine/util/Log.h"
#include "game/data/GameData.h"

using game::GameData;
using game::Hand;
using nlohmann::json;

namespace {

// Plays the fixture for a while so that the slot and nail clips have moved off frame 1.
void letTheClipsRun(engine::TestHost& host) { host.step(3); }

using HandModel = HandScene;

TEST_F(HandModel, SharedInstanceStartsFromTheDefaultsAndStaysTheSame) {
    EXPECT_EQ(record(), GameData::recordObj);
    record()["zjLength"] = 5;
    EXPECT_EQ(&Hand::getInstance(), &hand());
    EXPECT_EQ(Hand::getInstance().handObj["zjLength"], 5);
    // A second context replaces the shared Hand. record() fetches the instance on each call, so it
    // sees the new one, while a reference kept from before would not.
    game::GameContext next;
    EXPECT_EQ(record(), GameData::recordObj) << "a new game context starts a new record";
}

TEST_F(HandModel, FreshRecordShowsNoBraceletNoRingAndBareNailsOfLengthOne) {
    letTheClipsRun(host);
    // If the nails still stood on frame 1, the check for length one below would pass even with
    // nothing drawn.
    ASSERT_NE(nail(1)->currentFrame(), 1) << "the fixture nails play until the hand draws them";
    hand().init(handMc);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(clip("shMc.s" + std::to_string(i))->alpha(), 0) << "bracelet s" << i;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(clip("jzMc.j" + std::to_string(i))->alpha(), 0) << "ring j" << i;
    expectNailsDrawn(1);
    host.step(10);
    expectNailsDrawn(1);  // stopped where they were drawn
}

struct SlotCase {
    const char* name;
    const char* field;
    const char* slots;  // path of the slot clips, without the number
    // One number per slot, so its size also sets how many slots are checked: two for bracelets,
    // ten for rings.
    json values;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class Slots : public HandScene, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(Slots, AFrameAboveZeroIsShownOpaqueAndZeroHidesTheSlotOnItsFrame) {
    const SlotCase& c = GetParam();
    hand().init(handMc);
    // Values count from 0 but clips from 1, so value 0 belongs to s1 or j1.
    auto slot = [&](size_t i) { return clip(c.slots + std::to_string(i + 1)); };
    // Every slot first shows frame 2, so that hiding can be seen to keep the frame.
    json twos = json::array();
    for (size_t i = 0; i < c.values.size(); ++i) twos.push_back(2);
    record()[c.field] = twos;
    hand().refresh();
    record()[c.field] = c.values;
    hand().refresh();
    host.step(5);
    // For {3, 0}, s1 ends opaque on frame 3, while s2 is transparent and still on frame 2 from the
    // first refresh.
    for (size_t i = 0; i < c.values.size(); ++i) {
        SCOPED_TRACE(c.slots + std::to_string(i + 1));
        int value = c.values[i].get<int>();
        EXPECT_EQ(slot(i)->alpha(), value > 0 ? 1 : 0);
        EXPECT_EQ(slot(i)->currentFrame(), value > 0 ? value : 2);
    }
}

const SlotCase kSlots[] = {
    {"FirstBracelet", "sh", "shMc.s", {3, 0}},
    {"BothBracelets", "sh", "shMc.s", {4, 1}},
    {"SecondBraceletOnly", "sh", "shMc.s", {0, 2}},
    {"RingsOnSomeFingers", "jz", "jzMc.j", {1, 0, 0, 6, 0, 2, 0, 0, 3, 0}},
    {"EveryRing", "jz", "jzMc.j", {1, 2, 3, 4, 5, 6, 1, 2, 3, 4}},
    {"RingOnTheLastFingerOnly", "jz", "jzMc.j", {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
};

INSTANTIATE_TEST_SUITE_P(Accessories, Slots, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandModel, ChangingTheLengthKeepsEveryNailsPaint) {
    // Spreads the paints over frames 1 to 8: nail 1 gets 2, nail 7 gets 8, nail 8 wraps round to 1
    // and nail 10 gets 3.
    for (int i = 1; i <= 10; ++i) record()["zj" + std::to_string(i)][0] = i % 8 + 1;
    hand().init(handMc);
    expectNailsDrawn(1);
    // Each length differs from the one before, starting from 1, because only a change of frame
    // brings the new layer the test expects.
    for (int length : {4, 6, 1, 4}) {
        SCOPED_TRACE("length " + std::to_string(length));
        // Holding the old layer keeps it alive, so a new one cannot land on the same address and
        // look unchanged.
        auto before = paint(2);
        record()["zjLength"] = length;
        hand().refreshZj();
        EXPECT_NE(paint(2), before) << "the new length frame brings its own paint layer";
        expectNailsDrawn(length);
        host.step(3);
        expectNailsDrawn(length);
    }
}

TEST_F(HandModel, PaintingOneNailRepaintsItOnItsLength) {
    record()["zjLength"] = 3;
    hand().init(handMc);
    // The length stays at 3 throughout, so the same layer must be repainted and not replaced.
    auto layer = paint(7);
    for (int frame : {6, 8, 1}) {
        SCOPED_TRACE("paint " + std::to_string(frame));
        record()["zj7"][0] = frame;
        hand().refreshZj();
        EXPECT_EQ(paint(7), layer) << "the nail stayed on its length frame";
        EXPECT_EQ(paint(7)->currentFrame(), frame);
        expectNailsDrawn(3);
    }
}

TEST_F(HandModel, FsPartsShowTheirFrames) {
    // Part f1 takes the first number of the array.
    record()["fs"] = json::array({3});
    hand().init(handMc);
    hand().refreshFs();
    host.step(2);
    EXPECT_EQ(clip("fsMc.f1")->currentFrame(), 3);
}

// A record as a play leaves it: a length, painted nails, bracelets and rings.
void decorate(json& r) {
    r["zjLength"] = 5;
    r["zj2"][0] = 7;
    r["zj9"][0] = 4;
    r["sh"] = {2, 3};
    // Index 4 is the fifth finger slot, the clip j5 that the reset tests look at.
    r["jz"][4] = 6;
}

TEST_F(HandModel, ResetRedrawsTheDefaults) {
    decorate(record());
    hand().init(handMc);
    // Resets the record and redraws at once, unlike handResetData below, which touches only the
    // record.
    hand().handReset();
    EXPECT_EQ(record(), GameData::recordObj);
    EXPECT_EQ(clip("shMc.s1")->alpha(), 0);
    EXPECT_EQ(clip("shMc.s2")->alpha(), 0);
    EXPECT_EQ(clip("jzMc.j5")->alpha(), 0);
    expectNailsDrawn(1);
    EXPECT_EQ(paint(2)->currentFrame(), 1);
}

TEST_F(HandModel, ResetDataGivesTheDefaultsOwnArraysAndLeavesTheDrawingForTheNextInit) {
    decorate(record());
    hand().init(handMc);
    const json previousPlay = record();
    hand().handResetData();
    EXPECT_EQ(record(), GameData::recordObj);
    // The ring and the length of 5 from the old play stay on the clips until init draws the new
    // record.
    EXPECT_EQ(clip("jzMc.j5")->alpha(), 1) << "not redrawn";
    EXPECT_EQ(nail(1)->currentFrame(), 5);

    // The next play writes into arrays of its own.
    record()["zj2"][0] = 3;
    record()["sh"][0] = 1;
    record()["jz"][4] = 2;
    EXPECT_EQ(previousPlay["zj2"][0], 7);
    EXPECT_EQ(previousPlay["sh"], json({2, 3}));
    EXPECT_EQ(previousPlay["jz"][4], 6);
    // Writes into the reset record must not reach the shared defaults, or every later reset would
    // start from changed values.
    EXPECT_EQ(GameData::recordObj.at("zj2"), json({1, 1, 1}));
    EXPECT_EQ(GameData::recordObj.at("sh"), json({0, 0}));
    hand().handResetData();
    EXPECT_EQ(record(), GameData::recordObj);

    hand().init(handMc);
    EXPECT_EQ(clip("jzMc.j5")->alpha(), 0);
    expectNailsDrawn(1);
}

TEST_F(HandModel, UnboundHandOnlyKeepsTheRecord) {
    engine::LogCapture log;
    decorate(record());
    // No init was called, so there are no clips to draw on. Each call has to return quietly,
    // without a log line, and handReset must still restore the record.
    hand().refresh();
    hand().refreshFs();
    hand().refreshZs();
    hand().handReset();
    EXPECT_EQ(record(), GameData::recordObj);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HandModel, ABadFieldIsLoggedAndTheRestIsDrawn) {
    hand().init(handMc);
    // Capturing starts after init, so the lines found come from the refresh with the bad fields.
    engine::LogCapture log;
    record()["sh"] = "gold";
    record()["jz"][2] = 4;
    record()["zjLength"] = 2;
    record()["zj4"] = 7;  // not an array
    // Nail 6 comes after the bad nail 4, so its paint shows that one bad nail does not end the
    // loop.
    record()["zj6"][0] = 5;
    hand().refresh();
    EXPECT_TRUE(log.contains("[Hand] refreshSh")) << "the bracelets are skipped";
    EXPECT_TRUE(log.contains("[Hand] refreshZj"));
    EXPECT_EQ(clip("jzMc.j3")->alpha(), 1);
    EXPECT_EQ(clip("jzMc.j3")->currentFrame(), 4);
    EXPECT_EQ(nail(4)->currentFrame(), 2) << "its length is drawn, only its paint is not";
    EXPECT_EQ(paint(6)->currentFrame(), 5);
    EXPECT_EQ(nail(10)->currentFrame(), 2);
}

class BrokenArt : public HandScene {
protected:
    // SetUp asks for the symbol through this virtual method, so the same fixture builds a hand
    // with parts missing.
    std::string handSymbol() const override { return "BrokenHand"; }
};

TEST_F(BrokenArt, MissingPartsAreLoggedAndTheOthersDrawn) {
    engine::LogCapture log;
    record()["sh"] = {3, 2};
    record()["jz"][0] = 3;
    record()["zjLength"] = 4;
    record()["zj5"][0] = 6;
    hand().init(handMc);
    // The fs parts and the decorations are refreshed by name here to get their missing holders,
    // fsMc and iconContainer, into the log.
    hand().refreshFs();
    hand().refreshZs();
    EXPECT_TRUE(log.contains("s2"));
    EXPECT_TRUE(log.contains("z3.t.t1"));
    EXPECT_TRUE(log.contains("fsMc"));
    EXPECT_TRUE(log.contains("iconContainer"));
    EXPECT_EQ(clip("shMc.s1")->currentFrame(), 3);
    EXPECT_EQ(clip("shMc.s1")->alpha(), 1);
    EXPECT_EQ(clip("jzMc.j1")->currentFrame(), 3);
    EXPECT_EQ(nail(4)->currentFrame(), 4);
    EXPECT_EQ(paint(5)->currentFrame(), 6);
    // Nail 10 lies beyond the broken nail 3, so its length proves that drawing went on to the end.
    EXPECT_EQ(nail(10)->currentFrame(), 4);
}

}  // namespace

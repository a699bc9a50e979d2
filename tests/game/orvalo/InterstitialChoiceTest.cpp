/*
 * Checks the rules that pick and place the parts of an interstitial, as tables of inputs and
 * expected results. The screen's size becomes a ratio number, which picks the creative, the
 * built-in frame and the nearest picture of a list. A template is read from JSON first and then
 * asked for sizes, positions and pictures; unusable keys get defaults and are noted in its
 * problems.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/InterstitialTemplate.h"
#include "game/orvalo/PicLoader.h"

using game::orvalo::InterstitialAds;
using game::orvalo::InterstitialTemplate;
using nlohmann::json;

namespace {

json creatives(const std::vector<json>& ratios) {
    json set = json::array();
    for (size_t i = 0; i < ratios.size(); ++i) set.push_back({{"ratio", ratios[i]}, {"creative_url", "c" + std::to_string(i)}});
    return set;
}

}  // namespace

// An entry must be less than 1000 away from the screen's ratio to be taken on distance. For 133,
// an entry of 1133 loses to 140, while 2000 and 3000 are 1867 and 2867 off, so neither qualifies
// and the first one is the fallback.
TEST(InterstitialChoice, TheCreativeNearestTheScreenRatioWinsAndATieGoesToTheLaterEntry) {
    struct Case {
        int screen;
        std::vector<json> ratios;
        const char* chosen;
    } cases[] = {
        {133, {100, 133, 177}, "c1"},    // a 16:9 screen takes its own
        {133, {100, 177}, "c0"},         // distances 33 and 44
        {150, {100, 200}, "c1"},         // a tie: the later one
        {150, {200, 100}, "c1"},
        {133, {133, 133}, "c1"},
        {100, {"133", "100"}, "c1"},     // ratios given as texts
        {133, {2000, 3000}, "c0"},       // nothing within 1000: the first
        {133, {1133, 140}, "c1"},        // exactly 1000 away never wins
        {133, {json(), 500}, "c0"},      // no ratio counts as 0, which is nearer than 500
    };
    for (const auto& c : cases) {
        json set = creatives(c.ratios);
        const json* entry = InterstitialTemplate::nearestCreative(set, c.screen);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ((*entry)["creative_url"], c.chosen) << c.screen << " " << json(c.ratios).dump();
    }
    EXPECT_EQ(InterstitialTemplate::nearestCreative(json::array(), 133), nullptr);
    EXPECT_EQ(InterstitialTemplate::nearestCreative(json(), 133), nullptr);
}

// The ratio is width over height as a percentage of 4:3, cut to a whole number: 2400 / 1080 is
// 2.222, which is 166.67 % of 1.333, giving 166. A width of 0 gives 100, as a 4:3 screen does.
TEST(InterstitialChoice, TheScreenRatioAndTheBuiltInFrameFollowTheScreenShape) {
    struct Case {
        int width, height, ratio, builtIn;
    } cases[] = {
        {1920, 1080, 133, 177}, {1024, 768, 100, 150}, {1280, 768, 125, 177}, {2400, 1080, 166, 177},
        {1280, 800, 120, 150},  {1230, 1000, 92, 150}, {0, 768, 100, 150},
    };
    for (const auto& c : cases) {
        int ratio = InterstitialAds::ratioOf(c.width, c.height);
        EXPECT_EQ(ratio, c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(InterstitialTemplate::nearestBuiltIn(ratio), c.builtIn) << ratio;
        EXPECT_EQ(InterstitialTemplate::read({{"pic_frame", "default"}}).framePicture(ratio), "frame_default_" + std::to_string(c.builtIn));
    }
    // The built-in frames switch between 123 and 124 and do not go by the nearest label: 133 is 17
    // from 150 and 44 from 177, yet it gets 177.
    EXPECT_EQ(InterstitialTemplate::nearestBuiltIn(123), 150);
    EXPECT_EQ(InterstitialTemplate::nearestBuiltIn(124), 177);
}

TEST(InterstitialChoice, AFrameOrCloseListIsChosenByTheRatioInEachPicturesName) {
    struct Case {
        const char* url;
        int ratio;
    } names[] = {{"http://h/u/frame_177.png", 177}, {"http://h/u/frame150.jpg", 150}, {"http://h/u/frame_1x7.png", 0},
                 {"a.png", 0}, {"http://h/u/f_100.png", 100}};
    // The ratio is three digits right before the extension, with or without an underscore in
    // front; a name without them counts as 0.
    for (const auto& n : names) EXPECT_EQ(InterstitialTemplate::ratioOfUrl(n.url), n.ratio) << n.url;

    json list = {"http://h/f_100.png", "http://h/f_150.png", "http://h/f_177.png"};
    InterstitialTemplate t = InterstitialTemplate::read({{"pic_frame", list}, {"pic_btn_close", {"http://h/c_100.png", "http://h/c_166.png"}}});
    EXPECT_EQ(t.framePicture(133), "http://h/f_150.png");
    EXPECT_EQ(t.framePicture(170), "http://h/f_177.png");
    EXPECT_EQ(t.closePicture(133), "http://h/c_166.png");  // 33 and 33: the later one in the list
    EXPECT_EQ(t.closePicture(110), "http://h/c_100.png");
    // Both names count as 0, so they are equally far from 133 and the later one wins.
    EXPECT_EQ(InterstitialTemplate::nearestUrl(json{"http://h/a.png", "http://h/b.png"}, 133), "http://h/b.png");
    EXPECT_EQ(InterstitialTemplate::nearestUrl(json::array(), 133), "");
}

// Sizes are percentages of a 1280 x 960 design space, and alignment shares out what is left:
// centred, (1280 - 1024) / 2 = 128; right with offset -10, 1280 - 1024 - 10 = 246. A vertical
// "middle" is not taken as centred: the frame stays at the top and just the offset of 30 counts.
// At 33.3 % the width 426.24 is cut to 426, while the position uses the uncut percentage.
TEST(InterstitialChoice, TheEightyPercentTemplateAndItsAlignments) {
    struct Case {
        json tpl;
        int fw, fh;
        double frameX, frameY;
    } cases[] = {
        {{{"fill_width", 80}, {"fill_height", 80}, {"x_align", "center"}, {"y_align", "center"}, {"x_offset", 0}, {"y_offset", 0}},
         1024, 768, 128, 96},
        {{{"fill_width", 80}, {"fill_height", 80}, {"x_align", "right"}, {"y_align", "bottom"}, {"x_offset", -10}, {"y_offset", 5}},
         1024, 768, 246, 197},
        {{{"fill_width", 50}, {"fill_height", 50}, {"x_align", "left"}, {"y_align", "middle"}, {"x_offset", 20}, {"y_offset", 30}},
         640, 480, 20, 30},
        {{{"fill_width", 33.3}, {"fill_height", 100}, {"x_align", "center"}, {"y_align", "top"}, {"x_offset", 0}, {"y_offset", 0}},
         426, 960, 1280 * (1 - 0.333) * 0.5, 0},
    };
    for (const auto& c : cases) {
        InterstitialTemplate t = InterstitialTemplate::read(c.tpl);
        EXPECT_EQ(t.frameWidth(), c.fw) << c.tpl.dump();
        EXPECT_EQ(t.frameHeight(), c.fh) << c.tpl.dump();
        EXPECT_DOUBLE_EQ(t.framePosition().x, c.frameX) << c.tpl.dump();
        EXPECT_DOUBLE_EQ(t.framePosition().y, c.frameY) << c.tpl.dump();
        EXPECT_DOUBLE_EQ(t.creativePosition().x, c.frameX + 2);
        EXPECT_DOUBLE_EQ(t.creativePosition().y, c.frameY + 2);
    }
}

TEST(InterstitialChoice, ATemplateWithMissingOrUnusableKeysTakesDefaultsAndSaysWhich) {
    json sound = {{"fill_width", 80},    {"fill_height", 80}, {"x_offset", 0},      {"y_offset", 0},
                  {"x_align", "center"}, {"y_align", "center"}, {"bg_color", 0x2B1033}, {"bg_alpha", 70},
                  {"btn_close_x", 96},   {"btn_close_y", 4},  {"pic_frame", "default"}, {"pic_btn_close", "default"}};
    EXPECT_TRUE(InterstitialTemplate::read(sound).problems.empty());
    struct Case {
        const char* key;
        json value;  // null: the key is left out
        const char* problem;
        double fill;
    } cases[] = {
        {"fill_width", json(), "missing fill_width", 80},
        {"fill_width", 0, "fill_width 0 is not a size, 80 used", 80},
        {"fill_width", -40, "fill_width -40 is not a size, 80 used", 80},
        {"fill_width", "wide", "fill_width is not a number", 80},
        {"fill_width", "60", "", 60},
        {"btn_close_x", json(), "missing btn_close_x", 80},
        {"pic_frame", 7, "unusable pic_frame, the built-in used", 80},
        {"pic_frame", json::array(), "unusable pic_frame, the built-in used", 80},
    };
    for (const auto& c : cases) {
        json t = sound;
        if (c.value.is_null())
            t.erase(c.key);
        else
            t[c.key] = c.value;
        InterstitialTemplate read = InterstitialTemplate::read(t);
        // A case with a problem text expects exactly that one entry, so a bad key must not cause
        // complaints about the others. A number written as text, like "60", is accepted without
        // one.
        if (*c.problem) {
            ASSERT_EQ(read.problems.size(), 1u) << c.key;
            EXPECT_EQ(read.problems[0], c.problem);
        } else {
            EXPECT_TRUE(read.problems.empty()) << c.key;
        }
        EXPECT_EQ(read.fillWidth, c.fill) << c.key;
        EXPECT_GT(read.frameWidth(), 0);
    }
    // Without a template there is a single problem, not one for each key, and 80 % of 1280 x 960
    // gives the default size.
    InterstitialTemplate none = InterstitialTemplate::read(json());
    EXPECT_EQ(none.problems, std::vector<std::string>{"no frame_template, defaults used"});
    EXPECT_EQ(none.frameWidth(), 1024);
    EXPECT_EQ(none.frameHeight(), 768);
}

TEST(InterstitialChoice, ACachedPictureNameKeepsNoPathSeparatorOrDot) {
    // Colons become @, slashes # and dots $, so a whole address turns into one flat file name.
    EXPECT_EQ(game::orvalo::PicLoader::cacheName("http://127.0.0.1:8765/promo/images/uploads/c_133.png"),
              "http@##127$0$0$1@8765#promo#images#uploads#c_133$png");
    EXPECT_EQ(game::orvalo::PicLoader::cacheName("https://h/../../etc/passwd").find_first_of("/."), std::string::npos);
}

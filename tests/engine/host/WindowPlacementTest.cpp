/*
 * Checks the arithmetic that decides where the game window opens. A fresh window is fitted to a
 * screen, a remembered one is kept or shifted onto the screen it belongs to, and the JSON form
 * must survive a round trip. Rectangles are plain numbers, so no real display is needed.
 */
#include <gtest/gtest.h>

#include "engine/host/WindowPlacement.h"

using engine::WindowPlacement;

namespace {

using P = WindowPlacement;
// The fields are x, y, width and height of the usable area, so the panel's 32 pixels show as a y
// offset.
const P kLaptop{0, 32, 1366, 736};      // a panel at the top
const P kWide{1366, 0, 2560, 1440};     // a second screen to its right
const P kPortrait{0, 0, 1080, 1920};

TEST(WindowPlacement, OpensAtTheStagesShapeFittedToTheScreenAndCentred) {
    struct Case {
        P screen;
        P window;
    };
    // On the laptop 85% of 736 is 625.6, cut to 625, and 5:3 makes the width 1042. Centring gives
    // x = (1366 - 1042) / 2 = 162 and y = 32 + (736 - 625) / 2 = 87, with the halves cut.
    for (auto& [screen, window] : std::vector<Case>{
             {kLaptop, {162, 87, 1042, 625}},     // bound by the height: 85% of 736
             {kWide, {1626, 108, 2040, 1224}},    // by the height again, on the second screen's area
             {kPortrait, {81, 685, 918, 550}},    // by the width
         }) {
        EXPECT_EQ(WindowPlacement::fitted(screen, 1280, 768), window) << screen.json();
        EXPECT_EQ(WindowPlacement::fitted(screen, 5, 3), window) << "the same shape in other units";
    }
}

TEST(WindowPlacement, ARememberedPlaceIsKeptWhileItIsOnAScreen) {
    struct Case {
        const char* what;
        std::optional<P> remembered;
        P expected;
    };
    std::vector<P> screens{kLaptop, kWide};
    P fittedOnFirst = WindowPlacement::fitted(kLaptop, 5, 3);
    // A window from x 900 to 1700 has 466 pixels on the first screen and 334 on the second. It
    // stays on the first, pushed left to 1366 - 800 = 566 with its size unchanged.
    for (auto& [what, remembered, expected] : std::vector<Case>{
             {"none yet", std::nullopt, fittedOnFirst},
             {"on the first screen", P{100, 100, 800, 480}, {100, 100, 800, 480}},
             {"on the second screen", P{2000, 300, 1000, 600}, {2000, 300, 1000, 600}},
             {"the second screen is gone", P{5000, 300, 1000, 600}, fittedOnFirst},
             {"half off the right edge: moved on", P{900, 100, 800, 480}, {566, 100, 800, 480}},
             {"over the panel: moved below it", P{100, 0, 800, 480}, {100, 32, 800, 480}},
             {"larger than its screen: cut down", P{-500, 0, 3000, 1500}, {0, 32, 1366, 736}},
         }) {
        EXPECT_EQ(WindowPlacement::choose(remembered, screens, 5, 3), expected) << what;
    }
    // No screen known (a display that reports none): where it was, else the stage's own size.
    EXPECT_EQ(WindowPlacement::choose(P{10, 20, 900, 540}, {}, 1280, 768), (P{10, 20, 900, 540}));
    EXPECT_EQ(WindowPlacement::choose(std::nullopt, {}, 1280, 768), (P{0, 0, 1280, 768}));
}

TEST(WindowPlacement, IsKeptAsJsonAndOnlyAUsableOneIsReadBack) {
    // A negative x must survive, since a screen may lie to the left of the origin.
    P kept{-20, 40, 1041, 625};
    EXPECT_EQ(WindowPlacement::parse(kept.json()), kept);
    // All four fields have to be present as whole numbers, and a size of zero or less is refused.
    for (const char* text : {"", "not json", "[1,2,3,4]", "{\"x\":1,\"y\":2,\"width\":900}",
                             "{\"x\":1,\"y\":2,\"width\":\"900\",\"height\":540}",
                             "{\"x\":1,\"y\":2,\"width\":0,\"height\":0}",
                             "{\"x\":1,\"y\":2,\"width\":-900,\"height\":540}",
                             "{\"x\":1.5,\"y\":2,\"width\":900,\"height\":540}"})
        EXPECT_EQ(WindowPlacement::parse(text), std::nullopt) << text;
}

}  // namespace

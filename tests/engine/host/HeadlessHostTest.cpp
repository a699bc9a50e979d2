/*
 * Tests the headless host inside the test process: scripts are parsed, run tick by tick against a
 * small scene, and judged by the frame count, the scene's recorded events and the captured trace.
 * The fixture keeps one host for a whole test, so successive runs continue on the same clock and
 * scene. Tests that need other options, or a host that ends, build their own. The checks cover how
 * many ticks each command takes, how objects are found by name, what ends a run and with which
 * reason, and what happens when a command or handler fails.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TempFolder.h"
#include "TestScene.h"
#include "TraceCapture.h"
#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/host/HeadlessHost.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

class Headless : public ::testing::Test {
protected:
    // The frame number carries on from one call to the next, so tests that call this repeatedly
    // compare against the frame before.
    HeadlessHost::Result run(const std::string& script) { return host.run(Script::parse(script)); }
    long long frame() { return host.runtime().frame(); }
    // The scene's list is not cleared between runs, so this counts since the start of the test or
    // the last clear().
    long count(const std::string& event) { return std::count(scene.events.begin(), scene.events.end(), event); }

    // Members are built in this order and destroyed in reverse: the capture spans the host's whole
    // life, the folder exists before the host is given a path in it, and the scene comes last
    // because it needs the host.
    TraceCapture trace;
    TempFolder temp;
    HeadlessHost host{{.frameRate = 30, .shotDir = temp.path() / "shots"}};
    TestScene scene{host};
};

TEST(HeadlessClock, MovesExactlyOneTickPerStep) {
    for (double rate : {30.0, 24.0, 60.0}) {
        TraceCapture trace;
        HeadlessHost host({.frameRate = rate});
        ASSERT_EQ(host.run(Script::parse("wait 7\nwait 3")).exitCode, 0);
        EXPECT_EQ(host.runtime().frame(), 10);
        // Compared exactly, without tolerance. A clock that added up rounded tick lengths could
        // drift from 10 * 1000 / rate, while one computed from the frame number does not.
        EXPECT_EQ(host.runtime().clock().now(), 10 * 1000.0 / rate);
        for (auto& line : trace.lines)
            EXPECT_EQ(line["ms"].get<double>(), line["frame"].get<long long>() * 1000.0 / rate) << line.dump();
    }
}

TEST_F(Headless, TracesEachNewLabelOfTheRootSceneAndWaitsForOne) {
    ASSERT_EQ(run("until label play").exitCode, 0);
    EXPECT_EQ(host.label(), "play");
    auto labels = trace.of("label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]["label"], "start");
    EXPECT_EQ(labels[1]["label"], "play");
    EXPECT_EQ(labels[1]["frame"].get<int>() - labels[0]["frame"].get<int>(), 4);  // frames 1 and 5
    EXPECT_EQ(labels[1]["frame"].get<long long>(), frame());

    long long before = frame();
    // A limit of 0 allows no tick at all, so this passes only if the label is checked before the
    // first tick.
    ASSERT_EQ(run("until label play 0").exitCode, 0);  // shown already: no tick needed
    EXPECT_EQ(frame(), before);

    // "start" can come after "end" only when the clip begins again, so it is traced a second time.
    ASSERT_EQ(run("until label end\nuntil label start").exitCode, 0);  // the clip loops
    labels = trace.of("label");
    std::vector<std::string> seen;
    for (auto& l : labels) seen.push_back(l["label"]);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "play", "end", "start"}));
}

TEST_F(Headless, UntilFailsAfterItsTickLimit) {
    auto result = run("wait 1\nuntil label nowhere 20\nwait 50");
    EXPECT_EQ(result.exitCode, HeadlessHost::kScriptFailed);
    EXPECT_NE(result.message.find("line 2"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("nowhere"), std::string::npos) << result.message;
    // One tick of the first wait and the 20 of the limit; the wait of 50 after the failure does
    // not run.
    EXPECT_EQ(frame(), 21);
    auto end = trace.of("end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["reason"], "failed");
}

TEST(HeadlessLabels, UntilWithoutARootSceneFails) {
    HeadlessHost host;
    // With no root scene there is no label to find, yet the command still uses up its 5 ticks
    // before failing.
    EXPECT_EQ(host.run(Script::parse("until label start 5")).exitCode, HeadlessHost::kScriptFailed);
    EXPECT_EQ(host.runtime().frame(), 5);
}

TEST_F(Headless, PointerCommandsReachTheButton) {
    struct Case {
        const char* script;
        long clicks;
        long long ticks;
    };
    // Each pointer step takes one tick: a tap is down and up, so 2, and a move between them makes
    // 3. A tap that misses the button costs the same 2.
    for (const Case& c : std::vector<Case>{
             {"tap 200 200", 1, 2},
             {"tap @menu.playBtn", 1, 2},
             {"tap @playBtn", 1, 2},
             {"down 200 200\nup 210 190", 1, 2},
             {"down 200 200\nmove 600 600\nup 600 600", 0, 3},  // let go elsewhere: no click
             {"tap 20 20", 0, 2},
         }) {
        // The cases share one scene and one host, so events are cleared and ticks counted from
        // here.
        scene.events.clear();
        long long before = frame();
        ASSERT_EQ(run(c.script).exitCode, 0) << c.script;
        EXPECT_EQ(count("click"), c.clicks) << c.script;
        EXPECT_EQ(frame() - before, c.ticks) << c.script;
    }
}

TEST_F(Headless, PathsNameTheTopmostVisibleObjectByItsNameSuffix) {
    // Builds box, an unnamed holder and twin inside one another, and draws a 40 by 40 square at
    // the given x. The drawing gives the object its bounds: x 100 puts the centre at (120, 620).
    auto twin = [&](double x) {
        auto holder = std::make_shared<Container>();  // unnamed: not part of the path
        auto t = std::make_shared<Container>();
        t->setName("twin");
        t->graphics().beginFill(0x123456);
        t->graphics().drawRect(x, 600, 40, 40);
        t->graphics().endFill();
        holder->addChild(t);
        auto box = std::make_shared<Container>();
        box->setName("box");
        box->addChild(holder);
        host.stage().addChild(box);
        return t;
    };
    auto lower = twin(100), upper = twin(300);
    // Both twins match, and the one added later lies on top and wins. The holder between box and
    // twin has no name and is skipped in the path.
    EXPECT_EQ(host.boundsOf("box.twin")->center(), (Point{320, 620}));
    // Hidden objects do not count, so the same name now finds the lower twin.
    upper->setVisible(false);
    EXPECT_EQ(host.boundsOf("twin")->center(), (Point{120, 620}));
    EXPECT_FALSE(host.boundsOf("Btn"));          // whole names only
    EXPECT_FALSE(host.boundsOf("piece.menu"));   // the path ends with the object itself
    // An empty name between two dots matches nothing; it does not stand for any parent.
    EXPECT_FALSE(host.boundsOf("menu..playBtn"));

    auto result = run("tap @menu.playBtn\ntap @ghost\ntap 200 200");
    EXPECT_EQ(result.exitCode, HeadlessHost::kScriptFailed);
    EXPECT_NE(result.message.find("line 2: no visible object at @ghost"), std::string::npos) << result.message;
    // The first tap clicked; the missing object ended the run before the third command.
    EXPECT_EQ(count("click"), 1);
}

TEST_F(Headless, DragPressesMovesOverItsTicksAndReleases) {
    ASSERT_EQ(run("drag @piece 900 500 10").exitCode, 0);  // grabbed at its centre (650, 350)
    // One tick to press, 10 for the moves and one to release.
    EXPECT_EQ(frame(), 12);
    EXPECT_EQ(count("move"), 10);
    EXPECT_EQ(count("release"), 1);
    // The pointer travels from (650, 350) to (900, 500), which is 250 right and 150 down, and the
    // piece moves by the same amount from (600, 300).
    EXPECT_DOUBLE_EQ(scene.piece->x(), 850);
    EXPECT_DOUBLE_EQ(scene.piece->y(), 450);

    ASSERT_EQ(run("drag 860 460 @pad 4").exitCode, 0);  // grabbed 10 in from its corner
    // The target is the pad's centre at (950, 550). The piece keeps its offset of 10 from the
    // pointer, so its corner ends at (940, 540).
    EXPECT_DOUBLE_EQ(scene.piece->x(), 940);
    EXPECT_DOUBLE_EQ(scene.piece->y(), 540);
}

TEST_F(Headless, ScrubSweepsTheWholeObject) {
    ASSERT_EQ(run("scrub @pad 40").exitCode, 0);
    EXPECT_EQ(frame(), 41);
    ASSERT_EQ(scene.padPresses.size(), 41u);  // down, 39 moves, up
    // Counts the points in each quarter of the pad, split at its centre (950, 550). At least 6 of
    // the 41 in each shows that the sweep does not stay in one part.
    int quarters[2][2] = {};
    for (Point p : scene.padPresses) {
        ASSERT_TRUE(p.x > 800 && p.x < 1100 && p.y > 400 && p.y < 700) << p.x << "," << p.y;
        ++quarters[p.x > 950][p.y > 550];
    }
    for (auto& row : quarters)
        for (int n : row) EXPECT_GE(n, 6);
    // A zig-zag: no jump across the pad from one tick to the next.
    for (size_t i = 1; i < scene.padPresses.size(); ++i)
        EXPECT_LT(std::abs(scene.padPresses[i].x - scene.padPresses[i - 1].x), 150) << i;
}

TEST(HeadlessScrub, PointsOfAnyCountStayInsideTheBoundsRowByRow) {
    const Rectangle pad{800, 400, 300, 300};
    // The largest counts lie near the top of the int range, where careless row or column
    // arithmetic would overflow and throw points off the pad.
    for (int count : {1, 2, 7, 40, 100000000, 2000000000}) {
        for (int i : {0, 1, count / 3, count / 2, count - 2, count - 1}) {
            // For a count of 1 the index count - 2 is -1, which names no point.
            if (i < 0) continue;
            Point p = HeadlessHost::scrubPoint(pad, count, i);
            EXPECT_TRUE(p.x >= 800 && p.x <= 1100 && p.y >= 400 && p.y <= 700) << count << "/" << i << ": " << p.x << "," << p.y;
        }
        // Rows go down the pad: the last point is never above the first.
        EXPECT_GE(HeadlessHost::scrubPoint(pad, count, count - 1).y, HeadlessHost::scrubPoint(pad, count, 0).y) << count;
    }
}

TEST(HeadlessScrub, AHugeScrubEndsAtTheFrameLimitWithoutMakingItsPoints) {
    TraceCapture trace;
    // The low limit ends the run after 12 of the two billion points. Were they all made
    // beforehand, the test would need an enormous amount of memory.
    HeadlessHost host({.maxFrames = 12});
    TestScene scene(host);
    ASSERT_EQ(host.run(Script::parse("scrub @pad 2000000000")).exitCode, 0);
    EXPECT_EQ(host.runtime().frame(), 12);
    EXPECT_EQ(scene.padPresses.size(), 12u);
    EXPECT_EQ(trace.lines.back()["reason"], "frames");
}

TEST_F(Headless, KeysAndApplicationNoticesReachTheStage) {
    // Each of the six commands takes one tick. Back does not end the application here, because the
    // scene suppresses the key.
    ASSERT_EQ(run("key back\nkey menu\nkey search\nkey other\ndeactivate\nactivate").exitCode, 0);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"key back", "key menu", "key search", "key other",
                                                      "deactivate", "activate"}));
    auto notices = trace.of("application");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0]["event"], "deactivate");
    EXPECT_EQ(notices[1]["event"], "activate");
    EXPECT_EQ(frame(), 6);
    EXPECT_FALSE(host.exited());
}

TEST_F(Headless, TheApplicationExitsOnQuitOnAnUnsuppressedBackAndWhenTheGameAsks) {
    struct Case {
        const char* script;
        bool preventBack;
        bool exitOnClick;
        const char* reason;
        std::vector<std::string> events;
        long long frames;
    };
    // Quit takes no tick of its own, so 2 frames remain from the wait, while the back key uses 1.
    // In the last case the first tap's click asks for the exit, and the second tap never reaches
    // the scene.
    for (const Case& c : std::vector<Case>{
             {"wait 2\nquit\ntap 200 200", true, false, "quit", {"exiting"}, 2},
             {"key back\ntap 200 200", false, false, "back", {"key back", "exiting"}, 1},
             {"tap 200 200\ntap 200 200", true, true, "game", {"click", "exiting"}, 2},
         }) {
        TraceCapture lines;
        // A host that has exited is of no use to the next case, so each case gets its own, with
        // frames counted from zero.
        HeadlessHost h;
        TestScene s(h);
        s.preventBack = c.preventBack;
        s.exitOnClick = c.exitOnClick;
        ASSERT_EQ(h.run(Script::parse(c.script)).exitCode, 0) << c.script;
        EXPECT_EQ(s.events, c.events) << c.script;
        EXPECT_EQ(h.runtime().frame(), c.frames) << c.script;
        auto exits = lines.of("exit");
        ASSERT_EQ(exits.size(), 1u) << c.script;
        EXPECT_EQ(exits[0]["reason"], c.reason);
        // The exit line says why the application left; the end line after it closes the run, with
        // "exit" as its reason.
        EXPECT_EQ(lines.lines.back()["kind"], "end");
        EXPECT_EQ(lines.lines.back()["reason"], "exit");
    }
}

TEST(HeadlessFrames, TheRunStopsAtTheFrameLimit) {
    TraceCapture trace;
    HeadlessHost host({.maxFrames = 10});
    TestScene scene(host);
    ASSERT_EQ(host.run(Script::parse("wait 100\ntap 200 200")).exitCode, 0);
    EXPECT_EQ(host.runtime().frame(), 10);
    // The limit fell within the wait, so the tap was not carried out.
    EXPECT_TRUE(scene.events.empty());
    EXPECT_EQ(trace.lines.back()["reason"], "frames");
}

TEST_F(Headless, ScriptErrorsEndTheRunWhereTheyStand) {
    auto result = run("tap 200 200\njump 1 2\ntap 200 200");
    EXPECT_EQ(result.exitCode, HeadlessHost::kScriptFailed);
    EXPECT_NE(result.message.find("line 2: unknown command 'jump'"), std::string::npos) << result.message;
    // An unknown command is no error when the script is parsed, only when the run gets to it. The
    // tap before it therefore still clicks, and the one after does not.
    EXPECT_EQ(count("click"), 1);
}

TEST_F(Headless, NetworkRaisesAChangeNoticeOfTheServices) {
    Services services({.dataDir = temp.path() / "data", .soundsDir = temp.path() / "sounds"});
    host.attach(services);
    int notices = 0;
    services.network().addEventListener(NetworkMonitor::NETWORK_CHANGE, [&](Event&) { ++notices; });
    ASSERT_EQ(run("network\nnetwork").exitCode, 0);
    // Every network command raises a notice, even when it repeats the one before.
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(trace.of("network").size(), 2u);
}

// A print sent from the game is handed off by a later tick of the run, and one still being built
// when the run ends is written and traced with the run's last tick.
TEST(HeadlessPrints, ArePolledEachTickAndFinishedWhenTheHostGoes) {
    TraceCapture trace;
    TempFolder temp;
    Services services({.dataDir = temp.path() / "data", .soundsDir = temp.path() / "sounds"});
    auto page = std::make_shared<Container>();
    // Sends a one-page job. Starting, adding the page and sending must each succeed, and the file
    // is finished later.
    auto print = [&] {
        auto job = services.newPrintJob({.bitmapDpi = 72});
        EXPECT_TRUE(job->start() && job->addPage(*page, {0, 0, 100, 100}, 1, true));
        EXPECT_TRUE(job->send([](const auto&) {}));
    };
    {
        // The host lives in an inner block so that its end can be observed, while the services it
        // is attached to outlive it.
        HeadlessHost host({.frameRate = 30});
        host.attach(services);
        print();
        ASSERT_EQ(host.run(Script::parse("wait 600")).exitCode, 0);
        ASSERT_EQ(trace.of("printed").size(), 1u) << "handed off within 600 ticks of at least a tick of real time";
        EXPECT_GT(trace.of("printed")[0]["frame"].get<long long>(), 0);
        // No tick follows this job, so only the host's destruction can finish it.
        print();
    }
    auto printed = trace.of("printed");
    ASSERT_EQ(printed.size(), 2u);
    // The line is written while the host goes, but carries the frame of the last tick that ran.
    EXPECT_EQ(printed[1]["frame"], 600);
    // The second job gets a number in its name and does not replace the first file.
    EXPECT_EQ(services.folders().list(Folder::Prints), (std::vector<std::string>{"print 2.pdf", "print.pdf"}));
}

TEST(HeadlessNetwork, WithoutServicesTheNoticeIsLogged) {
    LogCapture log;
    HeadlessHost host;
    // A network command without services is not a script error: the run ends normally and only the
    // log tells.
    ASSERT_EQ(host.run(Script::parse("network")).exitCode, 0);
    EXPECT_TRUE(log.contains("network change with no services"));
}

TEST_F(Headless, ShotWritesTheWholeStageAsPng) {
    ASSERT_EQ(run("wait 1\nshot first").exitCode, 0);
    auto file = temp.path() / "shots" / "first.png";
    auto picture = PictureCodec::decode(TempFolder::read(file));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 768);
    // The button's colour has no alpha part, so full opacity is added before comparing with the
    // picture's pixel.
    EXPECT_EQ(picture->getPixel32(200, 200), 0xFF000000 | TestScene::kButtonColor);
    // Nothing of the scene lies in this corner, so the stage's own background must show.
    EXPECT_EQ(picture->getPixel32(5, 5), Host::kStageColor);
    auto shots = trace.of("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["name"], "first");
    EXPECT_EQ(shots[0]["path"], file.string());
}

TEST(HeadlessShot, AShotThatCannotBeWrittenIsLoggedAndTheRunGoesOn) {
    TempFolder temp;
    LogCapture log;
    // The shot folder's path is taken by an ordinary file, so no picture can be written below it.
    HeadlessHost host({.shotDir = temp.write("taken", "a file, not a folder")});
    EXPECT_EQ(host.run(Script::parse("shot one\nwait 2")).exitCode, 0);
    // Both frames come from the wait: a shot takes no tick, even when it fails.
    EXPECT_EQ(host.runtime().frame(), 2);
    EXPECT_TRUE(log.contains("cannot write the shot"));
}

TEST_F(Headless, EveryDebugLogLineIsTraced) {
    Log::write("[Test] hello");
    // Exactly one line also means that setting up the host and scene logged nothing before.
    auto logs = trace.of("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["line"], "[Test] hello");
}

TEST_F(Headless, AnErrorInAHandlerIsLoggedAndTheRunGoesOn) {
    LogCapture log;
    // Added next to the scene's own click listener, which must still record both clicks although
    // this one throws each time.
    scene.button->addEventListener(PointerEvent::CLICK, [](Event&) { throw std::runtime_error("boom"); });
    ASSERT_EQ(run("tap 200 200\ntap 200 200").exitCode, 0);
    EXPECT_EQ(count("click"), 2);
    EXPECT_TRUE(log.contains("boom"));
}

}  // namespace

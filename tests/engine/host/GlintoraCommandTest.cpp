/*
 * Tests the built executable from outside, as a user would start it. Each test runs it through the
 * shell in a temporary folder, then judges it by its exit code, its captured output and the files
 * it left: trace, log and screenshots. Exit code 0 stands for a completed run, 1 for a window that
 * cannot open, 2 for bad options or settings and 3 for a failing script. The trace is read back as
 * one JSON object per line, and most checks pick lines by their "kind".
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "TempFolder.h"
#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Both macros must be defined by the build: one is the folder with the built program, the other
// the folder with the test data.
const std::string kBinary = std::string(GLINTORA_BINARY_DIR) + "/main/glintora";
const std::string kData = std::string(GLINTORA_TEST_DATA) + "/host/";

// Runs the real executable through the shell; the exit code, with its output kept in files.
class Glintora : public ::testing::Test {
protected:
    // The program starts inside the temporary folder, so relative paths in the arguments land
    // there. The arguments are not quoted, so the shell splits them at spaces, and the environment
    // text goes in front of the program, either as assignments or as an env command. Returns -1 if
    // the shell did not exit normally.
    int run(const std::string& arguments, const std::string& environment = "") {
        // out.txt and err.txt are overwritten by each run, so err() and out() speak of the latest
        // one only. Input comes from /dev/null, so the program cannot wait for the terminal.
        std::string command = "cd '" + temp.path().string() + "' && " + environment + " '" + kBinary + "' " +
                              arguments + " >out.txt 2>err.txt </dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const { return TempFolder::read(temp / "err.txt"); }
    std::string out() const { return TempFolder::read(temp / "out.txt"); }
    std::vector<json> trace(const std::string& name = "trace.jsonl") const {
        std::vector<json> lines;
        std::istringstream in(TempFolder::read(temp / name));
        // A line that is not valid JSON makes the parser throw, which fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // Keeps the lines of one kind, in their order in the trace.
    static std::vector<json> of(const std::vector<json>& lines, const std::string& kind) {
        std::vector<json> found;
        for (auto& l : lines)
            if (l["kind"] == kind) found.push_back(l);
        return found;
    }
    // Every run keeps its folders in the test's own place.
    std::string dataDir() const { return "--data-dir data"; }

    TempFolder temp;
};

TEST_F(Glintora, RunsAScriptHeadlessWithShotsTraceAndLog) {
    ASSERT_EQ(run("--headless " + dataDir() + " --script " + kData + "play.script --shot-dir shots --trace trace.jsonl"
                  " --log run.log --config " + kData + "config.json --set frameRate=60"),
              0)
        << err();
    auto lines = trace();
    ASSERT_FALSE(lines.empty());
    long long lastFrame = 0;
    for (auto& l : lines) {
        ASSERT_TRUE(l.contains("frame") && l.contains("ms") && l["kind"].is_string()) << l.dump();
        // Several lines may share a frame, but the frame number must not go back.
        EXPECT_GE(l["frame"].get<long long>(), lastFrame) << l.dump();
        lastFrame = l["frame"];
        // Time follows from the frame number alone: frame 3 at 60 frames a second is 50 ms.
        EXPECT_DOUBLE_EQ(l["ms"].get<double>(), lastFrame * 1000.0 / 60) << l.dump();  // --set beat --config
    }
    auto shots = of(lines, "shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["frame"], 19);
    auto exits = of(lines, "exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["reason"], "quit");
    EXPECT_EQ(exits[0]["frame"], 21);  // the wait after quit never ran
    EXPECT_EQ(of(lines, "network").size(), 1u);

    auto picture = engine::PictureCodec::decode(TempFolder::read(temp / "shots" / "first.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 768);

    // The log file holds the debug-log lines verbatim; the trace has each as a `log` line.
    std::vector<std::string> logged, traced;
    std::istringstream log(TempFolder::read(temp / "run.log"));
    for (std::string line; std::getline(log, line);) logged.push_back(line);
    for (auto& l : of(lines, "log")) traced.push_back(l["line"]);
    // Comparing whole lists also proves that no line is missing, added or out of order on either
    // side.
    EXPECT_EQ(logged, traced);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "[Host] headless run at 60 frames a second"), logged.end());
}

TEST_F(Glintora, AFailingScriptEndsWithExitCode3AndSaysWhere) {
    EXPECT_EQ(run("--headless " + dataDir() + " --script " + kData + "broken.script --trace trace.jsonl"), 3);
    EXPECT_NE(err().find("line 2"), std::string::npos) << err();
    EXPECT_NE(err().find("nowhere"), std::string::npos) << err();
    auto lines = trace();
    ASSERT_FALSE(lines.empty());
    // A failed run still closes its trace with an end line, which carries the reason.
    EXPECT_EQ(lines.back()["kind"], "end");
    EXPECT_EQ(lines.back()["reason"], "failed");
    EXPECT_EQ(lines.back()["frame"], 7);

    temp.write("unknown.script", "wait 1\njump 1 2\n");
    EXPECT_EQ(run("--headless " + dataDir() + " --script unknown.script"), 3);
    EXPECT_NE(err().find("line 2: unknown command 'jump'"), std::string::npos) << err();

    temp.write("ghost.script", "tap @no.such.thing\n");
    EXPECT_EQ(run("--headless " + dataDir() + " --script ghost.script"), 3);
    EXPECT_NE(err().find("@no.such.thing"), std::string::npos) << err();
}

TEST_F(Glintora, FramesBoundARunWithOrWithoutAScript) {
    ASSERT_EQ(run("--headless " + dataDir() + " --frames 5 --trace trace.jsonl --config " + kData + "config.json"), 0)
        << err();
    auto lines = trace();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["kind"], "end");
    EXPECT_EQ(lines.back()["frame"], 5);
    // Five frames of 50 ms each.
    EXPECT_DOUBLE_EQ(lines.back()["ms"].get<double>(), 250);  // 20 frames a second from the config

    temp.write("long.script", "wait 50\n");
    // The frame limit cuts the wait of 50 short at 8. That counts as a normal end, so the exit
    // code is 0 and the trace gives "frames" as the reason.
    ASSERT_EQ(run("--headless " + dataDir() + " --frames 8 --script long.script --trace trace.jsonl"), 0) << err();
    EXPECT_EQ(trace().back()["frame"], 8);
    EXPECT_EQ(trace().back()["reason"], "frames");
}

TEST_F(Glintora, BadOptionsAndSettingsStopTheStartWithExitCode2) {
    // Each case has one mistake, and the message must name the option, setting or file at fault. A
    // script without --headless is such a mistake too, and the message then names the option that
    // is needed.
    struct Case {
        std::string arguments;
        std::string message;
    };
    for (auto& [arguments, message] : std::vector<Case>{
             {"--headless --set device.nope=1", "device.nope"},
             {"--headless --set frameRate=fast", "frameRate"},
             {"--headless --set frameRate=0", "frameRate"},
             {"--headless --config missing.json", "missing.json"},
             {"--headless --script missing.script", "missing.script"},
             {"--headless --size huge", "--size"},
             {"--script " + kData + "play.script", "--headless"},
             {"--headless --trace no/such/folder/t.jsonl", "trace"},
             {"--headless --bogus", "bogus"},
         }) {
        EXPECT_EQ(run(arguments + " " + dataDir()), 2) << arguments;
        EXPECT_NE(err().find(message), std::string::npos) << arguments << ": " << err();
    }
}

TEST_F(Glintora, HelpListsTheOptions) {
    ASSERT_EQ(run("--help"), 0);
    for (const char* option : {"--headless", "--script", "--frames", "--shot-dir", "--data-dir", "--config", "--set",
                               "--log", "--trace", "--size"})
        EXPECT_NE(out().find(option), std::string::npos) << option;
}

// Without --data-dir the folders follow the desktop's conventions; with it all are under it.
TEST_F(Glintora, FoldersFollowTheDesktopUnlessADataFolderIsChosen) {
    // A made-up home inside the temporary folder keeps the run away from the real user's folders
    // and settings.
    fs::path home = temp / "home";
    fs::create_directories(home / "config");
    // Only the second case points XDG_CONFIG_HOME at this file. The first must therefore fall back
    // to the plain Pictures and Documents names.
    temp.write("home/config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    struct Case {
        std::string environment;
        std::string arguments;
        fs::path data, pictures, prints;
    };
    // Unsets what the developer's own session may have set, so that only the variables named by a
    // case count. It ends in a space because the second case appends further assignments.
    std::string clean = "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" + home.string() + "' ";
    for (auto& [environment, arguments, data, pictures, prints] : std::vector<Case>{
             {clean, "", home / ".local/share/glintora", home / "Pictures/Glintora", home / "Documents/Glintora"},
             {clean + "XDG_DATA_HOME='" + (temp / "xdg").string() + "' XDG_CONFIG_HOME='" + (home / "config").string() + "'",
              "", temp / "xdg/glintora", home / "Bilder/Glintora", home / "Dokumente/Glintora"},
             {clean, "--data-dir chosen", "chosen", "chosen/pictures", "chosen/prints"},  // as given
         }) {
        ASSERT_EQ(run("--headless --frames 1 --log run.log " + arguments, environment), 0) << err();
        // Must match the log text word for word, with the folders in the order data, pictures,
        // prints.
        std::string expected = "; data in " + data.string() + ", pictures in " + pictures.string() + ", prints in " +
                               prints.string();
        EXPECT_NE(TempFolder::read(temp / "run.log").find(expected), std::string::npos)
            << environment << ": " << TempFolder::read(temp / "run.log");
        // Joining with an absolute path gives that path unchanged, so this works for the folders
        // under home as well as for the relative "chosen", which lies in the temporary folder.
        EXPECT_TRUE(fs::is_directory(temp.path() / data / "app")) << data;
    }
}

TEST_F(Glintora, WithoutADisplayTheWindowRunFailsClearly) {
    // Both display variables are removed and SDL is held to its x11 driver, so it cannot pick
    // another driver that works without a display. The message must point the user to --headless.
    EXPECT_EQ(run("--frames 1 " + dataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"), 1);
    EXPECT_NE(err().find("cannot open a window"), std::string::npos) << err();
    EXPECT_NE(err().find("--headless"), std::string::npos) << err();
}

}  // namespace

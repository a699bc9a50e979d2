// The game as a family gets it: installed into a prefix (under DESTDIR) and started from there,
// with no data folder chosen, a home of its own and a working folder outside the checkout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Wraps a string in single quotes so that the shell takes spaces, dollar signs and the like
// literally. A single quote can't stand inside such a string, so each one closes it, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Turns the wait status of std::system into the command's exit code. A shell that was ended by a
// signal or could not be started gives -1, so a comparison with 0 fails in those cases too.
int shell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty list, not an error. Callers for which an absent file
// means something different from an empty one have to check that it exists first.
std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class InstalledGame : public ::testing::Test {
protected:
    // One install for the suite: it copies every shipped file.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        installLog_ = new std::string;
        // DESTDIR goes in front of the /usr prefix, so the files land in root/usr inside the
        // temporary folder while the install itself works with /usr. Both output streams go to
        // install.txt, and only exit code 0 counts as installed.
        installed_ = shell("DESTDIR=" + quoted((folder_->path() / "root").string()) + " " + quoted(GLINTORA_CMAKE) +
                           " --install " + quoted(GLINTORA_BUILD_TREE) + " --prefix /usr >" +
                           quoted((folder_->path() / "install.txt").string()) + " 2>&1") == 0;
        *installLog_ = TempFolder::read(folder_->path() / "install.txt");
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete installLog_;
    }
    // A fatal failure in SetUp keeps the test body from running, so after a failed install each
    // test reports the install log instead of a trail of absent files.
    void SetUp() override { ASSERT_TRUE(installed_) << *installLog_; }

    // Has to agree with the DESTDIR folder and the --prefix used in SetUpTestSuite.
    static fs::path prefix() { return folder_->path() / "root/usr"; }

    // Runs the installed game in `run` (its working folder, home and XDG folders inside it) and
    // keeps every file path the process touched when strace is on the machine.
    int play(const fs::path& run, const std::string& script, const std::string& extra = "") {
        // Creates `run` along with the home inside it, so the script can be written there next.
        // Folders that a test has already prepared are left as they are.
        fs::create_directories(run / "home");
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(run / "script.txt") << script;
        // A trial call finds out whether strace can be run. With it, -f follows child processes
        // too and the system calls that take a file name go to files.txt; without it that file
        // never appears, which is how the tests know to leave out their check of touched files.
        std::string traced = shell("strace -V >/dev/null 2>&1") == 0
                                 ? "strace -f -qq -e trace=%file -o " + quoted((run / "files.txt").string()) + " "
                                 : "";
        // The cd comes first because the script, trace, log and shot names are relative and must
        // resolve inside `run`. Unsetting the XDG variables leaves HOME as the base for the user's
        // folders, whatever the machine running the tests has set. `extra` stands among the
        // variable assignments of env, before the program, so it can add more of them. Leak
        // detection is off, as LeakSanitizer does not work in a process traced by strace.
        std::string command = "cd " + quoted(run.string()) +
                              " && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_DATA_DIRS HOME=" +
                              quoted((run / "home").string()) + " ASAN_OPTIONS=detect_leaks=0 " + extra + " " +
                              traced + quoted((prefix() / "bin/glintora").string()) +
                              " --headless --script script.txt --shot-dir . --trace trace.jsonl --log log.txt"
                              " >out.txt 2>err.txt </dev/null";
        return shell(command);
    }
    // Parses each line of the trace and keeps those of one kind, in file order. A line without
    // "kind" compares as null and is left out, while a line that is not JSON throws and so fails
    // the test.
    static std::vector<json> trace(const fs::path& run, const std::string& kind) {
        std::vector<json> found;
        for (auto& line : linesOf(run / "trace.jsonl"))
            if (auto j = json::parse(line); j["kind"] == kind) found.push_back(j);
        return found;
    }
    // Paths of the checkout or the build tree that the run touched.
    static std::vector<std::string> checkoutFilesTouched(const fs::path& run) {
        // Works on the raw strace lines, so a failed attempt to open a path in either tree counts
        // as much as a successful one.
        std::vector<std::string> touched;
        for (auto& line : linesOf(run / "files.txt"))
            if (line.find(GLINTORA_SOURCE_TREE) != std::string::npos || line.find(GLINTORA_BUILD_TREE) != std::string::npos)
                touched.push_back(line);
        return touched;
    }

    // Belongs to a single test, since the fixture is built anew for each one, so the tests can all
    // call their folder "run" without meeting each other's files. The static members below are
    // shared by the suite.
    TempFolder temp;
    static TempFolder* folder_;
    static std::string* installLog_;
    static bool installed_;
};

TempFolder* InstalledGame::folder_ = nullptr;
std::string* InstalledGame::installLog_ = nullptr;
bool InstalledGame::installed_ = false;

TEST_F(InstalledGame, PutsEveryFileInItsPlace) {
    // EXPECT rather than ASSERT lets the loop go on, so one run names every file that is absent.
    for (const char* file : {"bin/glintora", "bin/glintora-devserver", "share/glintora/settings.json",
                             "share/glintora/symbols", "share/glintora/art/care/hands.svg", "share/glintora/strings",
                             "share/glintora/sounds/BGM.wav", "share/glintora/devserver/consent",
                             "share/glintora/devserver/promo", "share/applications/com.glintora.nails.desktop",
                             "share/metainfo/com.glintora.nails.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/com.glintora.nails.svg",
                             "share/icons/hicolor/48x48/apps/com.glintora.nails.png",
                             "share/icons/hicolor/128x128/apps/com.glintora.nails.png",
                             "share/icons/hicolor/256x256/apps/com.glintora.nails.png"})
        EXPECT_TRUE(fs::exists(prefix() / file)) << file;
    EXPECT_FALSE(fs::exists(prefix() / "share/glintora/README.md"));
}

TEST_F(InstalledGame, TheLauncherEntryAndTheMetainfoPassTheDesktopsValidators) {
    // Both validators write to this one file. The first report is read into its failure message
    // before the second command overwrites it.
    std::string out = quoted((temp / "out.txt").string());
    EXPECT_EQ(shell("desktop-file-validate " + quoted((prefix() / "share/applications/com.glintora.nails.desktop").string()) +
                    " >" + out + " 2>&1"),
              0)
        << TempFolder::read(temp / "out.txt");
    // The whole tree: the metainfo with the launcher entry it names.
    EXPECT_EQ(shell("appstreamcli validate-tree --no-net --pedantic " + quoted(prefix().string()) + " >" + out + " 2>&1"), 0)
        << TempFolder::read(temp / "out.txt");
}

TEST_F(InstalledGame, StartsFromItsOwnFilesWithNoneOfTheCheckout) {
    fs::path run = temp / "run";
    // The shot named "start" becomes start.png directly in `run`, because play() passes the
    // working folder as the shot folder.
    ASSERT_EQ(play(run, "until label start\nshot start\nquit\n"), 0) << TempFolder::read(run / "err.txt");
    // Must come before front(), which is undefined on an empty list.
    ASSERT_FALSE(trace(run, "label").empty());
    EXPECT_EQ(trace(run, "label").front()["label"], "start");
    EXPECT_TRUE(fs::is_regular_file(run / "start.png"));

    auto log = linesOf(run / "log.txt");
    // The closing semicolon is part of the match, so a longer path that merely begins with the
    // installed data folder does not pass.
    std::string files = "[Host] files from " + (prefix() / "share/glintora").string() + ";";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](auto& l) { return l.starts_with(files); })) << files;
    for (auto& line : log) {
        EXPECT_EQ(line.find(GLINTORA_SOURCE_TREE), std::string::npos) << line;
        EXPECT_EQ(line.find(GLINTORA_BUILD_TREE), std::string::npos) << line;
    }
    // Without strace there is no files.txt, and an empty result would prove nothing. Comparing
    // with an empty list, rather than calling empty(), prints the offending lines on failure.
    if (fs::exists(run / "files.txt")) EXPECT_EQ(checkoutFilesTouched(run), std::vector<std::string>{});
}

// Saved pictures go to the pictures folder that user-dirs.dirs names, printed pages to the
// documents folder (none named: ~/Documents), the stores to the XDG data folder.
TEST_F(InstalledGame, SavesIntoTheUsersPicturesAndPrintsIntoTheDocumentsFolder) {
    fs::path run = temp / "run";
    fs::create_directories(run / "home/.config");
    // The file sits in home/.config because play() unsets XDG_CONFIG_HOME. $HOME is written
    // literally, so the game has to expand it to reach the home/Bilder folder expected below.
    std::ofstream(run / "home/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ifstream full(std::string(GLINTORA_E2E_SCRIPTS) + "/full_play.txt");
    std::stringstream script;
    // The shared script is copied in whole, since play() takes the script's text and not its path.
    script << full.rdbuf();
    ASSERT_EQ(play(run, script.str()), 0) << TempFolder::read(run / "err.txt");

    auto saved = trace(run, "saved");
    // Exactly one picture must be saved. The fatal check also guards the index 0 on the next line.
    ASSERT_EQ(saved.size(), 1u);
    fs::path picture = saved[0]["path"].get<std::string>();
    EXPECT_EQ(picture.parent_path(), run / "home/Bilder/Glintora");
    EXPECT_TRUE(fs::is_regular_file(picture));
    auto printed = trace(run, "printed");
    ASSERT_EQ(printed.size(), 1u);
    fs::path page = printed[0]["path"].get<std::string>();
    EXPECT_EQ(page.parent_path(), run / "home/Documents/Glintora");
    EXPECT_TRUE(fs::is_regular_file(page));
    // With XDG_DATA_HOME unset, the data folder falls back to .local/share under the home.
    EXPECT_TRUE(fs::is_regular_file(run / "home/.local/share/glintora/app/stores.sqlite"));
    if (fs::exists(run / "files.txt")) EXPECT_EQ(checkoutFilesTouched(run), std::vector<std::string>{});
}

}  // namespace

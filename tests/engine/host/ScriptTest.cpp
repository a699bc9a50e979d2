/*
 * Feeds script text to Script::parse and script files to Script::fromFile, then compares the
 * commands that come back. Good lines must give the right kind, positions, count, key or name, and
 * a bad line must give an Invalid command carrying its reason. File trouble is different: fromFile
 * throws a std::runtime_error. The line tests go through one helper, which also checks that a line
 * makes exactly one command.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TempFolder.h"
#include "engine/host/Script.h"

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace {

// The size check is an EXPECT, so the test runs on after it fails. The fallback to a default
// command is therefore needed: front() on an empty list is undefined behaviour.
ScriptCommand only(const std::string& line) {
    auto script = Script::parse(line);
    EXPECT_EQ(script.commands().size(), 1u) << line;
    return script.commands().empty() ? ScriptCommand{} : script.commands().front();
}

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    auto c = only("wait 12");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_EQ(c.count, 12);

    c = only("down 10.5 -3");
    EXPECT_EQ(c.kind, Kind::Down);
    // ASSERT rather than EXPECT: a wrong size must end the test before positions[0] is read.
    ASSERT_EQ(c.positions.size(), 1u);
    EXPECT_FALSE(c.positions[0].isPath());
    EXPECT_DOUBLE_EQ(c.positions[0].x, 10.5);
    EXPECT_DOUBLE_EQ(c.positions[0].y, -3);

    EXPECT_EQ(only("move 1 2").kind, Kind::Move);
    EXPECT_EQ(only("up 1 2").kind, Kind::Up);

    c = only("tap @menu.playBtn");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_EQ(c.positions[0].path, "menu.playBtn");

    // A @path fills a whole position by itself while numbers are taken in pairs, so these four
    // arguments are a path, the point (300, 400) and the count 8. The next drag puts the path
    // second.
    c = only("drag @a.b 300 400 8");
    EXPECT_EQ(c.kind, Kind::Drag);
    ASSERT_EQ(c.positions.size(), 2u);
    EXPECT_EQ(c.positions[0].path, "a.b");
    EXPECT_DOUBLE_EQ(c.positions[1].x, 300);
    EXPECT_DOUBLE_EQ(c.positions[1].y, 400);
    EXPECT_EQ(c.count, 8);
    c = only("drag 1 2 @c 3");
    EXPECT_EQ(c.positions[1].path, "c");

    c = only("scrub @hand.nail 90");
    EXPECT_EQ(c.kind, Kind::Scrub);
    EXPECT_EQ(c.positions[0].path, "hand.nail");
    EXPECT_EQ(c.count, 90);

    struct KeyCase {
        const char* line;
        Key key;
    };
    // The first entry has to spell out KeyCase, because the element type of a bare braced list
    // cannot be deduced from the nested braces after it.
    for (auto [line, key] : {KeyCase{"key back", Key::Back}, {"key menu", Key::Menu}, {"key search", Key::Search},
                             {"key other", Key::Other}}) {
        c = only(line);
        EXPECT_EQ(c.kind, Kind::Key) << line;
        EXPECT_EQ(c.key, key) << line;
    }

    EXPECT_EQ(only("deactivate").kind, Kind::Deactivate);
    EXPECT_EQ(only("activate").kind, Kind::Activate);
    EXPECT_EQ(only("network").kind, Kind::Network);
    EXPECT_EQ(only("quit").kind, Kind::Quit);
    c = only("shot start-screen");
    EXPECT_EQ(c.kind, Kind::Shot);
    EXPECT_EQ(c.name, "start-screen");

    c = only("until label game2");
    EXPECT_EQ(c.kind, Kind::UntilLabel);
    EXPECT_EQ(c.name, "game2");
    // Without a number the limit is the default; a number after the label name replaces it, as 150
    // does next.
    EXPECT_EQ(c.count, Script::kDefaultUntilTicks);
    EXPECT_EQ(only("until label show 150").count, 150);
}

TEST(ScriptParse, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    auto script = Script::parse("# a play-through\n\n  wait 2   # settle\n\t\r\ntap 1 2\r\n#tap 3 4\nquit");
    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].line, 3);
    EXPECT_EQ(script.commands()[0].count, 2);
    EXPECT_EQ(script.commands()[1].line, 5);
    EXPECT_DOUBLE_EQ(script.commands()[1].positions[0].y, 2);
    EXPECT_EQ(script.commands()[2].line, 7);
    EXPECT_TRUE(Script::parse("").commands().empty());
    // Any white space makes a blank line: form feeds and vertical tabs too, alone or mixed.
    for (const char* text : {"wait 1\n\f\n", "wait 1\n\v\n", "wait 1\n \f\v\t\r\n", "\fwait\v1\f\n\f# note"}) {
        // The last text also uses a vertical tab between "wait" and its count, so these characters
        // must separate words as well as blank out lines.
        auto blank = Script::parse(text);
        // PrintToString escapes the control characters, which would be invisible in a failure
        // message.
        ASSERT_EQ(blank.commands().size(), 1u) << testing::PrintToString(text);
        EXPECT_EQ(blank.commands()[0].kind, Kind::Wait);
        EXPECT_EQ(blank.commands()[0].count, 1);
    }
}

TEST(ScriptParse, BadLinesBecomeInvalidCommandsThatSayWhy) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Arguments are used up from left to right. "drag 1 2 3 4" spends all four numbers on two
    // positions and has no count left, and scrub takes no coordinates, so its first "10" is
    // already a bad path. The words nan and inf, and 1e999, which overflows a double, are refused
    // as coordinates; 99999999999 is beyond a 32-bit int.
    for (auto [line, error] : std::vector<Case>{
             {"jump 1 2", "unknown command 'jump'"},
             {"Wait 2", "unknown command 'Wait'"},
             {"wait", "missing tick count"},
             {"wait -1", "bad tick count '-1'"},
             {"wait 2.5", "bad tick count '2.5'"},
             {"wait 2 3", "unexpected '3'"},
             {"tap 10", "missing Y"},
             {"tap ten 10", "bad X 'ten'"},
             {"tap @", "bad @path '@'"},
             {"drag 1 2 3 4", "missing tick count"},
             {"scrub 10 10 5", "bad @path '10'"},
             {"key home", "unknown key 'home'"},
             {"shot", "missing shot name"},
             {"shot ../escape", "bad shot name '../escape'"},
             {"shot ..", "bad shot name '..'"},
             {"until game2", "until needs 'label NAME [N]'"},
             {"until label", "missing label name"},
             {"until label x many", "bad tick limit 'many'"},
             {"quit now", "unexpected 'now'"},
             {"tap nan 10", "bad X 'nan'"},
             {"tap 10 inf", "bad Y 'inf'"},
             {"move -inf 0", "bad X '-inf'"},
             {"down 1e999 0", "bad X '1e999'"},
             {"drag 0 0 5 NaN 3", "bad Y 'NaN'"},
             {"wait 99999999999", "bad tick count '99999999999'"},
         }) {
        auto c = only(line);
        EXPECT_EQ(c.kind, Kind::Invalid) << line;
        // Only part of the message is matched, so text around the expected words does not fail the
        // test.
        EXPECT_NE(c.error.find(error), std::string::npos) << line << " -> " << c.error;
    }
}

TEST(ScriptFile, ReadsAFileAndRefusesFoldersAndEndlessOrHugeFiles) {
    TempFolder temp;
    EXPECT_EQ(Script::fromFile(temp.write("a.txt", "wait 2\ntap 1 2\n")).commands().size(), 2u);

    // Returns text in both outcomes, so a file that is wrongly accepted gives "no error", which
    // matches none of the expected messages. Exceptions of other types are not caught and fail the
    // test.
    auto errorOf = [](const std::filesystem::path& file) {
        try {
            Script::fromFile(file);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // One byte over the limit, and nothing but newlines, so size is the only reason to refuse it.
    // /dev/zero covers the other case: it never ends, so reading has to stop at the limit instead
    // of waiting for the end of the file.
    std::string huge(Script::kMaxBytes + 1, '\n');
    struct Case {
        std::filesystem::path file;
        const char* error;
    };
    for (const auto& [file, error] : std::vector<Case>{
             {temp.path(), "is a folder"},
             {"/dev/zero", "larger than 16 MB"},
             {temp.write("huge.txt", huge), "larger than 16 MB"},
             {temp / "missing.txt", "cannot read the script"},
         })
        EXPECT_NE(errorOf(file).find(error), std::string::npos) << file << " -> " << errorOf(file);
}

}  // namespace

/*
 * Turns the text of an input script into a list of commands. The text is cut into lines, each line
 * loses its comment and is split into words, the first word picks a kind from a table, and the
 * kind decides which arguments are read next. The readers reject a bad word by throwing
 * std::invalid_argument, which parseLine turns into an Invalid command, so one bad line does not
 * stop the lines after it from being parsed. Failures to read the file itself leave as
 * std::runtime_error.
 */
#include "engine/host/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// The words of one line, read left to right; every read failure is a message for the line.
class Words {
public:
    explicit Words(std::vector<std::string> words) : words_(std::move(words)) {}
    // Split at any white space (form feeds and vertical tabs too), as the reader does.
    static std::vector<std::string> split(std::string_view line) {
        std::vector<std::string> words;
        std::istringstream in{std::string(line)};
        for (std::string w; in >> w;) words.push_back(w);
        return words;
    }
    bool done() const { return next_ == words_.size(); }
    bool atPath() const { return !done() && words_[next_].starts_with("@"); }

    // The other readers take their words through here, so a line that ends too soon fails with the
    // name of the argument it lacks.
    std::string word(const char* what) {
        if (done()) throw std::invalid_argument(std::string("missing ") + what);
        return words_[next_++];
    }
    // A finite number: "nan" and "inf" read as numbers but are no place on the stage.
    double number(const char* what) {
        std::string w = word(what);
        double v = 0;
        // from_chars stops at the first character it cannot use, so end must also be the end of
        // the word: "12px" would otherwise pass as 12. It ignores the locale and takes no leading
        // plus sign.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            throw std::invalid_argument(std::string("bad ") + what + " '" + w + "'");
        return v;
    }
    int count(const char* what) {
        std::string w = word(what);
        int v = 0;
        // A value too large for int comes back as an error in ec rather than wrapped; "2.5" stops
        // at the point, and "-1" parses but fails the sign test.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size() || v < 0)
            throw std::invalid_argument(std::string("bad ") + what + " '" + w + "' (a whole number, 0 or more)");
        return v;
    }
    ScriptCommand::Position path() {
        std::string w = word("@path");
        // A lone "@" must fail here: an empty path marks a Position as a point, so it would pass
        // for the point 0 0.
        if (!w.starts_with("@") || w.size() == 1) throw std::invalid_argument("bad @path '" + w + "'");
        return {0, 0, w.substr(1)};
    }
    // `X Y` or `@path`.
    ScriptCommand::Position position() {
        if (atPath()) return path();
        double x = number("X");
        return {x, number("Y"), ""};
    }

private:
    std::vector<std::string> words_;
    size_t next_ = 0;
};

// Words match exactly, case included. Several share the kind Extension, so there the kind alone
// does not tell which word was used.
const std::map<std::string, Kind, std::less<>>& kinds() {
    static const std::map<std::string, Kind, std::less<>> table = {
        {"wait", Kind::Wait},      {"down", Kind::Down},         {"move", Kind::Move},
        {"up", Kind::Up},          {"tap", Kind::Tap},           {"drag", Kind::Drag},
        {"scrub", Kind::Scrub},    {"key", Kind::Key},           {"deactivate", Kind::Deactivate},
        {"activate", Kind::Activate}, {"network", Kind::Network}, {"shot", Kind::Shot},
        {"until", Kind::UntilLabel}, {"quit", Kind::Quit},
        // Answered by the simulated platform extensions that registered them with the host.
        {"ad", Kind::Extension}, {"rate", Kind::Extension}, {"package-removed", Kind::Extension}};
    return table;
}

Key keyNamed(const std::string& name) {
    static const std::map<std::string, Key, std::less<>> table = {
        {"back", Key::Back}, {"menu", Key::Menu}, {"search", Key::Search}, {"other", Key::Other}};
    auto it = table.find(name);
    if (it == table.end()) throw std::invalid_argument("unknown key '" + name + "' (back, menu, search or other)");
    return it->second;
}

// A shot names a file inside the shot folder, never a path out of it.
std::string shotName(const std::string& name) {
    if (name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        throw std::invalid_argument("bad shot name '" + name + "' (a plain file name)");
    return name;
}

// Takes the words a kind needs, in order, and refuses any left over. It fills c as it goes, so
// after a throw c can hold part of its arguments.
void readArguments(ScriptCommand& c, Words& words) {
    switch (c.kind) {
        case Kind::Wait: c.count = words.count("tick count"); break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap: c.positions = {words.position()}; break;
        case Kind::Drag:
            // Elements in braces are evaluated left to right, so positions keep the order of the
            // line: "drag 10 20 @a.b 5" gives the point 10 20, then the path a.b, then 5 ticks.
            c.positions = {words.position(), words.position()};
            c.count = words.count("tick count");
            break;
        case Kind::Scrub:
            c.positions = {words.path()};
            c.count = words.count("tick count");
            break;
        case Kind::Key: c.key = keyNamed(words.word("key name")); break;
        case Kind::Shot: c.name = shotName(words.word("shot name")); break;
        case Kind::UntilLabel:
            if (words.word("'label'") != "label") throw std::invalid_argument("until needs 'label NAME [N]'");
            c.name = words.word("label name");
            // The limit is optional, so done() is asked first; count() would throw on the missing
            // word.
            c.count = words.done() ? Script::kDefaultUntilTicks : words.count("tick limit");
            break;
        case Kind::Extension:
            while (!words.done()) c.args.push_back(words.word("argument"));
            break;
        // Kinds without arguments only need the check below, which makes "quit now" an error.
        default: break;
    }
    if (!words.done()) throw std::invalid_argument("unexpected '" + words.word("") + "'");
}

}  // namespace

ScriptCommand Script::parseLine(const std::vector<std::string>& line, int number) {
    ScriptCommand c;
    c.line = number;
    Words words(line);
    // This read is outside the try below, so an empty line would throw out of parse.
    std::string verb = words.word("command");  // the caller passes no empty lines
    auto it = kinds().find(verb);
    if (it == kinds().end()) {
        c.error = "unknown command '" + verb + "'";
        return c;
    }
    c.kind = it->second;
    if (c.kind == Kind::Extension) c.name = verb;
    try {
        readArguments(c, words);
    } catch (const std::invalid_argument& e) {
        // Only kind and error are replaced. "wait x" ends as Invalid with the error "wait: bad
        // tick count 'x' (a whole number, 0 or more)".
        c.kind = Kind::Invalid;
        c.error = verb + ": " + e.what();
    }
    return c;
}

Script Script::parse(std::string_view text) {
    Script script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number is the line's place in the text.
        ++number;
        // The cut comes before the split, so no argument can contain a `#`: "shot a#b" names the
        // shot "a".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // A line is blank when it has no words, whatever white space it holds.
        if (auto words = Words::split(line); !words.empty()) script.commands_.push_back(parseLine(words, number));
    }
    return script;
}

Script Script::fromFile(const std::filesystem::path& file) {
    std::error_code ec;
    // On Linux a folder can be opened like a file and fail only when read, hence the check
    // beforehand. If the check itself fails, it answers false and the open below reports the
    // problem.
    if (std::filesystem::is_directory(file, ec)) throw std::runtime_error("the script " + file.string() + " is a folder");
    // Binary mode may leave carriage returns at line ends; the split drops them as white space.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the script " + file.string());
    // Read in pieces up to the limit, so that an endless file (a device, a pipe) stops the start.
    std::string text;
    char piece[65536];
    // The last piece is usually short, which makes read() fail although bytes arrived, so gcount()
    // must be asked too. A file of 70000 bytes gives 65536, then a failed read with 4464, then 0,
    // which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, size_t(in.gcount()));
        if (text.size() > kMaxBytes)
            throw std::runtime_error("the script " + file.string() + " is larger than " +
                                     std::to_string(kMaxBytes / (1024 * 1024)) + " MB");
    }
    // The loop ends alike at the end of the file and on a device error; bad() tells the two apart.
    if (in.bad()) throw std::runtime_error("cannot read the script " + file.string());
    return parse(text);
}

}  // namespace engine

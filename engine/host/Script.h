#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/ScriptCommand.h"

namespace engine {

// An input script for the headless host, one command a line, `#` starting a comment:
//   wait N | down P | move P | up P | tap P | drag P P N | scrub @path N
//   key back|menu|search|other | deactivate | activate | network | shot NAME
//   until label NAME [N] | quit
//   ad close|click | rate now|later|never | package-removed NAME  (simulated extensions)
// where P is `X Y` in stage units or `@a.b.c`. A line that does not parse becomes an Invalid
// command, so a run fails only when it gets there.
class Script {
public:
    static constexpr int kDefaultUntilTicks = 3000;
    // Scripts are written by hand or generated from a layout: far smaller than this.
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

    static Script parse(std::string_view text);
    // Throws std::runtime_error when the file cannot be read, is a folder or is over kMaxBytes.
    static Script fromFile(const std::filesystem::path& file);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    void add(ScriptCommand command) { commands_.push_back(std::move(command)); }

private:
    static ScriptCommand parseLine(const std::vector<std::string>& words, int number);

    std::vector<ScriptCommand> commands_;
};

}  // namespace engine

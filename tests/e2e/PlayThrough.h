#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

// One headless run of the game with a script, in a fresh folder: its exit code, trace lines
// and the folder where its shots and data went.
struct PlayThrough {
    int exitCode = -1;
    std::string stderrText;
    std::vector<nlohmann::json> trace;
    std::filesystem::path folder;

    // `scriptName` is a file of tests/e2e/scripts, or a whole path. With `dataDir` empty the run
    // gets a data folder of its own; give one to carry stores over.
    static PlayThrough run(const std::string& scriptName, const std::vector<std::string>& extraArgs = {},
                           const std::filesystem::path& dataDir = {});

    std::vector<nlohmann::json> of(const std::string& kind) const;
    // The labels in the order they were shown.
    std::vector<std::string> labels() const;
    // The frame of the first line of `kind` matching every field of `fields`, or -1.
    long long frameOf(const std::string& kind, const nlohmann::json& fields) const;
    // The `url` of every line of `kind` whose url holds `part`.
    std::vector<std::string> urls(const std::string& part, const std::string& kind = "http") const;
    // How many log lines hold `part`.
    size_t logged(const std::string& part) const;
};

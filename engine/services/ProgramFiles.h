#pragma once

#include <filesystem>

namespace engine {

// Where the running program finds the files it ships with (art, symbols, strings, sounds,
// settings): for an installed program, share/glintora beside its bin/ folder; for one run from
// the build tree, the checkout's assets. An installed program never reads the checkout.
class ProgramFiles {
public:
    // From bin/ to the installed files.
    static constexpr const char* kInstalled = "../share/glintora";

    struct BuildTree {
        std::filesystem::path buildDir;  // programs under it are development builds
        std::filesystem::path assets;    // the checkout's assets folder
    };

    // The assets folder for the program at `executable`: the installed folder when it holds the
    // settings, else the checkout's for a program inside the build tree, else the installed
    // folder all the same (its missing files are then reported by name).
    static std::filesystem::path locateAssets(const std::filesystem::path& executable, const BuildTree& build);

    // This process's executable (from /proc/self/exe) and its assets folder, found once.
    static std::filesystem::path executable();
    static const std::filesystem::path& assets();
};

}  // namespace engine

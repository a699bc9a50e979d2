/*
 * Builds small trees of empty folders and asks where a program at a given place finds its assets.
 * A program inside the build tree without installed files beside it gets the checkout's assets;
 * otherwise the answer is share/glintora next to its bin folder, even if that is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/services/ProgramFiles.h"

using engine::ProgramFiles;
namespace fs = std::filesystem;

namespace {

class ProgramFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir : {"usr/bin", "usr/share/glintora", "build/main", "build-old/main", "checkout/assets", "opt/bin"})
            fs::create_directories(temp / dir);
        temp.write("usr/share/glintora/settings.json", "{}");
        fs::create_directories(temp / "usr/games");
        // The link lies in a folder without a share folder of its own, so only following it leads
        // to the right files.
        fs::create_symlink(temp / "usr/bin/glintora", temp / "usr/games/glintora");
    }
    fs::path locate(const std::string& executable) {
        // The pair names the build tree and the assets that programs inside it fall back on.
        return ProgramFiles::locateAssets(temp / executable, {temp / "build", temp / "checkout/assets"});
    }
    TempFolder temp;
};

TEST_F(ProgramFilesTest, AnInstalledProgramUsesItsOwnFilesAndNeverTheCheckout) {
    struct Case {
        const char* executable;
        const char* assets;
    };
    for (auto& [executable, assets] : std::vector<Case>{
             {"usr/bin/glintora", "usr/share/glintora"},
             {"usr/games/glintora", "usr/share/glintora"},  // a link to it: where the program really is
             {"build/main/glintora", "checkout/assets"},    // the build tree
             {"build-old/main/glintora", "build-old/share/glintora"},  // a name that only starts alike
             {"opt/bin/glintora", "opt/share/glintora"},    // installed without its files: named, not replaced
         }) {
        EXPECT_EQ(locate(executable), temp / assets) << executable;
    }
}

TEST_F(ProgramFilesTest, ABuildTreeWithAnInstallInsideUsesTheInstalledFiles) {
    // The program is inside the build tree, but the settings file in the share folder beside it
    // takes precedence over the checkout.
    fs::create_directories(temp / "build/stage/bin");
    fs::create_directories(temp / "build/stage/share/glintora");
    temp.write("build/stage/share/glintora/settings.json", "{}");
    EXPECT_EQ(locate("build/stage/bin/glintora"), temp / "build/stage/share/glintora");
}

TEST_F(ProgramFilesTest, TheTestProgramItselfFindsTheCheckoutsAssets) {
    EXPECT_EQ(ProgramFiles::executable(), fs::canonical("/proc/self/exe"));
    // Both paths are resolved first, so links or dots in them cannot make equal folders differ.
    EXPECT_EQ(fs::canonical(ProgramFiles::assets()), fs::canonical(GLINTORA_ASSETS_DIR));
}

}  // namespace

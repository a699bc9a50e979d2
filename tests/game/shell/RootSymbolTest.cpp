/*
 * Runs game::checkRootSymbol on a temporary folder without shell/root.json and on the real assets.
 * The first must return false and log both the folder and the file; the second must return true
 * without that line.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/library/Library.h"
#include "engine/util/Log.h"
#include "game/app/GameEntry.h"

namespace {

TEST(RootSymbol, AMissingRootSymbolFileIsNamedInTheLog) {
    game::registerClasses();  // RootScene is a registered class: without its symbol it makes an empty clip
    TempFolder temp;
    std::filesystem::create_directories(temp / "symbols" / "shell");
    // Gives the shell folder a valid symbol, so the root file alone is absent, not the whole
    // folder.
    temp.write("symbols/shell/other.json", R"({"Other": {"kind": "clip"}})");
    struct Case {
        std::filesystem::path symbols;
        bool found;
    };
    for (const Case& c : {Case{temp / "symbols", false}, Case{GLINTORA_ASSETS_DIR "/symbols", true}}) {
        engine::LogCapture log;
        engine::Library library(c.symbols, GLINTORA_ASSETS_DIR "/art");
        EXPECT_EQ(game::checkRootSymbol(library, c.symbols), c.found) << c.symbols;
        EXPECT_EQ(log.contains("[Library] no symbol makes the root scene RootScene under " + c.symbols.string() + " (" +
                               (c.symbols / "shell" / "root.json").string() + " is missing or broken)"),
                  !c.found)
            << c.symbols;
    }
}

}  // namespace

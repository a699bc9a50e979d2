#include <gtest/gtest.h>

#include "engine/library/Library.h"
#include "engine/util/Log.h"

using namespace engine;

// Guards the game's art: every symbol file under assets/symbols reads cleanly, every child names a
// symbol that exists, every SVG file it uses opens and has the element ids asked for.
TEST(GameAssets, EveryReferenceResolves) {
    Library library(std::string(GLINTORA_ASSETS_DIR) + "/symbols", std::string(GLINTORA_ASSETS_DIR) + "/art");
    EXPECT_FALSE(library.symbolNames().empty());
    for (const auto& problem : library.check()) ADD_FAILURE() << problem;
}

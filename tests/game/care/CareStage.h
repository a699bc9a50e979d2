#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "game/GameFixture.h"
#include "game/data/Hand.h"
#include "game/utils/Cursor.h"
#include "game/ui/screens/UIGamePage1.h"

// The real game shown at "game2": the hand-care screen made from the game's symbols. The tool steps are left out (their clips are plain), so a test sends their labels
// itself; the coverage steps run for real. Every label the screen hears and every sound is kept.
class CareStage : public GameFixture {
protected:
    // 114 ticks at 30 fps: the coverage engine's measuring interval.
    static constexpr int kTicksPerCheck = 114;

    void SetUp() override;
    void adjustClasses() override;

    std::shared_ptr<engine::DisplayObject> child(const std::string& path) const;
    std::shared_ptr<engine::Clip> clip(const std::string& path) const;
    int menuFrame() const { return screen->bsMc()->currentFrame(); }
    std::string rootLabel() const { return root->currentLabel(); }

    // Down and up on the centre of a child's stage bounds.
    void tapChild(const std::string& path);
    void pressMenu() { tapChild("bsMc"); }
    // Sends a tool step's label as its activity would.
    void report(const std::string& label);
    // Sweeps the pointer over the stage bounds of `path` in a zig-zag until the screen hears a
    // label (or `maxChecks` measurements pass); the ticks it took, or -1.
    int rubUntilReported(const std::string& path, int maxChecks = 4);
    std::vector<std::string> soundLog() const;

    std::shared_ptr<game::UIGamePage1> screen;
    std::vector<std::string> labels;
};

#include <gtest/gtest.h>

#include "PlayThrough.h"

// The window redraws only what changed since the last frame. Over a whole play, every frame is
// compared with a whole redraw (at a small size, to keep the run short): a change the redraw
// missed shows up as a logged difference.
TEST(RedrawPlay, EveryFrameOfAPlayMatchesAWholeRedraw) {
    PlayThrough run = PlayThrough::run("full_play.txt", {"--render-all", "--check-redraw", "--size", "640x384"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.logged("missed a change"), 0u);
    size_t frames = 0, partial = 0;
    for (auto& frame : run.of("frame")) {
        ++frames;
        partial += frame["redrawn"].get<double>() < 640 * 384;
    }
    // Most frames of the play change only a part of the screen.
    EXPECT_GT(partial, frames / 2);
}

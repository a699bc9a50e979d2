#pragma once

#include <SDL.h>

#include <string>

#include "engine/host/Host.h"
#include "engine/host/SdlInputMap.h"

namespace engine {

// The host with a window: the stage stretched exactly to the resizable window (the aspect ratio
// is not kept), input through SdlInputMap, the hand cursor while the stage asks for it, one
// frame at the nominal rate on the wall clock (SDL_GetTicks64). Closing the window exits.
class SdlHost : public Host {
public:
    struct Options {
        double frameRate = 30;
        int width = Stage::kDefaultWidth;  // window size in pixels
        int height = Stage::kDefaultHeight;
        long long maxFrames = -1;  // no limit when negative
        std::string title = "Glintora";
    };

    // Throws std::runtime_error when no window can be opened (no display).
    explicit SdlHost(const Options& options);
    ~SdlHost() override;

    // Runs frames until the application exits or the frame limit.
    void run();

private:
    void pollEvents();
    void render();
    void showCursor();
    bool fitTexture(int width, int height);

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool handShown_ = false;
    SdlInputMap input_;
};

}  // namespace engine

#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/SdlInputMap.h"
#include "engine/host/WindowPlacement.h"

namespace engine {

// The host with a window: the stage stretched exactly to the resizable window (the aspect ratio
// is not kept), input through SdlInputMap, the hand cursor while the stage asks for it, one
// frame at the nominal rate on the wall clock (SDL_GetTicks64). Closing the window exits. The
// window opens where it was last time (WindowPlacement) or at the stage's shape fitted to the
// screen; F11 switches full screen on and off.
class SdlHost : public Host {
public:
    struct Options {
        double frameRate = 30;
        int width = 0;  // window size in pixels; 0: the remembered placement, else fitted to the screen
        int height = 0;
        long long maxFrames = -1;  // no limit when negative
        std::string title = "Glintora";
        std::optional<WindowPlacement> remembered;
        // The desktop's name for the window (X11 class, Wayland app id): the launcher entry's id.
        std::string appId;
    };

    // Throws std::runtime_error when no window can be opened (no display).
    explicit SdlHost(const Options& options);
    ~SdlHost() override;

    // Runs frames until the application exits or the frame limit.
    void run();

    // Where the window was last while neither full screen, maximised nor minimised: to remember.
    const WindowPlacement& placement() const { return placement_; }
    bool fullScreen() const;
    void setFullScreen(bool on);

private:
    WindowPlacement initialPlacement() const;
    void notice(const SDL_Event& event);
    void keepPlacement();
    void pollEvents();
    void render();
    void showCursor();
    bool fitTexture(int width, int height);

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // The window's picture, kept from frame to frame so that only what changed is redrawn and sent.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> picture_{nullptr, cairo_surface_destroy};
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool handShown_ = false;
    SdlInputMap input_;
    WindowPlacement placement_;
};

}  // namespace engine

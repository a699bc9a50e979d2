#include "engine/host/SdlHost.h"

#include <cairo.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/render/ArtCache.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

std::vector<WindowPlacement> usableScreens() {
    std::vector<WindowPlacement> screens;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) screens.push_back({r.x, r.y, r.w, r.h});
    }
    return screens;
}

constexpr Uint32 kNotNormal = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                              SDL_WINDOW_MINIMIZED;

}  // namespace

SdlHost::SdlHost(const Options& options)
    : Host(options.frameRate), options_(options), input_(Stage::kDefaultWidth, Stage::kDefaultHeight) {
    if (!options.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("cannot open a window (no display?)");
    placement_ = initialPlacement();
    window_ = SDL_CreateWindow(options.title.c_str(), placement_.x, placement_.y, placement_.width, placement_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        std::runtime_error error = sdlError("cannot open a window");
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_SetWindowMinimumSize(window_, WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumWidth * 3 / 5);
    keepPlacement();  // the window manager may have chosen another place and size
    input_ = SdlInputMap(placement_.width, placement_.height);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // Art made ahead of need is made at the window's own pixel size.
    int pixelsWide = 0, pixelsHigh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh) == 0 && pixelsWide > 0)
        runtime().artCache().setScreenScale(double(pixelsWide) / stage().stageWidth());
}

SdlHost::~SdlHost() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::run() {
    const Uint64 start = SDL_GetTicks64();
    double next = 0;  // ms since start when the next frame is due
    while (!exited() && (options_.maxFrames < 0 || runtime().frame() < options_.maxFrames)) {
        pollEvents();
        runtime().clock().set(double(SDL_GetTicks64() - start));
        tick();
        showCursor();
        render();
        next += runtime().tickMs();
        double now = double(SDL_GetTicks64() - start);
        if (next > now)
            SDL_Delay(Uint32(next - now));
        else if (now - next > 4 * runtime().tickMs())
            next = now;  // far behind (a stall): do not rush frames to catch up
    }
}

WindowPlacement SdlHost::initialPlacement() const {
    std::vector<WindowPlacement> screens = usableScreens();
    if (options_.width > 0 && options_.height > 0) {  // a chosen size, centred
        WindowPlacement area = screens.empty() ? WindowPlacement{0, 0, options_.width, options_.height} : screens.front();
        return {area.x + (area.width - options_.width) / 2, area.y + (area.height - options_.height) / 2,
                options_.width, options_.height};
    }
    return WindowPlacement::choose(options_.remembered, screens, Stage::kDefaultWidth, Stage::kDefaultHeight);
}

bool SdlHost::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlHost::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::write(std::string("[Host] cannot switch full screen: ") + SDL_GetError());
}

// What the window itself handles: F11, and keeping its normal place to remember.
void SdlHost::notice(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_MOVED ||
                                      e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        if (!(SDL_GetWindowFlags(window_) & kNotNormal)) keepPlacement();
    }
    // Some renderers lose what their textures held: the whole picture is sent again.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) screenPainter().redrawAll();
}

// The place is the frame's, as a window is opened at one, and the size the picture's.
void SdlHost::keepPlacement() {
    int top = 0, left = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);  // stays 0 where unknown
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    placement_.x -= left;
    placement_.y -= top;
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
}

void SdlHost::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) setFullScreen(!fullScreen());
            continue;  // the window's key, not the game's
        }
        notice(event);
        if (auto in = input_.translate(event)) deliver(*in);
    }
}

void SdlHost::showCursor() {
    bool hand = stage().handCursor();
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

bool SdlHost::fitTexture(int width, int height) {
    if (texture_ && width == textureWidth_ && height == textureHeight_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    // A new picture is drawn whole.
    picture_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    screenPainter().redrawAll();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    if (!texture_) Log::write(std::string("[Host] cannot create the window's picture: ") + SDL_GetError());
    return texture_ != nullptr;
}

void SdlHost::render() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    if (!fitTexture(width, height)) return;
    // SDL's ARGB8888 is Cairo's ARGB32 in memory; the background is opaque, so nothing needs
    // un-premultiplying. Only the boxes redrawn are sent: the texture keeps the rest.
    cairo_surface_t* picture = picture_.get();
    unsigned char* data = cairo_image_surface_get_data(picture);
    int stride = cairo_image_surface_get_stride(picture);
    for (const PixelBox& box : drawFrame(picture)) {
        SDL_Rect rect{box.x, box.y, box.width, box.height};
        SDL_UpdateTexture(texture_, &rect, data + size_t(box.y) * stride + size_t(box.x) * 4, stride);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine

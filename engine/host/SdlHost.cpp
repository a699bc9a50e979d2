#include "engine/host/SdlHost.h"

#include <cairo.h>

#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/render/ArtCache.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

SdlHost::SdlHost(const Options& options)
    : Host(options.frameRate), options_(options), input_(options.width, options.height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("cannot open a window (no display?)");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        std::runtime_error error = sdlError("cannot open a window");
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);  // the window manager may have chosen another size
    input_ = SdlInputMap(width, height);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // Art made ahead of need is made at the window's own pixel size.
    int pixelsWide = 0, pixelsHigh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh) == 0 && pixelsWide > 0)
        ArtCache::shared().setScreenScale(double(pixelsWide) / stage().stageWidth());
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

void SdlHost::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto in = input_.translate(event)) deliver(*in);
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
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    // SDL's ARGB8888 is Cairo's ARGB32 in memory; the background is opaque, so nothing needs
    // un-premultiplying.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, pitch);
    cairo_t* cr = cairo_create(surface);
    drawFrame(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    SDL_UnlockTexture(texture_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine

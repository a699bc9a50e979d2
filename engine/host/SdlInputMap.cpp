/*
 * Translates SDL events one at a time, each into at most one HostInput. Between events it keeps
 * the window size that scales mouse positions, the finger that drives the pointer, and whether the
 * application is active and the window minimised. What an event yields thus depends on those
 * before it, so they must be passed in the order they came.
 */
#include "engine/host/SdlInputMap.h"

#include <algorithm>

namespace engine {

// The window size is kept at 1 or more because mouse() divides by it.
SdlInputMap::SdlInputMap(int windowWidth, int windowHeight, int stageWidth, int stageHeight)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)),
      stageWidth_(stageWidth), stageHeight_(stageHeight) {}

std::optional<HostInput> SdlInputMap::translate(const SDL_Event& e) {
    using K = HostInput::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return mouse(e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, e.button.x, e.button.y);
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return mouse(K::PointerMove, e.motion.x, e.motion.y);
        case SDL_FINGERDOWN: return finger(K::PointerDown, e.tfinger);
        case SDL_FINGERMOTION: return finger(K::PointerMove, e.tfinger);
        case SDL_FINGERUP: return finger(K::PointerUp, e.tfinger);
        case SDL_KEYDOWN:
            if (e.key.repeat) return std::nullopt;
            return key(e.key.keysym.sym);
        case SDL_WINDOWEVENT: return window(e.window);
        case SDL_APP_WILLENTERBACKGROUND: return becomeActive(false);
        case SDL_APP_DIDENTERFOREGROUND: return becomeActive(true);
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return HostInput{.kind = K::Exit};
        default: return std::nullopt;
    }
}

// Converting to double first keeps fractions: with a window 1600 wide and a stage 800 wide, x =
// 401 becomes 200.5. The result is not clamped to the stage.
std::optional<HostInput> SdlInputMap::mouse(HostInput::Kind kind, int x, int y) const {
    return HostInput{.kind = kind,
                     .x = double(x) * stageWidth_ / windowWidth_,
                     .y = double(y) * stageHeight_ / windowHeight_};
}

// Follows one finger from down to up. While finger 7 is held, finger 8 yields nothing, and if 7
// lifts first, 8 stays ignored until it is put down anew, since an empty finger_ matches no id.
// SDL gives touch positions as fractions of the window, so the window size is not needed here.
std::optional<HostInput> SdlInputMap::finger(HostInput::Kind kind, const SDL_TouchFingerEvent& f) {
    if (kind == HostInput::Kind::PointerDown) {
        if (finger_) return std::nullopt;  // a second finger while one is down
        finger_ = f.fingerId;
    } else if (finger_ != f.fingerId) {
        return std::nullopt;
    }
    if (kind == HostInput::Kind::PointerUp) finger_.reset();
    return HostInput{.kind = kind, .x = double(f.x) * stageWidth_, .y = double(f.y) * stageHeight_};
}

std::optional<HostInput> SdlInputMap::window(const SDL_WindowEvent& w) {
    using K = HostInput::Kind;
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return becomeActive(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (minimized_) return std::nullopt;  // some window managers focus before restoring
            return becomeActive(true);
        case SDL_WINDOWEVENT_MINIMIZED:
            // Noted even when the focus loss has already been reported. Minimising and coming back
            // can run: focus lost gives Deactivate, minimised nothing, focus gained nothing,
            // restored Activate.
            minimized_ = true;
            return becomeActive(false);
        case SDL_WINDOWEVENT_RESTORED:  // also after maximised; only a minimised window comes back
            if (!minimized_) return std::nullopt;
            minimized_ = false;
            return becomeActive(true);
        case SDL_WINDOWEVENT_CLOSE: return HostInput{.kind = K::Exit};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Later mouse positions are scaled by this size, so a missed event would put them in
            // the wrong place.
            windowWidth_ = std::max(w.data1, 1);
            windowHeight_ = std::max(w.data2, 1);
            return HostInput{.kind = K::Resize, .width = windowWidth_, .height = windowHeight_};
        default: return std::nullopt;
    }
}

// Focus, minimising and the background notices all meet in this one flag, which drops repeats. It
// starts true, so the focus gained when the window opens yields nothing.
std::optional<HostInput> SdlInputMap::becomeActive(bool active) {
    if (active == active_) return std::nullopt;
    active_ = active;
    return HostInput{.kind = active ? HostInput::Kind::Activate : HostInput::Kind::Deactivate};
}

HostInput SdlInputMap::key(SDL_Keycode sym) {
    Key k = Key::Other;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) k = Key::Back;
    else if (sym == SDLK_F1 || sym == SDLK_MENU) k = Key::Menu;
    else if (sym == SDLK_FIND || sym == SDLK_AC_SEARCH) k = Key::Search;
    // The SDL key code goes along, so keys that share Key::Other can still be told apart.
    return {.kind = HostInput::Kind::Key, .key = k, .keyCode = int(sym)};
}

}  // namespace engine

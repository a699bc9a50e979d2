/*
 * Builds SDL events by hand, with no window or video set up, and checks what
 * SdlInputMap::translate makes of each: one HostInput, or an empty optional for events the game
 * should not see. Pointer positions come out in stage units, 1280 by 768, whatever the window
 * size. The map keeps state between calls, namely the window size, the finger that is the pointer
 * and whether the game is deactivated, so the order of events within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/host/SdlInputMap.h"

using namespace engine;
using K = HostInput::Kind;

namespace {

// The defaults describe a left click from a real mouse; tests pass another button or
// SDL_TOUCH_MOUSEID as which to get a click that must be ignored. SDL_Event is a union, so each of
// these builders fills only the member that belongs to its type.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Here x and y are fractions of the touch surface from 0 to 1, not pixels as in the mouse
// builders.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than zero marks a press that SDL generates while the key is held down.
SDL_Event keyDown(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// What data1 and data2 mean depends on the event: the new width and height for a size change, the
// new position for a move.
SDL_Event windowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Builds the expected value. Fields not named here keep their defaults, so a comparison covers
// them too.
HostInput pointer(K kind, double x, double y) { return {.kind = kind, .x = x, .y = y}; }

TEST(SdlInputMap, MouseIsThePointerStretchedFromTheWindowToTheStage) {
    SdlInputMap map(640, 384);  // half the stage each way
    // Each axis is scaled by stage size over window size: 320 * 1280 / 640 = 640 and 192 * 768 /
    // 384 = 384. The window's far corner maps to 1280, 768 and is not pulled back inside the
    // stage.
    EXPECT_EQ(map.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 192)), pointer(K::PointerDown, 640, 384));
    EXPECT_EQ(map.translate(mouseMotion(10, 20)), pointer(K::PointerMove, 20, 40));
    EXPECT_EQ(map.translate(mouseButton(SDL_MOUSEBUTTONUP, 640, 384)), pointer(K::PointerUp, 1280, 768));
    EXPECT_FALSE(map.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
    // SDL's mouse copies of touches: the finger events carry those.
    EXPECT_FALSE(map.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(map.translate(mouseMotion(1, 1, SDL_TOUCH_MOUSEID)));

    // Stretched, not letterboxed: each axis by its own ratio, following resizes.
    EXPECT_EQ(map.translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2560, 768)),
              (HostInput{.kind = K::Resize, .width = 2560, .height = 768}));
    // The resize above was both handed on and remembered. With the window at 2560 by 768, x is
    // halved to 1280 and y stays 384; the old size would have given 5120 and 768.
    EXPECT_EQ(map.translate(mouseMotion(2560, 384)), pointer(K::PointerMove, 1280, 384));
}

TEST(SdlInputMap, TheFirstFingerDownIsThePointer) {
    SdlInputMap map(300, 200);  // touches come normalised; the window size does not matter
    // 0.5 * 1280 = 640 and 0.25 * 768 = 192. The fractions of the accepted touches are exact in
    // binary, so plain equality works without a tolerance.
    EXPECT_EQ(map.translate(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)), pointer(K::PointerDown, 640, 192));
    EXPECT_FALSE(map.translate(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));  // a second finger
    EXPECT_FALSE(map.translate(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    EXPECT_EQ(map.translate(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f)), pointer(K::PointerMove, 960, 384));
    EXPECT_FALSE(map.translate(finger(SDL_FINGERUP, 8, 0.2f, 0.2f)));
    EXPECT_EQ(map.translate(finger(SDL_FINGERUP, 7, 1.0f, 1.0f)), pointer(K::PointerUp, 1280, 768));
    // Finger 8 was ignored while finger 7 was the pointer, even when it lifted. Once 7 is up the
    // place is free, and a new press by 8 takes it.
    EXPECT_EQ(map.translate(finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f)), pointer(K::PointerDown, 0, 0));
}

TEST(SdlInputMap, DeviceKeys) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    SdlInputMap map(1280, 768);
    for (auto [sym, key] : std::vector<Case>{{SDLK_ESCAPE, Key::Back},
                                             {SDLK_AC_BACK, Key::Back},
                                             {SDLK_F1, Key::Menu},
                                             {SDLK_MENU, Key::Menu},
                                             {SDLK_AC_SEARCH, Key::Search},
                                             {SDLK_FIND, Key::Search},
                                             {SDLK_a, Key::Other},
                                             {SDLK_SPACE, Key::Other}}) {
        // The raw SDL key code is passed along for every key in the table, including those that
        // have a device key of their own, so Key::Other still tells which key it was.
        EXPECT_EQ(map.translate(keyDown(sym)), (HostInput{.kind = K::Key, .key = key, .keyCode = int(sym)})) << sym;
    }
    EXPECT_FALSE(map.translate(keyDown(SDLK_ESCAPE, 1)));  // held down: one press only
}

TEST(SdlInputMap, WindowAndApplicationNotices) {
    struct Case {
        SDL_Event event;
        std::optional<K> kind;
    };
    SdlInputMap map(1280, 768);
    // The rows share one map and their order matters. An activation counts only when it ends a
    // deactivation, so each Activate row follows a Deactivate row; a second focus gain in a row
    // would give nothing, as the next test shows. Moving the window and releasing a key give no
    // input at all.
    for (auto& [event, kind] : std::vector<Case>{
             {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), K::Deactivate},
             {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), K::Activate},
             {plain(SDL_APP_WILLENTERBACKGROUND), K::Deactivate},
             {plain(SDL_APP_DIDENTERFOREGROUND), K::Activate},
             {windowEvent(SDL_WINDOWEVENT_CLOSE), K::Exit},
             {plain(SDL_QUIT), K::Exit},
             {plain(SDL_APP_TERMINATING), K::Exit},
             {windowEvent(SDL_WINDOWEVENT_MOVED, 5, 5), std::nullopt},
             {plain(SDL_KEYUP), std::nullopt},
         }) {
        auto in = map.translate(event);
        EXPECT_EQ(in.has_value(), kind.has_value()) << event.type;
        // Both sides are tested before they are read, because a mismatch in the check above does
        // not stop the test and reading an empty optional is undefined behaviour.
        if (in && kind) {
            EXPECT_EQ(in->kind, *kind) << event.type;
        }
    }
}

// A minimised window pauses the game as the device's background does, once, however the window
// manager orders its notices, and comes back when the window does.
TEST(SdlInputMap, MinimisingDeactivatesOnceAndRestoringActivates) {
    struct Case {
        const char* what;
        std::vector<Uint8> notices;
        std::vector<K> delivered;
    };
    for (auto& [what, notices, delivered] : std::vector<Case>{
             {"focus lost, then minimised", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {K::Deactivate}},
             {"minimised keeping focus", {SDL_WINDOWEVENT_MINIMIZED}, {K::Deactivate}},
             {"restored, then focused",
              {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
              {K::Deactivate, K::Activate}},
             {"focused before it is restored",
              {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
              {K::Deactivate, K::Activate}},
             {"restored from maximised", {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED}, {}},
             {"focus back and forth", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED},
              {K::Deactivate, K::Activate}},
         }) {
        // A new map for each row, or a row that ends deactivated would swallow the first notice of
        // the next.
        SdlInputMap map(1280, 768);
        std::vector<K> got;
        for (Uint8 notice : notices)
            if (auto in = map.translate(windowEvent(notice))) got.push_back(in->kind);
        // Only the inputs that came out are compared, not which notice caused them. With focus
        // first, MINIMIZED gives Deactivate, then one of FOCUS_GAINED and RESTORED gives Activate
        // and the other must stay silent. RESTORED after MAXIMIZED gives nothing, since the game
        // was never deactivated.
        EXPECT_EQ(got, delivered) << what;
    }
}

}  // namespace

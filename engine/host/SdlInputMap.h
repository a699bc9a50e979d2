#pragma once

#include <SDL.h>

#include <optional>

#include "engine/display/Stage.h"
#include "engine/host/HostInput.h"

namespace engine {

// Turns SDL events into runtime input: the left mouse button and the first finger down as the
// pointer, in stage units (window and touch positions stretched to the stage); Escape and
// AC_BACK as back, F1 and MENU as menu, FIND and AC_SEARCH as search, any other key as other;
// losing focus, minimising and the mobile background notice as deactivate, and their ends as
// activate, each change once (minimising loses focus too); closing as exit.
// Mouse events that SDL makes up from touches are dropped (the finger events carry them).
class SdlInputMap {
public:
    SdlInputMap(int windowWidth, int windowHeight, int stageWidth = Stage::kDefaultWidth,
                int stageHeight = Stage::kDefaultHeight);

    std::optional<HostInput> translate(const SDL_Event& event);

private:
    std::optional<HostInput> mouse(HostInput::Kind kind, int x, int y) const;
    std::optional<HostInput> finger(HostInput::Kind kind, const SDL_TouchFingerEvent& f);
    std::optional<HostInput> window(const SDL_WindowEvent& w);
    std::optional<HostInput> becomeActive(bool active);
    static HostInput key(SDL_Keycode sym);

    int windowWidth_;
    int windowHeight_;
    int stageWidth_;
    int stageHeight_;
    std::optional<SDL_FingerID> finger_;  // the finger that drives the pointer
    bool active_ = true;
    bool minimized_ = false;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/events/Event.h"

namespace game::orvalo::extension {

// The publisher's plugin reported an error ("extension:error").
class ExtensionErrorEvent : public engine::Event {
public:
    static constexpr const char* ERROR = "error";

    explicit ExtensionErrorEvent(std::string text) : Event(ERROR), text(std::move(text)) {}

    std::string text;
};

}  // namespace game::orvalo::extension

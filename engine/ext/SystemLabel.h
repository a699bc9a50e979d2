#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/TextField.h"

namespace engine {

// Centred text in the platform's own face, as a system dialog or a test advert draws it (not the
// game's art); it takes no pointer. `wrap` breaks long texts into lines inside the box.
inline std::shared_ptr<TextField> systemLabel(const std::string& text, double width, double height, double size,
                                              uint32_t color, bool bold, bool wrap) {
    auto field = std::make_shared<TextField>();
    field->setWidth(width);
    field->setHeight(height);
    field->setWordWrap(wrap);
    field->setMultiline(wrap);
    field->setMouseEnabled(false);
    TextFormat format;
    format.font = "Noto Sans";
    format.size = size;
    format.bold = bold;
    format.color = color;
    format.align = TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setText(text);
    // Laid out now: a platform's view is ready when it is made, not on its first drawing.
    field->textHeight();
    return field;
}

}  // namespace engine

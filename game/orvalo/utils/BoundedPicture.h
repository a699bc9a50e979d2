#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/services/PictureCodec.h"

namespace engine {
class Raster;
}

namespace game::orvalo {

// Pictures from the promotion service or its caches are outside input: only PNG and JPEG files
// within these bounds are decoded, so that a huge or hostile file cannot exhaust memory.
class BoundedPicture {
public:
    static constexpr size_t MAX_BYTES = 16 * 1024 * 1024;
    static constexpr int MAX_SIDE = 8192;

    // The size a PNG or JPEG header declares; nothing for anything else.
    static std::optional<engine::PictureCodec::Size> declaredSize(std::string_view bytes);
    // Whether the bytes may be decoded.
    static bool acceptable(std::string_view bytes);
    // The decoded picture, or nothing when refused or undecodable.
    static std::unique_ptr<engine::Raster> decode(std::string_view bytes);
};

}  // namespace game::orvalo

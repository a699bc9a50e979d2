#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Raster;

// Pictures to and from bytes (held in std::string): PNG and JPEG decoding, baseline JPEG and PNG
// encoding. Failures are logged and reported by an empty result, never thrown.
class PictureCodec {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // A PNG (transparent raster when the file has alpha) or a JPEG (opaque raster).
    static std::unique_ptr<Raster> decode(std::string_view bytes);
    // Baseline JPEG, quality 1..100 (clamped). Transparent pixels lose their alpha, keeping colour.
    static std::string encodeJpeg(const Raster& raster, int quality = 80);
    static std::string encodePng(const Raster& raster);
    // The size in a JPEG's header; nothing when the bytes are not a JPEG.
    static std::optional<Size> jpegSize(std::string_view bytes);
};

}  // namespace engine

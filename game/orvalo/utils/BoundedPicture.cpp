/*
 * Reads the size from a picture's header and checks it against the limits before the full decoder
 * runs. decode relies on acceptable, which relies on declaredSize, so bytes of another format stop
 * there as well.
 */
#include "game/orvalo/utils/BoundedPicture.h"

#include <cstdint>

#include "engine/display/Raster.h"

namespace game::orvalo {

namespace {

constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);

// The caller must make sure that four bytes exist from `at` on. The bytes 00 00 01 00 give 256;
// the unsigned cast stops bytes from 0x80 up from being sign-extended.
uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

std::optional<engine::PictureCodec::Size> BoundedPicture::declaredSize(std::string_view bytes) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height.
    if (bytes.size() >= 24 && bytes.substr(0, 8) == PNG_SIGNATURE && bytes.substr(12, 4) == "IHDR") {
        uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
        // Such a side could turn negative as an int; the largest int is reported instead, which
        // acceptable refuses as over MAX_SIDE.
        if (w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX)) return engine::PictureCodec::Size{INT32_MAX, INT32_MAX};
        return engine::PictureCodec::Size{int(w), int(h)};
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
        return engine::PictureCodec::jpegSize(bytes);
    return std::nullopt;
}

bool BoundedPicture::acceptable(std::string_view bytes) {
    if (bytes.size() > MAX_BYTES) return false;
    auto size = declaredSize(bytes);
    return size && size->width > 0 && size->height > 0 && size->width <= MAX_SIDE && size->height <= MAX_SIDE;
}

std::unique_ptr<engine::Raster> BoundedPicture::decode(std::string_view bytes) {
    if (!acceptable(bytes)) return nullptr;
    return engine::PictureCodec::decode(bytes);
}

}  // namespace game::orvalo

/*
 * Converts between PNG or JPEG bytes and Raster pixels. Decoding picks the library by the leading
 * bytes, reads the header for the size, then fills a new raster's memory directly. Rasters hold
 * colours premultiplied by alpha while the encoders are given straight ones, so PNG decoding
 * multiplies in place and both encoders work on an unpremultiplied copy. Decode and encode
 * failures are logged and come back as null or an empty string.
 */
#include "engine/services/PictureCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/display/Raster.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Raster pixels are native-endian 0xAARRGGBB words; these name that byte order for each library.
constexpr bool kLittle = std::endian::native == std::endian::little;
// On a little-endian machine the word 0xFF112233 lies in memory as 33 22 11 FF, which is blue,
// green, red, alpha; on a big-endian one the order is reversed.
constexpr int kTurboFormat = kLittle ? TJPF_BGRA : TJPF_ARGB;
constexpr png_uint_32 kPngFormat = kLittle ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

using TurboHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

bool isPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }
bool isJpeg(std::string_view b) { return b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF"; }

const unsigned char* bytesOf(std::string_view b) { return reinterpret_cast<const unsigned char*>(b.data()); }

// Scales each colour by alpha, rounding to the nearest: 200 at alpha 128 becomes (25600 + 127) /
// 255 = 100. Opaque pixels would not change and are skipped.
void premultiplyRow(uint32_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = row[x], a = p >> 24;
        if (a == 255) continue;
        auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
        row[x] = (a << 24) | (m((p >> 16) & 0xFF) << 16) | (m((p >> 8) & 0xFF) << 8) | m(p & 0xFF);
    }
}

// The reverse of premultiplyRow, exact only up to rounding: 100 at alpha 128 gives (25500 + 64) /
// 128 = 199, where 200 went in. Alpha 0 is skipped to avoid dividing by zero. The cap at 255
// matters when a colour exceeds its alpha, as it would otherwise spill into the next channel.
void unpremultiplyRow(uint32_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = row[x], a = p >> 24;
        if (a == 255 || a == 0) continue;
        auto u = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        row[x] = (a << 24) | (u((p >> 16) & 0xFF) << 16) | (u((p >> 8) & 0xFF) << 8) | u(p & 0xFF);
    }
}

// The raster's pixels unpremultiplied, rows `stride` bytes apart, for the encoders.
std::vector<uint8_t> straightPixels(const Raster& raster) {
    // Cairo may still hold back drawing; the flush brings it into the memory copied below. Working
    // on a copy leaves the caller's raster premultiplied.
    cairo_surface_flush(raster.surface());
    std::vector<uint8_t> pixels(size_t(raster.stride()) * raster.height());
    std::memcpy(pixels.data(), raster.data(), pixels.size());
    for (int y = 0; y < raster.height(); ++y)
        unpremultiplyRow(reinterpret_cast<uint32_t*>(pixels.data() + size_t(y) * raster.stride()), raster.width());
    return pixels;
}

std::unique_ptr<Raster> newRaster(int width, int height, bool transparent) {
    auto raster = std::make_unique<Raster>(width, height, transparent, 0);
    // Also catches a PNG dimension too large for int, which arrives here as a negative number.
    if (raster->disposed() || width <= 0 || height <= 0) {
        Log::write("[PictureCodec] cannot hold a picture of " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    return raster;
}

std::unique_ptr<Raster> decodeJpeg(std::string_view bytes) {
    TurboHandle tj(tjInitDecompress(), &tjDestroy);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (!tj || tjDecompressHeader3(tj.get(), bytesOf(bytes), bytes.size(), &width, &height, &subsampling,
                                   &colorspace) != 0) {
        Log::write("[PictureCodec] unreadable JPEG header");
        return nullptr;
    }
    auto raster = newRaster(width, height, false);
    if (!raster) return nullptr;
    if (tjDecompress2(tj.get(), bytesOf(bytes), bytes.size(), raster->data(), width, raster->stride(), height,
                      kTurboFormat, 0) != 0) {
        Log::write(std::string("[PictureCodec] cannot decode JPEG: ") + tjGetErrorStr2(tj.get()));
        return nullptr;
    }
    // The pixels were written straight into the raster's memory, so it is told once they are all
    // in place.
    raster->markDirty();
    return raster;
}

std::unique_ptr<Raster> decodePng(std::string_view bytes) {
    png_image image;
    // Libpng requires a zeroed structure with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::write(std::string("[PictureCodec] unreadable PNG: ") + image.message);
        return nullptr;
    }
    // Must be read before the next line replaces the file's own format with the wanted one.
    bool transparent = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = kPngFormat;
    auto raster = newRaster(int(image.width), int(image.height), transparent);
    if (!raster) {
        // Needed on this path alone: png_image_finish_read releases the image itself, whether it
        // succeeds or fails.
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, raster->data(), raster->stride(), nullptr)) {
        Log::write(std::string("[PictureCodec] cannot decode PNG: ") + image.message);
        return nullptr;
    }
    for (int y = 0; y < raster->height(); ++y)
        premultiplyRow(reinterpret_cast<uint32_t*>(raster->data() + size_t(y) * raster->stride()), raster->width());
    raster->markDirty();
    return raster;
}

// Guards both encoders, so neither reads the pixels of a disposed or empty raster.
bool encodable(const Raster& raster, const char* format) {
    if (!raster.disposed() && raster.width() > 0 && raster.height() > 0) return true;
    Log::write(std::string("[PictureCodec] nothing to encode as ") + format);
    return false;
}

}  // namespace

std::unique_ptr<Raster> PictureCodec::decode(std::string_view bytes) {
    if (isPng(bytes)) return decodePng(bytes);
    if (isJpeg(bytes)) return decodeJpeg(bytes);
    Log::write("[PictureCodec] not a PNG or JPEG picture (" + std::to_string(bytes.size()) + " bytes)");
    return nullptr;
}

// The quality is clamped to 1..100, so 0 encodes as 1 and 250 as 100. An empty result means
// failure.
std::string PictureCodec::encodeJpeg(const Raster& raster, int quality) {
    if (!encodable(raster, "JPEG")) return {};
    TurboHandle tj(tjInitCompress(), &tjDestroy);
    auto pixels = straightPixels(raster);
    // Starting from null lets TurboJPEG allocate the buffer, which is why tjFree must release it
    // once the bytes are copied out.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // No progressive flag: TurboJPEG writes baseline JPEG.
    int rc = tj ? tjCompress2(tj.get(), pixels.data(), raster.width(), raster.stride(), raster.height(),
                              kTurboFormat, &jpeg, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0)
                : -1;
    std::string bytes;
    if (rc == 0)
        bytes.assign(reinterpret_cast<const char*>(jpeg), size);
    else
        Log::write(std::string("[PictureCodec] cannot encode JPEG: ") + (tj ? tjGetErrorStr2(tj.get()) : "no encoder"));
    tjFree(jpeg);
    return bytes;
}

std::string PictureCodec::encodePng(const Raster& raster) {
    if (!encodable(raster, "PNG")) return {};
    auto pixels = straightPixels(raster);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(raster.width());
    image.height = png_uint_32(raster.height());
    image.format = kPngFormat;
    png_alloc_size_t size = 0;
    std::string bytes;
    // The first call measures, the second writes.
    bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), raster.stride(), nullptr);
    if (ok) {
        bytes.resize(size);
        ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), raster.stride(), nullptr);
        // The second call sets size to the bytes really written, so the string is fitted to that.
        bytes.resize(size);
    }
    if (!ok) {
        Log::write(std::string("[PictureCodec] cannot encode PNG: ") + image.message);
        bytes.clear();
    }
    return bytes;
}

// Reads the header alone, without decoding pixels. Unlike decode() it logs nothing when the bytes
// are no readable JPEG.
std::optional<PictureCodec::Size> PictureCodec::jpegSize(std::string_view bytes) {
    if (!isJpeg(bytes)) return std::nullopt;
    TurboHandle tj(tjInitDecompress(), &tjDestroy);
    Size size;
    int subsampling = 0, colorspace = 0;
    if (!tj || tjDecompressHeader3(tj.get(), bytesOf(bytes), bytes.size(), &size.width, &size.height,
                                   &subsampling, &colorspace) != 0)
        return std::nullopt;
    return size;
}

}  // namespace engine

/*
 * Reads facts about saved pictures and printed pages out of their raw bytes, so that tests can
 * check a file's format without relying on what the game says about it. JPEG headers are walked
 * segment by segment, and the quality is found by rebuilding the standard luminance table for each
 * setting until one fits. PDF pages are counted by a text search, and pictures are compared after
 * decoding both. Input that can't be read gives default values, zero or -1 instead of an
 * exception.
 */
#include "PictureFacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"

namespace {

// The luminance quantisation table of the JPEG standard (Annex K), in zig-zag order as stored.
constexpr std::array<int, 64> kLuminance = {
    16, 11, 12, 14, 12, 10, 16, 14, 13, 14, 18, 17, 16, 19, 24, 40, 26, 24, 22, 22, 24, 49,
    35, 37, 29, 40, 58, 51, 61, 60, 57, 51, 56, 55, 64, 72, 92, 78, 64, 68, 87, 69, 55, 56,
    80, 109, 81, 87, 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};

// The table an encoder scaling the standard one for `quality` writes (the common IJG rule).
int scaled(int base, int quality) {
    // Quality 50 gives scale 100 and leaves the table as it is. Quality 90 gives scale 20, so a
    // base of 16 becomes (320 + 50) / 100 = 3 in whole numbers. The clamp keeps entries within one
    // byte and above zero; `quality` must be at least 1 because of the division.
    int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    return std::clamp((base * scale + 50) / 100, 1, 255);
}

// Takes an exact match of all 64 entries, trying from 1 upward. A table that no setting produces,
// such as an encoder's own, gives 0.
int qualityOf(const uint8_t* table) {
    for (int q = 1; q <= 100; ++q) {
        bool same = true;
        for (int i = 0; i < 64 && same; ++i) same = table[i] == scaled(kLuminance[size_t(i)], q);
        if (same) return q;
    }
    return 0;
}

}  // namespace

JpegFacts JpegFacts::read(const std::string& bytes) {
    JpegFacts f;
    // Reading past the end gives 0 instead of going out of bounds, so a file cut short needs no
    // further checks in the walk.
    auto at = [&](size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; };
    if (at(0) != 0xFF || at(1) != 0xD8) return f;
    f.isJpeg = true;
    bool progressive = false, sof0 = false;
    // Walk the marker segments up to the start of the scan.
    for (size_t i = 2; i + 4 <= bytes.size();) {
        // Anything but 0xFF here means the walk has lost the segment boundaries. It stops and
        // keeps what it has found so far.
        if (at(i) != 0xFF) break;
        uint8_t marker = at(i + 1);
        // Big-endian, and it counts its own two bytes but not the two of the marker; hence the
        // step of 2 + length below. A segment with one 8-bit table has length 67: 2 + 1 + 64.
        size_t length = size_t(at(i + 2)) << 8 | at(i + 3);
        // Compressed data follows the start of scan, and it isn't divided into segments with
        // lengths.
        if (marker == 0xDA) break;
        if (marker == 0xC0 || marker == 0xC2) {
            (marker == 0xC0 ? sof0 : progressive) = true;
            // The marker, the length and one byte of sample precision come first, so the height
            // starts at offset 5 and the width at 7.
            f.height = at(i + 5) << 8 | at(i + 6);
            f.width = at(i + 7) << 8 | at(i + 8);
        }
        if (marker == 0xDB && (at(i + 4) & 0x0F) == 0 && (at(i + 4) >> 4) == 0 && i + 5 + 64 <= bytes.size())
            f.quality = qualityOf(reinterpret_cast<const uint8_t*>(bytes.data() + i + 5));
        i += 2 + length;
    }
    f.baseline = sof0 && !progressive;
    return f;
}

// A file that can't be opened gives an empty string, which JpegFacts::read then reports as not a
// JPEG.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int pdfPageCount(const std::string& bytes) {
    // The lookahead refuses a letter after "Page", so "/Type /Pages" doesn't count, while
    // "/Type/Page/Parent" does. The search sees raw bytes only, so page objects within compressed
    // streams are not counted.
    static const std::regex page(R"(/Type\s*/Page(?![A-Za-z]))");
    return int(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

double meanDifferenceFromShot(const std::string& jpeg, const std::string& png) {
    auto a = engine::PictureCodec::decode(jpeg);
    auto b = engine::PictureCodec::decode(png);
    // The shot may be larger than the JPEG, since only the area of the JPEG is compared. A smaller
    // shot gives -1 as well.
    if (!a || !b || b->width() < a->width() || b->height() < a->height()) return -1;
    double sum = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            uint32_t p = a->getPixel(x, y), q = b->getPixel(x, y);
            // Sums the three colour channels and ignores the top byte. Dividing by three times the
            // pixel count then gives 2.0 when every channel is off by 2.
            for (int shift : {0, 8, 16}) sum += std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF));
        }
    return sum / (3.0 * a->width() * a->height());
}

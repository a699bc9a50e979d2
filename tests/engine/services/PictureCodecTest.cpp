/*
 * Sends small rasters through the PNG and JPEG encoders and back through the decoder, then
 * compares chosen pixels channel by channel. PNG may drift by one step in a channel, JPEG by
 * eight, since it is lossy. PNG decoding is also fed by Cairo's encoder, so a mistake shared by
 * the codec's own two halves would still show. Failure has one form in each direction: the decoder
 * returns null, an encoder returns an empty string, and both write a "[PictureCodec]" line to the
 * log.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <string>

#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Largest difference of the four channels.
int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    // Each shift picks one byte of the pixel. Both bytes become int before the subtraction, so
    // 0x10 against 0x12 gives -2 and then 2 instead of a huge unsigned number.
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Quadrants of solid colours, wide enough that JPEG blocks stay inside one colour.
void paintQuadrants(Raster& r, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // A raster of 700 by 550 gives quadrants of 350 by 275, so sample points such as (100, 100)
    // and (600, 450) lie far from the borders.
    double w = r.width() / 2.0, h = r.height() / 2.0;
    r.fillRect({0, 0, w, h}, a);
    r.fillRect({w, 0, w, h}, b);
    r.fillRect({0, h, w, h}, c);
    r.fillRect({w, h, w, h}, d);
}

// Cairo may hand over the file in several chunks, so each one is appended. The untyped pointer is
// the string given to cairo_surface_write_to_png_stream.
cairo_status_t appendTo(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG written by Cairo's own encoder, so that decoding is checked against another writer.
std::string cairoPng(cairo_format_t format, uint32_t premultipliedPixel) {
    cairo_surface_t* s = cairo_image_surface_create(format, 4, 3);
    // Cairo asks for a flush before its pixels are touched directly and for a dirty mark
    // afterwards; otherwise it may use stale contents.
    cairo_surface_flush(s);
    for (int y = 0; y < 3; ++y) {
        // The stride is in bytes and may be larger than the row's pixels, so the row is found on
        // the byte pointer before the cast.
        auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < 4; ++x) row[x] = premultipliedPixel;
    }
    cairo_surface_mark_dirty(s);
    std::string png;
    cairo_surface_write_to_png_stream(s, appendTo, &png);
    cairo_surface_destroy(s);
    return png;
}

TEST(PictureCodec, PngKeepsEveryPixelIncludingTranslucentOnes) {
    Raster raster(40, 30, true, 0);
    paintQuadrants(raster, 0xFFFF0000, 0x8000FF00, 0x00000000, 0x40F0A0C8);
    // One odd pixel inside the red quadrant: (0, 0) and (5, 5) must come back different.
    raster.setPixel32(0, 0, 0xFF123456);
    auto png = PictureCodec::encodePng(raster);
    // The PNG signature starts with a byte that is not text; the letters follow at index 1.
    ASSERT_EQ(png.substr(1, 3), "PNG");
    auto back = PictureCodec::decode(png);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->transparent());
    ASSERT_EQ(back->width(), 40);
    ASSERT_EQ(back->height(), 30);
    // The points cover opaque, half-transparent, fully transparent and quarter-transparent
    // colours, and the last pixel of the raster.
    for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {25, 5}, {5, 20}, {25, 20}, {39, 29}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_LE(channelDistance(back->getPixel32(x, y), raster.getPixel32(x, y)), 1);
    }
}

TEST(PictureCodec, DecodesPngsOfAnotherEncoder) {
    auto opaque = PictureCodec::decode(cairoPng(CAIRO_FORMAT_RGB24, 0xFF3366CC));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->transparent());
    EXPECT_EQ(opaque->getPixel32(3, 2), 0xFF3366CCu);

    // Half-transparent white, premultiplied in memory.
    auto translucent = PictureCodec::decode(cairoPng(CAIRO_FORMAT_ARGB32, 0x80808080));
    ASSERT_TRUE(translucent);
    EXPECT_TRUE(translucent->transparent());
    // Undoing the premultiplication gives 0x80 * 255 / 0x80 = 255 for each colour, so white at
    // alpha 0x80.
    EXPECT_LE(channelDistance(translucent->getPixel32(1, 1), 0x80FFFFFF), 1);
}

TEST(PictureCodec, JpegIsBaselineWithTheRastersSizeAndColours) {
    Raster raster(700, 550, false, 0xFFFFFFFF);
    paintQuadrants(raster, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF);
    auto jpeg = PictureCodec::encodeJpeg(raster, 80);
    ASSERT_GT(jpeg.size(), 100u);
    // FF D8 opens a JPEG, FF C0 starts a baseline frame and FF C2 a progressive one. In the
    // compressed data an FF byte is followed by 00 or a restart marker, so neither frame marker
    // can turn up there by chance.
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_NE(jpeg.find("\xFF\xC0"), std::string::npos) << "no baseline frame";
    EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos) << "progressive frame";
    auto size = PictureCodec::jpegSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 700);
    EXPECT_EQ(size->height, 550);

    auto back = PictureCodec::decode(jpeg);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->transparent());
    EXPECT_LE(channelDistance(back->getPixel32(100, 100), 0xFFFF0000), 8);
    EXPECT_LE(channelDistance(back->getPixel32(600, 100), 0xFF00FF00), 8);
    EXPECT_LE(channelDistance(back->getPixel32(100, 450), 0xFF0000FF), 8);
    EXPECT_LE(channelDistance(back->getPixel32(600, 450), 0xFFFFFFFF), 8);
}

TEST(PictureCodec, JpegQualityTradesSizeForFidelity) {
    // Neighbouring pixels differ strongly, which leaves little to compress away, so the quality
    // setting clearly shows in the size.
    Raster raster(128, 128, false);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) raster.setPixel32(x, y, 0xFF000000 | uint32_t((x * 7919 + y * 104729) & 0xFFFFFF));
    EXPECT_LT(PictureCodec::encodeJpeg(raster, 10).size(), PictureCodec::encodeJpeg(raster, 95).size());
    // Out-of-range qualities are clamped, not refused.
    EXPECT_FALSE(PictureCodec::encodeJpeg(raster, 0).empty());
    EXPECT_FALSE(PictureCodec::encodeJpeg(raster, 500).empty());
}

TEST(PictureCodec, JpegOfTranslucentPixelsKeepsTheirColour) {
    Raster raster(32, 32, true, 0x80FF0000);
    auto back = PictureCodec::decode(PictureCodec::encodeJpeg(raster));
    ASSERT_TRUE(back);
    // JPEG has no alpha. The expected value is full red and opaque, not red darkened or blended by
    // its alpha of 0x80.
    EXPECT_LE(channelDistance(back->getPixel32(16, 16), 0xFFFF0000), 8);
}

TEST(PictureCodec, BadBytesDecodeToNothingAndAreLogged) {
    Raster raster(20, 20, false, 0xFF00FF00);
    // The broken inputs are cut from valid files, so some get past the signature check and must
    // fail later; 8 bytes is the whole PNG signature.
    std::string png = PictureCodec::encodePng(raster);
    std::string jpeg = PictureCodec::encodeJpeg(raster);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "<html>404 not found</html>"},
        {"png signature only", png.substr(0, 8)},
        {"png cut short", png.substr(0, png.size() / 2)},
        {"png signature over garbage", png.substr(0, 8) + std::string(200, '\x42')},
        {"jpeg start only", jpeg.substr(0, 20)},
        {"jpeg marker over garbage", "\xFF\xD8\xFF" + std::string(300, '\x13')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(PictureCodec::decode(bytes), nullptr);
        EXPECT_TRUE(log.contains("[PictureCodec]"));
    }
    EXPECT_EQ(PictureCodec::jpegSize(png), std::nullopt);
    EXPECT_EQ(PictureCodec::jpegSize("\xFF\xD8\xFF garbage"), std::nullopt);
}

TEST(PictureCodec, AnEmptyRasterEncodesToNothing) {
    // A raster without pixels is refused by both encoders before any bytes are made.
    Raster empty(0, 0);
    LogCapture log;
    EXPECT_TRUE(PictureCodec::encodeJpeg(empty).empty());
    EXPECT_TRUE(PictureCodec::encodePng(empty).empty());
    EXPECT_TRUE(log.contains("[PictureCodec] nothing to encode"));
}

}  // namespace

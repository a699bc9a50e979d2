#pragma once

#include <filesystem>
#include <string>

// What a play-through's saved and printed files say about themselves, read from their bytes.
struct JpegFacts {
    bool isJpeg = false;
    bool baseline = false;  // a baseline frame (SOF0) and no progressive one
    int width = 0;
    int height = 0;
    int quality = 0;        // the quality whose standard luminance table matches best, 0 if none

    static JpegFacts read(const std::string& bytes);
};

std::string readFile(const std::filesystem::path& path);
// The number of page objects in a PDF ("/Type /Page", not "/Pages").
int pdfPageCount(const std::string& bytes);
// The mean difference per channel (0..255) between a JPEG and the top-left corner of a PNG shot
// of the same size; -1 when either cannot be read.
double meanDifferenceFromShot(const std::string& jpeg, const std::string& png);

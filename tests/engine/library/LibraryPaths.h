#pragma once

#include <string>

// The fixture folders of the library tests.
inline std::string libraryData(const std::string& sub) { return std::string(GLINTORA_TEST_DATA) + "/library/" + sub; }
inline std::string fixtureArt() { return libraryData("art"); }

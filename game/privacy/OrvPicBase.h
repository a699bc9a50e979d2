#pragma once

#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {
class Library;
}

namespace game::privacy {

// The built-in pictures that scripts name: five bitmaps and two vector clips, all library symbols.
// The art of a symbol is rasterised once and shared by every picture that shows it, each picture
// keeping its own tint and size.
class OrvPicBase {
public:
    static OrvPicBase& INS();

    // A picture of the bitmap named ("BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp",
    // "BmpFlagDown"), or null for any other name.
    engine::DisplayObjectPtr getPic(const engine::Library& library, const std::string& name) const;
    // A new instance of the vector clip named ("VecBgHoney", "VecBgBlue"), or null.
    engine::DisplayObjectPtr getVec(const engine::Library& library, const std::string& name) const;

    static bool isPic(const std::string& name);
    static bool isVec(const std::string& name);
};

}  // namespace game::privacy

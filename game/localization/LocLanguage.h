#pragma once

#include <string>

namespace game::loc {

// One language of a string table: its whole string file, read once when the language is
// registered, and the texts that the picker and the language choice use. `short` and `long` are
// C++ keywords, hence the trailing underscore.
struct LocLanguage {
    std::string strFile;    // the string file's content
    std::string iconLabel;  // frame label of the language's flag in the picker
    std::string short_;     // two-letter code matched against the device language and persisted
    std::string long_;      // the name shown in the picker
};

}  // namespace game::loc

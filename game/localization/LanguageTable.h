#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace game::loc {

class Localization;

// The 27 language entries that both string tables register, in registration order: this order
// decides the default language (the first), which of two entries sharing a code wins (the later)
// and the order of the picker's buttons.
class LanguageTable {
public:
    struct Entry {
        const char* suffix;     // of the string file's name
        const char* iconLabel;  // flag frame label
        const char* code;       // `short`
        const char* name;       // `long`
    };
    static constexpr std::size_t COUNT = 27;

    static const std::array<Entry, COUNT>& entries();
    // Where the string files are shipped.
    static std::filesystem::path stringsDir();
    // The file of one entry of a table ("LocalizationGAMETITLE_" + "DE").
    static std::filesystem::path fileOf(std::string_view table, const Entry& entry);
    // Registers every entry with its file of `table`, in order.
    static void registerInto(Localization& engine, std::string_view table);
};

}  // namespace game::loc

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game::loc {

// A key-to-text dictionary filled from one string file, with a reserve (English) dictionary that
// answers for keys whose text is missing or empty.
//
// String file: UTF-8 (a leading byte-order mark is dropped), lines separated by LF, each data line
// "KEY=text" ending in CR LF. The key is everything before the first '=', unchanged; the text is
// everything after it without the line's last character (the CR). A backslash in a text is a line
// break. Lines of 4 characters or fewer, and lines starting with '/' or a space, are skipped.
class LocalizationDictionary {
public:
    static constexpr const char* ERROR_PREFIX = "[!!!LOCALISATION ERROR!!!] ";

    LocalizationDictionary();
    virtual ~LocalizationDictionary();
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    // Empties the dictionary and fills it from the content of one string file.
    void parseAndFillDic(std::string_view fileText);
    // The text of a key. A missing or empty text is logged and answered by the reserve; without a
    // reserve, an empty text stays empty and a missing key gives nothing.
    std::optional<std::string> getTxt(const std::string& key) const;
    // Parses a string file into the reserve dictionary, creating it on first use.
    void reserveDictionary(std::string_view fileText);
    bool hasReserve() const { return reserve_ != nullptr; }

private:
    void parseLine(std::string_view line, int number);

    std::unordered_map<std::string, std::string> dictionary_;
    std::unique_ptr<LocalizationDictionary> reserve_;
};

}  // namespace game::loc

/*
 * Turns the bytes of a string file into a key-to-text map and answers lookups from it.
 * parseAndFillDic repairs the bytes first, then hands over one line at a time to parseLine, which
 * skips, logs or stores it. Where a text is missing or empty, getTxt passes the lookup on to a
 * nested dictionary of this same class.
 */
#include "game/localization/LocalizationDictionary.h"

#include <algorithm>

#include "engine/text/Utf8.h"
#include "engine/util/Log.h"

namespace game::loc {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The line without its last character (a code point; the line is valid UTF-8).
std::string_view withoutLastChar(std::string_view s) {
    if (s.empty()) return s;
    // Steps back over UTF-8 continuation bytes to the lead byte, so a two-byte "é" is removed
    // whole.
    std::size_t end = s.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

}  // namespace

LocalizationDictionary::LocalizationDictionary() = default;
LocalizationDictionary::~LocalizationDictionary() = default;

void LocalizationDictionary::parseAndFillDic(std::string_view fileText) {
    dictionary_.clear();
    if (fileText.starts_with(BYTE_ORDER_MARK)) fileText.remove_prefix(BYTE_ORDER_MARK.size());
    // Bad bytes become U+FFFD so that every cut below falls between characters.
    const std::string text = engine::Utf8::valid(fileText);
    std::string_view rest = text;
    for (int number = 1;; ++number) {
        std::size_t lf = rest.find('\n');
        // On the last line lf is npos, so substr takes all that remains.
        parseLine(rest.substr(0, lf), number);
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
}

void LocalizationDictionary::parseLine(std::string_view line, int number) {
    // The CR counts too: "A=b" plus CR is 4 characters and is skipped, "A=bc" plus CR is 5 and is
    // stored.
    if (engine::Utf8::length(line) <= 4) return;
    if (line.front() == '/' || line.front() == ' ') return;
    std::size_t sign = line.find('=');
    if (sign == std::string_view::npos) {
        engine::Log::write(std::string(ERROR_PREFIX) + "sign '=' not exist in line:" + std::to_string(number));
        return;
    }
    std::string value(withoutLastChar(line.substr(sign + 1)));
    std::replace(value.begin(), value.end(), '\\', '\n');
    // A repeated key keeps the text of its last line.
    dictionary_[std::string(line.substr(0, sign))] = std::move(value);
}

std::optional<std::string> LocalizationDictionary::getTxt(const std::string& key) const {
    auto it = dictionary_.find(key);
    if (it != dictionary_.end() && !it->second.empty()) return it->second;
    engine::Log::write(std::string(ERROR_PREFIX) + "::getTxt text is absent: " + key);
    if (reserve_) return reserve_->getTxt(key);
    if (it != dictionary_.end()) return it->second;
    return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(std::string_view fileText) {
    if (!reserve_) reserve_ = std::make_unique<LocalizationDictionary>();
    reserve_->parseAndFillDic(fileText);
}

}  // namespace game::loc

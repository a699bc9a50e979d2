/*
 * Turns CSS text into named property maps and reads those maps back as partial TextFormats.
 * Parsing strips comments, cuts the text at braces, commas and semicolons, and hands each selector
 * to setStyle, which merges into the shared styles_ map. Selectors and property names are
 * normalised on the way in and selectors again on lookup, so spelling variants meet at one key.
 * Values stay raw text until transform reads them, and a value that can't be read leaves its field
 * unset.
 */
#include "engine/text/StyleSheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

// The casts to unsigned char matter: std::isspace is undefined for the negative values a plain
// char can hold in UTF-8 bytes.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string withoutComments(std::string_view css) {
    std::string out;
    std::size_t at = 0;
    while (at < css.size()) {
        std::size_t open = css.find("/*", at);
        out.append(css.substr(at, open == std::string_view::npos ? open : open - at));
        if (open == std::string_view::npos) break;
        std::size_t close = css.find("*/", open + 2);
        at = close == std::string_view::npos ? css.size() : close + 2;
    }
    return out;
}

// Splits at `sep`, trimming every part and dropping empty ones.
std::vector<std::string_view> split(std::string_view s, char sep) {
    // The parts are views into the caller's characters, so that text must outlive them.
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t at = s.find(sep);
        // With no separator left, `at` is npos and substr takes the whole remainder, so the last
        // part needs no case of its own.
        std::string_view part = trimmed(s.substr(0, at));
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// A font-family list without its quotes: "'Noto Sans', serif" -> "Noto Sans,serif".
std::string familyList(std::string_view value) {
    std::string out;
    for (std::string_view family : split(value, ',')) {
        // The size check stops a lone quote character from being matched with itself as both ends.
        if (family.size() >= 2 && (family.front() == '"' || family.front() == '\'') &&
            family.back() == family.front())
            family = trimmed(family.substr(1, family.size() - 2));
        if (family.empty()) continue;
        if (!out.empty()) out += ',';
        out += family;
    }
    return out;
}

std::optional<TextAlign> alignFrom(std::string_view v) {
    std::string s = lowered(v);
    if (s == "left") return TextAlign::Left;
    if (s == "center" || s == "centre") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    if (s == "justify") return TextAlign::Justify;
    return std::nullopt;
}

// Numeric weights count as bold from 600 up, so "700" gives true and "400" gives false. Words are
// tried first, and a text that is neither gives no value.
std::optional<bool> boldFrom(std::string_view v) {
    std::string s = lowered(v);
    if (s == "bold" || s == "bolder") return true;
    if (s == "normal" || s == "lighter") return false;
    if (auto n = StyleSheet::parseNumber(s)) return *n >= 600;
    return std::nullopt;
}

// Matches the whole value, ignoring case, against the words for true and then those for false. A
// value listing several words matches none and gives no value.
std::optional<bool> keywordFrom(std::string_view v, std::initializer_list<const char*> on,
                                std::initializer_list<const char*> off) {
    std::string s = lowered(v);
    for (const char* k : on) if (s == k) return true;
    for (const char* k : off) if (s == k) return false;
    return std::nullopt;
}

}  // namespace

// The prefix picks the base: '#' or "0x" is hexadecimal, anything else decimal. Every remaining
// character must be a digit of that base, so colour names and trailing text give no value.
std::optional<std::uint32_t> StyleSheet::parseColor(std::string_view text) {
    std::string_view s = trimmed(text);
    int base = 10;
    if (s.starts_with('#')) {
        s.remove_prefix(1);
        base = 16;
        // The short form doubles each digit, so "#f80" is read as "#ff8800". The widened text has
        // six digits, so the call nests only once.
        if (s.size() == 3) {
            std::string wide{s[0], s[0], s[1], s[1], s[2], s[2]};
            return parseColor("#" + wide);
        }
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        s.remove_prefix(2);
        base = 16;
    }
    unsigned long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    // Only the low 24 bits are kept, so "#80FF0000" yields 0xFF0000.
    return std::uint32_t(value & 0xFFFFFF);
}

std::optional<double> StyleSheet::parseNumber(std::string_view text) {
    std::string_view s = trimmed(text);
    // std::from_chars doesn't accept a leading plus, so "+2" would fail without this step. The
    // sign is lost: "+2" and "2" both give 2.
    if (s.starts_with('+')) s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Only the start has to be a number. Parsing stops at the first character that doesn't fit, so
    // "14px" gives 14 while "px" gives no value.
    if (ec != std::errc() || end == s.data()) return std::nullopt;
    return value;
}

std::string StyleSheet::normalisedSelector(std::string_view selector) {
    return lowered(trimmed(selector));
}

// Dropping hyphens and case brings "font-size" and "fontSize" to the same key, "fontsize", which
// is the spelling transform compares with.
std::string StyleSheet::normalisedProperty(std::string_view name) {
    std::string out = lowered(trimmed(name));
    std::erase(out, '-');
    return out;
}

void StyleSheet::parseCSS(std::string_view css) {
    // `text` owns the characters that every view below points into, so it has to live until the
    // loop ends.
    std::string text = withoutComments(css);
    std::string_view rest = text;
    while (true) {
        std::size_t open = rest.find('{');
        if (open == std::string_view::npos) return;
        std::size_t close = rest.find('}', open);
        // Without a closing brace the body runs to the end of the text. That last rule is still
        // stored before the loop returns.
        std::string_view body = rest.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
        Properties props;
        for (std::string_view decl : split(body, ';')) {
            // Only the first colon separates name from value, so later colons stay in the value.
            // The name may still carry spaces here; setStyle trims it.
            std::size_t colon = decl.find(':');
            if (colon == std::string_view::npos) continue;
            std::string_view value = trimmed(decl.substr(colon + 1));
            if (!value.empty()) props[std::string(decl.substr(0, colon))] = std::string(value);
        }
        // Everything between the previous rule and the brace is the selector list, so "h1, h2
        // {...}" stores the same properties under both names.
        for (std::string_view selector : split(rest.substr(0, open), ','))
            setStyle(std::string(selector), props);
        if (close == std::string_view::npos) return;
        rest.remove_prefix(close + 1);
    }
}

// Merges rather than replaces: properties not named here keep their earlier values, and repeated
// ones take the new value. The entry is created even when `properties` is empty, so the selector
// then shows up in styleNames.
void StyleSheet::setStyle(const std::string& selector, const Properties& properties) {
    Properties& target = styles_[normalisedSelector(selector)];
    for (const auto& [name, value] : properties) target[normalisedProperty(name)] = value;
}

StyleSheet::Properties StyleSheet::getStyle(const std::string& selector) const {
    auto it = styles_.find(normalisedSelector(selector));
    return it == styles_.end() ? Properties{} : it->second;
}

std::vector<std::string> StyleSheet::styleNames() const {
    std::vector<std::string> names;
    for (const auto& entry : styles_) names.push_back(entry.first);
    return names;
}

// An unknown selector gives a format with no field set, which changes nothing when laid over
// another. Names with no branch here stay in the map but have no effect on the format.
TextFormat StyleSheet::transform(const std::string& selector) const {
    TextFormat f;
    auto it = styles_.find(normalisedSelector(selector));
    if (it == styles_.end()) return f;
    for (const auto& [name, value] : it->second) {
        if (name == "color") f.color = parseColor(value);
        else if (name == "fontfamily") { std::string v = familyList(value); if (!v.empty()) f.font = v; }
        else if (name == "fontsize") f.size = parseNumber(value);
        else if (name == "fontweight") f.bold = boldFrom(value);
        else if (name == "fontstyle") f.italic = keywordFrom(value, {"italic", "oblique"}, {"normal"});
        else if (name == "textdecoration") f.underline = keywordFrom(value, {"underline"}, {"none"});
        else if (name == "textalign") f.align = alignFrom(value);
        else if (name == "letterspacing") f.letterSpacing = parseNumber(value);
        else if (name == "leading") f.leading = parseNumber(value);
    }
    return f;
}

}  // namespace engine

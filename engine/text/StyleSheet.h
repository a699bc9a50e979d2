#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextFormat.h"

namespace engine {

// Named styles for HTML text: element selectors ("a", "p", "a:link") and classes (".title").
// Properties may be written as CSS ("font-weight", "text-decoration") or in camel case
// ("fontWeight"); those that map onto a TextFormat are used: color, font-family, font-size,
// font-weight, font-style, text-decoration, text-align, letter-spacing, leading.
class StyleSheet {
public:
    using Properties = std::map<std::string, std::string>;

    // Adds the rules of a style sheet text; malformed parts are skipped.
    void parseCSS(std::string_view css);
    void setStyle(const std::string& selector, const Properties& properties);
    void clear() { styles_.clear(); }
    // The properties of a selector (empty when it has none); names are kept as normalised keys.
    Properties getStyle(const std::string& selector) const;
    std::vector<std::string> styleNames() const;
    bool empty() const { return styles_.empty(); }

    // The format a selector's properties describe (only the fields it names are set).
    TextFormat transform(const std::string& selector) const;

    // Value readers shared with the HTML parser: "#RRGGBB", "#RGB", "0xRRGGBB" or a decimal number;
    // a leading number of "14px", "1.5" and the like. None when the text does not read.
    static std::optional<std::uint32_t> parseColor(std::string_view text);
    static std::optional<double> parseNumber(std::string_view text);

private:
    static std::string normalisedSelector(std::string_view selector);
    static std::string normalisedProperty(std::string_view name);

    std::map<std::string, Properties> styles_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right, Justify };

// Character formatting. Every field is optional so that a partial format can be laid over a range
// of characters: only the fields that are set change.
struct TextFormat {
    std::optional<std::string> font;       // family name, e.g. "Noto Sans"
    std::optional<double> size;            // pixels
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::uint32_t> color;    // 0xRRGGBB
    std::optional<TextAlign> align;        // applies to whole paragraphs
    std::optional<double> leading;         // extra pixels between lines
    std::optional<double> letterSpacing;   // extra pixels between characters
    std::optional<std::string> url;        // the link target of the characters ("" is no link)

    // The format of a new field: every field set.
    static TextFormat defaults();

    // This format with the fields set in `over` replacing its own.
    TextFormat overlaid(const TextFormat& over) const;
    // The fields on which this format and `other` agree; the others become unset.
    TextFormat common(const TextFormat& other) const;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::orvalo {

// The caches' text format: a 16-bit unsigned big-endian byte count, then that many bytes of UTF-8
// text, nothing else.
class TextFile {
public:
    static constexpr size_t MAX_BYTES = 65535;

    // Nothing when the text is too long to be stored.
    static std::optional<std::string> encode(std::string_view text);
    // Nothing when the bytes are not exactly one such text (cut short, or a wrong count).
    static std::optional<std::string> decode(std::string_view bytes);
};

}  // namespace game::orvalo

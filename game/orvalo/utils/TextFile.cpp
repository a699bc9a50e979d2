/*
 * Packs a text behind a two-byte length and unpacks it again, refusing what does not fit the
 * format.
 */
#include "game/orvalo/utils/TextFile.h"

namespace game::orvalo {

std::optional<std::string> TextFile::encode(std::string_view text) {
    if (text.size() > MAX_BYTES) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() + 2);
    // The high byte goes first: 300 bytes of text are stored behind 01 2C.
    bytes.push_back(char((text.size() >> 8) & 0xFF));
    bytes.push_back(char(text.size() & 0xFF));
    bytes.append(text);
    return bytes;
}

std::optional<std::string> TextFile::decode(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    size_t count = (size_t(static_cast<unsigned char>(bytes[0])) << 8) | static_cast<unsigned char>(bytes[1]);
    // Trailing bytes are refused as well as missing ones.
    if (bytes.size() != count + 2) return std::nullopt;
    return std::string(bytes.substr(2));
}

}  // namespace game::orvalo

/*
 * Stores a text as a two-byte length, high byte first, followed by its bytes. A missing file reads
 * as empty text, while an unreadable or malformed one gives nullopt, so callers can tell the two
 * apart.
 */
#include "game/privacy/PrefixedTextFile.h"

#include "engine/services/Folders.h"
#include "engine/text/Utf8.h"

namespace game::privacy {

std::optional<std::string> PrefixedTextFile::encode(std::string_view text) {
    if (text.size() > MAX_BYTES) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() + 2);
    // A text of 300 bytes starts with 0x01 0x2C.
    bytes += char((text.size() >> 8) & 0xFF);
    bytes += char(text.size() & 0xFF);
    bytes.append(text);
    return bytes;
}

std::optional<std::string> PrefixedTextFile::decode(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // char may be signed, so without the casts a byte such as 0xC8 would turn negative and spoil
    // the count.
    size_t count = (size_t(static_cast<unsigned char>(bytes[0])) << 8) | static_cast<unsigned char>(bytes[1]);
    // The count must match exactly, which rejects both truncated files and trailing bytes.
    if (bytes.size() - 2 != count) return std::nullopt;
    std::string_view text = bytes.substr(2);
    if (!engine::Utf8::isValid(text)) return std::nullopt;
    return std::string(text);
}

std::optional<std::string> PrefixedTextFile::read(const engine::Folders& folders, engine::Folder folder,
                                                  std::string_view path) {
    if (!folders.exists(folder, path)) return std::string();
    auto bytes = folders.read(folder, path);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

bool PrefixedTextFile::write(const engine::Folders& folders, engine::Folder folder, std::string_view path,
                             std::string_view text) {
    auto bytes = encode(text);
    // A text over the limit returns false before the folder is touched, leaving an existing file
    // as it was.
    return bytes && folders.write(folder, path, *bytes);
}

}  // namespace game::privacy

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Folder.h"

namespace engine {
class Folders;
}

namespace game::privacy {

// A text file in the form the consent files use: an unsigned 16-bit big-endian count of bytes,
// then that many bytes of UTF-8 text.
class PrefixedTextFile {
public:
    static constexpr size_t MAX_BYTES = 65535;

    // The file's bytes for a text; none when the text's UTF-8 form is too long for the count.
    static std::optional<std::string> encode(std::string_view text);
    // The text of a file's bytes; none when they are cut short, longer than the count says, or
    // not UTF-8.
    static std::optional<std::string> decode(std::string_view bytes);

    // A missing file gives the empty text; a file that cannot be read in this form gives none.
    static std::optional<std::string> read(const engine::Folders& folders, engine::Folder folder,
                                           std::string_view path);
    // False when the text is too long (nothing is written) or the write failed.
    static bool write(const engine::Folders& folders, engine::Folder folder, std::string_view path,
                      std::string_view text);
};

}  // namespace game::privacy

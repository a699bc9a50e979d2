#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Folders;

// The save-file operation: offers bytes under a suggested name and keeps them in the pictures
// folder. The name is a file name only (folder parts are dropped). An earlier picture is never
// replaced: the second "a.jpg" is saved as "a 2.jpg", the third as "a 3.jpg". Traces `saved`
// {path, width, height}, the size read from the JPEG header (null for bytes that are not a JPEG).
class SaveFile {
public:
    static constexpr const char* DEFAULT_NAME = "picture.jpg";

    // Why a save failed, as far as the player can be told.
    enum class Failure { None, NoSpace, NotWritten };
    struct Result {
        std::optional<std::filesystem::path> path;  // set when saved
        Failure failure = Failure::None;
        explicit operator bool() const { return path.has_value(); }
    };

    explicit SaveFile(const Folders& folders) : folders_(folders) {}

    // The path of the saved file; nothing when it could not be written (logged).
    std::optional<std::filesystem::path> save(std::string_view bytes, std::string_view suggestedName) const {
        return store(bytes, suggestedName).path;
    }
    // As save, and on failure why: a full disk (the write ran out of space) or any other cause.
    Result store(std::string_view bytes, std::string_view suggestedName) const;

    // The suggested name without folder parts, DEFAULT_NAME when nothing is left of it.
    static std::string fileNameOf(std::string_view suggestedName);

private:
    const Folders& folders_;
};

}  // namespace engine

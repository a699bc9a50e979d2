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

    explicit SaveFile(const Folders& folders) : folders_(folders) {}

    // The path of the saved file; nothing when it could not be written (logged).
    std::optional<std::filesystem::path> save(std::string_view bytes, std::string_view suggestedName) const;

    // The suggested name without folder parts, DEFAULT_NAME when nothing is left of it.
    static std::string fileNameOf(std::string_view suggestedName);

private:
    const Folders& folders_;
};

}  // namespace engine

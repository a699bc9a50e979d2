/*
 * Writes picture bytes into the pictures folder and reports where they went. store reduces the
 * suggestion to a bare file name, has the folders pick a free variant of it and write the bytes,
 * and reads the JPEG size only for the trace.
 */
#include "engine/services/SaveFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>

#include "engine/services/Folders.h"
#include "engine/services/PictureCodec.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

std::string SaveFile::fileNameOf(std::string_view suggestedName) {
    auto slash = suggestedName.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? suggestedName : suggestedName.substr(slash + 1));
    // A suggestion such as "a/b/" leaves nothing after the last slash and gets the default; "."
    // and ".." name folders, so they get it too.
    return name.empty() || name == "." || name == ".." ? DEFAULT_NAME : name;
}

SaveFile::Result SaveFile::store(std::string_view bytes, std::string_view suggestedName) const {
    std::string name = folders_.freeName(Folder::Pictures, fileNameOf(suggestedName));
    std::error_code why;
    if (!folders_.write(Folder::Pictures, name, bytes, &why)) {
        Log::write("[SaveFile] could not save " + name);
        // An exhausted disk quota counts as a full disk: either way space has run out.
        bool full = why == std::errc::no_space_on_device || why.value() == EDQUOT;
        return {std::nullopt, full ? Failure::NoSpace : Failure::NotWritten};
    }
    auto path = folders_.path(Folder::Pictures) / name;
    auto size = PictureCodec::jpegSize(bytes);
    Trace::emit("saved", {{"path", path.string()},
                          {"width", size ? nlohmann::json(size->width) : nlohmann::json()},
                          {"height", size ? nlohmann::json(size->height) : nlohmann::json()}});
    return {path, Failure::None};
}

}  // namespace engine

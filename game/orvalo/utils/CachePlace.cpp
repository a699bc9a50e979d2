/*
 * Reads and writes the files of one cache folder in whichever of two places was chosen at
 * construction. Each access combines folder() with resolve(), so texts, bytes and pictures of one
 * object share the same root. Without an installed platform, saving reports false and loading
 * finds nothing.
 */
#include "game/orvalo/utils/CachePlace.h"

#include "engine/display/Raster.h"
#include "engine/services/Services.h"
#include "game/app/Platform.h"
#include "game/orvalo/utils/BoundedPicture.h"
#include "game/privacy/PrefixedTextFile.h"

namespace game::orvalo {

namespace {

const engine::Folders* folders() { return Platform::installed() ? &Platform::services().folders() : nullptr; }

}  // namespace

bool CachePlace::probe(const engine::Folders& folders, const std::string& folderName) {
    return folders.write(engine::Folder::Documents, folderName + "/" + PROBE_FILE, "");
}

// external_ is computed from folderName_, so the members must stay declared in this order. Without
// a platform no probe is made and the place counts as not external.
CachePlace::CachePlace(std::string folderName)
    : folderName_(std::move(folderName)), external_(folders() && probe(*folders(), folderName_)) {}

std::string CachePlace::resolve(const std::string& relative) const { return folderName_ + "/" + relative; }

bool CachePlace::saveText(const std::string& relative, const std::string& text) const {
    auto* f = folders();
    return f && privacy::PrefixedTextFile::write(*f, folder(), resolve(relative), text);
}

std::optional<std::string> CachePlace::loadText(const std::string& relative) const {
    auto* f = folders();
    // Gives the same empty text as a missing file, so that no value keeps meaning a damaged one.
    if (!f) return std::string();
    return privacy::PrefixedTextFile::read(*f, folder(), resolve(relative));
}

bool CachePlace::saveBytes(const std::string& relative, const std::string& bytes) const {
    auto* f = folders();
    return f && f->write(folder(), resolve(relative), bytes);
}

std::optional<std::string> CachePlace::loadBytes(const std::string& relative) const {
    auto* f = folders();
    if (!f || !f->exists(folder(), resolve(relative))) return std::nullopt;
    auto bytes = f->read(folder(), resolve(relative));
    // An empty file counts as absent, so the decoder is never handed zero bytes from here.
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

std::unique_ptr<engine::Raster> CachePlace::loadPicture(const std::string& relative) const {
    // Null may mean a missing file, an empty one or a picture that was refused or could not be
    // decoded; callers cannot tell these apart.
    auto bytes = loadBytes(relative);
    return bytes ? BoundedPicture::decode(*bytes) : nullptr;
}

}  // namespace game::orvalo

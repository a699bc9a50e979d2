/*
 * Finds the assets folder from the running executable: an installed folder holding settings.json
 * comes first, then the build's assets if the program lies in the build directory, else the
 * installed path even without that file.
 */
#include "engine/services/ProgramFiles.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Compares whole path components, so /a/build2 is not inside /a/build.
bool inside(const fs::path& path, const fs::path& folder) {
    return !folder.empty() && std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path found = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : found;
}

}  // namespace

fs::path ProgramFiles::locateAssets(const fs::path& executable, const BuildTree& build) {
    fs::path program = resolved(executable);
    fs::path installed = resolved(program.parent_path() / kInstalled);
    std::error_code ec;
    if (fs::is_regular_file(installed / "settings.json", ec)) return installed;
    if (inside(program, resolved(build.buildDir))) return build.assets;
    return installed;
}

fs::path ProgramFiles::executable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

// Located on the first call and kept, so later calls return the same path.
const fs::path& ProgramFiles::assets() {
    static const fs::path found = locateAssets(executable(), {GLINTORA_BUILD_DIR, GLINTORA_ASSETS_DIR});
    return found;
}

}  // namespace engine

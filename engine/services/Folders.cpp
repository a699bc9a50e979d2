/*
 * Maps a folder and a relative path to a real path, and reads, writes, deletes and lists files
 * there. Paths pass through resolve(), which refuses those that leave their folder; write() and
 * remove() go through resolveForWrite() first, which also checks permission and the name. A write
 * fills a temporary file beside the target, syncs it and renames it into place, so readers see the
 * old bytes or the new ones. Temporary files left by a process that died are swept up when a
 * Folders is constructed.
 */
#include "engine/services/Folders.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Given `failure`, the line is handed to the caller instead of being logged.
void logFailure(std::string_view what, std::string_view relative, std::string_view why, std::string* failure = nullptr) {
    std::string line = "[Folders] " + std::string(what) + " " + std::string(relative) + ": " + std::string(why);
    if (failure)
        *failure = std::move(line);
    else
        Log::write(line);
}

// These names are the folders on disk below the root, so changing one would hide the files already
// saved under it.
const char* folderName(Folder folder) {
    switch (folder) {
        case Folder::App: return "app";
        case Folder::Documents: return "documents";
        case Folder::Home: return "home";
        case Folder::Pictures: return "pictures";
        case Folder::Prints: return "prints";
    }
    return "app";
}

// A name in the same folder that no other writer of this process or another one picks.
fs::path temporaryNameFor(const fs::path& target) {
    // "save.json" becomes ".save.json.tmp-4211-0" in process 4211. It stays in the target's folder
    // because rename() cannot cross file systems. writerOf() must be kept in step with this form.
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                                   std::to_string(counter++));
}

// The writer's process id of a temporary name ".NAME.tmp-PID-N", or 0 for any other name.
pid_t writerOf(const std::string& fileName) {
    // At most nine digits, so the id fits a 32-bit pid_t: ".save.json.tmp-4211-0" gives 4211.
    static const std::regex form(R"(\..+\.tmp-([0-9]{1,9})-[0-9]+)");
    std::smatch m;
    return std::regex_match(fileName, m, form) ? pid_t(std::stol(m[1])) : 0;
}

// A temporary file whose writer is gone (killed between writing and renaming) is never renamed.
bool isStale(const fs::directory_entry& entry) {
    pid_t writer = writerOf(entry.path().filename().string());
    std::error_code ec;
    if (writer <= 0 || !entry.is_regular_file(ec)) return false;
    // Signal 0 sends nothing and only tests whether the process exists. Errors other than ESRCH,
    // such as EPERM for another user's process, mean it may be alive. A file with our own id may
    // come from an earlier process, so only its age decides.
    if (writer != getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) return true;
    // An id taken again by another process: no write takes an hour.
    auto age = fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), ec);
    // If the time could not be read the age means nothing, and the file is kept.
    return !ec && age > std::chrono::hours(1);
}

// Makes a rename in `folder` survive a power cut.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// write() may take only part: of 100 bytes with 60 taken, the last 40 go in the next round. A
// signal's interruption is retried, while a result of 0 counts as failure and so cannot loop
// forever.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

Folders::Folders(Options options) : options_(std::move(options)) { removeStaleTemporaryFiles(); }

void Folders::removeStaleTemporaryFiles() const {
    for (Folder folder : {Folder::App, Folder::Documents, Folder::Home, Folder::Pictures, Folder::Prints}) {
        if (!writable(folder)) continue;
        std::error_code ec;
        // Files are collected first and deleted after the walk, so the iterator never runs over a
        // folder that is changing under it by our own hand.
        std::vector<fs::path> stale;
        // A folder that does not exist yet sets `ec`, and the loop is skipped.
        for (fs::recursive_directory_iterator it(path(folder), fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            if (isStale(*it)) stale.push_back(it->path());
        for (const auto& file : stale) {
            std::string relative = fs::relative(file, path(folder), ec).string();
            // False when the file has already gone, for instance swept by another process; then
            // nothing is logged.
            if (fs::remove(file, ec))
                Log::write(std::string("[Folders] removed the unfinished write ") + folderName(folder) + "/" + relative);
        }
    }
}

// A folder placed by the options wins over the subfolder of the root.
fs::path Folders::path(Folder folder) const {
    auto placed = options_.placed.find(folder);
    return placed != options_.placed.end() ? placed->second : options_.root / folderName(folder);
}

bool Folders::writable(Folder folder) const { return folder != Folder::Documents || options_.documentsWritable; }

std::optional<fs::path> Folders::resolve(Folder folder, std::string_view relative) const {
    fs::path rel(relative);
    // Joining a rooted path would replace the folder instead of extending it.
    bool leaves = rel.has_root_path();
    // Any ".." is refused, even in "a/../b", which would have stayed inside.
    for (const auto& part : rel)
        if (part == "..") leaves = true;
    if (leaves) {
        logFailure("refused path", relative, "it leaves its folder");
        return std::nullopt;
    }
    // An empty `relative` gives the folder itself, which list() can use.
    return (path(folder) / rel).lexically_normal();
}

std::optional<fs::path> Folders::resolveForWrite(Folder folder, std::string_view relative, std::string* failure) const {
    if (!writable(folder)) {
        logFailure("refused write", relative, "the documents folder is not writable", failure);
        return std::nullopt;
    }
    // Catches "", "." and "./", which name the folder itself; without this remove(folder, "")
    // would delete everything in it.
    auto normal = fs::path(relative).lexically_normal();
    if (normal.empty() || normal == ".") {
        logFailure("refused write", relative, "no file name", failure);
        return std::nullopt;
    }
    return resolve(folder, relative);
}

std::optional<std::string> Folders::read(Folder folder, std::string_view relative) const {
    auto full = resolve(folder, relative);
    if (!full) return std::nullopt;
    std::error_code ec;
    // A missing file is an ordinary answer and is not logged, unlike a failed read below.
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit on `bytes`, not on `in`, so it is returned as an empty
    // string. A failed open does set it on `in`.
    if (!in && !in.eof()) {
        logFailure("cannot read", relative, std::strerror(errno));
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool Folders::write(Folder folder, std::string_view relative, std::string_view bytes, std::error_code* why,
                    std::string* failure) const {
    auto fail = [&](std::error_code error) {
        if (why) *why = error;
        return false;
    };
    auto full = resolveForWrite(folder, relative, failure);
    // Every refusal by resolveForWrite() reaches `why` as permission_denied, a missing file name
    // included.
    if (!full) return fail(std::make_error_code(std::errc::permission_denied));
    std::error_code ec;
    fs::create_directories(full->parent_path(), ec);
    if (ec) {
        logFailure("cannot create the folder for", relative, ec.message(), failure);
        return fail(ec);
    }
    // Compares this write alone and subtracts nothing: with 100 bytes free, 101 fail while 100
    // pass each time.
    if (options_.freeBytes && bytes.size() > *options_.freeBytes) {
        auto fullDisk = std::make_error_code(std::errc::no_space_on_device);
        logFailure("cannot write", relative, fullDisk.message(), failure);
        return fail(fullDisk);
    }
    fs::path temp = temporaryNameFor(*full);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        int error = errno;
        logFailure("cannot write", relative, std::strerror(error), failure);
        return fail({error, std::generic_category()});
    }
    // fsync before the rename: after a crash the name holds the old bytes or all of the new ones.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0) ok = false;  // error stays 0: "close failed"
    // Replaces an existing target in one step.
    if (ok && ::rename(temp.c_str(), full->c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logFailure("cannot write", relative, error ? std::strerror(error) : "close failed", failure);
        // An error_code of 0 would read as success, so a failed close is reported as EIO.
        return fail({error ? error : EIO, std::generic_category()});
    }
    // The file is in place either way; without the folder's sync a power cut may undo the rename.
    if (!syncFolder(full->parent_path())) logFailure("cannot sync the folder of", relative, std::strerror(errno), failure);
    // Still a success if only the folder's sync failed, so `failure` can hold a line although the
    // result is true.
    return true;
}

// False for a refused path as well as for a missing one.
bool Folders::exists(Folder folder, std::string_view relative) const {
    auto full = resolve(folder, relative);
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

bool Folders::remove(Folder folder, std::string_view relative) const {
    auto full = resolveForWrite(folder, relative);
    if (!full) return false;
    std::error_code ec;
    // Deletes a folder with all its contents. A path that does not exist gives 0 without an error,
    // so the result is false and nothing is logged.
    auto removed = fs::remove_all(*full, ec);
    if (ec) logFailure("cannot delete", relative, ec.message());
    return !ec && removed > 0;
}

// Gives files and subfolders of one level. A folder that is missing or cannot be read gives an
// empty list.
std::vector<std::string> Folders::list(Folder folder, std::string_view relative) const {
    std::vector<std::string> names;
    auto full = resolve(folder, relative);
    if (!full) return names;
    std::error_code ec;
    for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // The directory's own order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// When "page.pdf" is taken, tries "page 2.pdf", then "page 3.pdf". Nothing is reserved: the name
// is free only until someone writes it.
std::string Folders::freeName(Folder folder, std::string_view fileName) const {
    fs::path name(fileName);
    // Expects a bare file name, since stem() drops any folder part. Only the last extension is
    // split off: "a.tar.gz" becomes "a.tar 2.gz".
    std::string stem = name.stem().string(), extension = name.extension().string();
    std::string candidate(fileName);
    for (int n = 2; exists(folder, candidate); ++n) candidate = stem + " " + std::to_string(n) + extension;
    return candidate;
}

}  // namespace engine

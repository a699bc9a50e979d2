/*
 * Starts the game as a separate process through the shell, waits for it to end, and loads its exit
 * code, error output and JSON trace into one object. The queries then work only on that loaded
 * trace, so they stay valid after the run's folder is removed; files such as shots do not. Each
 * run gets a new folder, which the caller has to delete.
 */
#include "PlayThrough.h"

#include "TraceCapture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Makes any argument a single shell word; a quote inside becomes '\'', which closes the string,
// adds a quote and reopens it.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

PlayThrough PlayThrough::run(const std::string& scriptName, const std::vector<std::string>& extraArgs,
                             const fs::path& dataDir) {
    // Counts the runs of this process. Together with the process id it gives two runs of the same
    // script different folders.
    static int counter = 0;
    PlayThrough p;
    // A script written by the test itself comes with its whole path.
    fs::path script = fs::path(scriptName).is_absolute() ? fs::path(scriptName) : fs::path(GLINTORA_E2E_SCRIPTS) / scriptName;
    p.folder = fs::temp_directory_path() / ("glintora-e2e-" + std::to_string(getpid()) + "-" +
                                            script.filename().string() + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left by an earlier process may bear this name.
    fs::remove_all(p.folder);
    fs::create_directories(p.folder / "shots");
    std::string cmd = quoted(GLINTORA_EXECUTABLE) + " --headless --script " +
                      quoted(script.string()) + " --shot-dir " +
                      quoted((p.folder / "shots").string()) + " --data-dir " +
                      quoted((dataDir.empty() ? p.folder / "data" : dataDir).string()) +
                      " --trace " + quoted((p.folder / "trace.jsonl").string()) + " --log " +
                      quoted((p.folder / "log.txt").string());
    // No consent server unless a test names one: a development server left running on the
    // default port must not answer for it.
    cmd += " --set services.consentBaseUrl=http://127.0.0.1:1/consent/";
    // Appended after the default consent address, so a test's own --set for that key comes later
    // on the command line.
    for (auto& a : extraArgs) cmd += " " + quoted(a);
    cmd += " 2>" + quoted((p.folder / "stderr.txt").string());
    // Library leak reports from font caches are not the game's; leave them out of the exit code.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // Blocks until the game has ended, so the trace and error files read below are complete.
    int status = std::system(cmd.c_str());
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(p.folder / "stderr.txt");
    std::stringstream ss;
    ss << err.rdbuf();
    p.stderrText = ss.str();
    std::ifstream trace(p.folder / "trace.jsonl");
    // Blank lines are skipped, but a line that isn't valid JSON throws out of run().
    for (std::string line; std::getline(trace, line);)
        if (!line.empty()) p.trace.push_back(nlohmann::json::parse(line));
    return p;
}

std::vector<nlohmann::json> PlayThrough::of(const std::string& kind) const { return traceLinesOf(trace, kind); }

std::vector<std::string> PlayThrough::labels() const {
    std::vector<std::string> out;
    for (auto& l : of("label")) out.push_back(l["label"]);
    return out;
}

long long PlayThrough::frameOf(const std::string& kind, const nlohmann::json& fields) const {
    for (auto& l : of(kind)) {
        bool all = true;
        // Asking contains() first means that a line without the field doesn't match, and that l[k]
        // doesn't add the key. With no fields given, the first line of the kind matches.
        for (auto& [k, v] : fields.items()) all = all && l.contains(k) && l[k] == v;
        if (all) return l["frame"];
    }
    return -1;
}

std::vector<std::string> PlayThrough::urls(const std::string& part, const std::string& kind) const {
    std::vector<std::string> found;
    // A line without a url is treated as having an empty one, so it doesn't match a non-empty
    // `part`.
    for (const auto& line : of(kind))
        if (line.value("url", "").find(part) != std::string::npos) found.push_back(line["url"]);
    return found;
}

size_t PlayThrough::logged(const std::string& part) const {
    size_t n = 0;
    // Each comparison adds 0 or 1, so a line that holds `part` twice still counts once. Tests also
    // use the count as a yes or no.
    for (const auto& line : of("log")) n += line.value("line", "").find(part) != std::string::npos;
    return n;
}

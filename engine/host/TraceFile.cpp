#include "engine/host/TraceFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/util/Trace.h"

namespace engine {

TraceFile::TraceFile(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {
    if (!file_) throw std::runtime_error("cannot create the trace file " + file.string() + ": " + std::strerror(errno));
    Trace::setSink([this, f = file_](const nlohmann::json& line) {
        // Replace rather than throw on text that is not UTF-8: a trace line never stops the game.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        if (!ok && error_.empty()) error_ = std::strerror(errno);
    });
}

TraceFile::~TraceFile() {
    Trace::setSink(nullptr);
    std::fclose(file_);
}

}  // namespace engine

/*
 * Copies log lines to a newly emptied file, through a log sink that lives as long as the object.
 */
#include "engine/host/LogFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/util/Log.h"

namespace engine {

namespace {

std::FILE* create(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) throw std::runtime_error("cannot create the log file " + file.string() + ": " + std::strerror(errno));
    return f;
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& file)
    : file_(create(file)), sink_(Log::addSink([this](std::string_view line) { write(line); })) {}

void LogFile::write(std::string_view line) {
    bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF;
    // Flushed after each line, so finished lines do not wait in the buffer; the call stands first
    // so that it runs even after a failed write.
    ok = std::fflush(file_) == 0 && ok;
    if (!ok && error_.empty()) error_ = std::strerror(errno);
}

LogFile::~LogFile() {
    // Removed before closing, so no later line reaches a closed file.
    Log::removeSink(sink_);
    std::fclose(file_);
}

}  // namespace engine

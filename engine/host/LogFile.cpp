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
    : file_(create(file)), sink_(Log::addSink([f = file_](std::string_view line) {
          std::fwrite(line.data(), 1, line.size(), f);
          std::fputc('\n', f);
          std::fflush(f);
      })) {}

LogFile::~LogFile() {
    Log::removeSink(sink_);
    std::fclose(file_);
}

}  // namespace engine

/*
 * Names the folder after the process id and a running counter, so parallel test processes and
 * successive fixtures stay apart.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder for one test, deleted with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("glintora-services-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A reused process id could meet leftovers of an earlier run.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code form keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

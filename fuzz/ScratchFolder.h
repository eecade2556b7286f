// The data folder of a fuzz run, and reading back the files in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

// Made the game's data folder, and removed when the fuzzer exits; the log goes to `sink`. What
// the game saves there is synced: a folder in memory keeps the disk from setting the pace.
class ScratchFolder {
  public:
    ScratchFolder(std::string_view target, engine::Log::Sink sink) {
        namespace fs = std::filesystem;
        const fs::path parent =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern =
            (parent / ("brisko-fuzz-" + std::string(target) + "-XXXXXX")).string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
        engine::Files::setDataFolder(path_);
        engine::Log::setSink(std::move(sink));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh player for a measurement: an empty data folder of its own, stored values forgotten,
// the random generator seeded, everything removed again at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/Files.h"
#include "scene/ProcessReset.h"

class FreshPlayer {
  public:
    // A folder made anew for each run, so that two measurements at once never share one.
    explicit FreshPlayer(const std::string& name) : data_(madeFolder(name)) {
        brisko::resetProcessForTests(data_, 1);
    }
    ~FreshPlayer() {
        engine::Files::setDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    FreshPlayer(const FreshPlayer&) = delete;
    FreshPlayer& operator=(const FreshPlayer&) = delete;

  private:
    static std::filesystem::path madeFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("brisko-bench-" + name + "-XXXXXX"))
                .string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "cannot make a folder for the measurement", pattern,
                std::error_code(errno, std::generic_category()));
        return pattern;
    }

    std::filesystem::path data_;
};

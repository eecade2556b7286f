// A fresh player for a measurement: an empty data folder of its own, stored values forgotten,
// the random generator seeded, everything removed again at the end.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "table/LevelManager.h"

class FreshPlayer {
  public:
    explicit FreshPlayer(const std::string& name)
        : data_(std::filesystem::temp_directory_path() / ("brisko-bench-" + name)) {
        std::filesystem::remove_all(data_);
        engine::Files::setDataFolder(data_);
        engine::Settings::resetForTests();
        brisko::LevelManager::resetForTests();
        engine::Random::seed(1);
    }
    ~FreshPlayer() {
        engine::Files::setDataFolder({});
        std::filesystem::remove_all(data_);
    }
    FreshPlayer(const FreshPlayer&) = delete;
    FreshPlayer& operator=(const FreshPlayer&) = delete;

  private:
    std::filesystem::path data_;
};

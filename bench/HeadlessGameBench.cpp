// Frames of autoplayed matches on the headless backend: the cost of one whole frame of the game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "scene/TableScene.h"
#include "table/LevelManager.h"

namespace {

struct AutoplaySession {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / "brisko-bench-headless";
    engine::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    brisko::TableScene table;
    brisko::InputDriver input{
        [this](engine::PlatformEvent event) { engine->injectEvent(std::move(event)); }};
    std::unique_ptr<brisko::AutoPlayer> bot;

    AutoplaySession() {
        std::filesystem::remove_all(data);
        engine::Files::setPersistentDataPath(data);
        engine::Settings::reloadForTests();
        brisko::LevelManager::ResetForTests();
        engine::Random::seed(1);
        engine = std::make_unique<engine::Engine>(backend);
        table = brisko::TableScene::build(*engine);
        bot = std::make_unique<brisko::AutoPlayer>(*engine, table, input);
        engine->launch();
    }
    ~AutoplaySession() {
        bot.reset();
        engine.reset();
        std::filesystem::remove_all(data);
    }
};

// Whole frames of autoplay: dealing, matches, results and collecting, as they come.
void BM_AutoplayFrame(benchmark::State& state) {
    AutoplaySession session;
    for (auto _ : state) session.engine->step();
    state.counters["frames_per_cpu_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrame)->Iterations(36000);

}  // namespace

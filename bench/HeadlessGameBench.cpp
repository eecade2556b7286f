// Frames of autoplayed matches on the headless backend: the cost of one whole frame of the game.
#include <benchmark/benchmark.h>

#include <memory>

#include "FreshPlayer.h"
#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "scene/TableScene.h"

namespace {

struct AutoplaySession {
    FreshPlayer player{"headless"};
    engine::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    brisko::TableScene table;
    brisko::InputDriver input{
        [this](engine::PlatformEvent event) { engine->injectEvent(std::move(event)); }};
    std::unique_ptr<brisko::AutoPlayer> bot;

    AutoplaySession() {
        engine = std::make_unique<engine::Engine>(backend);
        table = brisko::TableScene::build(*engine);
        bot = std::make_unique<brisko::AutoPlayer>(*engine, table, input);
        engine->launch();
    }
    ~AutoplaySession() {
        bot.reset();
        engine.reset();
    }
};

// Whole frames of autoplay: dealing, matches, results and collecting, as they come.
void BM_AutoplayFrame(benchmark::State& state) {
    AutoplaySession session;
    for (auto _ : state)
        session.engine->step();
    state.counters["frames_per_cpu_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrame)->Iterations(36000);

}  // namespace

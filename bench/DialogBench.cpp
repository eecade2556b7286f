// Cost of drawing the review dialog's opening and closing in software at the window's start
// size, the first time (its texts and pictures are rasterised at each new size as it grows and
// shrinks; the launch frame, which draws the table before the dialog shows, is not counted) and
// once its caches are warm: the slowest frame against the 16.7 ms a frame has at 60 a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FreshPlayer.h"
#include "SoftwareWindow.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIRenderer.h"
#include "scene/TableScene.h"
#include "screens/DialogManager.h"
#include "screens/PackedDate.h"
#include "screens/ReviewManager.h"

namespace {

constexpr int kOpenFrames = 20;
constexpr int kCloseFrames = 15;

// The frames from a launch at which the review is due: the dialog opens at once over the deal,
// stands, then is finished.
std::vector<engine::DrawList> recordDialogFrames() {
    FreshPlayer player{"dialog"};
    const auto due = brisko::PackedDate::LocalTime(engine::HeadlessClock::kWallClockStart -
                                                   std::chrono::days(8));
    engine::Settings::setString(brisko::ReviewManager::DateTimeLastReviewRequestKey,
                                std::to_string(due.ToBinary()));
    engine::HeadlessBackend backend;
    backend.setDrawEveryFrame(true);
    auto engine = std::make_unique<engine::Engine>(backend);
    brisko::TableScene::build(*engine);
    engine->module<engine::UIRenderer>();
    engine->launch();
    std::vector<engine::DrawList> frames;
    auto record = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine->step();
            frames.push_back(backend.lastDrawList());
        }
    };
    record(kOpenFrames);
    engine->scene().find("Dialog")->findComponent<brisko::DialogManager>()->Finish();
    record(kCloseFrames);
    return frames;
}

void paintAll(benchmark::State& state, bool coldEachPass) {
    static const auto frames = recordDialogFrames();
    SoftwareWindow window;
    for (const auto& frame : frames)
        window.paint(frame, true);
    double worst = 0.0;
    for (auto _ : state) {
        if (coldEachPass) {
            // Fresh caches, and the launch frame's table (no dialog yet) drawn untimed.
            state.PauseTiming();
            window.painter = std::make_unique<engine::DrawListPainter>(
                window.renderer, window.fonts, window.options());
            window.paint(frames[0], false);
            state.ResumeTiming();
        }
        for (std::size_t i = coldEachPass ? 1 : 0; i < frames.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            window.paint(frames[i], i != 0);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["worst_frame_ms"] = worst;
}

void BM_PaintDialogFirstTime(benchmark::State& state) {
    paintAll(state, true);
}
BENCHMARK(BM_PaintDialogFirstTime)->Unit(benchmark::kMillisecond);

void BM_PaintDialogAgain(benchmark::State& state) {
    paintAll(state, false);
}
BENCHMARK(BM_PaintDialogAgain)->Unit(benchmark::kMillisecond);

}  // namespace

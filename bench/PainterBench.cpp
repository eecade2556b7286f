// Cost of drawing the real table in software, as the window does at its start size (540 x 960,
// half the reference canvas): the frames of the deal, a Brisko panel turning on a table where
// nobody plays, and the result panel sliding in and out. Only the changed part of each frame is
// painted, as in the window. And the turning of one picture on its own. The help panel opening
// and its text scrolling, and the settings panel opening and closing. Her cross-fade.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "FreshPlayer.h"
#include "SoftwareWindow.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/WorldRect.h"
#include "render/DrawListPainter.h"
#include "render/FontLibrary.h"
#include "render/TurnedPicture.h"
#include "scene/TableScene.h"
#include "screens/ResultManager.h"
#include "table/GameManager.h"

namespace {

constexpr int kDealFrames = 180;

// What a recording does before frame `frame`, through the backend's events or the scene.
using Actions = std::function<void(engine::Engine& engine, int frame, brisko::TableScene& table)>;

// The table's pictures frame by frame from its start, from a headless run.
std::vector<engine::DrawList> recordFrames(int count, const Actions& act = {}) {
    FreshPlayer player{"painter"};
    engine::HeadlessBackend backend;
    backend.setDrawEveryFrame(true);
    auto engine = std::make_unique<engine::Engine>(backend);
    brisko::TableScene table = brisko::TableScene::build(*engine);
    engine->module<engine::UIRenderer>();
    engine->launch();
    std::vector<engine::DrawList> frames;
    for (int i = 0; i < count; ++i) {
        if (act)
            act(*engine, i, table);
        engine->step();
        frames.push_back(backend.lastDrawList());
    }
    return frames;
}

// Frames are painted in turn; one iteration is one frame.
void paintInTurn(benchmark::State& state, const std::vector<engine::DrawList>& frames) {
    SoftwareWindow window;
    // The caches filled, as in a running game.
    for (const auto& frame : frames)
        window.paint(frame, true);
    std::size_t next = 0;
    long long pixels = 0;
    for (auto _ : state) {
        window.paint(frames[next], next != 0);
        pixels += window.painter->lastPaintedPixels();
        next = (next + 1) % frames.size();
    }
    state.counters["painted_px"] =
        benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}

void BM_PaintDealFrame(benchmark::State& state) {
    static const auto frames = recordFrames(kDealFrames);
    paintInTurn(state, frames);
}
BENCHMARK(BM_PaintDealFrame)->Unit(benchmark::kMicrosecond);

// Once the deal is over nobody moves: the Brisko panel on the hand turns for ever. One second
// of it, from 10 s in.
void BM_PaintTurningPanelFrame(benchmark::State& state) {
    static const auto frames = [] {
        auto all = recordFrames(660);
        return std::vector<engine::DrawList>(all.begin() + 600, all.end());
    }();
    paintInTurn(state, frames);
}
BENCHMARK(BM_PaintTurningPanelFrame)->Unit(benchmark::kMicrosecond);

// Her greeting: the 0.5 s cross-fade from idle into her smile (30 frames), her two poses'
// parts faded in and out over the deal's last cards.
void BM_PaintCrossFadeFrame(benchmark::State& state) {
    constexpr int kGreetingAt = 94;
    constexpr int kFadeFrames = 30;
    static const auto frames = [] {
        auto all = recordFrames(kGreetingAt + kFadeFrames);
        return std::vector<engine::DrawList>(all.begin() + kGreetingAt, all.end());
    }();
    paintInTurn(state, frames);
}
BENCHMARK(BM_PaintCrossFadeFrame)->Unit(benchmark::kMicrosecond);

void tap(engine::Engine& engine, const char* name) {
    const engine::Vec2 at = engine::worldRect(*engine.scene().find(name)).center;
    engine.injectEvent(engine::PointerEvent{engine::PointerPhase::Down, at});
    engine.injectEvent(engine::PointerEvent{engine::PointerPhase::Up, at});
}

// From 10 s in: the help opens (0.2 s), then Down is held for the rest of the second.
void BM_PaintHelpOpeningAndScrollingFrame(benchmark::State& state) {
    static const auto frames = [] {
        auto all = recordFrames(660, [](engine::Engine& engine, int frame, brisko::TableScene&) {
            if (frame == 600)
                tap(engine, "HelpButton");
            if (frame == 614)
                engine.injectEvent(engine::KeyEvent{engine::Key::Down, true});
        });
        return std::vector<engine::DrawList>(all.begin() + 600, all.end());
    }();
    paintInTurn(state, frames);
}
BENCHMARK(BM_PaintHelpOpeningAndScrollingFrame)->Unit(benchmark::kMicrosecond);

// From 10 s in: the settings panel opens, stays 0.3 s, and closes.
void BM_PaintSettingsOpeningAndClosingFrame(benchmark::State& state) {
    static const auto frames = [] {
        auto all = recordFrames(650, [](engine::Engine& engine, int frame, brisko::TableScene&) {
            if (frame == 600)
                tap(engine, "SettingButton");
            if (frame == 630)
                tap(engine, "OkButton");
        });
        return std::vector<engine::DrawList>(all.begin() + 600, all.end());
    }();
    paintInTurn(state, frames);
}
BENCHMARK(BM_PaintSettingsOpeningAndClosingFrame)->Unit(benchmark::kMicrosecond);

// The result panel over the dealt table: its 0.6 s slide in (36 frames) and, after a second at
// rest, its slide out.
void BM_PaintResultPanelSlideFrame(benchmark::State& state) {
    constexpr int kShowAt = 300;
    constexpr int kHideAt = kShowAt + 96;
    constexpr int kSlideFrames = 36;
    static const auto frames = [] {
        auto all = recordFrames(
            kHideAt + kSlideFrames, [](engine::Engine&, int frame, brisko::TableScene& table) {
                if (frame == kShowAt) {
                    table.resultManager().SetResult(brisko::RefereeResult::PlayerIsWin);
                    table.gameManager().SetIsShowResult(true);
                } else if (frame == kHideAt) {
                    table.gameManager().SetIsShowResult(false);
                }
            });
        std::vector<engine::DrawList> slides(all.begin() + kShowAt,
                                             all.begin() + kShowAt + kSlideFrames);
        slides.insert(slides.end(), all.begin() + kHideAt, all.end());
        return slides;
    }();
    paintInTurn(state, frames);
}
BENCHMARK(BM_PaintResultPanelSlideFrame)->Unit(benchmark::kMicrosecond);

// Turning one 150 x 150 picture with soft edges (the large marker panel at the window's start
// size), all of its disc.
void BM_ResampleTurnedPicture(benchmark::State& state) {
    constexpr int kSide = 150;
    engine::SurfacePtr disc(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            const bool inside = dx * dx + dy * dy < 70 * 70;
            // Opaque rays and soft gaps, as a sunburst has.
            const Uint32 alpha = !inside ? 0 : (dx > 0) == (dy > 0) ? 0xFF : 0x80;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(disc->pixels) + y * disc->pitch)[x] =
                alpha << 24 | 0x00FF8000;
        }
    const engine::SurfacePtr premultiplied = engine::TurnedPicture::premultiplied(disc.get());
    engine::Turn turn{{0, 0, kSide, kSide}, {75, 75}, 0, false, false};
    const float texels = engine::Reach::of(disc.get());
    const engine::Occupancy blocks = engine::Occupancy::of(premultiplied.get());
    std::vector<Uint32> out(static_cast<std::size_t>(4 * kSide * kSide));
    float rotation = 0;
    for (auto _ : state) {
        turn.rotation = rotation += 5.45f;  // the large panel's turn in a frame
        const engine::Reach reach = engine::Reach::placed(turn, kSide, kSide, texels);
        const engine::PixelRect area = reach.bounds();
        engine::TurnedPicture::resample(premultiplied.get(), turn, reach, area, out.data(),
                                        area.width * 4, &blocks);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleTurnedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

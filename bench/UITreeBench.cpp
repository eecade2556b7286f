// Cost of the UI tree walks on the real table: the draw-order walk and the pointer's hit test.
#include <benchmark/benchmark.h>

#include <memory>

#include "FreshPlayer.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITree.h"
#include "engine/ui/WorldRect.h"
#include "scene/TableScene.h"
#include "table/CardsOwner.h"

namespace {

// The table as the game shows it once the first deal has laid out the cards and turned the
// stages' top cards up (its draw list stops growing after about 180 frames).
struct DealtTable {
    FreshPlayer player{"uitree"};
    engine::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    brisko::TableScene table;

    DealtTable() {
        backend.setDrawEveryFrame(true);
        engine = std::make_unique<engine::Engine>(backend);
        table = brisko::TableScene::build(*engine);
        engine->module<engine::UIRenderer>();
        engine->launch();
        for (int i = 0; i < 240; ++i)
            engine->step();
    }
    ~DealtTable() { engine.reset(); }

    engine::Vec2 centreOf(const char* pile) const {
        return engine::worldPosition(table.pile(pile)->sceneObject());
    }
};

// Out of line so that a profiler can count the instructions of one call.
[[gnu::noinline]] int countGraphics(const engine::Scene& scene) {
    int count = 0;
    engine::forEachGraphic(scene, [&count](const engine::Graphic&) { ++count; });
    return count;
}

[[gnu::noinline]] engine::SceneObject* hitAt(const engine::Scene& scene, engine::Vec2 point) {
    return engine::hitTest(scene, point);
}

// One walk over every graphic, as the renderer makes each frame's draw list.
void BM_ForEachGraphic(benchmark::State& state) {
    DealtTable dealt;
    const engine::Scene& scene = dealt.engine->scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(countGraphics(scene));
    state.counters["graphics"] = countGraphics(scene);
    state.counters["draw_items"] =
        static_cast<double>(dealt.engine->module<engine::UIRenderer>().drawList().items.size());
}
BENCHMARK(BM_ForEachGraphic);

// A press on a pile: a player's stage takes the pointer, an opponent's lets it through to the
// table, where nothing takes it.
void BM_HitTest(benchmark::State& state, const char* pile) {
    DealtTable dealt;
    const engine::Scene& scene = dealt.engine->scene();
    const engine::Vec2 point = dealt.centreOf(pile);
    for (auto _ : state)
        benchmark::DoNotOptimize(hitAt(scene, point));
    state.counters["hit"] = hitAt(scene, point) != nullptr;
}
BENCHMARK_CAPTURE(BM_HitTest, PlayerStage, "PlayerStages[1]");
BENCHMARK_CAPTURE(BM_HitTest, OpponentStage, "OpponentStages[1]");

// One frame of the dealt table, its draw list built as on the desktop, with the mouse standing
// still or hovering across the player's stages (one hover hit test in each frame it moves).
void BM_TableFrame(benchmark::State& state, bool mouseMoves) {
    DealtTable dealt;
    const float y = dealt.centreOf("PlayerStages[1]").y;
    float x = -400.0f;
    for (auto _ : state) {
        if (mouseMoves) {
            x = x > 400.0f ? -400.0f : x + 7.0f;
            dealt.backend.inject(engine::PointerEvent{engine::PointerPhase::Move, {x, y}, 0});
        }
        dealt.engine->step();
    }
}
BENCHMARK_CAPTURE(BM_TableFrame, MouseStill, false)->Iterations(3000);
BENCHMARK_CAPTURE(BM_TableFrame, MouseHovering, true)->Iterations(3000);

}  // namespace

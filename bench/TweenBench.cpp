// Cost of the tween phase of a busy table: moving cards, shakes and endless spinners.
#include <benchmark/benchmark.h>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

using engine::SceneObject;
using engine::Tweens;
using engine::Vec3;

constexpr int kCards = 52;
constexpr int kShakes = 4;
constexpr int kSpinners = 16;

// A card that moves back and forth for ever, a new one-second move each time one completes.
void keepMoving(SceneObject& card, bool outward) {
    Tweens::localMove(card, outward ? Vec3{300.0f, 200.0f, 0.0f} : Vec3{}, 1.0f)
        .onComplete([&card, outward] { keepMoving(card, !outward); });
}

void keepShaking(SceneObject& object) {
    Tweens::shakeLocalPosition(object, 0.5f, 10.0f, 20, 90.0f, false, true).onComplete([&object] {
        keepShaking(object);
    });
}

// The scene of the table, with its tweens when asked, stepped past its first frame.
void buildTable(engine::Engine& engine, bool withTweens) {
    auto& scene = engine.scene();
    for (int i = 0; i < kCards + kShakes + kSpinners; ++i) {
        SceneObject& object = scene.createObject("object");
        if (!withTweens)
            continue;
        if (i < kCards) {
            keepMoving(object, true);
        } else if (i < kCards + kShakes) {
            keepShaking(object);
        } else {
            Tweens::localRotate(object, {0.0f, 0.0f, 360.0f}, 1.1f,
                                engine::RotateMode::FastBeyond360)
                .setEase(engine::Ease::Linear)
                .setLoops(-1);
        }
    }
    engine.step();
}

// One iteration is one frame, so the time reported is the time per frame.
void runFrames(benchmark::State& state, bool withTweens) {
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    buildTable(engine, withTweens);
    for (auto _ : state)
        engine.step();
}

// The same objects without tweens: what a frame costs before the tween phase adds to it.
void BM_FrameOfATableWithoutTweens(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_FrameOfATableWithoutTweens);

void BM_FrameOfATableWithTweens(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_FrameOfATableWithTweens);

}  // namespace

// The endless turns of the marker panels.
#include "table/RotatePanel.h"

#include "engine/tween/Tween.h"

namespace brisko {

namespace {
// Starts a looping turn for each marker image the scene has set; an unset one is skipped.
void turnForEver(engine::SceneObject& image, engine::Vec3 endValue, float duration) {
    // From an unturned image, 360 degrees ends where it began, so Restart shows no jump, and
    // linear easing keeps the speed even.
    engine::Tweens::localRotate(image, endValue, duration, engine::RotateMode::FastBeyond360)
        .setEase(engine::Ease::Linear)
        .setLoops(RotatePanel::Endless, engine::LoopType::Restart);
}
}  // namespace

engine::Routine RotatePanel::onStart() {
    if (LargeImageRect)
        turnForEver(*LargeImageRect, BigClockwiseEndValue, BigClockwiseDuration);
    if (SmallImageRect)
        turnForEver(*SmallImageRect, SmallCounterclockwiseEndValue, SmallCounterclockwiseDuration);
    return {};
}

}  // namespace brisko

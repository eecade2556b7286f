// Reading, storing and labelling a volume step.
#include "character/VolumeSliderManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "character/VolumeManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace brisko {

namespace {

// To the nearest whole step; an exact half goes to the even neighbour (2.5 is 2, 3.5 is 4).
int roundedStep(float value) {
    const double clamped =
        std::clamp(static_cast<double>(value), double{INT_MIN}, double{INT_MAX - 1});
    const double down = std::floor(clamped);
    const double rest = clamped - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        return static_cast<int>(down + 1.0);
    return static_cast<int>(down);
}

}  // namespace

VolumeSliderManager::VolumeSliderManager(const VolumeSliderManager& other)
    : Component(other), Is1st(other.Is1st), VolumeText(other.VolumeText) {}

void VolumeSliderManager::remapRefs(const engine::CloneMap& map) {
    VolumeText.remap(map);
}

engine::Routine VolumeSliderManager::onStart() {
    slider_ = sceneObject().findComponent<engine::Slider>();
    VolumeManager = GetVolumeComponent();
    Init();
    return {};
}

// Without its owner the slider stays inert: it neither reads nor stores a step.
void VolumeSliderManager::Init() {
    if (!VolumeManager)
        return;
    const int step = VolumeManager->GetSavedVolume();
    if (slider_)
        slider_->setValue(static_cast<float>(step));
    SetVolumeLabel(step);
}

void VolumeSliderManager::OnValueChanged(float value) {
    if (!VolumeManager)
        return;
    const int step = roundedStep(value);
    VolumeManager->SetSavedVolume(step);
    if (Is1st) {
        Is1st = false;
    } else {
        VolumeManager->PlayTestVoice();
    }
    SetVolumeLabel(step);
}

void VolumeSliderManager::SetVolumeLabel(int volume) {
    if (!VolumeText)
        return;
    label_.Set(Label(), volume);
    VolumeText->setText(label_.Utf8());
}

}  // namespace brisko

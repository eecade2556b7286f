// A volume slider of the settings panel: shows its owner's saved step in a label, and stores
// and applies every change at once; each change after the first lets the player hear it.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "util/FastString.h"

namespace engine {
class Slider;
class TextLabel;
}  // namespace engine

namespace brisko {

class VolumeManager;

class VolumeSliderManager : public engine::Component {
  public:
    VolumeSliderManager() = default;
    // A copy of the panel's template: its settings, a label of its own.
    VolumeSliderManager(const VolumeSliderManager& other);

    // No change notification has been handled yet.
    bool Is1st = true;
    // Set by the panel: shows the label and the step.
    engine::Ref<engine::TextLabel> VolumeText;

    // Takes the slider of this object, finds the owner and shows its step.
    engine::Routine onStart() override;
    void Init();
    // Bound in the panel to the slider's change notification.
    void OnValueChanged(float value);
    void remapRefs(const engine::CloneMap& map) override;

  protected:
    // The text in front of the step.
    virtual std::string_view Label() const = 0;
    // The owner whose setting this slider shows; null when it is not in the scene.
    virtual brisko::VolumeManager* GetVolumeComponent() = 0;

  private:
    void SetVolumeLabel(int volume);

    engine::Ref<engine::Slider> slider_;
    engine::Ref<brisko::VolumeManager> VolumeManager;
    FastString label_{32};
};

}  // namespace brisko

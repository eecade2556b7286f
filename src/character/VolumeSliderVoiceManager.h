// The slider of the voice volume: the VoiceManager on "model".
#pragma once

#include "character/VolumeSliderManager.h"

namespace brisko {

// Copyable: it sits in the settings panel's template.
class VolumeSliderVoiceManager
    : public engine::Cloneable<VolumeSliderVoiceManager, VolumeSliderManager> {
  protected:
    std::string_view Label() const override { return "Voice Volume:"; }
    brisko::VolumeManager* GetVolumeComponent() override;
};

}  // namespace brisko

// The slider of the voice volume: the VoiceManager on "model".
#pragma once

#include "character/VolumeSliderManager.h"

namespace brisko {

class VolumeSliderVoiceManager : public VolumeSliderManager {
  protected:
    std::string_view Label() const override { return "Voice Volume:"; }
    brisko::VolumeManager* GetVolumeComponent() override;
};

}  // namespace brisko

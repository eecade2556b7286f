// The slider of the music volume: the BGMManager on "Main Camera".
#pragma once

#include "character/VolumeSliderManager.h"

namespace brisko {

// Copyable: it sits in the settings panel's template.
class VolumeSliderBGMManager
    : public engine::Cloneable<VolumeSliderBGMManager, VolumeSliderManager> {
  protected:
    std::string_view Label() const override { return "BGM Volume:"; }
    brisko::VolumeManager* GetVolumeComponent() override;
};

}  // namespace brisko

// The slider of the music volume: the BGMManager on "Main Camera".
#pragma once

#include "character/VolumeSliderManager.h"

namespace brisko {

class VolumeSliderBGMManager : public VolumeSliderManager {
  protected:
    std::string_view Label() const override { return "BGM Volume:"; }
    brisko::VolumeManager* GetVolumeComponent() override;
};

}  // namespace brisko

// The background music's volume: a step from 0 to 10 in stored settings, at most 0.3 on the
// music's player. The music itself is the scene's: it starts with the scene and loops.
#pragma once

#include <string>

#include "character/VolumeManager.h"
#include "engine/core/Ref.h"

namespace brisko {

class BGMManager : public VolumeManager {
  public:
    // Stored-settings key and default step of the music volume.
    const std::string BGMVolume = "BGMVolume";
    const int DefaultBGMVolume = 3;

    // Takes the audio player of this object and applies the saved step.
    engine::Routine onStart() override;

    int GetSavedVolume() override;
    void SetSavedVolume(int value) override;
    // The music is playing already.
    void PlayTestVoice() override {}

  private:
    void SetVolume(int value);

    engine::Ref<engine::AudioPlayer> musicPlayer_;
};

}  // namespace brisko

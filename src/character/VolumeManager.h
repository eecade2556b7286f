// An owner of a volume setting (the music's, the voice's): a step from 0 to 10 in stored
// settings, turned into its audio player's volume on a scale of its own.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AudioPlayer;
}

namespace brisko {

class VolumeManager : public engine::Component {
  public:
    // The player's volume for each step from 0 to 10.
    using VolumeTable = std::array<float, 11>;

    // Stores the step and applies it.
    virtual void SetSavedVolume(int value) = 0;
    // The stored step, or the owner's default.
    virtual int GetSavedVolume() = 0;
    // Lets the player hear the current volume.
    virtual void PlayTestVoice() = 0;

  protected:
    // Sets the player's volume from the table, silent for a step outside it; traced with the
    // owner's name. Nothing without a player.
    static void applyStep(engine::AudioPlayer* player, const VolumeTable& table, int step,
                          std::string_view owner);
};

}  // namespace brisko

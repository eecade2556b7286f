// A component that plays one clip at a time on a device channel of its own.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioPlayer : public Cloneable<AudioPlayer> {
  public:
    AudioPlayer() = default;
    // A copy has the settings, not the channel: it opens its own when it first plays.
    AudioPlayer(const AudioPlayer& other);

    std::shared_ptr<const AudioClip> clip;
    // Read when Play starts the clip.
    bool loop = false;

    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to a clip that is playing.
    void setVolume(float volume);

    // Plays the clip from its start, restarting it if it plays; nothing without a clip.
    void play();
    void stop();
    bool isPlaying() const;

    void onDestroy() override { stop(); }

  private:
    float volume_ = 1.0f;
    int channel_ = -1;  // opened on the first Play
};

}  // namespace engine

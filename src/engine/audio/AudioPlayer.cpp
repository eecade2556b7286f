// Audio sources on the running engine's device.
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/backend/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"

namespace engine {

// channel_ is left out of the list and so starts at -1: stopping or destroying the copy cannot
// silence the original.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : Cloneable(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

void AudioPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Before the first play there is no channel to tell; play() passes the stored volume on.
    if (channel_ >= 0)
        Engine::current().backend().audio().setVolume(channel_, volume_);
}

void AudioPlayer::play() {
    if (!clip)
        return;
    AudioDevice& device = Engine::current().backend().audio();
    if (channel_ < 0)
        channel_ = device.openChannel();
    device.play(channel_, clip->deviceId(), volume_, loop);
}

void AudioPlayer::stop() {
    // onDestroy() also comes here for a player that never played. The channel number is kept, so
    // the next play() reuses it.
    if (channel_ >= 0)
        Engine::current().backend().audio().stop(channel_);
}

bool AudioPlayer::isPlaying() const {
    return channel_ >= 0 && Engine::current().backend().audio().isPlaying(channel_);
}

}  // namespace engine

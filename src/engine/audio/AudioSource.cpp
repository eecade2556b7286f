// Audio sources on the running engine's device.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Drives one device channel per source, opened by the first Play() and kept for later ones; a
// negative channel_ means there is none to stop, query or adjust.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_ >= 0)
        Engine::current().backend().setVolume(channel_, volume_);
}

void AudioSource::Play() {
    // Returns before touching the device, so whatever the channel is playing carries on.
    if (!clip)
        return;
    Backend& device = Engine::current().backend();
    if (channel_ < 0)
        channel_ = device.openChannel();
    device.play(channel_, clip->deviceId(), volume_, loop);
}

void AudioSource::Stop() {
    if (channel_ >= 0)
        Engine::current().backend().stop(channel_);
}

bool AudioSource::isPlaying() const {
    return channel_ >= 0 && Engine::current().backend().isPlaying(channel_);
}

}  // namespace engine

// Mixing the channels: each one's clip added at its volume, looping clips wrapping around.
#include "backend/sdl/ChannelMixer.h"

#include <algorithm>

namespace engine {

int ChannelMixer::addChannel() {
    std::lock_guard lock(mutex_);
    channels_.emplace_back();
    return static_cast<int>(channels_.size()) - 1;
}

bool ChannelMixer::play(int channel, Samples clip, int volume, bool loop) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size())
        return false;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    // An empty clip would loop for ever without moving on.
    c.clip = clip && !clip->empty() ? std::move(clip) : nullptr;
    c.position = 0;
    c.volume = std::clamp(volume, 0, SDL_MIX_MAXVOLUME);
    c.loop = loop;
    return true;
}

void ChannelMixer::stop(int channel) {
    std::lock_guard lock(mutex_);
    if (channel >= 0 && static_cast<std::size_t>(channel) < channels_.size())
        channels_[static_cast<std::size_t>(channel)].clip.reset();
}

void ChannelMixer::setVolume(int channel, int volume) {
    std::lock_guard lock(mutex_);
    if (channel >= 0 && static_cast<std::size_t>(channel) < channels_.size())
        channels_[static_cast<std::size_t>(channel)].volume =
            std::clamp(volume, 0, SDL_MIX_MAXVOLUME);
}

bool ChannelMixer::isPlaying(int channel) const {
    std::lock_guard lock(mutex_);
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(channel)].clip != nullptr;
}

void ChannelMixer::mix(Uint8* out, int bytes) {
    const auto length = static_cast<std::size_t>(std::max(bytes, 0));
    std::fill(out, out + length, Uint8{0});
    std::lock_guard lock(mutex_);
    for (Channel& channel : channels_)
        mixChannel(channel, out, length);
}

void ChannelMixer::mixChannel(Channel& channel, Uint8* out, std::size_t bytes) const {
    for (std::size_t done = 0; channel.clip && done < bytes;) {
        const std::vector<Uint8>& clip = *channel.clip;
        const std::size_t part = std::min(bytes - done, clip.size() - channel.position);
        SDL_MixAudioFormat(out + done, clip.data() + channel.position, format_,
                           static_cast<Uint32>(part), channel.volume);
        done += part;
        channel.position += part;
        if (channel.position < clip.size())
            continue;
        channel.position = 0;
        if (!channel.loop)
            channel.clip.reset();
    }
}

}  // namespace engine

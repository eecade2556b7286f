// Mixing the channels: each one's clip added at its volume, looping clips wrapping around.
#include "backend/sdl/ChannelMixer.h"

#include <algorithm>
#include <utility>

namespace engine {

// Mixes numbered channels into one output buffer, each fed by a shared clip or by a stream it
// owns, not by both. The calls that start, stop or adjust a channel only change its record under
// the mutex; mix() then takes the same mutex and moves each channel on by as much as it writes. A
// channel that runs out drops its source there, which is what isPlaying() looks at.
int ChannelMixer::addChannel() {
    std::lock_guard lock(mutex_);
    channels_.emplace_back();
    return static_cast<int>(channels_.size()) - 1;
}

// Callers hold the mutex for as long as they use the result: addChannel() may reallocate the
// vector and leave the pointer dangling.
ChannelMixer::Channel* ChannelMixer::find(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size())
        return nullptr;
    return &channels_[static_cast<std::size_t>(channel)];
}

const ChannelMixer::Channel* ChannelMixer::find(int channel) const {
    return const_cast<ChannelMixer*>(this)->find(channel);
}

bool ChannelMixer::play(int channel, Samples clip, int volume, bool loop) {
    std::lock_guard lock(mutex_);
    Channel* c = find(channel);
    if (!c)
        return false;
    // An empty clip would loop for ever without moving on.
    c->clip = clip && !clip->empty() ? std::move(clip) : nullptr;
    c->stream.reset();
    c->position = 0;
    c->volume = std::clamp(volume, 0, SDL_MIX_MAXVOLUME);
    c->loop = loop;
    return true;
}

bool ChannelMixer::play(int channel, std::unique_ptr<SoundStream> stream, int volume, bool loop) {
    std::unique_ptr<SoundStream> replaced;  // freed outside the lock
    std::lock_guard lock(mutex_);
    Channel* c = find(channel);
    if (!c)
        return false;
    c->clip.reset();
    replaced = std::exchange(c->stream, std::move(stream));
    c->position = 0;
    c->volume = std::clamp(volume, 0, SDL_MIX_MAXVOLUME);
    c->loop = loop;
    return true;
}

void ChannelMixer::stop(int channel) {
    // Declared before the lock, so it is destroyed after the unlock: the mixing thread does not
    // wait while the stream is freed.
    std::unique_ptr<SoundStream> stopped;
    std::lock_guard lock(mutex_);
    if (Channel* c = find(channel)) {
        c->clip.reset();
        stopped = std::move(c->stream);
    }
}

void ChannelMixer::setVolume(int channel, int volume) {
    std::lock_guard lock(mutex_);
    if (Channel* c = find(channel))
        c->volume = std::clamp(volume, 0, SDL_MIX_MAXVOLUME);
}

bool ChannelMixer::isPlaying(int channel) const {
    std::lock_guard lock(mutex_);
    const Channel* c = find(channel);
    return c && (c->clip || c->stream);
}

void ChannelMixer::mix(Uint8* out, int bytes) {
    const auto length = static_cast<std::size_t>(std::max(bytes, 0));
    // Mixing adds to what the buffer holds, so it must start from silence.
    std::fill(out, out + length, Uint8{0});
    std::lock_guard lock(mutex_);
    for (Channel& channel : channels_) {
        if (channel.stream) {
            mixStream(channel, out, length);
        } else {
            mixChannel(channel, out, length);
        }
    }
}

// Decoded in the mixing thread: a tenth of a second at a time when the stream runs dry, a few
// hundred microseconds every fourth mix or so, and a copy in between.
void ChannelMixer::mixStream(Channel& channel, Uint8* out, std::size_t bytes) {
    streamed_.resize(bytes);
    const std::size_t got = channel.stream->read(streamed_.data(), bytes, channel.loop);
    SDL_MixAudioFormat(out, streamed_.data(), format_, static_cast<Uint32>(got), channel.volume);
    // A short read is taken as the end of the stream; one that ends exactly at the buffer's edge
    // stays until the next mix reads less.
    if (got < bytes)
        channel.stream.reset();
}

void ChannelMixer::mixChannel(Channel& channel, Uint8* out, std::size_t bytes) const {
    for (std::size_t done = 0; channel.clip && done < bytes;) {
        const std::vector<Uint8>& clip = *channel.clip;
        // A looping clip of 100 bytes at position 80, asked for 50, gives 20, wraps to 0 and gives
        // 30 more. The position is below the clip's size at the start of each round, so a part has
        // at least one byte and the loop moves on.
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

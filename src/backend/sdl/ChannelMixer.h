// The game's sound channels mixed into the device's output: one channel per audio source.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/sdl/SoundStream.h"

namespace engine {

// A clip decoded into the device's format, shared by the channels that play it.
using Samples = std::shared_ptr<const std::vector<Uint8>>;

// Each channel plays one clip at a time, from its start, once or looping, at its own volume;
// the output is the channels added with clipping, as SDL_MixAudioFormat adds them. Safe to
// call from the game's threads while the device's thread mixes.
class ChannelMixer {
  public:
    // `format` is the device's sample format, a signed one (its silence is zero bytes).
    explicit ChannelMixer(SDL_AudioFormat format) : format_(format) {}

    // A new channel, silent, at full volume; channels are numbered from 0.
    int addChannel();
    // Plays `clip` on `channel` from its start, in place of what it played; false when there
    // is no such channel.
    bool play(int channel, Samples clip, int volume, bool loop);
    // The same with a stream (the music), decoded as the channel plays it.
    bool play(int channel, std::unique_ptr<SoundStream> stream, int volume, bool loop);
    void stop(int channel);
    // 0 to SDL_MIX_MAXVOLUME; kept for the channel's later clips too.
    void setVolume(int channel, int volume);
    bool isPlaying(int channel) const;

    // Fills `out` with the next `bytes` of the mix (the device's callback).
    void mix(Uint8* out, int bytes);

  private:
    struct Channel {
        Samples clip;  // null when silent or streaming
        std::unique_ptr<SoundStream> stream;
        std::size_t position = 0;
        int volume = SDL_MIX_MAXVOLUME;
        bool loop = false;
    };

    Channel* find(int channel);
    const Channel* find(int channel) const;
    // Adds what `channel` plays next into `out`, moving it on.
    void mixChannel(Channel& channel, Uint8* out, std::size_t bytes) const;
    void mixStream(Channel& channel, Uint8* out, std::size_t bytes);

    SDL_AudioFormat format_;
    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    std::vector<Uint8> streamed_;  // a stream's part of one mix
};

}  // namespace engine

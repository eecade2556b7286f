// Sound through SDL2_mixer: clips decoded once, one mixer channel per audio source.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "backend/sdl/SdlHandles.h"
#include "engine/platform.h"

namespace engine {

// Without a sound device the mixer runs on SDL's dummy driver: nothing is heard, but clips
// load with their lengths and play for exactly as long, so the game behaves the same.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return open_; }

    // Safe from the loading thread.
    AudioClipInfo load(const std::string& path);
    int openChannel();
    void play(int channel, int clipId, float volume, bool loop);
    void stop(int channel);
    void setVolume(int channel, float volume);
    bool isPlaying(int channel);

    // Seconds of sound in `bytes` of mixer output in the given format.
    static double lengthOf(Uint32 bytes, int frequency, Uint16 format, int channels);

  private:
    bool openDevice();
    bool validChannel(int channel) const { return channel >= 0 && channel < channels_; }

    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int outputChannels_ = 0;
    std::mutex clipsMutex_;
    std::vector<ChunkPtr> clips_;
    int channels_ = 0;
};

}  // namespace engine

// Sound through SDL2_mixer: clips decoded once or streamed, one mixer channel per audio source.
#pragma once

#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/MixerLibrary.h"
#include "engine/platform.h"

namespace engine {

// Without a sound device the mixer runs on SDL's dummy driver: nothing is heard, but clips
// load with their lengths and play for exactly as long, so the game behaves the same.
// The mixer is loaded and the device opened on a thread of their own when a sound is first
// needed (a clip loaded, usually on the loading thread) or `startInBackground` asks: a game
// that plays nothing holds no sound device and runs no mixing thread. What needs them waits
// for them; taking a channel does not.
class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void startInBackground();
    bool open() { return device().open; }

    // Safe from the loading thread. A clip is decoded whole into memory; a stream (the music)
    // is decoded while it plays, and the mixer plays one stream at a time: a stream started on
    // one channel ends the one another channel played.
    AudioClipInfo load(const std::string& path);
    AudioClipInfo loadStream(const std::string& path);
    // Does not wait: the channel is made once the mixer is there.
    int openChannel();
    void play(int channel, int clipId, float volume, bool loop);
    void stop(int channel);
    void setVolume(int channel, float volume);
    bool isPlaying(int channel);

    // Seconds of sound in `bytes` of mixer output in the given format.
    static double lengthOf(Uint32 bytes, int frequency, Uint16 format, int channels);

  private:
    struct Device {
        std::optional<MixerLibrary> mixer;
        bool open = false;
        int frequency = 0;
        Uint16 format = 0;
        int outputChannels = 0;
    };

    // A decoded chunk or an opened stream.
    struct Sound {
        ChunkPtr chunk;
        MusicPtr music;
    };

    AudioClipInfo keep(Sound sound, double length);
    // The device, started and waited for.
    const Device& device();
    Device start();
    bool openDevice(const MixerLibrary& mixer);
    bool playsStream(int channel);
    // The mixer when the device is open and `channel` one of its channels.
    const MixerLibrary* mixerFor(int channel);

    std::once_flag startOnce_;
    std::shared_future<Device> device_;
    std::mutex mutex_;  // what follows
    std::vector<Sound> clips_;
    int channels_ = 0;
    int streamChannel_ = -1;                 // the channel whose stream the mixer plays
    std::optional<MixerLibrary> openMixer_;  // set once the device is open
};

}  // namespace engine

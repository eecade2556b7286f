// Sound through SDL's audio device: clips kept decoded or compressed, or streamed; one mixer
// channel per audio source.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/ChannelMixer.h"
#include "engine/backend/AudioDevice.h"

namespace engine {

// Without a sound device the game plays on SDL's dummy driver: nothing is heard, but clips
// load with their lengths and play for exactly as long, so the game behaves the same.
// The device is opened on a thread of its own when a sound is first needed (a clip loaded,
// usually on the loading thread) or `startInBackground` asks: a game that plays nothing holds
// no sound device and runs no mixing thread. What needs the device waits for it; taking a
// channel does not; alsa-lib's own error lines are silenced first (AlsaErrors). A browser's
// device opens only on the page's thread, and a browser loads no libraries by name: there the
// device is opened at once (Opening::Now), by the thread that makes the SdlAudio, with no ALSA
// to silence.
class SdlAudio : public AudioDevice {
  public:
    enum class Opening { WhenFirstNeeded, Now };
    SdlAudio() = default;
    explicit SdlAudio(Opening opening);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void startInBackground();
    bool open() { return device().open; }
    // Clips loaded on other threads than this one wait, from now on, until firstFrameShown():
    // the desktop shows its first frame before the sound device opens and the clips decode.
    void holdLoadsUntilFirstFrame();
    void firstFrameShown();

    // Safe from the loading thread. An Ogg Vorbis clip (a voice line) is kept as the file's
    // bytes, a tenth or less of its samples, and decoded whole as each play starts, in the
    // frame that plays it (a millisecond or two for a line); any other is decoded now.
    AudioClipInfo loadClip(const std::string& path) override;
    // An Ogg Vorbis file decoded while it plays (the music): each play opens the file afresh.
    // Any other sound file is decoded whole, as load does.
    AudioClipInfo loadStream(const std::string& path) override;
    // Does not wait for the device.
    int openChannel() override { return mixer_.addChannel(); }
    void play(int channel, int clipId, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) override;

    // While the game stands still: the device pauses and its mixing thread waits on the
    // device's lock, so that nothing wakes for the sound (SDL 2's paused device still wakes
    // its thread for every chunk, 43 times a second, to play silence). The channels stay
    // where they were and go on from there on wake. Game thread only; a device never started
    // is left unstarted.
    void sleep();
    void wake();

    // Bytes the loaded clips hold, decoded or compressed, for as long as the run.
    std::size_t heldBytes();

    // Seconds of sound in `bytes` of mixer output in the given format.
    static double lengthOf(Uint32 bytes, int frequency, Uint16 format, int channels);

  private:
    struct Device {
        SDL_AudioDeviceID id = 0;
        bool open = false;
        SDL_AudioSpec spec{};  // what the mix is made in
    };

    // The device, started and waited for.
    const Device& device();
    Device start();
    SDL_AudioDeviceID openDevice(SDL_AudioSpec& spec);
    static void fill(void* mixer, Uint8* out, int bytes);

    // The device's format, fixed: SDL converts to the hardware's when that differs.
    ChannelMixer mixer_{AUDIO_S16SYS};
    // Waits while loads are held and this is not the thread that holds them.
    void waitForFirstFrame();

    std::once_flag startOnce_;
    std::mutex holdMutex_;
    std::condition_variable shown_;
    bool held_ = false;
    std::thread::id holder_;
    std::shared_future<Device> device_;
    std::atomic<bool> started_{false};  // device_ is set
    bool asleep_ = false;               // the game's thread holds the device's lock
    // A clip's decoded samples, its compressed file, or the file a stream plays.
    struct Sound {
        Samples samples;
        std::shared_ptr<const std::vector<Uint8>> compressed;
        std::string path;  // the file, for a stream and a compressed clip
        bool streamed = false;
    };
    AudioClipInfo keepCompressed(const std::string& path, std::vector<Uint8> file);
    void playStream(int channel, const std::string& path, float volume, bool loop);
    // The samples to play now: a compressed clip decoded; null when it cannot be.
    Samples samplesOf(const Sound& sound);
    AudioClipInfo keep(Sound sound, double length);

    std::mutex clipsMutex_;
    std::vector<Sound> clips_;
};

}  // namespace engine

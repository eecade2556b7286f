// The backend's sound: clips loaded once, each audio source playing on a channel of its own.
#pragma once

#include <string>

namespace engine {

// A decoded sound as the audio device knows it.
struct AudioClipInfo {
    int id = -1;  // the device's handle; -1 when the file could not be read
    double lengthSeconds = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // May be called from a worker thread (asynchronous loading).
    virtual AudioClipInfo loadClip(const std::string& path) = 0;
    // A clip decoded while it plays (the music), so that a long one costs no memory for its
    // samples; a device without streams loads it as any clip.
    virtual AudioClipInfo loadStream(const std::string& path) { return loadClip(path); }
    virtual int openChannel() = 0;
    virtual void play(int channel, int clipId, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool isPlaying(int channel) = 0;
};

}  // namespace engine

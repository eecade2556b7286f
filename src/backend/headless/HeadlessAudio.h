// The headless sound device: no sound, but each clip plays for its length on the virtual clock,
// so the game's waits for a line to end replay exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "backend/headless/HeadlessClock.h"
#include "engine/backend/AudioDevice.h"

namespace engine {

class HeadlessAudio : public AudioDevice {
  public:
    // The play log keeps this many of the latest starts: a run of millions of frames must not
    // grow with every clip it plays.
    static constexpr std::size_t kPlayLogLength = 256;

    // One start of a clip, kept for tests.
    struct PlayedClip {
        int channel;
        std::string clipPath;
        float volume;
        double startTime;  // the clock's now() when it started
        bool loop;
    };

    explicit HeadlessAudio(const HeadlessClock& clock);

    AudioClipInfo loadClip(const std::string& path) override;
    int openChannel() override;
    void play(int channel, int clipId, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) override;

    // The latest starts (kPlayLogLength at most), the oldest first.
    const std::deque<PlayedClip>& playLog() const { return playLog_; }
    // The channel's volume now (changed by setVolume while it plays); 0 for an unknown channel.
    float channelVolume(int channel) const;

  private:
    struct VirtualClip {
        std::string path;
        double lengthSeconds;
    };
    struct VirtualChannel {
        double lengthSeconds = 0;
        std::int64_t startTick = 0;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
    };
    bool validChannel(int channel) const;

    const HeadlessClock& clock_;
    // Clips may be loaded from the worker thread while the main thread plays others.
    mutable std::mutex clipsMutex_;
    std::vector<VirtualClip> clips_;
    std::vector<VirtualChannel> channels_;
    std::deque<PlayedClip> playLog_;
};

}  // namespace engine

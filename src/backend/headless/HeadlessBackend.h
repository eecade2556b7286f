// The headless backend: no window, no sound device, a virtual clock and injected input.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/headless/HeadlessAdverts.h"
#include "engine/FramePainter.h"
#include "engine/backend/AudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Clock.h"
#include "engine/backend/Display.h"
#include "engine/backend/EventSource.h"
#include "engine/backend/RemoteTransport.h"
#include "engine/backend/UrlOpener.h"

namespace engine {

// Its faces share the virtual clock (a clip plays for its length in ticks), so it is each of
// them itself; only the advert networks are a part of their own.
class HeadlessBackend : public Backend,
                        public Clock,
                        public EventSource,
                        public Display,
                        public AudioDevice,
                        public RemoteTransport,
                        public UrlOpener {
  public:
    static constexpr int kFramesPerSecond = 60;
    // Where the wall clock starts, 2026-01-01 00:00:00 UTC, in every run: dates the game stores
    // replay like everything else.
    static constexpr std::chrono::system_clock::time_point kWallClockStart{
        std::chrono::seconds(1'767'225'600)};
    // The play log keeps this many of the latest starts: a run of millions of frames must not
    // grow with every clip it plays.
    static constexpr std::size_t kPlayLogLength = 256;

    // One start of a clip on the virtual device, kept for tests.
    struct PlayedClip {
        int channel;
        std::string clipPath;
        float volume;
        double startTime;  // now() when it started
        bool loop;
    };

    HeadlessBackend();

    Clock& clock() override { return *this; }
    EventSource& events() override { return *this; }
    Display& display() override { return *this; }
    AudioDevice& audio() override { return *this; }
    // Its own type: the script's `ads` lines set what the networks give.
    HeadlessAdverts& adverts() override { return adverts_; }
    RemoteTransport& remoteTransport() override { return *this; }
    UrlOpener& urlOpener() override { return *this; }

    bool deterministic() const override { return true; }
    void endFrame(int targetFps) override;

    double now() const override;
    double liveNow() const override;
    std::chrono::system_clock::time_point wallClock() const override;
    void pollEvents(std::vector<PlatformEvent>& events) override;

    bool drawsEveryFrame() const override { return drawEveryFrame_; }
    // Tests of the draw list ask for a list every frame.
    void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    void render(const DrawList& list) override;
    void capture(const std::string& pngPath, CaptureResult result) override;

    AudioClipInfo loadClip(const std::string& path) override;
    int openChannel() override;
    void play(int channel, int clipId, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) override;

    void startDelivering(Dispatcher& dispatcher) override { remoteConfig_ = &dispatcher; }
    void stopDelivering() override { remoteConfig_ = nullptr; }
    // Records the address instead of opening it.
    bool openUrl(const std::string& url) override;

    // The list of the last frame that was drawn.
    const DrawList& lastDrawList() const { return lastDrawList_; }
    // Lets capture() write pictures of the last list; without a painter it cannot draw.
    void setPainter(std::unique_ptr<FramePainter> painter) { painter_ = std::move(painter); }

    // Delivered at the start of the next frame.
    void inject(PlatformEvent event) { pending_.push_back(std::move(event)); }
    // The shape of the window it stands for, in pixels (1080 x 1920 unless told), told to the
    // engine as a resize at the start of the next frame; a shape that is not positive is kept
    // out (a warning).
    void setWindowShape(int width, int height);
    // A remote configuration update (the script's): traced as `remote` and delivered in the
    // next frame's dispatcher phase, as the desktop delivers a document it fetched. Outside the
    // engine's run it is dropped with a warning.
    void receiveRemoteConfig(nlohmann::json document);
    // Moves the wall clock, not the monotonic one (a clock change, a long sleep of the device).
    // False, the clock unmoved, for a jump backwards or past the latest time the system clock
    // holds (its nanoseconds since 1970 are 64 bits: April 2262).
    bool jumpWallClock(std::chrono::duration<double> by);
    void setWallClockStart(std::chrono::system_clock::time_point start) { wallStart_ = start; }
    std::int64_t ticks() const { return ticks_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // The latest starts (kPlayLogLength at most), the oldest first.
    const std::deque<PlayedClip>& playLog() const { return playLog_; }
    // The channel's volume now (changed by setVolume while it plays); 0 for an unknown channel.
    float channelVolume(int channel) const;

  private:
    int windowWidth_ = 1080;
    int windowHeight_ = 1920;
    bool shapeToTell_ = true;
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

    std::int64_t ticks_ = 0;
    std::chrono::system_clock::time_point wallStart_;
    std::chrono::steady_clock::time_point liveStart_;
    std::chrono::system_clock::duration wallOffset_{0};
    std::vector<PlatformEvent> pending_;
    std::vector<std::string> openedUrls_;
    Dispatcher* remoteConfig_ = nullptr;  // from the engine's launch to its end
    DrawList lastDrawList_;
    std::unique_ptr<FramePainter> painter_;
    bool drawEveryFrame_ = false;
    // Clips may be loaded from the worker thread while the main thread plays others.
    mutable std::mutex clipsMutex_;
    std::vector<VirtualClip> clips_;
    std::vector<VirtualChannel> channels_;
    std::deque<PlayedClip> playLog_;
    HeadlessAdverts adverts_;
};

}  // namespace engine

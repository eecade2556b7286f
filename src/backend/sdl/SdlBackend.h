// The desktop backend: an SDL2 window drawing the draw list, mouse, touch and keys, the mixer.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/EventPump.h"
#include "backend/sdl/EventTranslator.h"
#include "backend/sdl/FramePacer.h"
#include "backend/sdl/RemoteConfigFetcher.h"
#include "backend/sdl/SdlAdverts.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlWindow.h"
#include "engine/platform.h"
#include "render/DrawListPainter.h"
#include "render/FontLibrary.h"
#include "render/PngWriter.h"

namespace engine {

class SdlBackend : public Backend {
  public:
    struct Settings {
        // The GPU renderer instead of the software one; BRISKO_RENDERER=gl in the environment.
        bool accelerated = false;
        // When the program started, for the log line saying how long the first frame took.
        std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
        // Where the remote configuration comes from (--remote-config); empty for nowhere.
        std::string remoteConfigUrl;
    };

    // Settings from the environment: BRISKO_RENDERER=gl (or accelerated) picks the GPU renderer.
    static Settings settingsFromEnvironment();
    // Opens the window, the renderer and the sound device; null (logged) when no window opens.
    static std::unique_ptr<SdlBackend> create(const Settings& settings);
    ~SdlBackend() override;

    double now() override { return pacer_.now(); }
    double liveNow() const override { return pacer_.now(); }
    const FramePacer& pacer() const { return pacer_; }
    std::chrono::system_clock::time_point wallClock() override;
    void pollEvents(std::vector<PlatformEvent>& events) override;
    void endFrame(int targetFps) override;
    void standStill(bool still) override;
    bool openUrl(const std::string& url) override;
    void startRemoteConfig(Dispatcher& dispatcher) override;
    void stopRemoteConfig() override { remoteConfig_.reset(); }
    void render(const DrawList& list) override;
    void capture(const std::string& pngPath, CaptureResult result) override;
    AudioClipInfo loadAudioClip(const std::string& path) override { return audio_.load(path); }
    AudioClipInfo loadAudioStream(const std::string& path) override {
        return audio_.loadStream(path);
    }
    int openChannel() override { return audio_.openChannel(); }
    void play(int channel, int clipId, float volume, bool loop) override {
        audio_.play(channel, clipId, volume, loop);
    }
    void stop(int channel) override { audio_.stop(channel); }
    void setVolume(int channel, float volume) override { audio_.setVolume(channel, volume); }
    bool isPlaying(int channel) override { return audio_.isPlaying(channel); }
    void startAdNetwork(AdNetwork network, const std::string& /*identifier*/) override {
        adverts_.start(network);
    }
    int openAdSlot(AdNetwork network, AdFormat format, const std::string& unit) override {
        return adverts_.open(network, format, unit);
    }
    void loadAd(int slot) override { adverts_.load(slot); }
    bool isAdReady(int slot) override { return adverts_.isReady(slot); }
    void showAd(int slot) override { adverts_.show(slot, now()); }
    void closeAdSlot(int slot) override { adverts_.close(slot); }
    void pollAdEvents(std::vector<AdEvent>& events) override { adverts_.poll(events, now()); }

    // Waits until the screenshots asked for so far are written or failed.
    void finishCaptures() { pngs_.flush(); }

  private:
    SdlBackend(const Settings& settings, std::unique_ptr<SdlWindow> window,
               EventPump::EventsQueued eventsQueued);
    void repaint();
    void present();
    // Shows only the parts of the window the last paint changed; false when it cannot.
    bool presentParts();
    void applyVsync();

    // Made first, so destroyed last: SDL_Quit after every part has shut its own subsystem.
    struct SdlShutdown {
        ~SdlShutdown() { SDL_Quit(); }
    } shutdown_;
    Settings settings_;
    FramePacer pacer_;
    std::unique_ptr<SdlWindow> window_;
    FontLibrary fonts_;
    DrawListPainter painter_;
    SdlAudio audio_;
    EventPump events_;
    EventTranslator translator_;
    PngWriter pngs_;
    bool painted_ = false;  // the back buffer holds this frame's picture
    // The output's size last told to the engine.
    int toldWidth_ = 0;
    int toldHeight_ = 0;
    bool mustRedraw_ = true;  // exposed, resized, or never drawn
    bool presentedOnce_ = false;
    bool still_ = false;  // the game stands still: the loop sleeps until an event comes
    bool vsync_ = false;  // as the window's renderer was made
    std::vector<SDL_Rect> rects_;
    std::unique_ptr<RemoteConfigFetcher> remoteConfig_;  // while the engine runs
    SdlAdverts adverts_;
    // The game's list with the banner and the advert layer over it.
    DrawList composed_;
    std::vector<DrawItem> overlay_;
};

}  // namespace engine

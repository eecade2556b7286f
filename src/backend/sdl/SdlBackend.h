// The desktop backend: an SDL2 window drawing the draw list, mouse, touch and keys, the mixer.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/EventPump.h"
#include "backend/sdl/EventTranslator.h"
#include "backend/sdl/FetchTransport.h"
#include "backend/sdl/FramePacer.h"
#include "backend/sdl/SdlAdverts.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlWindow.h"
#include "backend/sdl/XdgOpener.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Display.h"
#include "engine/backend/EventSource.h"
#include "render/DrawListPainter.h"
#include "render/FontLibrary.h"
#include "render/PngWriter.h"

namespace engine {

// The events and the display share the window and the advert layer over the game, so they are
// the backend itself; the other faces are its parts.
class SdlBackend : public Backend, public EventSource, public Display {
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

    Clock& clock() override { return pacer_; }
    EventSource& events() override { return *this; }
    Display& display() override { return *this; }
    AudioDevice& audio() override { return audio_; }
    AdvertNetworks& adverts() override { return adverts_; }
    RemoteTransport& remoteTransport() override { return remote_; }
    UrlOpener& urlOpener() override { return opener_; }
    const FramePacer& pacer() const { return pacer_; }

    void endFrame(int targetFps) override;
    void standStill(bool still) override;
    void pollEvents(std::vector<PlatformEvent>& events) override;
    void render(const DrawList& list) override;
    void capture(const std::string& pngPath, CaptureResult result) override;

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
    bool painted_ = false;    // the back buffer holds this frame's picture
    bool mustRedraw_ = true;  // exposed, resized, or never drawn
    bool presentedOnce_ = false;
    bool still_ = false;  // the game stands still: the loop sleeps until an event comes
    bool vsync_ = false;  // as the window's renderer was made
    std::vector<SDL_Rect> rects_;
    FetchTransport remote_;
    XdgOpener opener_;
    SdlAdverts adverts_{pacer_};
};

}  // namespace engine

// The browser's backend: SDL's events and sound on the page's canvas, the game's own picture on
// it, the browser's storage, fetch, tabs and downloads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/EventTranslator.h"
#include "backend/sdl/SdlAdverts.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/web/WebCanvas.h"
#include "backend/web/WebFetchTransport.h"
#include "backend/web/WebPacer.h"
#include "backend/web/WebUrlOpener.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Display.h"
#include "engine/backend/EventSource.h"
#include "render/DrawListPainter.h"
#include "render/FontLibrary.h"

namespace engine {

// Composed as the desktop's SdlBackend: the events and the display share the canvas and the
// advert layer over the game, so they are the backend itself. The loop is the page's (the
// browser's display frames), not the backend's: endFrame presents and returns.
class WebBackend : public Backend, public EventSource, public Display {
  public:
    struct Settings {
        // Where the remote configuration comes from (?remote-config=); empty for nowhere.
        std::string remoteConfigUrl;
    };
    // What the page's loop is told by the backend, on the page's thread.
    struct PageHooks {
        // Something happened while the loop was stopped for a game standing still.
        std::function<void()> wake;
        // The page went out of sight (true) or came back: the game must hear of it now, since
        // the browser runs no display frames for a hidden page and may close it unseen.
        std::function<void(bool hidden)> visibility;
    };

    // Starts SDL's video and sound on the page's canvas; null (logged) when it cannot.
    static std::unique_ptr<WebBackend> create(const Settings& settings);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Clock& clock() override { return pacer_; }
    EventSource& events() override { return *this; }
    Display& display() override { return *this; }
    AudioDevice& audio() override { return audio_; }
    AdvertNetworks& adverts() override { return adverts_; }
    RemoteTransport& remoteTransport() override { return remote_; }
    UrlOpener& urlOpener() override { return opener_; }
    WebPacer& pacer() { return pacer_; }

    void setPageHooks(PageHooks hooks) { hooks_ = std::move(hooks); }
    // The game stands still (see Backend::standStill): the page's loop stops until wake.
    bool standingStill() const { return still_; }
    bool presentedOnce() const { return presentedOnce_; }

    void endFrame(int targetFps) override;
    void standStill(bool still) override;
    void pollEvents(std::vector<PlatformEvent>& events) override;
    void render(const DrawList& list) override;
    void capture(const std::string& pngPath, CaptureResult result) override;

  private:
    WebBackend(const Settings& settings, std::unique_ptr<WebCanvas> canvas);
    void listenToPage();
    void followCanvas();
    void makePainter();
    void repaint();
    void present();
    void firstPresent();
    // SDL's window on the page: where its mouse positions are taken as logical units.
    void translate(SDL_Event& event, const Letterbox& box, std::vector<PlatformEvent>& events);
    void tellVisibility(const Letterbox& box, std::vector<PlatformEvent>& events);
    static int watchEvent(void* self, SDL_Event* event);

    // Made first, so destroyed last: SDL_Quit after every part has shut its own subsystem.
    struct SdlShutdown {
        ~SdlShutdown() { SDL_Quit(); }
    } shutdown_;
    WebPacer pacer_;
    std::unique_ptr<WebCanvas> canvas_;
    FontLibrary fonts_;
    // Made again with each new surface: its textures belong to the surface's renderer.
    std::unique_ptr<DrawListPainter> painter_;
    SdlAudio audio_{SdlAudio::Opening::Now};
    EventTranslator translator_;
    PageHooks hooks_;
    bool painted_ = false;    // the surface holds a picture not yet on the canvas
    bool mustRedraw_ = true;  // a new surface, or never drawn
    bool presentedOnce_ = false;
    bool still_ = false;
    bool pageHidden_ = false;
    bool toldHidden_ = false;  // as last told to the event translator
    WebFetchTransport remote_;
    WebUrlOpener opener_;
    SdlAdverts adverts_{pacer_};
    // The game's list with the banner and the advert layer over it; what a new painter paints.
};

}  // namespace engine

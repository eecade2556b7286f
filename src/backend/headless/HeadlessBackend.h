// The headless backend: no window, no sound device, a virtual clock and injected input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/headless/HeadlessAdverts.h"
#include "backend/headless/HeadlessAudio.h"
#include "backend/headless/HeadlessClock.h"
#include "engine/FramePainter.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Display.h"
#include "engine/backend/EventSource.h"
#include "engine/backend/RemoteTransport.h"
#include "engine/backend/UrlOpener.h"

namespace engine {

// The clock, the sound device and the advert networks are parts of their own; the small rest
// (events, the kept list, the script's remote updates, the opened addresses) is the backend.
class HeadlessBackend : public Backend,
                        public EventSource,
                        public Display,
                        public RemoteTransport,
                        public UrlOpener {
  public:
    // A test may hand out a clock of its own that reads virtualClock().
    Clock& clock() override { return clock_; }
    EventSource& events() override { return *this; }
    Display& display() override { return *this; }
    // Their own types: tests read the play log, the script's `ads` lines set what the networks
    // give.
    HeadlessAudio& audio() override { return audio_; }
    HeadlessAdverts& adverts() override { return adverts_; }
    RemoteTransport& remoteTransport() override { return *this; }
    UrlOpener& urlOpener() override { return *this; }
    // The frame clock the backend ticks; the script's clock jumps move its wall clock.
    HeadlessClock& virtualClock() { return clock_; }

    bool deterministic() const override { return true; }
    void endFrame(int targetFps) override;

    void pollEvents(std::vector<PlatformEvent>& events) override;

    bool drawsEveryFrame() const override { return drawEveryFrame_; }
    // Tests of the draw list ask for a list every frame.
    void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    void render(const DrawList& list) override;
    void capture(const std::string& pngPath, CaptureResult result) override;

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
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    int windowWidth_ = 1080;
    int windowHeight_ = 1920;
    bool shapeToTell_ = true;

    HeadlessClock clock_;
    HeadlessAudio audio_{clock_};
    std::vector<PlatformEvent> pending_;
    std::vector<std::string> openedUrls_;
    Dispatcher* remoteConfig_ = nullptr;  // from the engine's launch to its end
    DrawList lastDrawList_;
    std::unique_ptr<FramePainter> painter_;
    bool drawEveryFrame_ = false;
    HeadlessAdverts adverts_;
};

}  // namespace engine

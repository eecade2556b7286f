// The frame on the desktop: events in, the picture drawn only when it changed, the pace kept.
#include "backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "render/BackgroundLoader.h"
#include "render/SdlImageLibrary.h"

// SDL opens a D-Bus connection with its video and, on purpose, never shuts libdbus down (that
// is for the whole program to decide): the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace engine {

SdlBackend::Settings SdlBackend::settingsFromEnvironment() {
    Settings settings;
    if (const char* renderer = std::getenv("BRISKO_RENDERER"); renderer && *renderer) {
        const std::string choice = renderer;
        settings.accelerated = choice == "gl" || choice == "accelerated";
        if (!settings.accelerated && choice != "software")
            Log::warning("BRISKO_RENDERER=" + choice +
                         " is not one of gl, accelerated, software: using software");
    }
    return settings;
}

std::unique_ptr<SdlBackend> SdlBackend::create(const Settings& settings) {
    // Fontconfig's set-up overlaps the window's, and so does the loading of the picture
    // library, which the first frame needs for the previews of its large pictures; but only
    // once SDL's video has started. Its start reads the keyboard's compose table a character
    // at a time, which is slower by a quarter once the program has a second thread (each read
    // then takes the file's lock), and opens libraries, which waits for those being opened.
    if (!SdlWindow::startVideo(settings.accelerated))
        return nullptr;
    const EventPump::EventsQueued eventsQueued = EventPump::findEventsQueued();
    // On the compositor's loading threads, before any picture: a raster waits for the library
    // in get(), the first text for the font in chosen().
    BackgroundLoader::post([] { (void)FontLibrary::chosen(); });
    BackgroundLoader::post([] { (void)SdlImageLibrary::get(); });
    auto window =
        SdlWindow::open(settings.accelerated, Files::join(Files::dataFolder(), "window.json"));
    if (!window)
        return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(settings, std::move(window), eventsQueued));
}

SdlBackend::SdlBackend(const Settings& settings, std::unique_ptr<SdlWindow> window,
                       EventPump::EventsQueued eventsQueued)
    : settings_(settings),
      window_(std::move(window)),
      painter_(window_->renderer(), fonts_,
               {true, SDL_GetWindowPixelFormat(SDL_RenderGetWindow(window_->renderer()))}),
      events_(SDL_RenderGetWindow(window_->renderer()), eventsQueued),
      remote_(settings.remoteConfigUrl) {
    audio_.holdLoadsUntilFirstFrame();
    adverts_.holdLoadsUntilFirstFrame();
}

SdlBackend::~SdlBackend() {
    // Screenshots asked for at the end still land.
    pngs_.flush();
}

void SdlBackend::pollEvents(std::vector<PlatformEvent>& events) {
    events_.pump(pacer_.now());
    const Letterbox box = window_->letterbox();
    const std::size_t first = events.size();
    for (SDL_Event event;
         SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;) {
        if (event.type == SDL_WINDOWEVENT && window_->handle(event.window, pacer_.now()))
            mustRedraw_ = true;
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            event.key.keysym.scancode == SDL_SCANCODE_F11)
            window_->toggleFullscreen();
        translator_.translate(event, box, events);
    }
    // An advert on show covers the game: its pointer and keys go to the advert.
    adverts_.takeInputFrom(events, first, pacer_.now());
    // The shape goes to the game after the events that changed it, and once at the start.
    translator_.tellShape(window_->letterbox(), events);
}

void SdlBackend::repaint() {
    painter_.repaint(window_->letterbox().scale);
    painted_ = true;
    mustRedraw_ = false;
}

void SdlBackend::render(const DrawList& list) {
    // Another area is another logical size: its mouse positions, its letterbox, all of it drawn.
    if (window_->show(list.shown))
        mustRedraw_ = true;
    translator_.show(list.shown);
    const DrawList& shown = adverts_.over(list, pacer_.now());
    // An unchanged frame keeps the picture on screen: no clear, no drawing, no present.
    if (shown.changed) {
        painter_.paint(shown, window_->letterbox().scale, !mustRedraw_);
        painted_ = true;
        mustRedraw_ = false;
    } else if (mustRedraw_) {
        repaint();
    }
}

void SdlBackend::capture(const std::string& pngPath, CaptureResult result) {
    // Between frames, or in a frame that kept the old picture, a GPU's back buffer is stale.
    // Screenshots show the real pictures, never the previews.
    if (painter_.finishPictures() || !painted_)
        repaint();
    const Letterbox box = window_->letterbox();
    // SDL reads the canvas without the bars, at the output's resolution; a buffer of the whole
    // output holds it whatever the rounding of the viewport. No alpha: a window has none.
    constexpr Uint32 format = SDL_PIXELFORMAT_RGB888;
    SurfacePtr output(
        SDL_CreateRGBSurfaceWithFormat(0, box.outputWidth, box.outputHeight, 32, format));
    SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, box.viewport.width, box.viewport.height, 32, format));
    if (!output || !picture ||
        SDL_RenderReadPixels(window_->renderer(), nullptr, format, output->pixels, output->pitch) !=
            0) {
        Log::error("cannot read the frame for " + pngPath + ": " + SDL_GetError());
        result.finish(false);
        return;
    }
    SDL_SetSurfaceBlendMode(output.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(output.get(), nullptr, picture.get(), nullptr);
    pngs_.write(std::move(picture), pngPath, std::move(result));
}

void SdlBackend::present() {
    if (!presentParts())
        SDL_RenderPresent(window_->renderer());
    painted_ = false;
    if (presentedOnce_)
        return;
    presentedOnce_ = true;
    const auto elapsed = std::chrono::steady_clock::now() - settings_.launched;
    Log::info(
        "first frame on screen after " +
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) +
        " ms");
    painter_.firstFrameShown();
    audio_.firstFrameShown();
    adverts_.firstFrameShown();
    window_->setIcon();
}

bool SdlBackend::presentParts() {
    // The software renderer draws into the window's own surface: only the parts painted need
    // to go to the screen. A whole paint (the bars too) goes as a whole.
    const std::vector<PixelRect>& parts = painter_.lastPainted();
    const Letterbox box = window_->letterbox();
    if (!painter_.keepsPixels() || !presentedOnce_ || parts.empty() ||
        (parts.size() == 1 && parts.front().width == box.viewport.width &&
         parts.front().height == box.viewport.height))
        return false;
    rects_.clear();
    for (const PixelRect& part : parts)
        rects_.push_back(
            {box.viewport.x + part.x, box.viewport.y + part.y, part.width, part.height});
    SDL_Window* window = SDL_RenderGetWindow(window_->renderer());
    return SDL_RenderFlush(window_->renderer()) == 0 &&
           SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size())) ==
               0;
}

void SdlBackend::endFrame(int targetFps) {
    // A still game sleeps until an event: the pictures still made in the background are
    // waited for first, so that no preview stays on show through the sleep.
    if (still_ && painter_.finishPictures())
        mustRedraw_ = true;
    // A paused game renders nothing, but an exposed window still needs its picture.
    // A picture made in the background replaces its preview as soon as it is ready.
    if (!painted_ && (mustRedraw_ || painter_.picturesArrived()))
        repaint();
    if (painted_)
        present();
    window_->saveWhenSettled(pacer_.now());
    applyVsync();
    if (still_) {
        events_.wait(pacer_.now());
        pacer_.restart();
    } else {
        pacer_.endFrame(targetFps);
    }
}

void SdlBackend::standStill(bool still) {
    still_ = still;
    if (still)
        audio_.sleep();
    else
        audio_.wake();
}

// The renderer starts with vertical sync off; the game may ask otherwise through the engine.
void SdlBackend::applyVsync() {
    const bool wanted = Time::vsyncBlanks() > 0;
    if (wanted == vsync_)
        return;
    vsync_ = wanted;
    if (SDL_RenderSetVSync(window_->renderer(), wanted ? 1 : 0) != 0)
        Log::warning(std::string("vertical sync cannot be switched: ") + SDL_GetError());
}

}  // namespace engine

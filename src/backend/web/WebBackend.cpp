// The frame in the browser: events in, the picture painted only where it changed, the painted
// rectangles onto the canvas, nothing at all on a frame that changed nothing.
#include "backend/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "backend/web/WebAudioStart.h"
#include "backend/web/WebDownloads.h"
#include "backend/web/WebPage.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
EM_BOOL onResize(int, const EmscriptenUiEvent*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->pageResized();
    return EM_FALSE;
}
}  // namespace

std::unique_ptr<WebBackend> WebBackend::create(const Settings& settings) {
    // SDL would make mouse events of the touches, which the finger events carry already.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("cannot start SDL's video: ") + SDL_GetError());
        return nullptr;
    }
    auto canvas = WebCanvas::open();
    if (!canvas)
        return nullptr;
    return std::unique_ptr<WebBackend>(new WebBackend(settings, std::move(canvas)));
}

WebBackend::WebBackend(const Settings& settings, std::unique_ptr<WebCanvas> canvas)
    : canvas_(std::move(canvas)), remote_(settings.remoteConfigUrl) {
    audio_.holdLoadsUntilFirstFrame();
    adverts_.holdLoadsUntilFirstFrame();
    followCanvas();
    listenToPage();
}

WebBackend::~WebBackend() {
    SDL_DelEventWatch(&WebBackend::watchEvent, this);
}

void WebBackend::listenToPage() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, canvas_.get(), EM_FALSE,
                                   onResize);
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* change, void* self) {
            auto* backend = static_cast<WebBackend*>(self);
            backend->pageHidden_ = change->hidden;
            if (backend->hooks_.visibility)
                backend->hooks_.visibility(change->hidden);
            return EM_FALSE;
        });
    // A page opened in a background tab starts hidden, with no change to hear of.
    if (EmscriptenVisibilityChangeEvent status{};
        emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS)
        pageHidden_ = status.hidden;
    SDL_AddEventWatch(&WebBackend::watchEvent, this);
    // The audio opened its device as it was made (Opening::Now).
    WebAudioStart::resumeOnGesture();
}

int WebBackend::watchEvent(void* self, SDL_Event*) {
    auto* backend = static_cast<WebBackend*>(self);
    if (backend->still_ && backend->hooks_.wake)
        backend->hooks_.wake();
    return 0;
}

void WebBackend::followCanvas() {
    if (!canvas_->follow())
        return;
    makePainter();
    mustRedraw_ = true;
}

void WebBackend::makePainter() {
    painter_.reset();
    if (!canvas_->renderer())
        return;
    painter_ = std::make_unique<DrawListPainter>(canvas_->renderer(), fonts_,
                                                 PainterOptions{.rasteriseInBackground = true,
                                                                .targetFormat = WebCanvas::kFormat,
                                                                .surface = canvas_->surface()});
    if (presentedOnce_)
        painter_->firstFrameShown();
}

void WebBackend::pollEvents(std::vector<PlatformEvent>& events) {
    followCanvas();
    SDL_PumpEvents();
    const Letterbox box = canvas_->letterbox();
    const std::size_t first = events.size();
    for (SDL_Event event;
         SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;)
        translate(event, box, events);
    tellVisibility(box, events);
    // An advert on show covers the game: its pointer and keys go to the advert.
    adverts_.takeInputFrom(events, first, pacer_.now());
    translator_.tellShape(canvas_->letterbox(), events);
}

void WebBackend::translate(SDL_Event& event, const Letterbox& box,
                           std::vector<PlatformEvent>& events) {
    // The page's visibility is followed from its own handler (tellVisibility), which runs even
    // while the loop does not.
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                          event.window.event == SDL_WINDOWEVENT_SHOWN))
        return;
    // The desktop's renderer gives mouse positions in its logical units; SDL's window here has
    // no renderer, so they are mapped through the letterbox as its would be.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        const Vec2 at = canvas_->toLogical(event.button.x, event.button.y);
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
    } else if (event.type == SDL_MOUSEMOTION) {
        const Vec2 at = canvas_->toLogical(event.motion.x, event.motion.y);
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
    }
    translator_.translate(event, box, events);
}

// Hidden is the desktop's minimised window, shown its restored one: the same pause event.
void WebBackend::tellVisibility(const Letterbox& box, std::vector<PlatformEvent>& events) {
    if (pageHidden_ == toldHidden_)
        return;
    toldHidden_ = pageHidden_;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = pageHidden_ ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    translator_.translate(event, box, events);
}

void WebBackend::repaint() {
    painter_->paint(adverts_.lastOver(), canvas_->letterbox().scale, false);
    painted_ = true;
    mustRedraw_ = false;
}

void WebBackend::render(const DrawList& list) {
    if (!painter_)
        return;
    if (canvas_->show(list.shown))
        mustRedraw_ = true;
    translator_.show(list.shown);
    const DrawList& shown = adverts_.over(list, pacer_.now());
    if (shown.changed) {
        painter_->paint(shown, canvas_->letterbox().scale, !mustRedraw_);
        painted_ = true;
        mustRedraw_ = false;
    } else if (mustRedraw_) {
        repaint();
    }
}

void WebBackend::capture(const std::string& pngPath, CaptureResult result) {
    if (!painter_) {
        result.finish(false);
        return;
    }
    if (painter_->finishPictures() || !painted_)
        repaint();
    SDL_RenderFlush(canvas_->renderer());
    const PixelRect viewport = canvas_->letterbox().viewport;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, viewport.width, viewport.height, 32,
                                                      SDL_PIXELFORMAT_RGB888));
    if (!picture) {
        Log::error("cannot read the frame for " + pngPath + ": " + SDL_GetError());
        result.finish(false);
        return;
    }
    SDL_Rect from{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_SetSurfaceBlendMode(canvas_->surface(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(canvas_->surface(), &from, picture.get(), nullptr);
    WebDownloads::offerPicture(picture.get(), pngPath, "Brisko.png", std::move(result));
}

void WebBackend::present() {
    SDL_RenderFlush(canvas_->renderer());
    const std::vector<PixelRect>& parts = painter_->lastPainted();
    const PixelRect viewport = canvas_->letterbox().viewport;
    // A whole paint (the bars too) goes as a whole.
    if (!presentedOnce_ || parts.empty() ||
        (parts.size() == 1 && parts.front().width == viewport.width &&
         parts.front().height == viewport.height))
        canvas_->presentWhole();
    else
        canvas_->presentParts(parts);
    painted_ = false;
    if (!presentedOnce_)
        firstPresent();
}

void WebBackend::firstPresent() {
    presentedOnce_ = true;
    WebPage::markFirstFrame();
    Log::info("first frame on the canvas");
    painter_->firstFrameShown();
    audio_.firstFrameShown();
    adverts_.firstFrameShown();
}

void WebBackend::endFrame(int) {
    if (!painter_)
        return;
    // A picture made in the background replaces its preview as soon as it is ready.
    if (!painted_ && (mustRedraw_ || painter_->picturesArrived()))
        repaint();
    if (painted_)
        present();
}

void WebBackend::standStill(bool still) {
    still_ = still;
    if (still)
        audio_.sleep();
    else
        audio_.wake();
}

}  // namespace engine

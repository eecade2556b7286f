// Opening the window where it was last time, and the renderer the environment asks for.
#include "backend/sdl/SdlWindow.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/WorldRect.h"
#include "render/SdlImageLibrary.h"

namespace engine {
namespace {

// Opens the game's window with its renderer, keeps the renderer's logical size in step with the
// shown area, and carries the window's placement from one run to the next. startVideo has to
// succeed before open, which loads the old placement and works out the start frame from it. Later,
// window events reach handle, which sets a deadline; saveWhenSettled, given the same clock, writes
// the placement once that has passed. The destructor remembers and saves a last time before it
// closes anything. windowed_ is the latest placement outside fullscreen, saved_ the one loaded or
// last written.
std::vector<PixelRect> displays() {
    std::vector<PixelRect> found;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            found.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return found;
}

// SDL 2.26 quietly opens an invisible window when it finds no display; false for that.
bool reportVideoDriver() {
    // Null when no video driver is running; "none" then passes for a visible one below.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "none";
    if (name != "offscreen" && name != "dummy")
        return true;
    if (std::getenv("SDL_VIDEODRIVER")) {
        Log::info("video driver \"" + name + "\" as SDL_VIDEODRIVER asks: the window is invisible");
    } else {
        const std::string why = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
        Log::warning(why + ": SDL fell back to its \"" + name +
                     "\" video driver, so the window is invisible; the game runs anyway");
    }
    return false;
}

// The remembered placement when it can still be reached; else the start size, centred.
PixelRect startFrame(const std::optional<WindowPlacement>& remembered) {
    const auto screens = displays();
    if (remembered && !remembered->reachableOn(screens))
        Log::info("the remembered window place lies off every display: the window is centred");
    // The first display's area less what the desktop keeps for its panels; stays empty when SDL
    // cannot tell.
    std::optional<PixelRect> usable;
    if (SDL_Rect bounds{}; SDL_GetDisplayUsableBounds(0, &bounds) == 0)
        usable = PixelRect{bounds.x, bounds.y, bounds.w, bounds.h};
    // The remembered placement is handed on even when it was just logged as unreachable: the
    // choice is made in opening().
    return WindowPlacement::opening(remembered, screens, usable,
                                    {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     SdlWindow::kStartWidth, SdlWindow::kStartHeight});
}

// Null only when the software renderer fails as well, so SDL_GetError() then speaks of that last
// attempt, not of the GPU's.
RendererPtr makeRenderer(SDL_Window* window, bool accelerated) {
    RendererPtr renderer;
    if (accelerated) {
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
        if (!renderer)
            Log::warning(std::string("no accelerated renderer (") + SDL_GetError() +
                         "): using the software renderer");
    }
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return renderer;
}

}  // namespace

bool SdlWindow::startVideo(bool accelerated) {
    // Without this the software renderer still loads OpenGL for the window's framebuffer.
    if (!accelerated)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Read when a renderer is made, so it has to be set before open(). SdlBackend's vsync_ starts
    // as false to match.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // SDL counts these starts: each success is paired with one SDL_QuitSubSystem, in open() when
    // it fails or else in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("cannot start SDL's video: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::open(bool accelerated, std::filesystem::path placementFile) {
    // The place of an invisible window is not worth remembering.
    const bool visible = reportVideoDriver();
    auto [remembered, keepFile] = WindowPlacement::load(placementFile);
    const PixelRect frame = startFrame(remembered);
    WindowPtr window(SDL_CreateWindow("Brisko", frame.x, frame.y, frame.width, frame.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    // Without a window no renderer is tried, so the one check below covers both failures.
    RendererPtr renderer = window ? makeRenderer(window.get(), accelerated) : nullptr;
    if (!renderer) {
        // Logged before the clean-up, whose own SDL calls could replace the error text.
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        // The renderer draws into the window and both need the video running, hence this order.
        renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), WindowPlacement::kMinimumWidth,
                             WindowPlacement::kMinimumHeight);
    SDL_RenderSetLogicalSize(renderer.get(), static_cast<int>(ReferenceCanvas::kWidth),
                             static_cast<int>(ReferenceCanvas::kHeight));
    // Lets the picture grow by fractions up to the letterbox bars, instead of jumping between
    // whole multiples of its logical size.
    SDL_RenderSetIntegerScale(renderer.get(), SDL_FALSE);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    int width = 0;
    int height = 0;
    // In pixels, not window units: with high DPI at a scale of 2, a 540 x 960 window gives 1080 x
    // 1920 here.
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    Log::info(std::string("window on the \"") + SDL_GetCurrentVideoDriver() + "\" video driver, " +
              info.name + " renderer, " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels");
    // An empty path turns saving off for this run: for an invisible window, or when load() asked
    // for the file to be kept as it is.
    return std::unique_ptr<SdlWindow>(new SdlWindow(
        std::move(window), std::move(renderer),
        visible && !keepFile ? std::move(placementFile) : std::filesystem::path(), remembered));
}

// placement() already asks window_ for its flags, position and borders, so window_ must stay
// declared before windowed_ in the class: members are initialized in that order.
SdlWindow::SdlWindow(WindowPtr window, RendererPtr renderer, std::filesystem::path placementFile,
                     std::optional<WindowPlacement> saved)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      placementFile_(std::move(placementFile)),
      windowed_(placement()),
      saved_(std::move(saved)) {}

// The window manager scales the icon to the sizes it shows.
void SdlWindow::setIcon() {
    const auto file = Resources::pathOf("Icons/brisko-64.png");
    const SdlImageLibrary* image = SdlImageLibrary::get();
    if (!image)
        return;  // logged as the library was looked for
    const SurfacePtr icon(image->Load(file.c_str()));
    if (!icon) {
        Log::warning("the window has no icon: cannot read " + file.string() + " (" +
                     IMG_GetError() + ")");
        return;
    }
    // SDL makes its own copy of the pixels, so the surface can go when this returns.
    SDL_SetWindowIcon(window_.get(), icon.get());
}

// The placement is read while the window still exists. The handles are reset by hand because
// members are destroyed after this body, which would be after the video has stopped.
SdlWindow::~SdlWindow() {
    remember();
    save();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured at each call rather than kept, so a resize counts at once, whether or not its event has
// been handled.
Letterbox SdlWindow::letterbox() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return Letterbox::fit(width, height, shownSize_);
}

// Rounded first, so that 1080.3 x 1919.6 counts as 1080 x 1920 and tiny changes cause no redraw. A
// side below 1 is refused and the old size stays: a logical size of 0 would switch SDL's scaling
// off.
bool SdlWindow::show(const ShownArea& area) {
    const Vec2 size{std::round(area.size.x), std::round(area.size.y)};
    if (size == shownSize_ || size.x < 1.0f || size.y < 1.0f)
        return false;
    shownSize_ = size;
    SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(size.x), static_cast<int>(size.y));
    return true;
}

// Desktop fullscreen contains this bit too, so the test holds for both of SDL's fullscreen modes.
bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
    // Fullscreen has no placement of its own: the window's is kept for leaving it and for exit.
    remember();
    // Asked before the switch, which changes the flags; it also decides whether the old frame is
    // put back below.
    const bool leaving = fullscreen();
    if (SDL_SetWindowFullscreen(window_.get(), leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Put back as it was: without a window manager SDL keeps the fullscreen size otherwise.
    if (leaving && windowed_) {
        // SDL's setters take the area inside the borders, so the placement is turned back into
        // that with the borders of this moment.
        const PixelRect inside = windowed_->inside(borders());
        SDL_SetWindowSize(window_.get(), inside.width, inside.height);
        SDL_SetWindowPosition(window_.get(), inside.x, inside.y);
    }
}

// Empty in fullscreen, which is how remember() comes to leave windowed_ alone there. SDL gives
// position and size without the title bar and borders, so those are passed along separately.
std::optional<WindowPlacement> SdlWindow::placement() const {
    if (fullscreen())
        return std::nullopt;
    PixelRect inside;
    SDL_GetWindowPosition(window_.get(), &inside.x, &inside.y);
    SDL_GetWindowSize(window_.get(), &inside.width, &inside.height);
    return WindowPlacement::of(inside, borders());
}

FrameBorders SdlWindow::borders() const {
    // None without a window manager, or before it has framed the window.
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window_.get(), &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0)
        return {};
    return borders;
}

// The result becomes SdlBackend's mustRedraw_.
bool SdlWindow::handle(const SDL_WindowEvent& event, double now) {
    switch (event.event) {
        // Each event pushes the deadline back: moves at 10.0 and 10.3 seconds settle at 10.8, so a
        // drag ends in one write, not hundreds.
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Read once it is over: sizes seen while switching fullscreen are neither.
            settleAt_ = now + kSettleSeconds;
            // A move alone leaves the picture as it was; a new size does not.
            return event.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return true;
        default:
            return false;
    }
}

// A negative settleAt_ means nothing is pending. It is cleared before the write, so a failed save
// waits for the next move or resize, or for the destructor.
void SdlWindow::saveWhenSettled(double now) {
    if (settleAt_ < 0.0 || now < settleAt_)
        return;
    settleAt_ = -1.0;
    remember();
    save();
}

void SdlWindow::remember() {
    if (auto current = placement())
        windowed_ = current;
}

// Nothing is written when the placement equals the one in saved_. That changes only after a
// successful write, so a failed one is tried again at the next call.
void SdlWindow::save() {
    if (placementFile_.empty() || !windowed_ || windowed_ == saved_)
        return;
    if (windowed_->save(placementFile_))
        saved_ = windowed_;
}

}  // namespace engine

// The backend interface: what the engine needs from the desktop or from the headless runner.
#pragma once

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "engine/CaptureResult.h"
#include "engine/DrawChanges.h"
#include "engine/core/Vec.h"

namespace engine {

class Dispatcher;

// Keys the game reacts to; the backends map their own key codes onto these.
enum class Key {
    Back,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Enter,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    F1,
    F2,
    F11,
    Shift,
    Other
};

// Move also comes without a press from the mouse (pointer 0), for hovering; Leave says the
// mouse left the window and is over nothing now.
enum class PointerPhase { Down, Move, Up, Leave };

// Pointer positions are in the reference canvas: origin at the centre, y up.
struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
    int pointerId = 0;
};

// The mouse wheel turned over `position`: `steps` notches, positive away from the player (the
// content under it goes back towards its start), fractions from a precise wheel or touchpad.
struct WheelEvent {
    Vec2 position;
    float steps = 0.0f;
};

struct KeyEvent {
    Key key;
    bool down;
};

// The application goes to the background (true) or comes back (false).
struct PauseEvent {
    bool paused;
};

struct QuitEvent {};

// The size of what the window shows, in output pixels: sent once at the start and again each
// time it changes.
struct ResizeEvent {
    int width;
    int height;
};

using PlatformEvent =
    std::variant<PointerEvent, WheelEvent, KeyEvent, PauseEvent, QuitEvent, ResizeEvent>;

// What the UI tree asks the backend to draw, in order, back to front. Positions and sizes are in
// the reference canvas (1080 x 1920, origin at the centre, y up).
enum class DrawKind {
    Image,  // `source` is an image path under assets/, e.g. "Images/CardFront.svg"
    Text,   // `source` is the UTF-8 text
    Rect,   // a solid quad in `color`
};

enum class TextAlign { Left, Center, Right };

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    std::string source;
    Vec2 center;         // where the quad's centre lands
    Vec2 size;           // the quad's size before rotation
    float rotation = 0;  // degrees, counter-clockwise about the centre
    Color color;         // tint; alpha already multiplied by every opacity group above
    // Below 1: the item is drawn this many times smaller than at rest, as its picture at rest
    // shrunk (see OpacityGroup::shrinksAsPicture); `size` and `fontSize` are the drawn ones.
    float shrink = 1.0f;
    // Text only.
    float fontSize = 0;
    std::string style;  // a named look, e.g. "Outline"; empty for plain
    TextAlign align = TextAlign::Center;
    // Only the part inside this upright rectangle is drawn (a scrolling area's view).
    bool clipped = false;
    Vec2 clipCenter;
    Vec2 clipSize;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// The part of the canvas plane the window shows, fitted into it as large as it goes and
// centred: the reference canvas unless the game widens it (units as a DrawItem's; whole units
// across, as a renderer's logical size is). `surround` fills what no item covers there and any
// bars beside it.
struct ShownArea {
    Vec2 center;
    Vec2 size{1080.0f, 1920.0f};
    Color surround{0.0f, 0.0f, 0.0f, 1.0f};

    friend bool operator==(const ShownArea&, const ShownArea&) = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    ShownArea shown;
    // False when the list equals the last frame's: the backend may keep the picture it has.
    bool changed = true;
    DrawChanges changes;
};

// A decoded sound as the audio device knows it.
struct AudioClipInfo {
    int id = -1;  // the device's handle; -1 when the file could not be read
    double lengthSeconds = 0;
};

// The two advert networks, served by the backend with house adverts of our own.
enum class AdNetwork { Primary, Video };
// What a slot of a network holds: an interstitial advert, the primary network's shared rewarded
// video, the banner, or one placement of the video network.
enum class AdFormat { Interstitial, RewardedVideo, Banner, Placement };
// How a show ended, numbered as the video network reports it; the primary network reports every
// end as closed.
enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

struct AdEvent {
    enum class Kind {
        Loaded,
        FailedToLoad,
        Opening,
        Started,
        Rewarded,
        Closed,
        LeavingApplication
    };
    AdEvent() = default;
    AdEvent(int slotOf, Kind kindOf, AdResult resultOf = AdResult::Finished,
            std::string messageOf = {})
        : slot(slotOf), kind(kindOf), result(resultOf), message(std::move(messageOf)) {}
    int slot = -1;
    Kind kind = Kind::Loaded;
    AdResult result = AdResult::Finished;  // Closed only
    std::string message;                   // FailedToLoad only: why
};

class Backend {
  public:
    virtual ~Backend() = default;

    // True when runs must replay exactly (the headless backend): background work such as
    // asset loading then finishes at fixed frames instead of whenever a thread gets to it.
    virtual bool deterministic() const { return false; }

    // Monotonic seconds since launch: the clock the engine samples at each frame's start.
    virtual double now() = 0;
    // Monotonic seconds read at the call, for timing work inside a frame; safe from any thread.
    // The desktop's frame clock itself; the headless backend, whose frame clock is virtual and
    // stands still within a frame, gives real time instead.
    virtual double liveNow() const = 0;
    // The wall clock, for dates the game stores.
    virtual std::chrono::system_clock::time_point wallClock() = 0;
    // Appends the events that arrived since the last call.
    virtual void pollEvents(std::vector<PlatformEvent>& events) = 0;
    // Called after a frame: the desktop paces to the target rate, the headless clock ticks.
    virtual void endFrame(int targetFps) = 0;
    // The game stands still from this frame's end on (paused in the background, not running
    // there), or moves again: the desktop then sleeps until an event comes instead of pacing
    // frames, and holds its sound where it is.
    virtual void standStill(bool /*still*/) {}
    // Hands an address to the desktop's opener; false when it cannot be opened.
    virtual bool openUrl(const std::string& url) = 0;

    // The remote configuration's transport: the desktop fetches an address, the headless game
    // takes its script's updates. The engine starts it at launch, on the main thread; from then
    // on the backend posts each good document to `dispatcher`, where it is handed to
    // RemoteConfig::deliver. stopRemoteConfig, when the engine ends, returns once the backend
    // posts nothing more.
    virtual void startRemoteConfig(Dispatcher& dispatcher) = 0;
    virtual void stopRemoteConfig() = 0;

    // Whether every frame is shown. One that is not (the headless backend) is handed a list only
    // for the frames that are captured, which spares building it.
    virtual bool drawsEveryFrame() const { return true; }
    // Draws the frame's list (or keeps the last picture when nothing changed).
    virtual void render(const DrawList& list) = 0;
    // Writes the frame just rendered to a PNG file and finishes `result` once the file is whole
    // on disk, or failed (with a log line); a backend that writes on a thread of its own
    // finishes it there, later.
    virtual void capture(const std::string& pngPath, CaptureResult result) = 0;

    // Audio: clips are loaded once (decoded, or compressed and decoded as each play starts);
    // each source plays on a channel of its own.
    // May be called from a worker thread (asynchronous loading).
    virtual AudioClipInfo loadAudioClip(const std::string& path) = 0;
    // A clip decoded while it plays (the music), so that a long one costs no memory for its
    // samples; a device without streams loads it as any clip.
    virtual AudioClipInfo loadAudioStream(const std::string& path) { return loadAudioClip(path); }
    virtual int openChannel() = 0;
    virtual void play(int channel, int clipId, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool isPlaying(int channel) = 0;

    // Adverts, main thread only. A slot is one advert object of a network (an interstitial, the
    // shared rewarded video, the banner, a video placement; `unit` is the unit identifier or the
    // placement, empty for the video network's default placement). The primary network loads
    // when asked; the video network loads its placements by itself from its start. What happens
    // later comes back through pollAdEvents, which the engine calls once a frame.
    virtual void startAdNetwork(AdNetwork network, const std::string& identifier) = 0;
    virtual int openAdSlot(AdNetwork network, AdFormat format, const std::string& unit) = 0;
    virtual void loadAd(int slot) = 0;
    virtual bool isAdReady(int slot) = 0;
    // Shows the slot's advert; a slot with nothing to show ends at once as failed.
    virtual void showAd(int slot) = 0;
    // The slot is gone: no more events come for it.
    virtual void closeAdSlot(int slot) = 0;
    virtual void pollAdEvents(std::vector<AdEvent>& events) = 0;
};

}  // namespace engine

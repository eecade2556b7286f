// Asking SDL to read the window system's events only when some may be waiting, and waiting
// for them while the game stands still.
#pragma once

#include <SDL_video.h>

namespace engine {

// Reading the X connection costs a still frame more than the rest of its work put together,
// and almost every frame finds nothing there. On X11 this looks first, without reading; on any
// other video driver it pumps every frame.
class EventPump {
  public:
    // Xlib's count of the events it has read already, without reading more.
    using EventsQueued = int (*)(void* display, int mode);
    // That function in the libX11 SDL's video has loaded, valid while the video runs; null
    // when SDL did not load it. Opening a library waits while another thread opens one: look
    // it up before the threads that open theirs start.
    static EventsQueued findEventsQueued();

    EventPump(SDL_Window* window, EventsQueued eventsQueued);

    // Moves the window system's events into SDL's queue when it may have any, and at least
    // every kHousekeepingSeconds, so that SDL's own timed work (signals into quit events, the
    // screen saver) goes on.
    void pump(double now);
    // While the game stands still: sleeps until the window system sends something or a signal
    // comes (SDL turns SIGINT and SIGTERM into quit events at the next pump), with no timer
    // once the window system has been quiet for kHousekeepingSeconds; until then, to that
    // time, since SDL's X11 driver hands on a change of focus only at a pump that late.
    void wait(double now);
    // The wait's timeout in milliseconds, -1 for none, `lastTraffic` seconds after the window
    // system last sent something (negative: never).
    static int waitTimeoutMs(double now, double lastTraffic);

    static constexpr double kHousekeepingSeconds = 0.25;

  private:
    bool mayHaveEvents() const;

    int connection_ = -1;      // the X connection's socket; -1 when not on X11
    void* display_ = nullptr;  // the X display, for the count of events Xlib holds already
    EventsQueued eventsQueued_ = nullptr;
    double lastPump_ = -1.0;
    double lastTraffic_ = -1.0;  // when a pump last found the window system's events
};

}  // namespace engine

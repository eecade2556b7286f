// Asking SDL to read the window system's events only when some may be waiting.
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

    static constexpr double kHousekeepingSeconds = 0.25;

  private:
    bool mayHaveEvents() const;

    int connection_ = -1;      // the X connection's socket; -1 when not on X11
    void* display_ = nullptr;  // the X display, for the count of events Xlib holds already
    EventsQueued eventsQueued_ = nullptr;
    double lastPump_ = -1.0;
};

}  // namespace engine

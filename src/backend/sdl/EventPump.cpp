// Looking at the X connection before asking SDL to read it, and sleeping on it.
#include "backend/sdl/EventPump.h"

#include <SDL_events.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

EventPump::EventsQueued EventPump::findEventsQueued() {
    // SDL loads libX11 itself; this only looks the function up in the copy already loaded.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    void* function = dlsym(library, "XEventsQueued");
    dlclose(library);
    return reinterpret_cast<EventsQueued>(function);
}

EventPump::EventPump(SDL_Window* window, EventsQueued eventsQueued) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !eventsQueued || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    eventsQueued_ = eventsQueued;
    display_ = info.info.x11.display;
    connection_ = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
    (void)eventsQueued;
#endif
}

bool EventPump::mayHaveEvents() const {
    if (connection_ < 0)
        return true;
    pollfd connection{connection_, POLLIN, 0};
    if (poll(&connection, 1, 0) != 0)
        return true;  // something to read, or an error SDL should see
    constexpr int kQueuedAlready = 0;
    return eventsQueued_(display_, kQueuedAlready) > 0;
}

void EventPump::pump(double now) {
    const bool traffic = mayHaveEvents();
    if (!traffic && lastPump_ >= 0.0 && now - lastPump_ < kHousekeepingSeconds)
        return;
    SDL_PumpEvents();
    lastPump_ = now;
    if (traffic)
        lastTraffic_ = now;
}

int EventPump::waitTimeoutMs(double now, double lastTraffic) {
    if (lastTraffic < 0.0 || now - lastTraffic >= kHousekeepingSeconds)
        return -1;
    // Rounded up, so as not to wake just before the pump is due; the margin keeps an exact
    // figure's rounding error from adding a millisecond.
    return static_cast<int>(
        std::ceil((lastTraffic + kHousekeepingSeconds - now) * 1000.0 - Time::kTolerance * 1e6));
}

void EventPump::wait(double now) {
    const int timeoutMs = waitTimeoutMs(now, lastTraffic_);
    if (connection_ < 0) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || mayHaveEvents())
        return;
    // SDL's own wait would do, but it sleeps on through signals.
    pollfd connection{connection_, POLLIN, 0};
    poll(&connection, 1, timeoutMs);
}

}  // namespace engine

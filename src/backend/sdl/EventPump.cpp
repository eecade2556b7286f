// Looking at the X connection before asking SDL to read it.
#include "backend/sdl/EventPump.h"

#include <SDL_events.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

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
    if (!mayHaveEvents() && lastPump_ >= 0.0 && now - lastPump_ < kHousekeepingSeconds)
        return;
    SDL_PumpEvents();
    lastPump_ = now;
}

}  // namespace engine

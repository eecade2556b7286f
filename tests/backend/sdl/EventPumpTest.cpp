// The still game's wait for events: no timer once the window system is quiet, and the event
// that ends it left for the frame's poll.
#include "backend/sdl/EventPump.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;

namespace {

TEST(EventPumpTest, WaitsWithNoTimerOnceTheWindowSystemIsQuiet) {
    struct Case {
        double now, lastTraffic;
        int timeoutMs;
    };
    for (const Case& c : {
             Case{5.0, -1.0, -1},  // nothing came since the start
             Case{5.0, 1.0, -1},   // quiet for seconds
             Case{5.0, 4.75, -1},  // quiet for exactly the housekeeping time
             Case{5.0, 4.9, 150},  // a change of focus may still be on its way from SDL
             Case{5.0, 5.0, 250},
         })
        EXPECT_EQ(EventPump::waitTimeoutMs(c.now, c.lastTraffic), c.timeoutMs)
            << c.now << " " << c.lastTraffic;
}

// Without a window system to look at (SDL's dummy video), the wait is SDL's: it ends when an
// event comes, however late, and the event stays queued.
TEST(EventPumpTest, AWaitEndsWithTheNextEventAndLeavesItQueued) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EventPump pump(nullptr, nullptr);
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    });
    const auto start = std::chrono::steady_clock::now();
    pump.wait(10.0);
    const auto waited = std::chrono::steady_clock::now() - start;
    sender.join();
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_TRUE(SDL_HasEvent(SDL_USEREVENT));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

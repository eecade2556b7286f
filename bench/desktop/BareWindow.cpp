// The reference for the desktop figures: a bare SDL2 window set up as the game sets up its own
// (540 x 960, software renderer, 1080 x 1920 logical size), cleared and presented at 60 frames
// a second. It logs when its first frame is on screen, the same way the game does.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Milliseconds since the launch time the benchmark script passed in, else since main().
long long millisecondsSinceLaunch(std::chrono::system_clock::time_point mainStarted) {
    const auto now = std::chrono::system_clock::now();
    if (const char* launch = std::getenv("BRISKO_LAUNCH_EPOCH_NS")) {
        const auto launched = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds(std::atoll(launch))));
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - launched).count();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - mainStarted).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainStarted = std::chrono::system_clock::now();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!window || !renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = frequency / 60;
    const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds) * frequency;
    bool first = true;
    // At least one frame, so that a run of 0 seconds measures the start alone.
    for (Uint64 next = SDL_GetPerformanceCounter(); first || SDL_GetPerformanceCounter() < end;) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            if (event.type == SDL_QUIT)
                return 0;
        SDL_SetRenderDrawColor(renderer, 20, 80, 50, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            std::fprintf(stderr, "bare window: first frame on screen after %lld ms\n",
                         millisecondsSinceLaunch(mainStarted));
            first = false;
        }
        next += frameTicks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

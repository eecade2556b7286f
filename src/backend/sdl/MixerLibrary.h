// SDL2_mixer, loaded when the first sound is due rather than with the program: with its codec
// and synthesiser libraries it adds about 7 ms to every start before main() runs.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <optional>

namespace engine {

struct MixerLibrary {
    static constexpr const char* kFileName = "libSDL2_mixer-2.0.so.0";
    static constexpr const char* kPackage = "libsdl2-mixer-2.0-0";

    int (*Init)(int flags) = nullptr;
    void (*quit)() = nullptr;
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;

    // The library with every function found; nothing (logged, naming the package) when it is
    // missing or lacks one. It stays loaded for the rest of the process.
    static std::optional<MixerLibrary> load();
};

// Frees a chunk through the loaded library.
struct ChunkDeleter {
    void (*free)(Mix_Chunk*) = nullptr;
    void operator()(Mix_Chunk* chunk) const { free(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

}  // namespace engine

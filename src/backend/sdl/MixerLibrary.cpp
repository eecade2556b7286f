// Finding SDL2_mixer's functions by name in the library the system's loader finds.
#include "backend/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The field passed as `into` sets the type the address is cast to. Nothing checks it against the
// library, so each field must match the real function's signature.
template <class Function>
bool find(void* library, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into)
        Log::error(std::string(MixerLibrary::kFileName) + " has no " + name +
                   ": playing silent (is it older than 2.0.4?)");
    return into != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::load() {
    // RTLD_NOW resolves symbols here, so an unresolved one fails the load instead of a later call.
    void* library = dlopen(kFileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        // dlerror() describes the latest failure and is cleared by reading, so it is read once,
        // straight away.
        Log::warning(std::string("no sound: ") + dlerror() + " (install the package " + kPackage +
                     "); playing silent");
        return std::nullopt;
    }
    MixerLibrary mixer;
    // The chain stops at the first missing function, so one line is logged. A field added to the
    // struct needs its own find() here, or it stays null.
    const bool found = find(library, "Mix_Init", mixer.Init) &&
                       find(library, "Mix_Quit", mixer.quit) &&
                       find(library, "Mix_OpenAudio", mixer.OpenAudio) &&
                       find(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                       find(library, "Mix_QuerySpec", mixer.QuerySpec) &&
                       find(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) &&
                       find(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                       find(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                       find(library, "Mix_Volume", mixer.Volume) &&
                       find(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
                       find(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                       find(library, "Mix_Playing", mixer.Playing);
    // RTLD_NODELETE keeps it mapped: its helpers (glib among them) do not take being unloaded.
    dlclose(library);
    // A partly filled table is not handed out, so callers need not test single functions.
    if (!found)
        return std::nullopt;
    return mixer;
}

}  // namespace engine

// Setting alsa-lib's error handler through the copy of the library SDL loads by name.
#include "backend/sdl/AlsaErrors.h"

#include <dlfcn.h>

namespace engine {
namespace {

// alsa-lib's snd_lib_error_handler_t, and snd_lib_error_set_handler.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void dropLine(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
              const char* /*format*/, ...) {}

}  // namespace

void AlsaErrors::silence() {
    // The name SDL's driver opens, so that both use the one copy and its one handler.
    void* library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library)
        return;
    if (const auto set =
            reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&dropLine);
}

}  // namespace engine

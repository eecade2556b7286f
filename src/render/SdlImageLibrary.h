// SDL2_image, which decodes and rasterises the pictures and writes screenshots: loaded the first
// time it is needed rather than with the program (see SharedLibrary), after the window's first
// frame is out.
#pragma once

#include <SDL_image.h>

#if !SDL_IMAGE_VERSION_ATLEAST(2, 8, 0)
// Exported by SDL2_image since 2.6 but declared in its header only from 2.8 on.
extern "C" DECLSPEC SDL_Surface* SDLCALL IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height);
#endif

namespace engine {

// The library's functions, named as it names them without its prefix (IMG_).
struct SdlImageLibrary {
    static constexpr const char* kFileName = "libSDL2_image-2.0.so.0";
    static constexpr const char* kPackage = "libsdl2-image-2.0-0";

    decltype(&::IMG_Load) Load = nullptr;
    decltype(&::IMG_Load_RW) Load_RW = nullptr;
    decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;

    // The process's library with every function found, loaded on the first call (from any
    // thread) and kept; null, logged once naming the package, when it is missing or lacks a
    // function.
    static const SdlImageLibrary* get();
};

}  // namespace engine

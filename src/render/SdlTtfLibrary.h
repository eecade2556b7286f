// SDL2_ttf, which draws the texts: loaded the first time it is needed rather than with the program
// (see SharedLibrary), after the window's first frame is out.
#pragma once

#include <SDL_ttf.h>

namespace engine {

// The library's functions, named as it names them without its prefix (TTF_).
struct SdlTtfLibrary {
    static constexpr const char* kFileName = "libSDL2_ttf-2.0.so.0";
    static constexpr const char* kPackage = "libsdl2-ttf-2.0-0";

    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_Quit) Quit = nullptr;
    decltype(&::TTF_OpenFontIndex) OpenFontIndex = nullptr;
    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
    decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;

    // The process's library with every function found, loaded on the first call (from any
    // thread) and kept; null, logged once naming the package, when it is missing or lacks a
    // function.
    static const SdlTtfLibrary* get();
};

}  // namespace engine

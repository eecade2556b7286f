// fontconfig, which finds the font: loaded the first time it is needed rather than with the program
// (see SharedLibrary), after the window's first frame is out.
#pragma once

#include <fontconfig/fontconfig.h>

namespace engine {

// The library's functions, named as it names them without its prefix (Fc).
struct FontconfigLibrary {
    static constexpr const char* kFileName = "libfontconfig.so.1";
    static constexpr const char* kPackage = "libfontconfig1";

    decltype(&::FcInit) Init = nullptr;
    decltype(&::FcFini) Fini = nullptr;
    decltype(&::FcNameParse) NameParse = nullptr;
    decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FontMatch = nullptr;
    decltype(&::FcPatternGetString) PatternGetString = nullptr;
    decltype(&::FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&::FcPatternDestroy) PatternDestroy = nullptr;

    // The process's library with every function found, loaded on the first call (from any
    // thread) and kept; null, logged once naming the package, when it is missing or lacks a
    // function.
    static const FontconfigLibrary* get();
};

}  // namespace engine

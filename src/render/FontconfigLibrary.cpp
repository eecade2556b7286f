// Finding libfontconfig.so.1's functions by name in the library the system's loader finds.
#include "render/FontconfigLibrary.h"

#include "render/SharedLibrary.h"

namespace engine {

// Loads fontconfig once per process and hands the same function table to each caller. The static
// local runs the load on the first call, later callers from other threads wait for it, and a
// failed load is remembered too, so it is not tried again.
const FontconfigLibrary* FontconfigLibrary::get() {
    static const std::optional<FontconfigLibrary> library = SharedLibrary::load<FontconfigLibrary>(
        "no font can be looked up: no text will be drawn",
        [](const SharedLibrary::Finder& find, FontconfigLibrary& fc) {
            // The chain stops at the first name not found.
            return find("FcInit", fc.Init) && find("FcFini", fc.Fini) &&
                   find("FcNameParse", fc.NameParse) &&
                   find("FcConfigSubstitute", fc.ConfigSubstitute) &&
                   find("FcDefaultSubstitute", fc.DefaultSubstitute) &&
                   find("FcFontMatch", fc.FontMatch) &&
                   find("FcPatternGetString", fc.PatternGetString) &&
                   find("FcPatternGetInteger", fc.PatternGetInteger) &&
                   find("FcPatternDestroy", fc.PatternDestroy);
        });
    // Points into the static optional, so callers never free it.
    return library ? &*library : nullptr;
}

}  // namespace engine

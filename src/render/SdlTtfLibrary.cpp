// Finding libSDL2_ttf-2.0.so.0's functions by name in the library the system's loader finds.
#include "render/SdlTtfLibrary.h"

#include "render/SharedLibrary.h"

namespace engine {

// Fills a table of text functions once, in a function-local static; a failed load is kept too, as
// an empty optional, so later calls return null without trying again.
const SdlTtfLibrary* SdlTtfLibrary::get() {
    static const std::optional<SdlTtfLibrary> library = SharedLibrary::load<SdlTtfLibrary>(
        "no text will be drawn", [](const SharedLibrary::Finder& find, SdlTtfLibrary& ttf) {
            // The && chain stops at the first name not found: only that one is logged, and load()
            // drops the partly filled table.
            return find("TTF_Init", ttf.Init) && find("TTF_Quit", ttf.Quit) &&
                   find("TTF_OpenFontIndex", ttf.OpenFontIndex) &&
                   find("TTF_CloseFont", ttf.CloseFont) &&
                   find("TTF_SetFontOutline", ttf.SetFontOutline) &&
                   find("TTF_SetFontWrappedAlign", ttf.SetFontWrappedAlign) &&
                   find("TTF_RenderUTF8_Blended", ttf.RenderUTF8_Blended) &&
                   find("TTF_RenderUTF8_Blended_Wrapped", ttf.RenderUTF8_Blended_Wrapped) &&
                   find("TTF_GlyphIsProvided32", ttf.GlyphIsProvided32);
        });
    return library ? &*library : nullptr;
}

}  // namespace engine

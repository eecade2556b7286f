// The browser's libraries behind the desktop's function tables: linked into the program, since a
// page cannot open shared libraries (each field named, so that a table changed fails here), and
// fontconfig absent, since a page has none.
#include "backend/sdl/VorbisFileLibrary.h"
#include "render/FontconfigLibrary.h"
#include "render/SdlImageLibrary.h"
#include "render/SdlTtfLibrary.h"

namespace engine {

const SdlImageLibrary* SdlImageLibrary::get() {
    static const SdlImageLibrary library{.Load = ::IMG_Load,
                                         .Load_RW = ::IMG_Load_RW,
                                         .LoadSizedSVG_RW = ::IMG_LoadSizedSVG_RW,
                                         .SavePNG_RW = ::IMG_SavePNG_RW};
    return &library;
}

const SdlTtfLibrary* SdlTtfLibrary::get() {
    static const SdlTtfLibrary library{
        .Init = ::TTF_Init,
        .Quit = ::TTF_Quit,
        .OpenFontIndex = ::TTF_OpenFontIndex,
        .CloseFont = ::TTF_CloseFont,
        .SetFontOutline = ::TTF_SetFontOutline,
        .SetFontWrappedAlign = ::TTF_SetFontWrappedAlign,
        .RenderUTF8_Blended = ::TTF_RenderUTF8_Blended,
        .RenderUTF8_Blended_Wrapped = ::TTF_RenderUTF8_Blended_Wrapped,
        .GlyphIsProvided32 = ::TTF_GlyphIsProvided32};
    return &library;
}

const VorbisFileLibrary* VorbisFileLibrary::get() {
    static const VorbisFileLibrary library{.open_callbacks = ::ov_open_callbacks,
                                           .clear = ::ov_clear,
                                           .info = ::ov_info,
                                           .read = ::ov_read,
                                           .pcm_seek = ::ov_pcm_seek,
                                           .seekable = ::ov_seekable,
                                           .time_total = ::ov_time_total};
    return &library;
}

// The page carries its own font file; there is nothing to look one up in.
const FontconfigLibrary* FontconfigLibrary::get() {
    return nullptr;
}

}  // namespace engine

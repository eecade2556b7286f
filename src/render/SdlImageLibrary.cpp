// Finding libSDL2_image-2.0.so.0's functions by name in the library the system's loader finds.
#include "render/SdlImageLibrary.h"

#include "render/SharedLibrary.h"

namespace engine {

const SdlImageLibrary* SdlImageLibrary::get() {
    static const std::optional<SdlImageLibrary> library = SharedLibrary::load<SdlImageLibrary>(
        "no pictures", [](const SharedLibrary::Finder& find, SdlImageLibrary& image) {
            return find("IMG_Load", image.Load) && find("IMG_Load_RW", image.Load_RW) &&
                   find("IMG_LoadSizedSVG_RW", image.LoadSizedSVG_RW) &&
                   find("IMG_SavePNG_RW", image.SavePNG_RW);
        });
    return library ? &*library : nullptr;
}

}  // namespace engine

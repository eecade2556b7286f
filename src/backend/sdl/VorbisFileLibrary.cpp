// Finding libvorbisfile.so.3's functions by name in the library the system's loader finds.
#include "backend/sdl/VorbisFileLibrary.h"

#include "render/SharedLibrary.h"

namespace engine {

// A function-local static runs the load once, with concurrent first callers waiting for it, and a
// failed load is kept as well, so later calls return null without trying again.
const VorbisFileLibrary* VorbisFileLibrary::get() {
    static const std::optional<VorbisFileLibrary> library = SharedLibrary::load<VorbisFileLibrary>(
        "no sound", [](const SharedLibrary::Finder& find, VorbisFileLibrary& vorbis) {
            // The chain stops at the first function not found, which fails the whole load.
            return find("ov_open_callbacks", vorbis.open_callbacks) &&
                   find("ov_clear", vorbis.clear) && find("ov_info", vorbis.info) &&
                   find("ov_read", vorbis.read) && find("ov_pcm_seek", vorbis.pcm_seek) &&
                   find("ov_seekable", vorbis.seekable) && find("ov_time_total", vorbis.time_total);
        });
    return library ? &*library : nullptr;
}

}  // namespace engine

// libvorbisfile, which decodes the voices and the music: loaded the first time it is needed rather
// than with the program (see SharedLibrary), after the window's first frame is out.
#pragma once

// Only the program's own callbacks are used: the header's static ones would be unused copies.
#ifndef OV_EXCLUDE_STATIC_CALLBACKS
#define OV_EXCLUDE_STATIC_CALLBACKS
#endif
#include <vorbis/vorbisfile.h>

namespace engine {

// The library's functions, named as it names them without its prefix (ov_).
struct VorbisFileLibrary {
    static constexpr const char* kFileName = "libvorbisfile.so.3";
    static constexpr const char* kPackage = "libvorbisfile3";

    decltype(&::ov_open_callbacks) open_callbacks = nullptr;
    decltype(&::ov_clear) clear = nullptr;
    decltype(&::ov_info) info = nullptr;
    decltype(&::ov_read) read = nullptr;
    decltype(&::ov_pcm_seek) pcm_seek = nullptr;
    decltype(&::ov_seekable) seekable = nullptr;
    decltype(&::ov_time_total) time_total = nullptr;

    // The process's library with every function found, loaded on the first call (from any
    // thread) and kept; null, logged once naming the package, when it is missing or lacks a
    // function.
    static const VorbisFileLibrary* get();
};

}  // namespace engine

// Sound files decoded into the sound device's format, whole: RIFF WAVE through SDL, Ogg Vorbis
// through libvorbisfile, told apart by their first bytes.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SoundDecoder {
  public:
    // The file's sound in `device`'s format, rate and channels; nullopt, with `error` said,
    // when the file cannot be read or is not a sound of those two kinds.
    static std::optional<std::vector<Uint8>> decode(const std::string& path,
                                                    const SDL_AudioSpec& device,
                                                    std::string& error);
};

}  // namespace engine

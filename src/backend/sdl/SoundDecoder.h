// Sound files, or their bytes in memory, decoded into the sound device's format, whole: RIFF
// WAVE through SDL, Ogg Vorbis through libvorbisfile, told apart by their first bytes.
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
    // The same from a sound file's bytes in memory.
    static std::optional<std::vector<Uint8>> decode(const std::vector<Uint8>& file,
                                                    const SDL_AudioSpec& device,
                                                    std::string& error);

    // Whether the bytes begin as an Ogg file does.
    static bool isOgg(const std::vector<Uint8>& file);
    // Seconds of sound in an Ogg Vorbis file's bytes, from its headers, without decoding it;
    // nullopt, with `error` said, when they are not Ogg Vorbis.
    static std::optional<double> oggVorbisLength(const std::vector<Uint8>& file,
                                                 std::string& error);
};

}  // namespace engine

// An Ogg Vorbis file decoded while it plays, in the sound device's format: the music, which
// decoded whole would hold megabytes of samples for the whole run.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundStream {
  public:
    // The file ready to play from its start; null, with `error` said, when it is not an Ogg
    // Vorbis file this can play.
    static std::unique_ptr<SoundStream> open(const std::string& path, const SDL_AudioSpec& device,
                                             std::string& error);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Seconds of sound in the file.
    double length() const { return length_; }
    // Writes the next samples into `out`, up to `bytes`, and returns how many it wrote: fewer
    // only once the file has ended. Looping, the end goes straight on into the start, with no
    // gap. A decoding fault ends the sound.
    std::size_t read(Uint8* out, std::size_t bytes, bool loop);

  private:
    struct Decoder;
    explicit SoundStream(std::unique_ptr<Decoder> decoder);
    // Bytes decoded at a time, about a tenth of a second: the decoder's tables are mostly out
    // of the cache each time the sound thread wakes, and decoding several blocks in a row pays
    // for that once.
    static constexpr std::size_t kDecodedAtOnce = 16 * 1024;

    // Decodes the next blocks into pending_, up to about kDecodedAtOnce bytes; false when
    // nothing more comes (the end, or a fault, which ends the sound for good).
    bool decodeMore(bool loop);

    std::unique_ptr<Decoder> decoder_;
    double length_ = 0.0;
    std::vector<Uint8> pending_;  // converted samples not yet read
    std::size_t pendingFrom_ = 0;
    bool ended_ = false;
};

}  // namespace engine

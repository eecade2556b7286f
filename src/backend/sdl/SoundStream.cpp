// Decoding Ogg Vorbis block by block, converted to the device's format on the way.
#include "backend/sdl/SoundStream.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "backend/sdl/VorbisFileLibrary.h"

namespace engine {

namespace {

// Gives out an Ogg Vorbis file's sound piece by piece instead of decoding it whole. open() sets up
// the decoder and, if needed, a converter. read() then copies from pending_, where pendingFrom_
// marks how much is already handed out, and calls decodeMore() whenever that runs dry. Once ended_
// is set nothing more is decoded, and read() gives only what is left. These callbacks let
// libvorbisfile read through an SDL file and close it when the decoder is cleared.
const ov_callbacks kFromSdlFile{
    [](void* into, std::size_t size, std::size_t count, void* file) {
        return SDL_RWread(static_cast<SDL_RWops*>(file), into, size, count);
    },
    [](void* file, ogg_int64_t offset, int whence) {
        return SDL_RWseek(static_cast<SDL_RWops*>(file), offset, whence) < 0 ? -1 : 0;
    },
    [](void* file) { return SDL_RWclose(static_cast<SDL_RWops*>(file)); },
    [](void* file) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(file))); },
};

// What one call of the decoder may give at most.
constexpr std::size_t kBlockBytes = 8192;

}  // namespace

// The file's decoder and, when its format is not the device's, a converter to it. The
// converter runs on across the loop's seam, so that it has no gap.
struct SoundStream::Decoder {
    OggVorbis_File vorbis{};
    bool opened = false;
    SDL_AudioStream* converter = nullptr;
    // Set once the converter has been told that no more input comes, so that its rest is asked for
    // only once.
    bool flushed = false;

    ~Decoder() {
        if (converter)
            SDL_FreeAudioStream(converter);
        // Only a decoder that opened may be cleared. Clearing it also closes the file, through the
        // close callback.
        if (opened)
            VorbisFileLibrary::get()->clear(&vorbis);
    }
};

std::unique_ptr<SoundStream> SoundStream::open(const std::string& path, const SDL_AudioSpec& device,
                                               std::string& error) {
    const VorbisFileLibrary* ov = VorbisFileLibrary::get();
    if (!ov) {
        error = std::string("no ") + VorbisFileLibrary::kFileName + " to decode it";
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return nullptr;
    }
    auto decoder = std::make_unique<Decoder>();
    if (ov->open_callbacks(file, &decoder->vorbis, nullptr, 0, kFromSdlFile) < 0) {
        // A failed opening leaves the file to the caller, so it is closed by hand here. Once
        // `opened` is set the Decoder's destructor does it, and another close would be one too
        // many.
        SDL_RWclose(file);
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    decoder->opened = true;
    const vorbis_info* info = ov->info(&decoder->vorbis, -1);
    // Looping goes back to sample 0 with pcm_seek(), which needs a file that can seek.
    if (!info || ov->seekable(&decoder->vorbis) == 0) {
        error = "an Ogg Vorbis file that cannot be played from its start again";
        return nullptr;
    }
    // The decoder gives 16-bit samples in the machine's byte order. A 44100 Hz stereo file on a
    // 48000 Hz stereo device gets a converter for the rate alone; with everything equal the blocks
    // go straight to pending_.
    if (device.format != AUDIO_S16SYS || device.channels != info->channels ||
        device.freq != info->rate) {
        decoder->converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                                static_cast<int>(info->rate), device.format,
                                                device.channels, device.freq);
        if (!decoder->converter) {
            error = std::string("cannot convert its samples: ") + SDL_GetError();
            return nullptr;
        }
    }
    // The -1 asks for the whole file's length in seconds. A failure comes back negative and is
    // stored as 0.
    const double length = ov->time_total(&decoder->vorbis, -1);
    auto stream = std::unique_ptr<SoundStream>(new SoundStream(std::move(decoder)));
    stream->length_ = length > 0.0 ? length : 0.0;
    return stream;
}

SoundStream::SoundStream(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {
    // decodeMore() can start its last block just below kDecodedAtOnce and add up to kBlockBytes,
    // so without a converter the buffer never has to grow while playing.
    pending_.reserve(kDecodedAtOnce + kBlockBytes);
}

// Defined here because the header only declares Decoder, and a unique_ptr needs the complete type
// to destroy it.
SoundStream::~SoundStream() = default;

// Returns fewer bytes than asked only when the sound has ended, and does not fill the rest of
// `out`. Asked for 4096 bytes with 1000 pending, it copies those, has more decoded and goes on
// with the remaining 3096.
std::size_t SoundStream::read(Uint8* out, std::size_t bytes, bool loop) {
    std::size_t written = 0;
    while (written < bytes) {
        if (pendingFrom_ == pending_.size() && !decodeMore(loop))
            break;
        const std::size_t part = std::min(bytes - written, pending_.size() - pendingFrom_);
        std::memcpy(out + written, pending_.data() + pendingFrom_, part);
        written += part;
        pendingFrom_ += part;
    }
    return written;
}

// Refills pending_ from its start, so it may be called only when everything there has been read;
// what was left would be lost.
bool SoundStream::decodeMore(bool loop) {
    pending_.clear();
    pendingFrom_ = 0;
    std::array<char, kBlockBytes> block;
    Decoder& d = *decoder_;
    const VorbisFileLibrary& ov = *VorbisFileLibrary::get();  // loaded: the file was opened
    while (!ended_ && pending_.size() < kDecodedAtOnce) {
        if (d.converter) {
            // The converter is emptied before more is decoded, so its output stays in order and
            // does not pile up inside it.
            const int available = SDL_AudioStreamAvailable(d.converter);
            if (available > 0) {
                const std::size_t had = pending_.size();
                pending_.resize(had + static_cast<std::size_t>(available));
                const int got = SDL_AudioStreamGet(d.converter, pending_.data() + had, available);
                pending_.resize(had + static_cast<std::size_t>(std::max(got, 0)));
                ended_ = got <= 0;
                continue;
            }
            // Flushed and with nothing available, the converter has given its last samples.
            if (d.flushed) {
                ended_ = true;
                continue;
            }
        }
        int section = 0;
        long got = ov.read(&d.vorbis, block.data(), static_cast<int>(block.size()),
                           SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == OV_HOLE)  // a gap in the pages: the decoder carries on after it
            continue;
        // At the end of a looping sound the decoder goes back to the first sample. The converter
        // is not flushed here, so the next block follows on directly. If the seek fails, the sound
        // ends as if it did not loop.
        if (got == 0 && loop && ov.pcm_seek(&d.vorbis, 0) == 0)
            continue;
        // Decoding errors other than a gap also land here: the sound ends early, but what was
        // decoded before is still played.
        if (got <= 0) {
            // The end: what the converter still holds comes out, then nothing more.
            if (!d.converter || d.flushed) {
                ended_ = true;
                continue;
            }
            SDL_AudioStreamFlush(d.converter);
            d.flushed = true;
            // The next pass finds the flushed rest through SDL_AudioStreamAvailable().
            continue;
        }
        if (!d.converter)
            pending_.insert(pending_.end(), block.data(), block.data() + got);
        else
            ended_ = SDL_AudioStreamPut(d.converter, block.data(), static_cast<int>(got)) != 0;
    }
    // The last samples may arrive in the same call that sets ended_, so the answer depends on what
    // is pending, not on ended_.
    return !pending_.empty();
}

}  // namespace engine

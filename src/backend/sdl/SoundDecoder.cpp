// Decoding WAVE and Ogg Vorbis files, and converting their samples to the device's.
#include "backend/sdl/SoundDecoder.h"

#include <array>
#include <cstring>
#include <limits>
#include <memory>

#include "backend/sdl/VorbisFileLibrary.h"

namespace engine {
namespace {

// The samples in the device's format, rate and channels. SDL_AudioCVT rather than an audio
// stream: SDL 2.26's streams drop the last 512 frames of what they resample.
std::optional<std::vector<Uint8>> converted(std::vector<Uint8> samples, SDL_AudioFormat format,
                                            int channels, int rate, const SDL_AudioSpec& device,
                                            std::string& error) {
    SDL_AudioCVT cvt{};
    // Only a negative result is a failure. Zero means the formats already agree, and the steps
    // below then hand the samples back unchanged.
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, device.format,
                          device.channels, device.freq) < 0) {
        error = std::string("cannot convert its samples: ") + SDL_GetError();
        return std::nullopt;
    }
    const std::size_t length = samples.size();
    // SDL counts the buffer in an int, and it has to hold length times len_mult. Dividing the
    // limit avoids an overflow in the test itself: with a len_mult of 4, up to 536870911 bytes
    // pass.
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max() / cvt.len_mult)) {
        error = "too long to convert at once";
        return std::nullopt;
    }
    // The conversion works in place, and its stages can need up to len_mult times the source's
    // room.
    samples.resize(length * static_cast<std::size_t>(cvt.len_mult));
    // Taken after the resize, which may have moved the samples.
    cvt.buf = samples.data();
    // The length of the source, not of the enlarged buffer.
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("cannot convert its samples: ") + SDL_GetError();
        return std::nullopt;
    }
    // The true size of the result, which may be above or below the source's: 1000 bytes of 16-bit
    // mono become 2000 in stereo at the same rate.
    samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    // The conversion's working room is a few times the result: a clip kept for the whole run
    // keeps only its samples.
    samples.shrink_to_fit();
    return samples;
}

// Takes everything that does not start as Ogg, so a file of an unknown kind fails here with SDL's
// message.
std::optional<std::vector<Uint8>> decodeWave(SDL_RWops* file, const SDL_AudioSpec& device,
                                             std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    // The 0 tells SDL to leave the file open: its FilePtr closes it.
    if (!SDL_LoadWAV_RW(file, 0, &spec, &samples, &bytes)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // SDL's buffer has to go back through SDL_FreeWAV, while converted() needs a vector it can
    // grow.
    std::vector<Uint8> copy(samples, samples + bytes);
    SDL_FreeWAV(samples);
    return converted(std::move(copy), spec.format, spec.channels, spec.freq, device, error);
}

// Takes the negative results of both opening and reading; a code without words of its own keeps
// its number in the message.
std::string vorbisProblem(long code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "Ogg, but not Vorbis";
        case OV_EBADHEADER:
            return "a damaged Vorbis header";
        case OV_EVERSION:
            return "a Vorbis version this decoder does not know";
        case OV_EREAD:
            return "a read error";
        default:
            return "damaged Vorbis data (" + std::to_string(code) + ")";
    }
}

// libvorbisfile reads through the SDL file; the caller closes it.
const ov_callbacks kFromSdlFile{
    [](void* into, std::size_t size, std::size_t count, void* file) {
        // Like fread, this returns the number of whole items read, so SDL's count goes back as it
        // is.
        return SDL_RWread(static_cast<SDL_RWops*>(file), into, size, count);
    },
    [](void* file, ogg_int64_t offset, int whence) {
        // SDL answers with the new position, libvorbisfile expects fseek's 0 or -1: position 4096
        // becomes 0.
        return SDL_RWseek(static_cast<SDL_RWops*>(file), offset, whence) < 0 ? -1 : 0;
    },
    nullptr,
    [](void* file) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(file))); },
};

std::optional<std::vector<Uint8>> decodeVorbis(SDL_RWops* file, const SDL_AudioSpec& device,
                                               std::string& error) {
    const VorbisFileLibrary* ov = VorbisFileLibrary::get();
    if (!ov) {
        error = std::string("no ") + VorbisFileLibrary::kFileName + " to decode it";
        return std::nullopt;
    }
    OggVorbis_File vorbis;
    if (const int opened = ov->open_callbacks(file, &vorbis, nullptr, 0, kFromSdlFile);
        opened < 0) {
        error = vorbisProblem(opened);
        return std::nullopt;
    }
    // Made only after a successful open; from here on, each return clears the decoder's memory.
    // The deleter frees what vorbis holds, not vorbis itself, which is a local declared earlier
    // and so outlives it.
    const std::unique_ptr<OggVorbis_File, decltype(ov->clear)> owned(&vorbis, ov->clear);
    // The format of the first section, which each block read below has to match.
    const vorbis_info first = *ov->info(&vorbis, -1);
    std::vector<Uint8> samples;
    std::array<char, 16384> block;
    for (int section = 0;;) {
        // Asks for signed 16-bit samples in the machine's own byte order, which is what
        // AUDIO_S16SYS tells converted() below. A call may fill less than the block, and sets
        // section to the part of the file the samples came from.
        const long got = ov->read(&vorbis, block.data(), static_cast<int>(block.size()),
                                  SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0)
            break;
        if (got == OV_HOLE)  // a gap in the pages: the decoder carries on after it
            continue;
        if (got < 0) {
            error = vorbisProblem(got);
            return std::nullopt;
        }
        const vorbis_info* now = ov->info(&vorbis, section);
        // Ogg files can be chained from parts with formats of their own. The samples are converted
        // in one go with one format, so 44100 Hz followed by 48000 Hz is refused rather than
        // played at the wrong speed.
        if (now->channels != first.channels || now->rate != first.rate) {
            error = "its sample rate or channels change midway";
            return std::nullopt;
        }
        samples.insert(samples.end(), block.data(), block.data() + got);
    }
    return converted(std::move(samples), AUDIO_S16SYS, first.channels, static_cast<int>(first.rate),
                     device, error);
}

using FilePtr = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// Picks the decoder by the file's first bytes, so a wrong extension does no harm. Both decode()
// overloads end here, with a file from disk or from memory.
std::optional<std::vector<Uint8>> decodeFrom(const FilePtr& file, const SDL_AudioSpec& device,
                                             std::string& error) {
    // Null comes from SDL failing to open the file, so its error text still fits.
    if (!file) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::array<char, 4> magic{};
    // A file shorter than four bytes counts as not Ogg and goes to the WAVE decoder, which reports
    // it.
    const bool ogg = SDL_RWread(file.get(), magic.data(), 1, magic.size()) == magic.size() &&
                     std::memcmp(magic.data(), "OggS", magic.size()) == 0;
    // The test has used up the first four bytes, and both decoders expect to start at the
    // beginning.
    if (SDL_RWseek(file.get(), 0, RW_SEEK_SET) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return ogg ? decodeVorbis(file.get(), device, error) : decodeWave(file.get(), device, error);
}

// The bytes are not copied: the vector must outlive the returned file and stay unchanged. An empty
// vector gives null, which decodeFrom() turns into an error.
FilePtr fromMemory(const std::vector<Uint8>& file) {
    return {SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose};
}

}  // namespace

std::optional<std::vector<Uint8>> SoundDecoder::decode(const std::string& path,
                                                       const SDL_AudioSpec& device,
                                                       std::string& error) {
    return decodeFrom(FilePtr(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose), device, error);
}

std::optional<std::vector<Uint8>> SoundDecoder::decode(const std::vector<Uint8>& file,
                                                       const SDL_AudioSpec& device,
                                                       std::string& error) {
    return decodeFrom(fromMemory(file), device, error);
}

// The size is tested first, as memcmp would otherwise read past the end of a short file. This
// recognises the container only: Ogg with another codec inside passes too, and fails later in
// decodeVorbis().
bool SoundDecoder::isOgg(const std::vector<Uint8>& file) {
    return file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0;
}

// Gets the length in seconds from the file's structure, without decoding all its samples or
// needing the device's format.
std::optional<double> SoundDecoder::oggVorbisLength(const std::vector<Uint8>& file,
                                                    std::string& error) {
    const VorbisFileLibrary* ov = VorbisFileLibrary::get();
    if (!ov) {
        error = std::string("no ") + VorbisFileLibrary::kFileName + " to decode it";
        return std::nullopt;
    }
    // Declared before the decoder and its guard, so it is destroyed after them: the decoder has
    // its source for as long as it exists.
    const FilePtr memory = fromMemory(file);
    OggVorbis_File vorbis;
    if (const int opened = ov->open_callbacks(memory.get(), &vorbis, nullptr, 0, kFromSdlFile);
        opened < 0) {
        error = vorbisProblem(opened);
        return std::nullopt;
    }
    const std::unique_ptr<OggVorbis_File, decltype(ov->clear)> owned(&vorbis, ov->clear);
    // The -1 asks for all chained parts together, not just one. Failure comes back as a negative
    // number; a length of 0 is passed on as a result.
    const double length = ov->time_total(&vorbis, -1);
    if (length < 0.0) {
        error = "an Ogg Vorbis file without a length";
        return std::nullopt;
    }
    return length;
}

}  // namespace engine

// The headless sound device: a clip "plays" for its length in virtual time; only the files'
// headers are read, for their lengths.
#include "backend/headless/HeadlessAudio.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A clip whose length is a whole number of ticks ends on that tick despite rounding.
constexpr double kClockTolerance = 1e-9;

std::uint32_t le32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t le16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint64_t le64(const unsigned char* bytes) {
    return le32(bytes) | static_cast<std::uint64_t>(le32(bytes + 4)) << 32;
}

template <std::size_t N>
bool readBytes(std::istream& in, std::array<unsigned char, N>& bytes) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), N));
}

// RIFF WAVE with uncompressed samples: the length is the data chunk's size over the byte rate.
// Only the chunk headers are read.
std::optional<double> wavLength(std::istream& in, std::uint64_t fileSize, std::string& error) {
    std::array<unsigned char, 12> riff{};
    if (!readBytes(in, riff) || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    for (std::array<unsigned char, 8> chunk{}; readBytes(in, chunk);) {
        const std::uint32_t size = le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (byteRate == 0)
                break;
            // Streaming writers leave the size open; the file's end bounds it.
            const auto left = fileSize - static_cast<std::uint64_t>(in.tellg());
            return static_cast<double>(std::min<std::uint64_t>(size, left)) / byteRate;
        }
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 12> format{};
            if (!readBytes(in, format))
                break;
            const std::uint16_t code = le16(format.data());
            if (code != 1 && code != 3 && code != 0xFFFE) {
                error = "compressed WAVE data (format " + std::to_string(code) + ")";
                return std::nullopt;
            }
            byteRate = le32(format.data() + 8);
            in.seekg(size - 12, std::ios::cur);
        } else {
            in.seekg(size, std::ios::cur);
        }
        if (size % 2 == 1)
            in.seekg(1, std::ios::cur);  // chunks are padded to even sizes
    }
    error = "no format and data chunks";
    return std::nullopt;
}

struct OggPage {
    std::uint64_t granule;
    std::uint32_t serial;
    std::uint32_t bodySize;
};

// Reads a page's header and leaves the stream at its body; false at the end or on a page
// that is damaged or cut short.
bool readOggPage(std::istream& in, std::uint64_t fileSize, OggPage& page) {
    std::array<unsigned char, 27> header{};
    if (!readBytes(in, header) || std::memcmp(header.data(), "OggS", 4) != 0 || header[4] != 0)
        return false;
    std::array<unsigned char, 255> lacing{};
    if (!in.read(reinterpret_cast<char*>(lacing.data()), header[26]))
        return false;
    page = {le64(header.data() + 6), le32(header.data() + 14), 0};
    for (int i = 0; i < header[26]; ++i)
        page.bodySize += lacing[static_cast<std::size_t>(i)];
    return static_cast<std::uint64_t>(in.tellg()) + page.bodySize <= fileSize;
}

// Ogg Vorbis: the sample rate from the identification header on the first page, the sample
// count from the granule position of the stream's last page. Pages are skipped, not decoded.
std::optional<double> oggLength(std::istream& in, std::uint64_t fileSize, std::string& error) {
    OggPage first{};
    std::array<unsigned char, 16> ident{};
    if (!readOggPage(in, fileSize, first) || first.bodySize < ident.size() ||
        !readBytes(in, ident) || ident[0] != 1 || std::memcmp(ident.data() + 1, "vorbis", 6) != 0) {
        error = "no Vorbis identification header";
        return std::nullopt;
    }
    const std::uint32_t rate = le32(ident.data() + 12);
    if (rate == 0) {
        error = "a sample rate of 0";
        return std::nullopt;
    }
    in.seekg(first.bodySize - ident.size(), std::ios::cur);
    std::uint64_t samples = 0;
    // A granule of all ones marks a page on which no packet ends.
    for (OggPage page{}; readOggPage(in, fileSize, page); in.seekg(page.bodySize, std::ios::cur))
        if (page.serial == first.serial && page.granule != ~std::uint64_t{0})
            samples = page.granule;
    return static_cast<double>(samples) / rate;
}

// The file's length in seconds, told by its format's magic bytes.
std::optional<double> audioFileLength(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "no such file, or it cannot be opened";
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::array<char, 4> magic{};
    in.read(magic.data(), magic.size());
    in.seekg(0);
    if (std::memcmp(magic.data(), "RIFF", 4) == 0)
        return wavLength(in, fileSize, error);
    if (std::memcmp(magic.data(), "OggS", 4) == 0)
        return oggLength(in, fileSize, error);
    error = "neither WAVE nor Ogg";
    return std::nullopt;
}

}  // namespace

HeadlessAudio::HeadlessAudio(const HeadlessClock& clock) : clock_(clock) {}

AudioClipInfo HeadlessAudio::loadClip(const std::string& path) {
    std::string error;
    const auto length = audioFileLength(path, error);
    if (!length) {
        Log::error("headless: cannot read the audio file " + path + ": " + error);
        return {};
    }
    std::lock_guard lock(clipsMutex_);
    clips_.push_back({path, *length});
    return {static_cast<int>(clips_.size()) - 1, *length};
}

bool HeadlessAudio::validChannel(int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size();
}

int HeadlessAudio::openChannel() {
    channels_.emplace_back();
    return static_cast<int>(channels_.size()) - 1;
}

void HeadlessAudio::play(int channel, int clipId, float volume, bool loop) {
    std::lock_guard lock(clipsMutex_);
    if (!validChannel(channel) || clipId < 0 || static_cast<std::size_t>(clipId) >= clips_.size()) {
        Log::warning("headless: play on channel " + std::to_string(channel) + " with clip " +
                     std::to_string(clipId) + " ignored: no such channel or clip");
        return;
    }
    const VirtualClip& clip = clips_[static_cast<std::size_t>(clipId)];
    channels_[static_cast<std::size_t>(channel)] = {clip.lengthSeconds, clock_.ticks(), volume,
                                                    loop, true};
    if (playLog_.size() == kPlayLogLength)
        playLog_.pop_front();
    playLog_.push_back({channel, clip.path, volume, clock_.now(), loop});
}

void HeadlessAudio::stop(int channel) {
    if (validChannel(channel))
        channels_[static_cast<std::size_t>(channel)].playing = false;
}

void HeadlessAudio::setVolume(int channel, float volume) {
    if (validChannel(channel))
        channels_[static_cast<std::size_t>(channel)].volume = volume;
}

float HeadlessAudio::channelVolume(int channel) const {
    return validChannel(channel) ? channels_[static_cast<std::size_t>(channel)].volume : 0.0f;
}

// A clip plays from the tick it started for its length; a looping one until it is stopped.
bool HeadlessAudio::isPlaying(int channel) {
    if (!validChannel(channel))
        return false;
    const VirtualChannel& state = channels_[static_cast<std::size_t>(channel)];
    if (!state.playing)
        return false;
    if (state.loop)
        return true;
    const double elapsed =
        static_cast<double>(clock_.ticks() - state.startTick) / HeadlessClock::kFramesPerSecond;
    return elapsed < state.lengthSeconds - kClockTolerance;
}

}  // namespace engine

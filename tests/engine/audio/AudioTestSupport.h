// Sound files built in the test (WAV and Ogg bytes), a temporary folder and a log collector.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace audio_test {

inline std::string le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A RIFF chunk, padded to an even size as the format wants.
inline std::string chunk(std::string_view id, const std::string& body) {
    std::string out = std::string(id) + le(body.size(), 4) + body;
    if (body.size() % 2 == 1)
        out += '\0';
    return out;
}

inline std::string fmtChunk(int format, int channels, int rate, int bits) {
    const int blockAlign = channels * bits / 8;
    return chunk("fmt ", le(format, 2) + le(channels, 2) + le(rate, 4) +
                             le(static_cast<std::uint64_t>(rate) * blockAlign, 4) +
                             le(blockAlign, 2) + le(bits, 2));
}

inline std::string wav(const std::vector<std::string>& chunks) {
    std::string body = "WAVE";
    for (const auto& c : chunks)
        body += c;
    return "RIFF" + le(body.size(), 4) + body;
}

// Silent 16-bit mono PCM.
inline std::string wavOfLength(double seconds, int rate = 8000) {
    const auto samples = static_cast<std::size_t>(seconds * rate + 0.5);
    return wav({fmtChunk(1, 1, rate, 16), chunk("data", std::string(samples * 2, '\0'))});
}

// One Ogg page; the checksum is left at zero, as readers that only seek do not check it.
inline std::string oggPage(std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                           const std::string& body) {
    std::string lacing;
    std::size_t left = body.size();
    for (; left >= 255; left -= 255)
        lacing += static_cast<char>(255);
    lacing += static_cast<char>(left);
    return "OggS" + std::string(1, '\0') + std::string(1, sequence == 0 ? '\x02' : '\0') +
           le(granule, 8) + le(serial, 4) + le(sequence, 4) + le(0, 4) +
           static_cast<char>(lacing.size()) + lacing + body;
}

inline std::string vorbisIdentification(int rate, int channels = 2) {
    return "\x01vorbis" + le(0, 4) + le(channels, 1) + le(rate, 4) + std::string(12, '\0') +
           "\xb8\x01";
}

class TempFolder {
  public:
    explicit TempFolder(std::string_view tag)
        : path_(std::filesystem::temp_directory_path() /
                ("brisko-" + std::string(tag) + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to the file `name` (used byte for byte) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string writeWav(const std::string& name, double seconds) const {
        return write(name, wavOfLength(seconds));
    }

  private:
    std::filesystem::path path_;
};

}  // namespace audio_test

// Opening the sound device (or the silent one), decoding clips, and the mixer channels.
#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChunkSize = 1024;  // about 23 ms at 44.1 kHz: short enough for card sounds

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

double SdlAudio::lengthOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0)
        return 0.0;
    return static_cast<double>(bytes) / frameBytes / frequency;
}

SdlAudio::SdlAudio() {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_OPUS);
    open_ = openDevice();
    if (open_)
        Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
}

bool SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kChunkSize) == 0)
        return true;
    Log::warning(std::string("no sound device (") + SDL_GetError() + "): playing silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kChunkSize) == 0)
        return true;
    Log::error(std::string("not even the silent sound device opened (") + SDL_GetError() +
               "): sounds are not loaded");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        std::lock_guard lock(clipsMutex_);
        clips_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

AudioClipInfo SdlAudio::load(const std::string& path) {
    if (!open_)
        return {};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // Closed here: SDL_mixer 2.6 leaks a file it was told to close when it cannot decode it.
    ChunkPtr chunk(file ? Mix_LoadWAV_RW(file, 0) : nullptr);
    if (file)
        SDL_RWclose(file);
    if (!chunk) {
        Log::error("cannot read the audio file " + path + ": " + Mix_GetError());
        return {};
    }
    const double length = lengthOf(chunk->alen, frequency_, format_, outputChannels_);
    std::lock_guard lock(clipsMutex_);
    clips_.push_back(std::move(chunk));
    return {static_cast<int>(clips_.size()) - 1, length};
}

int SdlAudio::openChannel() {
    // The mixer's channel count grows with the sources; each keeps its channel.
    if (open_)
        Mix_AllocateChannels(channels_ + 1);
    return channels_++;
}

void SdlAudio::play(int channel, int clipId, float volume, bool loop) {
    if (!open_ || !validChannel(channel))
        return;
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard lock(clipsMutex_);
        if (clipId >= 0 && static_cast<std::size_t>(clipId) < clips_.size())
            chunk = clips_[static_cast<std::size_t>(clipId)].get();
    }
    if (!chunk) {
        Log::warning("play on channel " + std::to_string(channel) + " with clip " +
                     std::to_string(clipId) + " ignored: no such clip");
        return;
    }
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::warning(std::string("cannot play a clip: ") + Mix_GetError());
}

void SdlAudio::stop(int channel) {
    if (open_ && validChannel(channel))
        Mix_HaltChannel(channel);
}

void SdlAudio::setVolume(int channel, float volume) {
    if (open_ && validChannel(channel))
        Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudio::isPlaying(int channel) {
    return open_ && validChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace engine

// Loading the mixer, opening the sound device (or the silent one), decoding clips, and the
// mixer channels.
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

void SdlAudio::startInBackground() {
    std::call_once(startOnce_, [this] {
        device_ = std::async(std::launch::async, [this] {
            Device started = start();
            // SDL keeps its error text per thread and frees it only for threads of its own.
            SDL_TLSCleanup();
            return started;
        });
    });
}

const SdlAudio::Device& SdlAudio::device() {
    startInBackground();
    return device_.get();
}

SdlAudio::Device SdlAudio::start() {
    Device device;
    device.mixer = MixerLibrary::load();
    if (!device.mixer)
        return device;
    const MixerLibrary& mixer = *device.mixer;
    mixer.Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_OPUS);
    device.open = openDevice(mixer);
    if (!device.open)
        return device;
    mixer.QuerySpec(&device.frequency, &device.format, &device.outputChannels);
    // The channels asked for meanwhile; later ones are made as they are asked for.
    std::lock_guard lock(mutex_);
    if (channels_ > 0)
        mixer.AllocateChannels(channels_);
    openMixer_ = mixer;
    return device;
}

bool SdlAudio::openDevice(const MixerLibrary& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        mixer.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                        kChunkSize) == 0)
        return true;
    Log::warning(std::string("no sound device (") + SDL_GetError() + "): playing silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        mixer.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                        kChunkSize) == 0)
        return true;
    Log::error(std::string("not even the silent sound device opened (") + SDL_GetError() +
               "): sounds are not loaded");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

SdlAudio::~SdlAudio() {
    if (!device_.valid())
        return;
    const Device& started = device_.get();
    if (!started.mixer)
        return;
    if (started.open) {
        started.mixer->HaltChannel(-1);
        std::lock_guard lock(mutex_);
        clips_.clear();
        started.mixer->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    started.mixer->quit();
}

AudioClipInfo SdlAudio::load(const std::string& path) {
    const Device& started = device();
    if (!started.open)
        return {};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // Closed here: SDL_mixer 2.6 leaks a file it was told to close when it cannot decode it.
    ChunkPtr chunk(file ? started.mixer->LoadWAV_RW(file, 0) : nullptr,
                   ChunkDeleter{started.mixer->FreeChunk});
    if (file)
        SDL_RWclose(file);
    if (!chunk) {
        Log::error("cannot read the audio file " + path + ": " + SDL_GetError());
        return {};
    }
    const double length =
        lengthOf(chunk->alen, started.frequency, started.format, started.outputChannels);
    std::lock_guard lock(mutex_);
    clips_.push_back(std::move(chunk));
    return {static_cast<int>(clips_.size()) - 1, length};
}

int SdlAudio::openChannel() {
    // The mixer's channel count grows with the sources; each keeps its channel.
    std::lock_guard lock(mutex_);
    ++channels_;
    if (openMixer_)
        openMixer_->AllocateChannels(channels_);
    return channels_ - 1;
}

const MixerLibrary* SdlAudio::mixerFor(int channel) {
    const Device& started = device();
    if (!started.open)
        return nullptr;
    std::lock_guard lock(mutex_);
    return channel >= 0 && channel < channels_ ? &*started.mixer : nullptr;
}

void SdlAudio::play(int channel, int clipId, float volume, bool loop) {
    const MixerLibrary* mixer = mixerFor(channel);
    if (!mixer)
        return;
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (clipId >= 0 && static_cast<std::size_t>(clipId) < clips_.size())
            chunk = clips_[static_cast<std::size_t>(clipId)].get();
    }
    if (!chunk) {
        Log::warning("play on channel " + std::to_string(channel) + " with clip " +
                     std::to_string(clipId) + " ignored: no such clip");
        return;
    }
    mixer->Volume(channel, mixerVolume(volume));
    if (mixer->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0)
        Log::warning(std::string("cannot play a clip: ") + SDL_GetError());
}

void SdlAudio::stop(int channel) {
    if (const MixerLibrary* mixer = mixerFor(channel))
        mixer->HaltChannel(channel);
}

void SdlAudio::setVolume(int channel, float volume) {
    if (const MixerLibrary* mixer = mixerFor(channel))
        mixer->Volume(channel, mixerVolume(volume));
}

bool SdlAudio::isPlaying(int channel) {
    const MixerLibrary* mixer = mixerFor(channel);
    return mixer && mixer->Playing(channel) != 0;
}

}  // namespace engine

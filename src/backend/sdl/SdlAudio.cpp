// Opening the sound device (or the silent one) on a thread, keeping and decoding clips, and the
// channels.
#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl/AlsaErrors.h"
#include "backend/sdl/SoundDecoder.h"
#include "backend/sdl/SoundStream.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens one audio device and turns loaded clips into sound on mixer channels. The device is made
// under one call_once, in the constructor or on an async thread, and a shared future hands it to
// callers of device(), which block until it is ready. Loading stores a clip as samples, Ogg bytes
// or a path and returns its index; play looks the index up and gives the mixer samples or a
// stream, which SDL's callback then mixes into the device's buffer. holdMutex_ guards the
// first-frame hold, clipsMutex_ the clip list.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr Uint16 kChunkFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for card sounds

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

}  // namespace

double SdlAudio::lengthOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    // One frame holds a sample for each channel: 16 bits / 8 * 2 channels is 4 bytes, so 176400
    // bytes at 44100 Hz last 1.0 second. The check below keeps a zero rate or frame size out of
    // the divisions.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0)
        return 0.0;
    return static_cast<double>(bytes) / frameBytes / frequency;
}

SdlAudio::SdlAudio(Opening opening) {
    if (opening == Opening::Now)
        std::call_once(startOnce_, [this] {
            // An already fulfilled promise gives device_ the same shared future as the threaded
            // opening, so device() need not know which way was taken. Using startOnce_ here turns
            // later startInBackground calls into no-ops.
            std::promise<Device> opened;
            opened.set_value(start());
            device_ = opened.get_future().share();
            started_ = true;
        });
}

void SdlAudio::startInBackground() {
    std::call_once(startOnce_, [this] {
        device_ = std::async(std::launch::async, [this] {
            // Only the desktop's SDL may go through ALSA; a browser has no dlopen to load it.
            AlsaErrors::silence();
            Device started = start();
            // SDL keeps its error text per thread and frees it only for threads of its own.
            SDL_TLSCleanup();
            return started;
        });
        // Set after device_ is assigned, so that sleep, which tests this flag first, never calls
        // get() on an empty future.
        started_ = true;
    });
}

void SdlAudio::sleep() {
    if (asleep_ || !started_)
        return;
    // A device still opening is waited for: the game stands still meanwhile anyway.
    const Device& started = device_.get();
    if (!started.open)
        return;
    // Pausing comes before locking: the lock then stays held until wake, and the mixing thread
    // blocks on it instead of running the callback.
    SDL_PauseAudioDevice(started.id, 1);
    SDL_LockAudioDevice(started.id);
    asleep_ = true;
}

void SdlAudio::wake() {
    if (!asleep_)
        return;
    asleep_ = false;
    const Device& started = device_.get();
    // Unpaused while the lock is still held, which works because SDL's device lock is recursive
    // for its owner. The unlock must therefore come from the thread that called sleep.
    SDL_PauseAudioDevice(started.id, 0);
    SDL_UnlockAudioDevice(started.id);
}

void SdlAudio::holdLoadsUntilFirstFrame() {
    std::lock_guard lock(holdMutex_);
    held_ = true;
    holder_ = std::this_thread::get_id();
}

void SdlAudio::firstFrameShown() {
    {
        std::lock_guard lock(holdMutex_);
        held_ = false;
    }
    // Several loading threads may be waiting, so all are woken; each checks held_ again under the
    // mutex.
    shown_.notify_all();
}

// The holding thread (the game's) never waits: it is the one that shows the frame.
void SdlAudio::waitForFirstFrame() {
    // Without a hold, held_ is false and the wait returns at once, whichever thread calls.
    std::unique_lock lock(holdMutex_);
    if (std::this_thread::get_id() != holder_)
        shown_.wait(lock, [this] { return !held_; });
}

const SdlAudio::Device& SdlAudio::device() {
    startInBackground();
    return device_.get();
}

SdlAudio::Device SdlAudio::start() {
    Device device;
    device.spec.freq = kFrequency;
    device.spec.format = AUDIO_S16SYS;
    device.spec.channels = kOutputChannels;
    device.spec.samples = kChunkFrames;
    device.spec.callback = &SdlAudio::fill;
    // The callback gets a raw pointer to the member mixer_, so the device must be closed before
    // this object's members go; the destructor sees to that.
    device.spec.userdata = &mixer_;
    device.id = openDevice(device.spec);
    // SDL gives 0 for a device that failed to open. One that did open starts paused, hence the
    // unpause below.
    device.open = device.id != 0;
    if (device.open)
        SDL_PauseAudioDevice(device.id, 0);
    return device;
}

SDL_AudioDeviceID SdlAudio::openDevice(SDL_AudioSpec& spec) {
    // No changes allowed: SDL converts the mix when the hardware wants another format.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        if (const auto id = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0); id != 0)
            return id;
    Log::warning(std::string("no sound device (") + SDL_GetError() + "): playing silent");
    // SDL counts subsystem starts, so without this quit a second init would keep the first driver
    // and the hint below would have no effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        if (const auto id = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0); id != 0)
            return id;
    Log::error(std::string("not even the silent sound device opened (") + SDL_GetError() +
               "): sounds are not loaded");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}

void SdlAudio::fill(void* mixer, Uint8* out, int bytes) {
    static_cast<ChannelMixer*>(mixer)->mix(out, bytes);
}

SdlAudio::~SdlAudio() {
    // Closing waits for the mixing thread, which must not be waiting for the lock.
    wake();
    if (!device_.valid())
        return;
    // Blocks if the opening thread is still at work, so a device that is about to open is closed
    // too.
    const Device& started = device_.get();
    if (!started.open)
        return;
    // Waits for the mixing thread to leave the callback.
    SDL_CloseAudioDevice(started.id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

std::optional<std::vector<Uint8>> readFile(const std::string& path, std::string& error) {
    std::size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    if (!bytes) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const auto* first = static_cast<const Uint8*>(bytes);
    // Copied into a vector so that SDL's buffer can be freed here and the bytes outlive it.
    std::vector<Uint8> file(first, first + size);
    SDL_free(bytes);
    return file;
}

}  // namespace

AudioClipInfo SdlAudio::loadClip(const std::string& path) {
    // Must come before device(), which would otherwise start opening the device while loads are
    // held.
    waitForFirstFrame();
    const Device& started = device();
    if (!started.open)
        return {};
    std::string error;
    auto file = readFile(path, error);
    if (file && SoundDecoder::isOgg(*file))
        return keepCompressed(path, std::move(*file));
    // When the file could not be read, decoding is skipped and error still holds the reason from
    // readFile.
    auto samples = file ? SoundDecoder::decode(*file, started.spec, error) : std::nullopt;
    if (!samples) {
        Log::error("cannot read the audio file " + path + ": " + error);
        return {};
    }
    const double length = lengthOf(static_cast<Uint32>(samples->size()), started.spec.freq,
                                   started.spec.format, started.spec.channels);
    Sound sound;
    sound.samples = std::make_shared<const std::vector<Uint8>>(std::move(*samples));
    return keep(std::move(sound), length);
}

AudioClipInfo SdlAudio::keepCompressed(const std::string& path, std::vector<Uint8> file) {
    std::string error;
    // Measured before the bytes are moved into the clip. A file whose length cannot be read is
    // refused here, at loading, not at play.
    const auto length = SoundDecoder::oggVorbisLength(file, error);
    if (!length) {
        Log::error("cannot read the audio file " + path + ": " + error);
        return {};
    }
    Sound sound;
    sound.compressed = std::make_shared<const std::vector<Uint8>>(std::move(file));
    sound.path = path;
    return keep(std::move(sound), *length);
}

AudioClipInfo SdlAudio::loadStream(const std::string& path) {
    waitForFirstFrame();
    const Device& started = device();
    if (!started.open)
        return {};
    std::string error;
    // Opened just to prove the file can be streamed and to read its length; this stream is dropped
    // on return. On failure loadClip takes over and reports its own errors.
    const auto stream = SoundStream::open(path, started.spec, error);
    if (!stream)
        return loadClip(path);
    Sound sound;
    sound.path = path;
    sound.streamed = true;
    return keep(std::move(sound), stream->length());
}

AudioClipInfo SdlAudio::keep(Sound sound, double length) {
    std::lock_guard lock(clipsMutex_);
    clips_.push_back(std::move(sound));
    // The id is the clip's index, 0 for the first. Clips are appended and never removed, so an id
    // stays valid.
    return {static_cast<int>(clips_.size()) - 1, length};
}

std::size_t SdlAudio::heldBytes() {
    std::lock_guard lock(clipsMutex_);
    std::size_t bytes = 0;
    for (const Sound& sound : clips_)
        bytes += (sound.samples ? sound.samples->size() : 0) +
                 (sound.compressed ? sound.compressed->size() : 0);
    return bytes;
}

void SdlAudio::play(int channel, int clipId, float volume, bool loop) {
    if (!device().open)
        return;
    // Copied out under the lock, which shares the sample buffers and doesn't duplicate them.
    // Decoding then runs unlocked, so loading threads can append meanwhile. An id out of range
    // leaves this empty and ends in the warning below.
    Sound sound;
    {
        std::lock_guard lock(clipsMutex_);
        if (clipId >= 0 && static_cast<std::size_t>(clipId) < clips_.size())
            sound = clips_[static_cast<std::size_t>(clipId)];
    }
    if (sound.streamed) {
        playStream(channel, sound.path, volume, loop);
        return;
    }
    if (!sound.samples && !sound.compressed) {
        Log::warning("play on channel " + std::to_string(channel) + " with clip " +
                     std::to_string(clipId) + " ignored: no such clip");
        return;
    }
    // A failed decode returns null, already logged, and the mixer is not called.
    if (Samples samples = samplesOf(sound))
        mixer_.play(channel, std::move(samples), mixerVolume(volume), loop);
}

void SdlAudio::playStream(int channel, const std::string& path, float volume, bool loop) {
    std::string error;
    auto stream = SoundStream::open(path, device().spec, error);
    if (!stream) {
        Log::error("cannot play the audio file " + path + ": " + error);
        return;
    }
    mixer_.play(channel, std::move(stream), mixerVolume(volume), loop);
}

Samples SdlAudio::samplesOf(const Sound& sound) {
    if (sound.samples)
        return sound.samples;
    std::string error;
    // The result is not stored back in the clip, so playing a compressed clip twice decodes it
    // twice.
    auto samples = SoundDecoder::decode(*sound.compressed, device().spec, error);
    if (!samples) {
        Log::error("cannot play the audio file " + sound.path + ": " + error);
        return nullptr;
    }
    return std::make_shared<const std::vector<Uint8>>(std::move(*samples));
}

void SdlAudio::stop(int channel) {
    if (device().open)
        mixer_.stop(channel);
}

void SdlAudio::setVolume(int channel, float volume) {
    if (device().open)
        mixer_.setVolume(channel, mixerVolume(volume));
}

bool SdlAudio::isPlaying(int channel) {
    // Without an open device the answer is false and the mixer is not asked.
    return device().open && mixer_.isPlaying(channel);
}

}  // namespace engine

// The PNG encoding thread, and the one checked, atomic way a PNG reaches the disk.
#include "render/PngWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "render/SdlImageLibrary.h"

namespace engine {
namespace {

// The encoded file in memory, grown by realloc so that running out of it is an answer rather
// than an exception. SDL_image does not check its stream's writes, so a write that could not be
// kept is noted here and fails the picture.
struct EncodedPng {
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<char[], Free> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
    bool incomplete = false;

    std::string_view view() const { return {bytes.get(), size}; }

    bool append(const char* data, std::size_t length) {
        if (length > capacity - size && !grow(length))
            return false;
        std::memcpy(bytes.get() + size, data, length);
        size += length;
        return true;
    }

  private:
    bool grow(std::size_t length) {
        if (length > std::numeric_limits<std::size_t>::max() / 2 - size)
            return false;
        const std::size_t wanted = std::max(2 * capacity, size + length);
        char* larger = static_cast<char*>(std::realloc(bytes.get(), wanted));
        if (!larger)
            return false;
        (void)bytes.release();
        bytes.reset(larger);
        capacity = wanted;
        return true;
    }
};

size_t SDLCALL appendToMemory(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto& png = *static_cast<EncodedPng*>(stream->hidden.unknown.data1);
    if (count != 0 && size > std::numeric_limits<std::size_t>::max() / count) {
        png.incomplete = true;
        return 0;
    }
    if (!png.append(static_cast<const char*>(data), size * count)) {
        png.incomplete = true;
        return 0;
    }
    return count;
}

Sint64 SDLCALL sizeOfMemory(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<EncodedPng*>(stream->hidden.unknown.data1)->size);
}

// Only appended to: the one place to seek to is where it stands (SDL_RWtell).
Sint64 SDLCALL seekInMemory(SDL_RWops* stream, Sint64 offset, int whence) {
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
        return sizeOfMemory(stream);
    return SDL_SetError("a PNG in memory is written from start to end");
}

size_t SDLCALL readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int SDLCALL closeMemory(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The whole PNG, or nullopt with `why` said.
std::optional<EncodedPng> encode(SDL_Surface* picture, std::string& why) {
    const SdlImageLibrary* image = SdlImageLibrary::get();
    if (!image) {
        why = std::string("no ") + SdlImageLibrary::kFileName;
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        why = SDL_GetError();
        return std::nullopt;
    }
    EncodedPng png;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = sizeOfMemory;
    stream->seek = seekInMemory;
    stream->read = readNothing;
    stream->write = appendToMemory;
    stream->close = closeMemory;
    const bool encoded = image->SavePNG_RW(picture, stream, 1) == 0;
    if (!encoded || png.incomplete) {
        why = encoded ? "out of memory while encoding" : IMG_GetError();
        return std::nullopt;
    }
    return png;
}

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a device";
}

// Whether the picture may go to `path`; `why` says what stands in the way. What is there is only
// looked at, never opened: whatever takes its place meanwhile is replaced by the rename, never
// written through.
bool mayReplace(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) {
        why = "the folder " + folder.string() + " is not there";
        return false;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    if (S_ISREG(info.st_mode))
        return true;
    why = std::string("there is ") + kindOf(info.st_mode) +
          " at that name, not a picture; it is left as it is";
    return false;
}

}  // namespace

// Pictures pass through a queue to one worker, which encodes them in the order they came. One
// mutex guards the queue and the flags; the worker sleeps on one condition and reports finished
// writes on the other. Destruction raises the stop flag, then joins once the queue has drained.
PngWriter::~PngWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool PngWriter::writeNow(SDL_Surface* picture, const std::string& path) {
    std::string why;
    if (!mayReplace(path, why)) {
        Log::error("cannot write the picture " + path + ": " + why);
        return false;
    }
    const std::optional<EncodedPng> png = encode(picture, why);
    if (!png) {
        Log::error("cannot write the picture " + path + ": " + why);
        return false;
    }
    // Says which step failed, naming the path.
    if (!Files::writeAtomically(path, png->view(), why)) {
        Log::error("cannot write the picture: " + why);
        return false;
    }
    return true;
}

void PngWriter::write(SurfacePtr picture, std::string path, CaptureResult result) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(picture), std::move(path), std::move(result)});
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void PngWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void PngWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping still writes what was asked for: a screenshot at exit must land.
        if (queue_.empty())
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        job.result.finish(writeNow(job.picture.get(), job.path));
        job.picture.reset();
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace engine

// The PNG encoding thread.
#include "render/PngWriter.h"

#include "engine/core/Log.h"
#include "render/SdlImageLibrary.h"

namespace engine {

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
    const SdlImageLibrary* image = SdlImageLibrary::get();
    if (!image) {
        Log::error("cannot write the picture " + path + ": no " + SdlImageLibrary::kFileName);
        return false;
    }
    if (image->SavePNG(picture, path.c_str()) == 0)
        return true;
    Log::error("cannot write the picture " + path + ": " + IMG_GetError());
    return false;
}

void PngWriter::write(SurfacePtr picture, std::string path) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(picture), std::move(path));
        // Checked under the lock, so two callers cannot both start a thread.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

bool PngWriter::flush() {
    std::unique_lock lock(mutex_);
    // The queue is already empty while the last picture is being encoded, so `busy_` must be clear
    // too.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    // Reading the failure also clears it, so it is reported by one flush only.
    return !std::exchange(failed_, false);
}

void PngWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping still writes what was asked for: a screenshot at exit must land.
        if (queue_.empty())
            return;
        auto [picture, path] = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Encoding runs unlocked, so write can queue more meanwhile.
        lock.unlock();
        const bool written = writeNow(picture.get(), path);
        picture.reset();
        lock.lock();
        failed_ = failed_ || !written;
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace engine

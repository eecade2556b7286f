// Writes pictures to PNG files, on a thread of its own so that a screenshot does not hold a
// frame, or at once on the caller's.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/CaptureResult.h"
#include "render/SdlHandles.h"

namespace engine {

// Every PNG the program writes goes through writeNow: encoded whole in memory, then saved as the
// settings are (Files::writeAtomically), into a file created afresh beside the name and renamed
// over it once written and synced. Nothing is ever written through what is at the name: only a
// regular file there is replaced; a link, a FIFO, a device or a folder there fails the picture
// and is left as it is. The folder must exist: a picture names its place, it does not make it.
class PngWriter {
  public:
    PngWriter() = default;
    // Finishes the files already queued.
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Queues the picture; `result` is finished on the writing thread once the file is whole on
    // disk, or failed (logged with the path).
    void write(SurfacePtr picture, std::string path, CaptureResult result);
    // Returns once everything queued so far is written or failed.
    void flush();

    // Writes on the calling thread; false, logged once with the path, on any failure.
    static bool writeNow(SDL_Surface* picture, const std::string& path);

  private:
    struct Job {
        SurfacePtr picture;
        std::string path;
        CaptureResult result;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started with the first picture
};

}  // namespace engine

// Writes pictures to PNG files on a thread of its own, so a screenshot does not hold a frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "render/SdlHandles.h"

namespace engine {

class PngWriter {
  public:
    PngWriter() = default;
    // Finishes the files already queued.
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Queues the picture; a failure is logged with the path when the write happens.
    void write(SurfacePtr picture, std::string path);
    // Returns once everything queued so far is on disk; false when any write since the last
    // flush failed.
    bool flush();

    // Encodes on the calling thread; false, logged, on failure.
    static bool writeNow(SDL_Surface* picture, const std::string& path);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<SurfacePtr, std::string>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;  // started with the first picture
};

}  // namespace engine

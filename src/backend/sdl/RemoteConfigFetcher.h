// The desktop's remote configuration: an address fetched with libcurl on a worker thread, at the
// start and then every 6 hours; each good document is delivered on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "engine/remote/RemoteAnswers.h"

namespace engine {

class Dispatcher;

class RemoteConfigFetcher {
  public:
    using Timing = RemoteAnswers::Timing;
    // A longer answer is a failure: the transfer stops there.
    static constexpr std::size_t kMaximumBytes = RemoteAnswers::kMaximumBytes;
    // How long the destructor waits for the worker to end before leaving it behind.
    static constexpr std::chrono::milliseconds kStopGrace{200};

    // Starts fetching `url` (http, https or file: see remoteConfigScheme) at once, on a worker
    // thread that first loads libcurl (CurlLibrary). Each answer
    // that is a JSON object is posted to `dispatcher` and handed there to RemoteConfig::deliver;
    // anything else delivers nothing and is logged, once for as long as the same failure repeats.
    // A file address is read only when it names a regular file.
    RemoteConfigFetcher(std::string url, Dispatcher& dispatcher);
    // The same with other timings: tests wait less.
    RemoteConfigFetcher(std::string url, Dispatcher& dispatcher, Timing timing);
    // Abandons a fetch in flight or the wait for the next, and waits at most kStopGrace for the
    // worker to end: one stuck in a system call (a file that blocks on open or read) is left to
    // end by itself, with what it shares kept alive. Nothing is posted or logged after this.
    ~RemoteConfigFetcher();
    RemoteConfigFetcher(const RemoteConfigFetcher&) = delete;
    RemoteConfigFetcher& operator=(const RemoteConfigFetcher&) = delete;

    // What the worker and the fetcher share, owned by both (RemoteConfigFetcher.cpp).
    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace engine

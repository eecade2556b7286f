// The desktop's remote configuration: an address fetched with libcurl on a worker thread, at the
// start and then every 6 hours; each good document is delivered on the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class Dispatcher;
struct CurlLibrary;

class RemoteConfigFetcher {
  public:
    struct Timing {
        // From the end of one fetch to the start of the next.
        std::chrono::milliseconds interval = std::chrono::hours(6);
        // For the connection, and for the whole transfer.
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
    };
    // A longer answer is a failure: the transfer stops there.
    static constexpr std::size_t kMaximumBytes = 64 * 1024;

    // Starts fetching `url` (http, https or file: see remoteConfigScheme) at once, on a worker
    // thread that first loads libcurl (CurlLibrary). Each answer
    // that is a JSON object is posted to `dispatcher` and handed there to RemoteConfig::deliver;
    // anything else delivers nothing and is logged, once for as long as the same failure repeats.
    RemoteConfigFetcher(std::string url, Dispatcher& dispatcher);
    // The same with other timings: tests wait less.
    RemoteConfigFetcher(std::string url, Dispatcher& dispatcher, Timing timing);
    // Abandons a fetch in flight or the wait for the next and returns once the worker has
    // ended: nothing is posted after that.
    ~RemoteConfigFetcher();
    RemoteConfigFetcher(const RemoteConfigFetcher&) = delete;
    RemoteConfigFetcher& operator=(const RemoteConfigFetcher&) = delete;

  private:
    void work();
    // curl and its multi handle for the worker, unless stopping; false when there are none.
    bool startCurl();
    void endCurl();
    // One fetch and what comes of it: a delivery and a log line, a log line, or nothing once
    // stopping.
    void fetchOnce();
    // Logs the outcome of a fetch unless it is the same, by kind and code, as the one before.
    void report(int kind, long code, const std::string& what);
    // Until `until` or the stop, whichever comes first; false when there is to be no next fetch.
    bool waitUntil(std::chrono::steady_clock::time_point until);

    const std::string url_;
    const std::string scheme_;
    Dispatcher& dispatcher_;
    const Timing timing_;
    std::atomic<bool> stopping_{false};
    // Set by the worker. The multi handle's wake-up ends a transfer or a wait at once when the
    // fetcher is destroyed; the lock keeps that from meeting the handle's start or end.
    std::mutex curlMutex_;
    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;  // curl's multi handle (a CURLM), kept out of this header
    std::optional<std::pair<int, long>> lastReported_;  // the kind and code last logged
    std::thread worker_;
};

}  // namespace engine

// Fetching the remote configuration with libcurl: the transfer within its limits, the file checks,
// the delivery and the report of what came (RemoteAnswers judges it).
#include "backend/sdl/RemoteConfigFetcher.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "backend/sdl/CurlLibrary.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/remote/RemoteAddress.h"
#include "engine/remote/RemoteConfig.h"

namespace engine {
namespace {

constexpr long kMaximumRedirects = 5;

struct Answer {
    bool stopped = false;
    CURLcode result = CURLE_OK;
    long status = 0;  // HTTP only
    std::string body;
    bool tooLarge = false;
    std::string error;  // curl's words for a result other than CURLE_OK
};

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& answer = *static_cast<Answer*>(context);
    const std::size_t bytes = size * count;
    if (answer.body.size() + bytes > RemoteConfigFetcher::kMaximumBytes) {
        answer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    answer.body.append(data, bytes);
    return bytes;
}

// The options of one transfer: the limits, and the schemes it may use. A file is read only when
// the address itself is a file; an http address may be sent on to https, never the other way
// round. TLS verification keeps curl's defaults: on.
CURLcode setUp(const CurlLibrary& curl, CURL* easy, const std::string& url,
               const std::string& scheme, std::chrono::milliseconds timeout, Answer& answer,
               char* error) {
    const long milliseconds = static_cast<long>(timeout.count());
    const std::string protocols = scheme == "http" ? "http,https" : scheme;
    CURLcode result = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK)
            result = curl.easy_setopt(easy, option, value);
    };
    set(CURLOPT_ERRORBUFFER, error);
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, protocols.c_str());
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaximumRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, milliseconds);
    set(CURLOPT_TIMEOUT_MS, milliseconds);
    // No signals: this is not the main thread.
    set(CURLOPT_NOSIGNAL, 1L);
    // An announced length beyond the cap ends the transfer before the body comes.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(RemoteConfigFetcher::kMaximumBytes));
    set(CURLOPT_WRITEFUNCTION, keepBody);
    set(CURLOPT_WRITEDATA, &answer);
    set(CURLOPT_USERAGENT, "brisko/" BRISKO_VERSION);
    return result;
}

// One transfer on `multi`, until it ends or `stopping` is set (the multi handle's wake-up makes
// the wait notice it at once).
Answer transfer(const CurlLibrary& curl, CURLM* multi, const std::string& url,
                const std::string& scheme, std::chrono::milliseconds timeout,
                const std::atomic<bool>& stopping) {
    Answer answer;
    char error[CURL_ERROR_SIZE] = "";
    CURL* easy = curl.easy_init();
    answer.result =
        easy ? setUp(curl, easy, url, scheme, timeout, answer, error) : CURLE_FAILED_INIT;
    CURLMcode multiResult = CURLM_OK;
    if (answer.result == CURLE_OK)
        multiResult = curl.multi_add_handle(multi, easy);
    if (answer.result == CURLE_OK && multiResult == CURLM_OK) {
        int running = 1;
        while (running && !stopping && multiResult == CURLM_OK) {
            multiResult = curl.multi_perform(multi, &running);
            if (running && multiResult == CURLM_OK)
                multiResult = curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
                answer.result = message->data.result;
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
        curl.multi_remove_handle(multi, easy);
    }
    answer.stopped = stopping;
    if (multiResult != CURLM_OK) {
        answer.result = CURLE_FAILED_INIT;
        answer.error = curl.multi_strerror(multiResult);
    } else if (answer.result != CURLE_OK) {
        answer.error = error[0] ? error : curl.easy_strerror(answer.result);
    }
    if (easy)
        curl.easy_cleanup(easy);
    return answer;
}

// The path curl reads for a file address, decoded as curl decodes it; nothing when curl could
// not tell it either.
std::optional<std::string> filePath(const CurlLibrary& curl, const std::string& url) {
    CURLU* parts = curl.url();
    char* path = nullptr;
    std::optional<std::string> result;
    if (parts && curl.url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl.url_get(parts, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK) {
        result = path;
        curl.free(path);
    }
    curl.url_cleanup(parts);
    return result;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

}  // namespace

struct RemoteConfigFetcher::Shared {
    Shared(std::string url, Dispatcher& dispatcher, Timing timing)
        : url(std::move(url)),
          scheme(remoteConfigScheme(this->url).value_or("")),
          timing(timing),
          dispatcher_(&dispatcher) {}

    // The worker's whole life.
    void work();
    // Tells the worker to stop, wakes it, and from then on lets nothing it does reach the
    // dispatcher or the log.
    void stop();
    // True once the worker ended, false when `grace` passed first.
    bool waitForEnd(std::chrono::milliseconds grace);

    const std::string url;
    const std::string scheme;
    const Timing timing;

  private:
    // curl and its multi handle for the worker, unless stopping; false when there are none.
    bool startCurl();
    void endCurl();
    // One fetch and what comes of it: a delivery and a log line, a log line, or nothing once
    // stopping.
    void fetchOnce();
    // A file address that names no regular file: opening a FIFO or a device may block for
    // ever, so it is not opened. The failure, or nothing when it may be fetched.
    std::optional<std::string> unreadableFile() const;
    // Logs the outcome of a fetch unless it is the same, by kind and code, as the one before.
    void report(const RemoteAnswers::Outcome& outcome);
    // Posts a good document to the dispatcher, unless stopping.
    void deliver(nlohmann::json document);
    // Until `until` or the stop, whichever comes first; false when there is to be no next fetch.
    bool waitUntil(std::chrono::steady_clock::time_point until);

    std::atomic<bool> stopping_{false};
    // Set by the worker. The multi handle's wake-up ends a transfer or a wait at once when the
    // fetcher is destroyed; the lock keeps that from meeting the handle's start or end.
    std::mutex curlMutex_;
    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;  // curl's multi handle (a CURLM), kept out of this header
    RemoteAnswers answers_{url};
    // What reaches beyond the worker (the dispatcher, the log) does so under this lock and only
    // while not stopping: a worker left behind by the destructor touches neither.
    std::mutex outsideMutex_;
    Dispatcher* dispatcher_;
    // The worker's end, told to a destructor waiting for it.
    std::mutex endMutex_;
    std::condition_variable endChanged_;
    bool ended_ = false;
};

RemoteConfigFetcher::RemoteConfigFetcher(std::string url, Dispatcher& dispatcher)
    : RemoteConfigFetcher(std::move(url), dispatcher, Timing{}) {}

RemoteConfigFetcher::RemoteConfigFetcher(std::string url, Dispatcher& dispatcher, Timing timing)
    : shared_(std::make_shared<Shared>(std::move(url), dispatcher, timing)) {
    if (shared_->scheme.empty()) {
        Log::error("remote configuration: " + shared_->url + " is no http, https or file address");
        return;
    }
    worker_ = std::thread([shared = shared_] { shared->work(); });
}

RemoteConfigFetcher::~RemoteConfigFetcher() {
    shared_->stop();
    if (!worker_.joinable())
        return;
    if (shared_->waitForEnd(kStopGrace))
        worker_.join();
    else
        worker_.detach();
}

void RemoteConfigFetcher::Shared::stop() {
    {
        std::lock_guard lock(outsideMutex_);
        stopping_ = true;
        dispatcher_ = nullptr;
    }
    std::lock_guard lock(curlMutex_);
    if (multi_)
        curl_->multi_wakeup(multi_);
}

bool RemoteConfigFetcher::Shared::waitForEnd(std::chrono::milliseconds grace) {
    std::unique_lock lock(endMutex_);
    return endChanged_.wait_for(lock, grace, [this] { return ended_; });
}

void RemoteConfigFetcher::Shared::work() {
    if (startCurl()) {
        do
            fetchOnce();
        while (waitUntil(std::chrono::steady_clock::now() + timing.interval));
        endCurl();
    }
    std::lock_guard lock(endMutex_);
    ended_ = true;
    endChanged_.notify_all();
}

bool RemoteConfigFetcher::Shared::startCurl() {
    const CurlLibrary* curl = CurlLibrary::get();
    if (!curl)
        return false;
    std::lock_guard lock(curlMutex_);
    if (stopping_)
        return false;
    curl_ = curl;
    multi_ = curl_->multi_init();
    if (!multi_)
        Log::error(
            "remote configuration: libcurl cannot start a transfer; the values stay as "
            "they are");
    return multi_ != nullptr;
}

void RemoteConfigFetcher::Shared::endCurl() {
    std::lock_guard lock(curlMutex_);
    curl_->multi_cleanup(multi_);
    multi_ = nullptr;
}

std::optional<std::string> RemoteConfigFetcher::Shared::unreadableFile() const {
    const std::optional<std::string> path = filePath(*curl_, url);
    if (!path)
        return "cannot fetch it: it names no file";
    struct stat info {};
    if (::stat(path->c_str(), &info) != 0)
        return "cannot fetch it: " + *path + ": " + std::generic_category().message(errno);
    if (!S_ISREG(info.st_mode))
        return *path + " is " + kindOf(info.st_mode) + ", not a regular file, and is not read";
    return std::nullopt;
}

void RemoteConfigFetcher::Shared::fetchOnce() {
    if (scheme == "file")
        if (const auto failure = unreadableFile())
            return report({RemoteAnswers::NotARegularFile, 0, *failure, {}});
    Answer answer = transfer(*curl_, multi_, url, scheme, timing.timeout, stopping_);
    if (answer.stopped)
        return;
    if (answer.tooLarge || answer.result == CURLE_FILESIZE_EXCEEDED)
        return report(RemoteAnswers::tooLarge());
    if (answer.result != CURLE_OK)
        return report(RemoteAnswers::unreachable(answer.result, answer.error));
    RemoteAnswers::Outcome outcome = RemoteAnswers::judge(
        scheme == "file" ? std::nullopt : std::optional<long>(answer.status), answer.body);
    if (outcome.kind == RemoteAnswers::Good)
        deliver(std::move(outcome.document));
    report(outcome);
}

void RemoteConfigFetcher::Shared::deliver(nlohmann::json document) {
    std::lock_guard lock(outsideMutex_);
    if (!dispatcher_)
        return;
    dispatcher_->post(
        [document = std::move(document)]() mutable { RemoteConfig::deliver(std::move(document)); });
}

void RemoteConfigFetcher::Shared::report(const RemoteAnswers::Outcome& outcome) {
    const std::optional<std::string> line = answers_.lineFor(outcome);
    if (!line)
        return;
    std::lock_guard lock(outsideMutex_);
    if (stopping_)
        return;
    RemoteAnswers::log(outcome, *line);
}

bool RemoteConfigFetcher::Shared::waitUntil(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    for (auto now = steady_clock::now(); !stopping_ && now < until; now = steady_clock::now()) {
        const auto left = duration_cast<milliseconds>(until - now).count() + 1;
        const CURLMcode result = curl_->multi_poll(
            multi_, nullptr, 0, static_cast<int>(std::min<long long>(left, INT_MAX)), nullptr);
        // A wait that fails would fail again at once, for hours.
        if (result != CURLM_OK) {
            std::lock_guard lock(outsideMutex_);
            if (!stopping_)
                Log::error(std::string("remote configuration: libcurl cannot wait (") +
                           curl_->multi_strerror(result) + "); no more fetches");
            return false;
        }
    }
    return !stopping_;
}

}  // namespace engine

// Fetching the remote configuration: the transfer within its limits, the verdict on the answer,
// the delivery and the log.
#include "backend/sdl/RemoteConfigFetcher.h"

#include <algorithm>
#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "backend/sdl/CurlLibrary.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/remote/RemoteAddress.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/storage/JsonDocument.h"

namespace engine {
namespace {

// What a fetch came to. Failures of one kind (and code: curl's error, the HTTP status) in a row
// are logged once.
enum Outcome : int { Good, Unreachable, HttpStatus, TooLarge, NotJson, NotAnObject };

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

struct Parsed {
    nlohmann::json document;
    Outcome outcome = Good;
    std::string problem;  // what is wrong, when it is not good
};

// The answer as a JSON object, read with the limits of every JSON document the game reads.
Parsed parseDocument(const std::string& text) {
    std::string failure;
    std::optional<nlohmann::json> document = JsonDocument::parse(text, failure);
    if (!document)
        return {{}, NotJson, "the answer is not usable JSON (" + failure + ")"};
    if (!document->is_object())
        return {{}, NotAnObject, "the answer is JSON but not an object"};
    return {std::move(*document), Good, {}};
}

}  // namespace

RemoteConfigFetcher::RemoteConfigFetcher(std::string url, Dispatcher& dispatcher)
    : RemoteConfigFetcher(std::move(url), dispatcher, Timing{}) {}

RemoteConfigFetcher::RemoteConfigFetcher(std::string url, Dispatcher& dispatcher, Timing timing)
    : url_(std::move(url)),
      scheme_(remoteConfigScheme(url_).value_or("")),
      dispatcher_(dispatcher),
      timing_(timing) {
    if (scheme_.empty()) {
        Log::error("remote configuration: " + url_ + " is no http, https or file address");
        return;
    }
    worker_ = std::thread([this] { work(); });
}

RemoteConfigFetcher::~RemoteConfigFetcher() {
    stopping_ = true;
    {
        std::lock_guard lock(curlMutex_);
        if (multi_)
            curl_->multi_wakeup(multi_);
    }
    if (worker_.joinable())
        worker_.join();
}

void RemoteConfigFetcher::work() {
    if (!startCurl())
        return;
    do
        fetchOnce();
    while (waitUntil(std::chrono::steady_clock::now() + timing_.interval));
    endCurl();
}

bool RemoteConfigFetcher::startCurl() {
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

void RemoteConfigFetcher::endCurl() {
    std::lock_guard lock(curlMutex_);
    curl_->multi_cleanup(multi_);
    multi_ = nullptr;
}

void RemoteConfigFetcher::fetchOnce() {
    Answer answer = transfer(*curl_, multi_, url_, scheme_, timing_.timeout, stopping_);
    if (answer.stopped)
        return;
    if (answer.tooLarge || answer.result == CURLE_FILESIZE_EXCEEDED)
        return report(TooLarge, 0, "the answer is longer than 64 KiB");
    if (answer.result != CURLE_OK)
        return report(Unreachable, answer.result, "cannot fetch it: " + answer.error);
    if (scheme_ != "file" && (answer.status < 200 || answer.status > 299))
        return report(HttpStatus, answer.status,
                      "the server answered with HTTP status " + std::to_string(answer.status));
    Parsed parsed = parseDocument(answer.body);
    if (parsed.outcome != Good)
        return report(parsed.outcome, 0, parsed.problem);
    const std::size_t count = parsed.document.size();
    dispatcher_.post([document = std::move(parsed.document)]() mutable {
        RemoteConfig::deliver(std::move(document));
    });
    report(Good, 0, "received " + std::to_string(count) + " value(s)");
}

void RemoteConfigFetcher::report(int kind, long code, const std::string& what) {
    const std::pair<int, long> key{kind, code};
    if (lastReported_ == key)
        return;
    lastReported_ = key;
    const std::string line = "remote configuration from " + url_ + ": " + what;
    if (kind == Good)
        Log::info(line);
    else
        Log::warning(line + "; the values stay as they are");
}

bool RemoteConfigFetcher::waitUntil(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    for (auto now = steady_clock::now(); !stopping_ && now < until; now = steady_clock::now()) {
        const auto left = duration_cast<milliseconds>(until - now).count() + 1;
        const CURLMcode result = curl_->multi_poll(
            multi_, nullptr, 0, static_cast<int>(std::min<long long>(left, INT_MAX)), nullptr);
        // A wait that fails would fail again at once, for hours.
        if (result != CURLM_OK) {
            Log::error(std::string("remote configuration: libcurl cannot wait (") +
                       curl_->multi_strerror(result) + "); no more fetches");
            return false;
        }
    }
    return !stopping_;
}

}  // namespace engine

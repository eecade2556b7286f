// The remote configuration fetched by the browser: the address resolved against the page, one
// fetch at a time on the page's thread, the next one a timer's wait after it ends.
#include "backend/web/WebFetchTransport.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/remote/RemoteAddress.h"
#include "engine/remote/RemoteAnswers.h"
#include "engine/remote/RemoteConfig.h"

// `url` as the page reads it: an absolute address as it is, a relative one from the page's own;
// 0 when the browser cannot read it as an address or it does not fit in `out`.
EM_JS(int, brisko_resolveAddress, (const char* url, char* out, int outBytes), {
    var address;
    try {
        address = new URL(UTF8ToString(url), document.baseURI).href;
    } catch (error) {
        return 0;
    }
    if (lengthBytesUTF8(address) + 1 > outBytes)
        return 0;
    stringToUTF8(address, out, outBytes);
    return 1;
});

namespace engine {
namespace {

constexpr int kLongestAddress = 8192;

// The browser says only that no answer came; how long it took tells a timeout from the rest.
std::string whyNoAnswer(double startedMs, std::chrono::milliseconds timeout) {
    if (emscripten_get_now() - startedMs >= static_cast<double>(timeout.count()))
        return "no answer within " + std::to_string(timeout.count() / 1000) + " s";
    return "the browser reached no answer (no connection, or another site that does not allow "
           "this page to read it)";
}

}  // namespace

struct WebFetchTransport::Fetches : std::enable_shared_from_this<Fetches> {
    Fetches(std::string url, std::string address, Dispatcher& dispatcher)
        : address(std::move(address)), answers(std::move(url)), dispatcher(&dispatcher) {}

    void start();
    void ended(emscripten_fetch_t* fetch, bool succeeded);
    void stop();

    const std::string address;  // as the browser fetches it
    const RemoteAnswers::Timing timing;
    RemoteAnswers answers;  // logs with the address as it was given
    Dispatcher* dispatcher;
    bool stopped = false;
    long timer = 0;  // while waiting for the next fetch

  private:
    void report(RemoteAnswers::Outcome outcome);
};

namespace {

// A fetch's own state, given to the browser's callbacks; it keeps the fetches alive until the
// browser has answered, even after the transport stopped.
struct Flight {
    std::shared_ptr<WebFetchTransport::Fetches> fetches;
    double startedMs = 0;
};

void fetchEnded(emscripten_fetch_t* fetch, bool succeeded) {
    auto* flight = static_cast<Flight*>(fetch->userData);
    flight->fetches->ended(fetch, succeeded);
    emscripten_fetch_close(fetch);
    delete flight;
}

void fetchSucceeded(emscripten_fetch_t* fetch) {
    fetchEnded(fetch, true);
}

void fetchFailed(emscripten_fetch_t* fetch) {
    fetchEnded(fetch, false);
}

void fetchAgain(void* fetches) {
    auto* self = static_cast<WebFetchTransport::Fetches*>(fetches);
    self->timer = 0;
    self->start();
}

}  // namespace

void WebFetchTransport::Fetches::start() {
    if (stopped)
        return;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(timing.timeout.count());
    attributes.onsuccess = fetchSucceeded;
    attributes.onerror = fetchFailed;
    attributes.userData = new Flight{shared_from_this(), emscripten_get_now()};
    emscripten_fetch(&attributes, address.c_str());
}

void WebFetchTransport::Fetches::ended(emscripten_fetch_t* fetch, bool succeeded) {
    if (stopped)
        return;
    const auto* flight = static_cast<const Flight*>(fetch->userData);
    // The browser follows redirects itself and gives no more than the whole body: the limit is
    // checked on what came.
    if (succeeded || fetch->status != 0)
        report(RemoteAnswers::judge(
            fetch->status, std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes))));
    else
        report(RemoteAnswers::unreachable(0, whyNoAnswer(flight->startedMs, timing.timeout)));
    timer = emscripten_set_timeout(fetchAgain, static_cast<double>(timing.interval.count()), this);
}

void WebFetchTransport::Fetches::report(RemoteAnswers::Outcome outcome) {
    if (outcome.kind == RemoteAnswers::Good)
        dispatcher->post([document = std::move(outcome.document)]() mutable {
            RemoteConfig::deliver(std::move(document));
        });
    if (const std::optional<std::string> line = answers.lineFor(outcome))
        RemoteAnswers::log(outcome, *line);
}

void WebFetchTransport::Fetches::stop() {
    stopped = true;
    dispatcher = nullptr;
    if (timer != 0)
        emscripten_clear_timeout(timer);
    timer = 0;
}

WebFetchTransport::WebFetchTransport(std::string url) : url_(std::move(url)) {}

WebFetchTransport::~WebFetchTransport() {
    stopDelivering();
}

void WebFetchTransport::startDelivering(Dispatcher& dispatcher) {
    if (url_.empty())
        return;
    std::string address(kLongestAddress, '\0');
    if (brisko_resolveAddress(url_.c_str(), address.data(), kLongestAddress) == 0) {
        Log::error("remote configuration: the browser cannot read " + url_ +
                   " as an address; nothing is fetched");
        return;
    }
    address.resize(std::strlen(address.c_str()));
    const std::string scheme = remoteConfigScheme(address).value_or("");
    if (scheme == "file") {
        Log::error("remote configuration: " + address +
                   " is a file, which a page cannot read; give an http or https address, or one "
                   "relative to the page. Nothing is fetched");
        return;
    }
    if (scheme != "http" && scheme != "https") {
        Log::error("remote configuration: " + url_ +
                   " is no http or https address; nothing is fetched");
        return;
    }
    if (address != url_)
        Log::info("remote configuration: " + url_ + " is fetched from " + address);
    fetches_ = std::make_shared<Fetches>(url_, std::move(address), dispatcher);
    fetches_->start();
}

void WebFetchTransport::stopDelivering() {
    if (!fetches_)
        return;
    fetches_->stop();
    fetches_.reset();
}

}  // namespace engine

// window.brisko and the page's address, through small pieces of the page's JavaScript.
#include "backend/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Makes the object that setState, sayGoodbye, countFrames and markFirstFrame write into without
// checking that it exists, so start() has to run before them. A second call puts a fresh object in
// its place, with the counts back at 0.
EM_JS(void, brisko_page_start, (),
      { window["brisko"] = {frames : 0, lateFrames : 0, firstFrameAt : null, state : "loading"}; });

EM_JS(void, brisko_page_state, (const char* state),
      { window["brisko"]["state"] = UTF8ToString(state); });

// Hidden by visibility, not display, so the canvas keeps its place and size in the page's layout.
EM_JS(void, brisko_page_goodbye, (), {
    Module["canvas"].style.visibility = "hidden";
    window["brisko"]["state"] = "thanks";
});

EM_JS(void, brisko_page_frames, (double frames, double lateFrames, double longestLate), {
    const page = window["brisko"];
    page["frames"] = frames;
    page["lateFrames"] = lateFrames;
    page["longestLate"] = longestLate;
});

// firstFrameAt stays null until this runs, then holds milliseconds since the page's time origin;
// another call would overwrite it.
EM_JS(void, brisko_page_first_frame, (), {
    performance.mark("brisko-first-frame");
    window["brisko"]["firstFrameAt"] = performance.now();
});

// The array is made by the first line pushed, so tracing works even before start().
EM_JS(void, brisko_page_trace, (const char* line),
      { (window["briskoTrace"] = window["briskoTrace"] || []).push(UTF8ToString(line)); });

// [[name, value], ...] as JSON, in memory the caller frees.
EM_JS(char*, brisko_page_query, (), {
    const text = JSON.stringify(Array.from(new URLSearchParams(location.search)));
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// The absolute address in memory the caller frees, or null when it is none or another site's.
EM_JS(char*, brisko_page_address_on_this_site, (const char* address), {
    let url;
    try {
        // A relative address takes the page's base, while an absolute one ignores it; the origin
        // check below therefore sees a full address in both cases.
        url = new URL(UTF8ToString(address), document.baseURI);
    } catch (error) {
        return 0;
    }
    if (url.origin != location.origin)
        return 0;
    const size = lengthBytesUTF8(url.href) + 1;
    const copy = _malloc(size);
    stringToUTF8(url.href, copy, size);
    return copy;
});

EM_JS(void, brisko_page_canvas_size, (int width, int height), {
    const style = Module["canvas"].style;
    style.width = width + "px";
    style.height = height + "px";
});
}  // namespace

void WebPage::start() {
    brisko_page_start();
}

void WebPage::setState(const char* state) {
    brisko_page_state(state);
}

void WebPage::sayGoodbye() {
    brisko_page_goodbye();
}

void WebPage::countFrames(long long frames, long long lateFrames, double longestLate) {
    // Passed as doubles, which JavaScript takes as plain numbers; counts stay exact up to 2^53.
    brisko_page_frames(static_cast<double>(frames), static_cast<double>(lateFrames), longestLate);
}

void WebPage::markFirstFrame() {
    brisko_page_first_frame();
}

void WebPage::pushTrace(const std::string& line) {
    brisko_page_trace(line.c_str());
}

std::vector<std::pair<std::string, std::string>> WebPage::queryParameters() {
    char* text = brisko_page_query();
    // With exceptions off, unreadable text gives a discarded value, which is no array and so ends
    // as an empty list.
    const auto pairs = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    std::vector<std::pair<std::string, std::string>> found;
    if (!pairs.is_array())
        return found;
    // Order and repeats are kept: "?a=1&a=2&b" gives (a, 1), (a, 2) and (b, empty).
    for (const auto& pair : pairs)
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            found.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    return found;
}

std::optional<std::string> WebPage::addressOnThisSite(const std::string& address) {
    char* text = brisko_page_address_on_this_site(address.c_str());
    if (!text)
        return std::nullopt;
    std::string found = text;
    std::free(text);
    return found;
}

// These are CSS pixels: at a pixel ratio of 2, a width of 400 makes WebCanvas::follow() measure
// 800. It measures only at its first call or after pageResized().
void WebPage::fixCanvasSize(int width, int height) {
    brisko_page_canvas_size(width, height);
}

}  // namespace engine

// window.open for the http and https addresses the game hands out.
#include "backend/web/WebUrlOpener.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"

// 1 when the browser opened the tab, 0 when it blocked it. "noopener" among the features would
// make window.open return null whether or not it opened one; the opener is cut off by hand
// instead.
EM_JS(int, brisko_openTab, (const char* url), {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (!tab)
        return 0;
    try {
        tab.opener = null;
    } catch (crossOrigin) {
    }
    return 1;
});

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isWebAddress(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

}  // namespace

bool WebUrlOpener::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::error("not opening " + url + ": only http and https addresses open in a new tab");
        return false;
    }
    if (!emscripten_is_main_runtime_thread()) {
        Log::error("not opening " + url + ": a tab opens only from the page's thread");
        return false;
    }
    if (brisko_openTab(url.c_str()) == 0) {
        Log::warning("the browser blocked the new tab for " + url);
        return false;
    }
    return true;
}

}  // namespace engine

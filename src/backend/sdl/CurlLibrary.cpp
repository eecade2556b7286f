// Finding libcurl's functions by name in the library the system's loader finds.
#include "backend/sdl/CurlLibrary.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "render/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kWithout = "no remote configuration";

// Has two stages, finding the functions and then starting the library; a failure in either gives
// an empty optional, which get() turns into null.
std::optional<CurlLibrary> load() {
    // Kept mapped (see SharedLibrary): curl is never shut down (curl_global_cleanup), its TLS
    // library's state lives until the process ends.
    auto curl = SharedLibrary::load<CurlLibrary>(
        kWithout, [](const SharedLibrary::Finder& find, CurlLibrary& curl) {
            // The chain stops at the first name not found and is true only with every pointer set,
            // so users of the table need not test single functions.
            return find("curl_global_init", curl.global_init) &&
                   find("curl_easy_init", curl.easy_init) &&
                   find("curl_easy_setopt", curl.easy_setopt) &&
                   find("curl_easy_getinfo", curl.easy_getinfo) &&
                   find("curl_easy_cleanup", curl.easy_cleanup) &&
                   find("curl_easy_strerror", curl.easy_strerror) &&
                   find("curl_multi_init", curl.multi_init) &&
                   find("curl_multi_add_handle", curl.multi_add_handle) &&
                   find("curl_multi_remove_handle", curl.multi_remove_handle) &&
                   find("curl_multi_perform", curl.multi_perform) &&
                   find("curl_multi_poll", curl.multi_poll) &&
                   find("curl_multi_wakeup", curl.multi_wakeup) &&
                   find("curl_multi_info_read", curl.multi_info_read) &&
                   find("curl_multi_cleanup", curl.multi_cleanup) &&
                   find("curl_multi_strerror", curl.multi_strerror) && find("curl_url", curl.url) &&
                   find("curl_url_set", curl.url_set) && find("curl_url_get", curl.url_get) &&
                   find("curl_url_cleanup", curl.url_cleanup) && find("curl_free", curl.free);
        });
    if (!curl)
        return std::nullopt;
    // Has to run before any other use of libcurl, and older versions do not allow it to run on two
    // threads at once. Being called from the initialiser of get()'s static gives it both.
    if (const CURLcode result = curl->global_init(CURL_GLOBAL_DEFAULT); result != CURLE_OK) {
        // The text for the code can be had although the start failed, because the function
        // pointers were all found by now.
        Log::error(std::string(kWithout) +
                   ": libcurl cannot start: " + curl->easy_strerror(result));
        return std::nullopt;
    }
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    // Initialised once: threads that arrive during the first call wait for it to end. A failure is
    // kept as well, so later calls return null without trying or logging again.
    static const std::optional<CurlLibrary> library = load();
    // Points into the static, so callers share one table and must not free it.
    return library ? &*library : nullptr;
}

}  // namespace engine

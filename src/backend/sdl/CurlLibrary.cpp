// Finding libcurl's functions by name in the library the system's loader finds.
#include "backend/sdl/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class Function>
bool find(void* library, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into)
        Log::error(std::string(CurlLibrary::kFileName) + " has no " + name +
                   ": no remote configuration (is it older than 7.68?)");
    return into != nullptr;
}

std::optional<CurlLibrary> load() {
    void* library = dlopen(CurlLibrary::kFileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        Log::warning(std::string("no remote configuration: ") + dlerror() +
                     " (install the package " + CurlLibrary::kPackage + ")");
        return std::nullopt;
    }
    CurlLibrary curl;
    const bool found = find(library, "curl_global_init", curl.global_init) &&
                       find(library, "curl_easy_init", curl.easy_init) &&
                       find(library, "curl_easy_setopt", curl.easy_setopt) &&
                       find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                       find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                       find(library, "curl_easy_strerror", curl.easy_strerror) &&
                       find(library, "curl_multi_init", curl.multi_init) &&
                       find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                       find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                       find(library, "curl_multi_perform", curl.multi_perform) &&
                       find(library, "curl_multi_poll", curl.multi_poll) &&
                       find(library, "curl_multi_wakeup", curl.multi_wakeup) &&
                       find(library, "curl_multi_info_read", curl.multi_info_read) &&
                       find(library, "curl_multi_cleanup", curl.multi_cleanup) &&
                       find(library, "curl_multi_strerror", curl.multi_strerror);
    // RTLD_NODELETE keeps it mapped: curl is never shut down (curl_global_cleanup), its TLS
    // library's state lives until the process ends.
    dlclose(library);
    if (!found)
        return std::nullopt;
    if (const CURLcode result = curl.global_init(CURL_GLOBAL_DEFAULT); result != CURLE_OK) {
        Log::error(std::string("no remote configuration: libcurl cannot start: ") +
                   curl.easy_strerror(result));
        return std::nullopt;
    }
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static const std::optional<CurlLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace engine

// libcurl, loaded by the remote configuration's worker rather than with the program: with the
// TLS, Kerberos and directory libraries it pulls in, it adds about 11 ms to every start and
// 5 MiB to the resident memory of a game that never fetches anything.
#pragma once

#include <curl/curl.h>

namespace engine {

// The library's functions, named as libcurl names them without its prefix.
struct CurlLibrary {
    static constexpr const char* kFileName = "libcurl.so.4";
    static constexpr const char* kPackage = "libcurl4";

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int milliseconds,
                            int* ready) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
    const char* (*multi_strerror)(CURLMcode code) = nullptr;
    CURLU* (*url)() = nullptr;
    CURLUcode (*url_set)(CURLU* parts, CURLUPart what, const char* part,
                         unsigned int flags) = nullptr;
    CURLUcode (*url_get)(CURLU* parts, CURLUPart what, char** part, unsigned int flags) = nullptr;
    void (*url_cleanup)(CURLU* parts) = nullptr;
    void (*free)(void* text) = nullptr;

    // The process's libcurl with every function found and its global set-up done, loaded on
    // the first call (from any thread) and kept; null, logged once naming the package, when it
    // is missing, lacks a function or cannot start.
    static const CurlLibrary* get();
};

}  // namespace engine

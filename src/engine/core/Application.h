// Application-wide switches: quitting, running in the background, opening a web address.
#pragma once

#include <string>

namespace engine {

class Application {
  public:
    // The loop ends after the current frame.
    static void quit();
    static bool runsInBackground();
    static void setRunsInBackground(bool run);
    // Hands an http or https address to the backend's opener (the desktop's, or the headless
    // backend's record); other schemes are refused.
    static bool OpenURL(const std::string& url);
    // The language the player reads, as the locale's language code ("ja", "en"), from the first
    // of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library chooses the
    // messages' language; "en" when none is, or the locale is "C" or "POSIX".
    static std::string systemLanguage();
};

// Whether `url` is an address we are willing to hand to the desktop: http(s) with a host, no
// spaces or control characters.
bool isOpenableUrl(const std::string& url);

}  // namespace engine

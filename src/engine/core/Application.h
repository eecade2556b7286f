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
    // Hands an http or https address to the desktop's opener; other schemes are refused.
    static bool OpenURL(const std::string& url);
};

// Whether `url` is an address we are willing to hand to the desktop: http(s) with a host, no
// spaces or control characters.
bool isOpenableUrl(const std::string& url);

// Starts the desktop's opener (xdg-open) with `url` as its only argument, without a shell.
bool spawnUrlOpener(const std::string& url);

}  // namespace engine

// Application-wide switches, and which addresses may go to the backend's opener.
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/backend/Backend.h"
#include "engine/backend/UrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

void Application::quit() {
    Engine::current().requestQuit();
}

bool Application::runsInBackground() {
    return Engine::current().runsInBackground;
}

void Application::setRunsInBackground(bool run) {
    Engine::current().runsInBackground = run;
}

std::string Application::systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        // "ja_JP.UTF-8", "ja", "en_GB@euro": the letters before the territory.
        std::string code;
        for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (code.empty() || code == "c" || code == "posix")
            return "en";
        return code;
    }
    return "en";
}

bool Application::OpenURL(const std::string& url) {
    // Every address the game asks for, opened or not: the headless trace shows what a player's
    // desktop would have been handed.
    if (Trace::enabled())
        Trace::emit("open_url", {{"url", url}});
    if (!isOpenableUrl(url)) {
        Log::warning("refusing to open an address that is not http(s): " + url);
        return false;
    }
    return Engine::current().backend().urlOpener().openUrl(url);
}

bool isOpenableUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    if (url.size() <= hostStart || url[hostStart] == '/')
        return false;
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 127; });
}

}  // namespace engine

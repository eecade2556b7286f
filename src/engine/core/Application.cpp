// Application-wide switches and the desktop opener.
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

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

bool Application::OpenURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warning("refusing to open an address that is not http(s): " + url);
        return false;
    }
    return Engine::current().backend().openUrl(url);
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

bool spawnUrlOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp takes the arguments as a list: the address never reaches a shell.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::error("could not start xdg-open to open " + url);
        return false;
    }
    // Some desktops keep xdg-open until the browser exits: reap it off the main thread.
    std::thread([pid, url] {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::error("xdg-open could not open " + url);
    }).detach();
    return true;
}

}  // namespace engine

// Starting xdg-open and reaping it off the main thread.
#include "backend/sdl/XdgOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool XdgOpener::openUrl(const std::string& url) {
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

// The desktop program ends when told to while its remote configuration cannot be fetched.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/CannedHttpServer.h"
#include "support/ChildExit.h"
#include "support/TempDir.h"

namespace {

using testing_support::CannedHttpServer;
using testing_support::TempDir;
using namespace std::chrono_literals;

// The desktop program in a process of its own, on SDL's invisible window and silent sound.
class DesktopRun {
  public:
    DesktopRun(const std::vector<std::string>& arguments, const std::filesystem::path& errors) {
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(BRISKO_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(BRISKO_BINARY, argv.data());
        ::_exit(127);
    }
    ~DesktopRun() {
        if (!ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    void signal(int number) const { ::kill(pid_, number); }
    // Its exit code once it ended; -1 when it did not within a generous limit (it is then
    // killed), or ended otherwise.
    int exitCode() {
        const std::optional<int> code = testing_support::exitCodeWithin(pid_, 60s);
        if (!code)
            return -1;
        ended_ = true;
        return *code;
    }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

bool mentions(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    const std::string all{std::istreambuf_iterator<char>(in), {}};
    return all.find(text) != std::string::npos;
}

struct QuitCase {
    const char* name;
    // The address to fetch from, with what it needs made in the folder or the server.
    std::function<std::string(const TempDir& folder, CannedHttpServer& server)> address;
    // Told to quit by SIGTERM once the first frame is on screen, or after 30 frames.
    bool terminated;
};
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

std::string fifo(const TempDir& folder, CannedHttpServer&) {
    const auto path = folder.path() / "remote.json";
    ::mkfifo(path.c_str(), 0600);
    return "file://" + path.string();
}

std::string stalled(const TempDir&, CannedHttpServer& server) {
    server.serve("/slow", {CannedHttpServer::Answer::ok(R"({"K": 7})").stalled()});
    return server.url("/slow");
}

class DesktopQuit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(DesktopQuit, DoesNotWaitForTheRemoteConfiguration) {
    const QuitCase& c = GetParam();
    TempDir folder;
    CannedHttpServer server;
    const auto errors = folder.path() / "errors.txt";
    std::vector<std::string> arguments{"--data-dir", (folder.path() / "data").string(),
                                       "--remote-config", c.address(folder, server)};
    if (!c.terminated)
        arguments.insert(arguments.end(), {"--frames", "30"});
    DesktopRun run(arguments, errors);
    if (c.terminated) {
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while (!mentions(errors, "first frame on screen") &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(10ms);
        run.signal(SIGTERM);
    }
    EXPECT_EQ(run.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopQuit,
                         ::testing::Values(QuitCase{"AFifoAfterItsFrames", fifo, false},
                                           QuitCase{"AFifoOnSigterm", fifo, true},
                                           QuitCase{"AStalledAnswerOnSigterm", stalled, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

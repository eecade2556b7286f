// Two copies of the real program on one data folder: the second yields, the first keeps its
// result; a folder where no lock can be had still plays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFolderLock.h"
#include "support/HeadlessRun.h"

using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A headless match whose trace goes into a FIFO: the program blocks in its first trace line
// until the test reads, so it is certainly running, lock taken, while the test does something.
class RunningCopy {
  public:
    RunningCopy(const fs::path& data, const fs::path& work) : work_(work) {
        std::ofstream(work / "script.txt") << "until match_end\nframes 5\ndump\n";
        ::mkfifo((work / "trace").c_str(), 0600);
        const std::string command =
            std::string(BRISKO_BINARY) + " --headless --seed 3 --autoplay --data-dir '" +
            data.string() + "' --script '" + (work / "script.txt").string() + "' --trace '" +
            (work / "trace").string() + "' 2> '" + (work / "errors.txt").string() + "'";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Without a writer yet, a FIFO opened this way has nothing to read and no end either.
        trace_ = ::open((work / "trace").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // A page of room: a whole match's trace would fit the default 64 KiB, and the copy could
        // end, lock and all, before the test is done with it.
        ::fcntl(trace_, F_SETPIPE_SZ, 4096);
    }
    ~RunningCopy() {
        if (trace_ >= 0)
            ::close(trace_);
        if (pid_ > 0 && !waited_)
            ::waitpid(pid_, nullptr, 0);
    }

    // True once its first trace line came: it holds the folder by then. False if it ended first.
    bool started() {
        for (;;) {
            pollfd ready{trace_, POLLIN, 0};
            if (::poll(&ready, 1, 100) == 1)
                return (ready.revents & POLLIN) != 0;
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) {
                waited_ = true;
                return false;
            }
        }
    }
    // Reads its trace to the end and waits for it; the exit code.
    int finish() {
        ::fcntl(trace_, F_SETFL, 0);
        char buffer[65536];
        for (ssize_t count; (count = ::read(trace_, buffer, sizeof buffer)) != 0;) {
            if (count > 0)
                trace_text_.append(buffer, static_cast<std::size_t>(count));
            else if (errno != EINTR)
                break;
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<nlohmann::json> events(const std::string& type) const {
        std::vector<nlohmann::json> found;
        std::istringstream lines(trace_text_);
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["type"] == type)
                found.push_back(event);
        }
        return found;
    }
    std::string errors() const { return readAll(work_ / "errors.txt"); }

  private:
    fs::path work_;
    pid_t pid_ = -1;
    int trace_ = -1;
    bool waited_ = false;
    std::string trace_text_;
};

TEST(TwoCopiesTest, ASecondHeadlessRunOnTheFolderIsRefusedAndTheFirstKeepsItsResult) {
    TempDir data, work;
    RunningCopy first(data.path(), work.path());
    ASSERT_TRUE(first.started()) << first.errors();

    const auto second = runHeadless(data.path(), "frames 5\ndump\n");
    EXPECT_EQ(second.exitCode, 6) << second.errors;
    EXPECT_NE(second.errors.find("another copy of the game is running on the data folder " +
                                 data.path().string()),
              std::string::npos)
        << second.errors;
    EXPECT_TRUE(second.events.empty()) << "refused before the game started";

    ASSERT_EQ(first.finish(), 0) << first.errors();
    ASSERT_EQ(first.events("match_end").size(), 1u);
    const auto played = first.events("state").at(0);
    // The next run reads back what the first one stored.
    const auto after = runHeadless(data.path(), "frames 2\ndump\n");
    ASSERT_EQ(after.exitCode, 0) << after.errors;
    const auto stored = after.ofType("state").at(0);
    EXPECT_EQ(stored["level"], played["level"]);
    EXPECT_EQ(stored["win_count"], played["win_count"]);
    EXPECT_EQ(stored["lose_count"], played["lose_count"]);
    EXPECT_EQ(played["win_count"].get<int>() + played["lose_count"].get<int>(), 1) << played.dump();
}

// A second desktop copy: with or without a message box asked for, it must not wait for anyone.
struct DesktopRefusal {
    const char* name;
    const char* environment;
    const char* options;
};

void PrintTo(const DesktopRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const DesktopRefusal kRefusals[] = {
    {"WithoutAMessageBox", "", "--no-message-box"},
    {"WithNoDisplayForTheBox", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", ""},
};

class SecondDesktopCopies : public testing::TestWithParam<DesktopRefusal> {};

TEST_P(SecondDesktopCopies, SayTheGameIsAlreadyRunningAndExitZeroTouchingNothing) {
    TempDir data, work;
    const engine::DataFolderLock first = engine::DataFolderLock::take(data.path());
    ASSERT_EQ(first.state(), engine::DataFolderLock::State::Held) << first.failure();
    const fs::path errors = work.path() / "errors.txt";
    const std::string command = std::string(GetParam().environment) + " " + BRISKO_BINARY +
                                " --frames 5 --data-dir '" + data.path().string() + "' " +
                                GetParam().options + " 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(readAll(errors).find("brisko: the game is already running on the data folder " +
                                   data.path().string()),
              std::string::npos)
        << readAll(errors);
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename(), engine::DataFolderLock::kFileName)
            << "written by the copy that yields";
}

INSTANTIATE_TEST_SUITE_P(TwoCopies, SecondDesktopCopies, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoCopiesTest, AFolderWithoutALockStillPlaysAndSaysSoOnce) {
    TempDir data;
    fs::create_directory(data.path() / engine::DataFolderLock::kFileName);
    const auto run = runHeadless(data.path(), "frames 5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.ofType("state").size(), 1u);
    std::size_t lines = 0;
    for (std::size_t at = 0;
         (at = run.errors.find("playing without the lock", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << run.errors;
    EXPECT_TRUE(fs::exists(data.path() / "settings.json")) << "and saves as ever";
}

}  // namespace

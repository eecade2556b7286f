// The headless program reads its script as it plays it: endless streams, over-long lines, and
// bad lines found when they are reached.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/ChildExit.h"
#include "support/HeadlessRun.h"

using testing_support::runHeadless;
using testing_support::TempDir;
using namespace std::chrono_literals;

namespace {

// `brisko --headless ARGUMENTS --script -` in a process of its own, its standard input one
// end of a socket pair; the exit code once it ended, -1 when it did not within a generous
// limit (it is then killed).
class StreamedRun {
  public:
    StreamedRun(const std::string& arguments, const std::filesystem::path& errors) {
        int ends[2];
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(ends[1], STDIN_FILENO);
            const std::string command = "exec " + std::string(BRISKO_BINARY) + " --headless " +
                                        arguments + " --script - 2> '" + errors.string() + "'";
            ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(ends[1]);
        input_ = ends[0];
    }
    ~StreamedRun() {
        closeInput();
        if (!ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    StreamedRun(const StreamedRun&) = delete;
    StreamedRun& operator=(const StreamedRun&) = delete;

    // Writes `text` until the reader is gone (false) or all is written.
    bool write(const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t written =
                ::send(input_, text.data() + at, text.size() - at, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            at += static_cast<std::size_t>(written);
            written_ += static_cast<std::size_t>(written);
        }
        return true;
    }
    std::size_t written() const { return written_; }
    void closeInput() {
        if (input_ >= 0)
            ::close(input_);
        input_ = -1;
    }
    int exitCode() {
        const std::optional<int> code = testing_support::exitCodeWithin(pid_, 120s);
        if (!code)
            return -1;
        ended_ = true;
        return *code;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::size_t written_ = 0;
    bool ended_ = false;
};

std::string textOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An input that never ends is read only as far as the game plays it: the run ends at its
// frame budget, with no more of the stream taken than a few buffers hold.
TEST(HeadlessScriptStreamTest, AnEndlessStandardInputIsReadOnlyAsFarAsItIsPlayed) {
    TempDir folder;
    const auto errors = folder.path() / "errors.txt";
    StreamedRun run("--seed 1 --frames 120 --data-dir '" + (folder.path() / "data").string() +
                        "' --trace '" + (folder.path() / "trace.jsonl").string() + "'",
                    errors);
    std::atomic<bool> stopWriting{false};
    std::thread writer([&] {
        std::string block;
        for (int i = 0; i < 4096; ++i)
            block += "frames 0\nframes 1\n";
        while (!stopWriting && run.write(block)) {
        }
    });
    const int code = run.exitCode();
    stopWriting = true;
    run.closeInput();
    writer.join();
    EXPECT_EQ(code, 0) << textOf(errors);
    EXPECT_LT(run.written(), std::size_t{64} << 20) << "the stream was read on and on";
}

TEST(HeadlessScriptStreamTest, ALineOverTheLimitEndsTheRunAsABadLine) {
    TempDir data;
    const std::string line = "remote {\"K\": \"" + std::string(1 << 20, 'x') + "\"}";
    auto run = runHeadless(data.path(), "frames 1\n" + line + "\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("brisko: script line 2: longer than 1048576 bytes, the most a "
                              "line may have"),
              std::string::npos)
        << run.errors.substr(0, 300);
    EXPECT_TRUE(run.ofType("remote").empty());
}

TEST(HeadlessScriptStreamTest, AStreamWithoutLineEndsIsABadFirstLine) {
    TempDir folder;
    const auto errors = folder.path() / "errors.txt";
    const std::string command = std::string(BRISKO_BINARY) + " --headless --data-dir '" +
                                folder.path().string() + "' --script /dev/zero 2> '" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(textOf(errors).find("script line 1: longer than"), std::string::npos)
        << textOf(errors);
}

// The lines before a bad one have been played when it is found.
TEST(HeadlessScriptStreamTest, ABadLineIsFoundWhenItIsReached) {
    TempDir data;
    auto run = runHeadless(data.path(), "frames 3\ndump\nfly away\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("script line 3: unknown command \"fly\""), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.ofType("state").size(), 1u);
}

}  // namespace

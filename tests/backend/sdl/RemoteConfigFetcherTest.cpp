// Tests of RemoteConfigFetcher against a real local HTTP server and real files: deliveries on
// the main thread in the dispatcher phase, the limits, failures told once, prompt shutdown.
#include "backend/sdl/RemoteConfigFetcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/remote/RemoteConfig.h"
#include "support/CannedHttpServer.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::CannedHttpServer;
using testing_support::TempDir;
using Served = CannedHttpServer::Answer;
using namespace std::chrono_literals;

// {"K": 7} padded with spaces to exactly `bytes` bytes.
std::string objectOfLength(std::size_t bytes) {
    // The bare object is 8 bytes long, so 64 KiB (65536) takes 65528 spaces. Fewer than 8 bytes
    // cannot be asked for: the unsigned subtraction would wrap to a huge count.
    std::string text = R"({"K": 7})";
    // Just inside the opening brace JSON allows any amount of white space, so the text grows
    // without changing what it means.
    text.insert(1, bytes - text.size(), ' ');
    return text;
}

// {"K": 7, "deep": [[...]]} with `levels` containers in all, the outer object included.
std::string objectNested(int levels) {
    // The outer object is the first container, so 64 levels are 63 pairs of brackets. It takes at
    // least 2 levels; with 1 there would be no bracket and "deep" would have no value.
    return R"({"K": 7, "deep": )" + std::string(levels - 1, '[') + std::string(levels - 1, ']') +
           "}";
}

// The address of a new file in `folder` holding `text`.
std::string fileHolding(const TempDir& folder, const std::string& text) {
    // Counts on through the whole run, so two files made in one folder never share a name.
    static int count = 0;
    const auto path = folder.path() / ("remote-" + std::to_string(count++) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // anyone gets the address.
    std::ofstream(path) << text;
    return "file://" + path.string();
}

// Tests build a fetcher on the engine's dispatcher, wait on the log or the server's request count
// until the worker has got far enough, and then run a frame with engine.step(), in which posted
// deliveries reach the subscriber below. No frame runs while they wait, which is how a delivery
// from the worker can be told from one in the frame.
class RemoteConfigFetcherTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // RemoteConfig is reached through static calls, so values from an earlier test would still
        // be there; they go before this test subscribes.
        RemoteConfig::resetForTests();
        RemoteConfig::subscribe(owner_, [this] {
            ++updates;
            updateThreads.push_back(std::this_thread::get_id());
        });
    }
    void TearDown() override { RemoteConfig::resetForTests(); }

    // Waits, without running frames, until `done` holds; false after a generous limit, so that
    // a fault fails the test instead of hanging it.
    static bool waitFor(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!done()) {
            // Looked at only after the condition failed, so the condition is tried at least once.
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Returns as soon as a line of this level is there, whatever it says; the tests check count
    // and wording afterwards.
    bool logged(LogLevel level) {
        return waitFor([&] { return !log.at(level).empty(); });
    }

    // The fetchers are locals of the test bodies, so they are gone before the log, the server and
    // the folder they work with.
    testing_support::LogCapture log;
    CannedHttpServer server;
    TempDir files;
    // Neither this nor the list of threads is guarded: deliveries are expected inside
    // engine.step(), on the thread that also reads them.
    int updates = 0;
    std::vector<std::thread::id> updateThreads;

  private:
    // Passed to subscribe as the owner and kept for the length of the test. Nothing here reads the
    // bool.
    std::shared_ptr<const bool> owner_ = std::make_shared<const bool>(true);
};

// Where a case's answer comes from: a path the server serves or a file in the folder, as an
// address.
using Source = std::function<std::string(CannedHttpServer& server, const TempDir& folder)>;

struct GoodCase {
    // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores
    // only.
    const char* name;
    // A function and not a ready address, because the table is built before any fixture, and with
    // it the server's port and the folder, exists.
    Source source;
};
// Without this GoogleTest would print a failing case as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class GoodAnswers : public RemoteConfigFetcherTest,
                    public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodAnswers, AreDeliveredOnTheMainThreadInTheNextFramesDispatcherPhase) {
    // The answer must be in place before the next line, since constructing the fetcher is all it
    // takes to start fetching.
    const std::string url = GetParam().source(server, files);
    RemoteConfigFetcher fetcher(url, engine.dispatcher());
    // The worker logs a good answer once it has posted it.
    ASSERT_TRUE(logged(LogLevel::Info)) << url;
    EXPECT_EQ(updates, 0) << "posted, not delivered from the worker";
    // The second argument comes back when there is no value, so -1 means that nothing was
    // delivered yet.
    EXPECT_EQ(RemoteConfig::getInt("K", -1), -1);
    engine.step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(RemoteConfig::getInt("K", -1), 7);
    // Stops the test here if the list is empty, as the next line reads its first entry.
    ASSERT_EQ(updateThreads.size(), 1u);
    EXPECT_EQ(updateThreads[0], std::this_thread::get_id());
    EXPECT_TRUE(log.at(LogLevel::Warning).empty());
}

// The size and depth cases sit exactly on the limits, 65536 bytes and 64 levels. BadAnswers holds
// their partners, one byte and one level more, so moving a limit either way breaks one of the two
// tables.
INSTANTIATE_TEST_SUITE_P(
    Remote, GoodAnswers,
    ::testing::Values(GoodCase{"Http",
                               [](CannedHttpServer& s, const TempDir&) {
                                   s.serve("/good", {Served::ok(R"({"K": 7, "other": "x"})")});
                                   return s.url("/good");
                               }},
                      GoodCase{"File",
                               [](CannedHttpServer&, const TempDir& folder) {
                                   return fileHolding(folder, R"({"K": 7})");
                               }},
                      GoodCase{"Exactly64KiB",
                               [](CannedHttpServer& s, const TempDir&) {
                                   s.serve("/full", {Served::ok(objectOfLength(64 * 1024))});
                                   return s.url("/full");
                               }},
                      GoodCase{"Exactly64KiBWithoutLength",
                               [](CannedHttpServer& s, const TempDir&) {
                                   // With no length announced, the size shows only as the body
                                   // comes in, so this takes another way to the limit than the
                                   // case above.
                                   s.serve("/full",
                                           {Served::ok(objectOfLength(64 * 1024)).withoutLength()});
                                   return s.url("/full");
                               }},
                      GoodCase{"Nested64Deep",
                               [](CannedHttpServer& s, const TempDir&) {
                                   s.serve("/deep", {Served::ok(objectNested(64))});
                                   return s.url("/deep");
                               }},
                      GoodCase{"Redirected",
                               [](CannedHttpServer& s, const TempDir&) {
                                   // The good object is found only by following the redirect to
                                   // the second path.
                                   s.serve("/moved", {Served::redirect("/good")});
                                   s.serve("/good", {Served::ok(R"({"K": 7})")});
                                   return s.url("/moved");
                               }}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    const char* name;
    Source source;
    // Compared as a substring, so the rest of the message may change freely.
    const char* logged;  // a part of the one warning
    // Long enough not to cut off an ordinary local answer; only the case that waits for the
    // timeout sets a shorter one.
    std::chrono::milliseconds timeout = 10s;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadAnswers : public RemoteConfigFetcherTest, public ::testing::WithParamInterface<BadCase> {};

// Starts from a delivered 3, which tells the possible faults apart: 7 would mean the bad answer
// got through, -1 that the old values were dropped.
TEST_P(BadAnswers, DeliverNothingAndAreLoggedOnce) {
    const BadCase& c = GetParam();
    RemoteConfig::deliver({{"K", 3}});
    // The delivery above may itself have told the subscriber, so counting starts afresh here.
    updates = 0;
    const std::string url = c.source(server, files);
    // The six hours between fetches keep a second one out of the test, so the single warning
    // belongs to a single fetch.
    RemoteConfigFetcher fetcher(url, engine.dispatcher(), {std::chrono::hours(6), c.timeout});
    ASSERT_TRUE(logged(LogLevel::Warning)) << url;
    // Gives a delivery posted by mistake its chance to arrive before the checks.
    engine.step();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(RemoteConfig::getInt("K", -1), 3) << "the values stay";
    const auto warnings = log.at(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.at(LogLevel::Info).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Remote, BadAnswers,
    ::testing::Values(
        BadCase{"NotJson",
                [](CannedHttpServer& s, const TempDir&) {
                    s.serve("/text", {Served::ok("K = 7")});
                    return s.url("/text");
                },
                "not usable JSON"},
        BadCase{"AnArray",
                [](CannedHttpServer& s, const TempDir&) {
                    // Well-formed JSON, but with an array at the top, so it passes the parser and
                    // fails on the kind of value.
                    s.serve("/array", {Served::ok("[7]")});
                    return s.url("/array");
                },
                "not an object"},
        BadCase{"OneByteOver64KiB",
                [](CannedHttpServer& s, const TempDir&) {
                    s.serve("/long", {Served::ok(objectOfLength(64 * 1024 + 1))});
                    return s.url("/long");
                },
                "longer than 64 KiB"},
        BadCase{"OneByteOver64KiBWithoutLength",
                [](CannedHttpServer& s, const TempDir&) {
                    s.serve("/long", {Served::ok(objectOfLength(64 * 1024 + 1)).withoutLength()});
                    return s.url("/long");
                },
                "longer than 64 KiB"},
        BadCase{"OneByteOver64KiBInAFile",
                [](CannedHttpServer&, const TempDir& folder) {
                    return fileHolding(folder, objectOfLength(64 * 1024 + 1));
                },
                "longer than 64 KiB"},
        BadCase{"Nested65Deep",
                [](CannedHttpServer& s, const TempDir&) {
                    s.serve("/deep", {Served::ok(objectNested(65))});
                    return s.url("/deep");
                },
                "nested more than 64 levels deep"},
        BadCase{"ServerError",
                [](CannedHttpServer& s, const TempDir&) {
                    // The body would be accepted with a good status, so this shows that the status
                    // alone refuses it.
                    s.serve("/broken", {Served::withStatus(500, R"({"K": 7})")});
                    return s.url("/broken");
                },
                "HTTP status 500"},
        BadCase{"NotFound", [](CannedHttpServer& s, const TempDir&) { return s.url("/missing"); },
                "HTTP status 404"},
        BadCase{"RedirectedToAFile",
                [](CannedHttpServer& s, const TempDir& folder) {
                    // The file is there and holds a good object, so the fetch can fail only
                    // because an HTTP redirect may not lead to a file address.
                    const std::string file = fileHolding(folder, R"({"K": 7})");
                    s.serve("/moved", {Served::redirect(file)});
                    return s.url("/moved");
                },
                "cannot fetch it"},
        BadCase{"RefusedConnection",
                [](CannedHttpServer&, const TempDir&) {
                    // A port that was free a moment ago: nothing listens there.
                    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
                    // Zeroed, so the port is 0 and bind picks a free one; getsockname then writes
                    // the chosen port back into the same struct.
                    sockaddr_in address{};
                    address.sin_family = AF_INET;
                    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    socklen_t length = sizeof address;
                    ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
                    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
                    ::close(probe);
                    // The port is kept in network byte order and has to be turned round for the
                    // text.
                    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
                },
                "cannot fetch it"},
        BadCase{"MissingFile",
                [](CannedHttpServer&, const TempDir&) {
                    return std::string("file:///nonexistent/brisko/remote.json");
                },
                "cannot fetch it"},
        BadCase{"AnswerThatNeverEnds",
                [](CannedHttpServer& s, const TempDir&) {
                    s.serve("/slow", {Served::ok(R"({"K": 7})").stalled()});
                    return s.url("/slow");
                },
                "timed out", 300ms}),
    [](const auto& info) { return info.param.name; });

// Traced through the answers: 500 warns, the second 500 is silent, good is logged, the second good
// is silent, 500 warns again because a good answer came between, and 404 warns because it differs
// from 500. That makes three warnings and one info line, and later requests must add none.
TEST_F(RemoteConfigFetcherTest, ARepeatedOutcomeIsLoggedOnceUntilAnotherComesBetween) {
    const Served good = Served::ok(R"({"K": 7})");
    server.serve("/changing", {Served::withStatus(500), Served::withStatus(500), good, good,
                               Served::withStatus(500), Served::withStatus(404)});
    {
        // The block ends the fetcher before anything is counted, so no further outcome can slip in
        // between the checks.
        RemoteConfigFetcher fetcher(server.url("/changing"), engine.dispatcher(), {10ms, 10s});
        // One fetch at a time: once the 8th request came, the first 7 outcomes are told.
        ASSERT_TRUE(waitFor([&] { return server.requests("/changing") >= 8; }));
    }
    // Both good answers were posted before the fetcher went and are still delivered, in this one
    // frame.
    engine.step();
    const auto warnings = log.at(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("HTTP status 500"), std::string::npos);
    EXPECT_NE(warnings[1].find("HTTP status 500"), std::string::npos);
    EXPECT_NE(warnings[2].find("HTTP status 404"), std::string::npos);
    EXPECT_EQ(log.at(LogLevel::Info).size(), 1u);
    EXPECT_EQ(updates, 2) << "each good answer is delivered";
}

// Only that these return matters: a fetch left hanging would keep them from it.
TEST_F(RemoteConfigFetcherTest, StoppingDuringAnAnswerThatNeverEndsReturns) {
    server.serve("/slow", {Served::ok(R"({"K": 7})").stalled()});
    // Held by pointer so that the test picks the moment of destruction.
    auto fetcher = std::make_unique<RemoteConfigFetcher>(server.url("/slow"), engine.dispatcher());
    // The request has reached the server, so the reset below meets a fetch under way and not one
    // yet to start.
    ASSERT_TRUE(waitFor([&] { return server.requests("/slow") == 1; }));
    fetcher.reset();
    EXPECT_TRUE(log.at(LogLevel::Warning).empty()) << "an abandoned fetch is no failure";
}

TEST_F(RemoteConfigFetcherTest, StoppingWhileWaitingHoursForTheNextFetchReturns) {
    server.serve("/good", {Served::ok(R"({"K": 7})")});
    auto fetcher = std::make_unique<RemoteConfigFetcher>(server.url("/good"), engine.dispatcher());
    // The line comes after the answer was posted, so the worker has only the long wait ahead of
    // it.
    ASSERT_TRUE(logged(LogLevel::Info));
    fetcher.reset();
    // Being woken to stop must not be taken for the time of the next fetch.
    EXPECT_EQ(server.requests("/good"), 1);
}

// The write end of a FIFO, opened without waiting: it opens only while a reader has the FIFO
// open or is waiting in open(), which it then lets go on into a read that waits for data.
class FifoWriter {
  public:
    explicit FifoWriter(const std::filesystem::path& fifo) : fifo_(fifo) {}
    ~FifoWriter() { close(); }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;
    // True once it is open.
    bool tryOpen() {
        if (fd_ < 0)
            fd_ = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd_ >= 0;
    }
    // Ends a read waiting on the FIFO (with nothing read) or lets an open() waiting for a
    // writer go on, once, so that no fault of the fetcher leaves a test hanging.
    void close() {
        if (tryOpen())
            ::close(fd_);
        fd_ = -1;
    }

  private:
    std::filesystem::path fifo_;
    int fd_ = -1;
};

struct NotAFileCase {
    const char* name;
    std::function<std::filesystem::path(const TempDir& folder)> make;
    const char* logged;
};
void PrintTo(const NotAFileCase& c, std::ostream* os) {
    *os << c.name;
}

class FileAddressesOfNoRegularFile : public RemoteConfigFetcherTest,
                                     public ::testing::WithParamInterface<NotAFileCase> {};

// Opening a FIFO waits for a writer and a device may answer without end: neither is opened.
TEST_P(FileAddressesOfNoRegularFile, AreRefusedUnopenedWithALogLineAndStoppingReturns) {
    const NotAFileCase& c = GetParam();
    const std::filesystem::path path = c.make(files);
    {
        RemoteConfigFetcher fetcher("file://" + path.string(), engine.dispatcher());
        // Declared after the fetcher, so gone before it: a fetcher that opened the FIFO is let
        // go on (and fails this test) instead of hanging it.
        FifoWriter unblock(path);
        ASSERT_TRUE(logged(LogLevel::Warning));
    }
    const auto warnings = log.at(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path.string() + " is " + c.logged + ", not a regular file"),
              std::string::npos)
        << warnings[0];
    engine.step();
    EXPECT_EQ(updates, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Remote, FileAddressesOfNoRegularFile,
    ::testing::Values(
        NotAFileCase{"AFifo",
                     [](const TempDir& folder) {
                         const auto fifo = folder.path() / "fifo";
                         ::mkfifo(fifo.c_str(), 0600);
                         return fifo;
                     },
                     "a FIFO"},
        NotAFileCase{"AFolder", [](const TempDir& folder) { return folder.path(); }, "a folder"},
        NotAFileCase{"ADeviceWithoutEnd",
                     [](const TempDir&) { return std::filesystem::path("/dev/zero"); },
                     "a device"}),
    [](const auto& info) { return info.param.name; });

// A FIFO put in the file's place between the look and the open still blocks the worker in
// open() and then read(), where nothing can wake it: the fetcher is destroyed without it.
TEST_F(RemoteConfigFetcherTest, StoppingReturnsWhileTheWorkerIsStuckReadingAFifo) {
    const auto address = files.path() / "remote.json";
    const auto regular = files.path() / "regular.json";
    const auto fifo = files.path() / "fifo";
    std::ofstream(regular) << R"({"K": 7})";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoWriter writer(fifo);
    auto fetcher = std::make_unique<RemoteConfigFetcher>(
        "file://" + address.string(), engine.dispatcher(), RemoteConfigFetcher::Timing{1ms, 10s});
    // The address is a link turned between the two, until a fetch opened the FIFO.
    const auto pointAt = [&](const std::filesystem::path& target) {
        const auto next = files.path() / "next";
        std::filesystem::create_symlink(target, next);
        std::filesystem::rename(next, address);
    };
    ASSERT_TRUE(waitFor([&] {
        pointAt(regular);
        pointAt(fifo);
        return writer.tryOpen();
    })) << "no fetch opened the FIFO";

    std::atomic<bool> destroyed{false};
    auto destroying = std::async(std::launch::async, [&] {
        fetcher.reset();
        destroyed = true;
    });
    const bool returned = waitFor([&] { return destroyed.load(); });
    writer.close();  // the worker reads the end and ends by itself
    destroying.wait();
    EXPECT_TRUE(returned) << "the destructor waited for a worker stuck in read()";
    engine.step();
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(RemoteConfigFetcherTest, AnAddressOfAnotherSchemeIsNeverFetched) {
    server.serve("/good", {Served::ok(R"({"K": 7})")});
    { RemoteConfigFetcher fetcher("ftp://127.0.0.1/good", engine.dispatcher()); }
    // Read after the fetcher is gone. The refusal is an error, not the warning a failed fetch
    // gets.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no http, https or file address"), std::string::npos);
    engine.step();
    EXPECT_EQ(updates, 0);
}

}  // namespace
}  // namespace engine

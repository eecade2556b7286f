// The desktop's opener: the address arrives as its one argument, untouched by a shell, and
// failures are said in the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend/sdl/XdgOpener.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A folder on PATH, instead of the real one, holding a stand-in xdg-open.
class XdgOpenerTest : public ::testing::Test {
  protected:
    XdgOpenerTest() : path_(std::getenv("PATH")) { setenv("PATH", bin_.path().c_str(), 1); }
    ~XdgOpenerTest() override { setenv("PATH", path_.c_str(), 1); }

    // The stand-in writes its arguments, one a line, to `opened`, then exits with `status`.
    void installOpener(int status) const {
        const auto opener = bin_.path() / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << opened().string() << ".part'\n/bin/mv '" << opened().string()
                              << ".part' '" << opened().string() << "'\nexit " << status << "\n";
        chmod(opener.c_str(), 0755);
    }
    std::filesystem::path opened() const { return scratch_.path() / "opened"; }

    // What the stand-in was given, once it has written it; empty after some seconds without.
    std::string argumentsGiven() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(opened()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ostringstream text;
        text << std::ifstream(opened()).rdbuf();
        return text.str();
    }
    bool waitForLog(const std::string& text) const {
        for (int i = 0; i < 500 && !log.mentions(text); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return log.mentions(text);
    }

    testing_support::LogCapture log;

  private:
    std::string path_;
    testing_support::TempDir bin_;
    testing_support::TempDir scratch_;
};

TEST_F(XdgOpenerTest, TheAddressIsTheOnlyArgumentAndNoShellReadsIt) {
    installOpener(0);
    const std::string url = "https://example.org/a?b=1&c=$(touch x);d='e'|f";
    EXPECT_TRUE(XdgOpener().openUrl(url));
    EXPECT_EQ(argumentsGiven(), url + "\n");
}

TEST_F(XdgOpenerTest, AnOpenerThatFailsIsLoggedOnceItExits) {
    installOpener(3);
    EXPECT_TRUE(XdgOpener().openUrl("https://example.org/"));
    EXPECT_TRUE(waitForLog("xdg-open could not open https://example.org/"));
}

TEST_F(XdgOpenerTest, NoOpenerOnThePathIsRefusedAtOnce) {
    EXPECT_FALSE(XdgOpener().openUrl("https://example.org/"));
    EXPECT_TRUE(log.mentions("could not start xdg-open"));
}

}  // namespace

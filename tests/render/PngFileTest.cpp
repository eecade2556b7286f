// The one writer of PNG files on a disk that fails it: nothing is reported written that is not
// whole on disk, and the picture that was there stays.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/storage/Files.h"
#include "render/OffscreenPainter.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The sync of every file and folder fails as on a device that lost its writes.
class FailingSync {
  public:
    FailingSync() {
        Files::SystemCalls calls = Files::systemCalls();
        calls.fsync = [](int) {
            errno = EIO;
            return -1;
        };
        Files::setSystemCallsForTests(calls);
    }
    ~FailingSync() { Files::setSystemCallsForTests(); }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;
};

struct FailingDisk {
    const char* name;
    void (*write)(engine::OffscreenPainter& painter, const engine::DrawList& list,
                  const fs::path& file, bool& written);
};
void PrintTo(const FailingDisk& disk, std::ostream* out) {
    *out << disk.name;
}

class PngFileOnAFailingDisk : public ::testing::TestWithParam<FailingDisk> {};

TEST_P(PngFileOnAFailingDisk, IsReportedNotWrittenAndLeavesTheEarlierPictureAsItWas) {
    testing_support::TempDir out;
    const fs::path file = out.path() / "shot.png";
    std::ofstream(file) << "an earlier picture";
    engine::OffscreenPainter painter;
    engine::DrawList list;
    testing_support::LogCapture log;
    bool written = true;
    GetParam().write(painter, list, file, written);

    EXPECT_FALSE(written);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(contentsOf(file), "an earlier picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1)
        << "no part of the new picture is left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Disks, PngFileOnAFailingDisk,
    ::testing::Values(
        // The canvas is black: its PNG is a few kilobytes, well past the limit.
        FailingDisk{"FullAfterTheFirst512Bytes",
                    [](engine::OffscreenPainter& painter, const engine::DrawList& list,
                       const fs::path& file, bool& written) {
                        testing_support::FileSizeLimit full(512);
                        written = painter.paintToPng(list, file.string());
                    }},
        FailingDisk{"TheSyncFails",
                    [](engine::OffscreenPainter& painter, const engine::DrawList& list,
                       const fs::path& file, bool& written) {
                        FailingSync failing;
                        written = painter.paintToPng(list, file.string());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

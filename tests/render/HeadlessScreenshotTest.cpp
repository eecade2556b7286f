// Pictures of the headless game: the screenshot command, --screenshot at the end, and failures.
#include <gtest/gtest.h>

#include "render/SdlImageLibrary.h"

#include "render/RenderTestSupport.h"
#include "render/SdlHandles.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessRun.h"

using testing_support::pixelAt;
using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

// The felt is dark green everywhere a card does not lie.
bool looksLikeTheTable(const std::string& file) {
    engine::SurfacePtr picture(engine::SdlImageLibrary::get()->Load(file.c_str()));
    if (!picture || picture->w != 1080 || picture->h != 1920)
        return false;
    const auto felt = pixelAt(picture.get(), 540, 1500);
    return felt.g > felt.r + 30 && felt.g > felt.b;
}

TEST(HeadlessScreenshotTest, TheScriptCommandTracesTheCaptureAndTheOptionWritesTheLastFrame) {
    TempDir data;
    TempDir pictures;
    const auto during = (pictures.path() / "during.png").string();
    const auto atEnd = (pictures.path() / "end.png").string();
    const auto result = runHeadless(data.path(), "frames 30\nscreenshot " + during + "\nframes 5\n",
                                    "--seed 3 --screenshot " + atEnd);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto captures = result.ofType("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0]["path"], during);
    EXPECT_EQ(captures[0]["ok"], true);
    EXPECT_EQ(captures[0]["frame"], 30) << "the frame after the first 30";
    EXPECT_TRUE(looksLikeTheTable(during));
    EXPECT_TRUE(looksLikeTheTable(atEnd));
}

// As for a 1920 x 1080 window: the picture is the window's shape at the canvas's height, the
// table on the right and, left of it, her in front of the felt's edge colour.
TEST(HeadlessScreenshotTest, AWideWindowsPictureHoldsHerBesideTheTable) {
    TempDir data;
    TempDir pictures;
    const auto file = (pictures.path() / "wide.png").string();
    const auto result = runHeadless(data.path(), "frames 3\n",
                                    "--seed 3 --window-size 1920x1080 --screenshot " + file);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    engine::SurfacePtr picture(engine::SdlImageLibrary::get()->Load(file.c_str()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 3413);
    EXPECT_EQ(picture->h, 1920);
    // The pair is 2808 units wide, centred: the canvas from x = 2030, her frame left of it.
    const auto felt = pixelAt(picture.get(), 2030 + 540, 1500);
    EXPECT_GT(felt.g, felt.r + 30);
    EXPECT_EQ(pixelAt(picture.get(), 100, 1800), (testing_support::Rgb{11, 50, 32}))
        << "the surround, beyond her frame";
    int notSurround = 0;
    for (int x = 302; x < 2030; x += 8)
        if (!(pixelAt(picture.get(), x, 900) == testing_support::Rgb{11, 50, 32}))
            ++notSurround;
    EXPECT_GT(notSurround, 40) << "she is drawn across the middle of her frame";
}

TEST(HeadlessScreenshotTest, APictureThatCannotBeWrittenIsReported) {
    TempDir data;
    TempDir pictures;
    const auto nowhere = (pictures.path() / "no" / "folder.png").string();
    const auto traced = runHeadless(data.path(), "screenshot " + nowhere + "\n");
    ASSERT_EQ(traced.exitCode, 0) << traced.errors;
    ASSERT_EQ(traced.ofType("capture").size(), 1u);
    EXPECT_EQ(traced.ofType("capture")[0]["ok"], false);

    const auto atEnd = runHeadless(data.path(), "frames 2\n", "--screenshot " + nowhere);
    EXPECT_EQ(atEnd.exitCode, 4);
    EXPECT_NE(atEnd.errors.find(nowhere), std::string::npos);
}

// The table's picture is over 300 KB: a disk that takes 16 KB of it cuts both pictures short.
TEST(HeadlessScreenshotTest, PicturesCutShortByAFullDiskAreReportedAndNotLeftBehind) {
    TempDir data;
    TempDir pictures;
    const auto during = pictures.path() / "during.png";
    const auto atEnd = pictures.path() / "end.png";
    testing_support::HeadlessResult run;
    {
        testing_support::FileSizeLimit full(16 * 1024);
        run = runHeadless(data.path(), "frames 2\nscreenshot " + during.string() + "\nframes 1\n",
                          "--seed 3 --screenshot " + atEnd.string());
    }
    EXPECT_EQ(run.exitCode, 4) << run.errors;
    EXPECT_NE(run.errors.find(atEnd.string()), std::string::npos) << run.errors;
    ASSERT_EQ(run.ofType("capture").size(), 1u);
    EXPECT_EQ(run.ofType("capture")[0]["ok"], false);
    EXPECT_FALSE(std::filesystem::exists(during));
    EXPECT_FALSE(std::filesystem::exists(atEnd));
}

}  // namespace

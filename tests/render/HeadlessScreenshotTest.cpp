// Pictures of the headless game: the screenshot command, --screenshot at the end, and failures.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "render/RenderTestSupport.h"
#include "render/SdlHandles.h"
#include "support/HeadlessRun.h"

using testing_support::pixelAt;
using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

// The felt is dark green everywhere a card does not lie.
bool looksLikeTheTable(const std::string& file) {
    engine::SurfacePtr picture(IMG_Load(file.c_str()));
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

}  // namespace

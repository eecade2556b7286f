// The panels and the share button in the headless program: pictures written by the capture, a
// data folder that cannot take one, the script's slide and wheel, the help in Japanese.
#include <gtest/gtest.h>

#include "render/SdlImageLibrary.h"

#include <fstream>
#include <string>

#include "render/RenderTestSupport.h"
#include "render/SdlHandles.h"
#include "support/HeadlessRun.h"

using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

bool isTablePicture(const std::filesystem::path& file) {
    engine::SurfacePtr picture(engine::SdlImageLibrary::get()->Load(file.c_str()));
    return picture && picture->w == 1080 && picture->h == 1920;
}

TEST(PanelsScenarioTest, TwoQuickSharesLeaveOnePictureOfTheScreenInTheDataFolder) {
    TempDir data;
    std::ofstream(data.path() / "Brisko.png") << "an earlier picture";
    const auto run =
        runHeadless(data.path(), "frames 20\nclick ShareButton\nclick ShareButton\nframes 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(isTablePicture(data.path() / "Brisko.png"));
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u);
}

// A data folder under a plain file can never be made, even by root: the capture fails and says
// so, and the game plays on.
TEST(PanelsScenarioTest, ACaptureThatCannotBeWrittenHoldsUpNothing) {
    TempDir work;
    std::ofstream(work.path() / "file") << "not a folder";
    const auto data = work.path() / "file" / "brisko";
    const auto run = runHeadless(
        data, "frames 2\nclick ShareButton\nuntil match_start 600\nclick HelpButton\nframes 20\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(run.ofType("match_start").empty());
    EXPECT_NE(run.errors.find("Brisko.png"), std::string::npos) << "the failure is said";
}

TEST(PanelsScenarioTest, SlideDragsTheNamedSliderAndTheStepsAreStored) {
    TempDir data;
    const auto run = runHeadless(data.path(),
                                 "frames 2\nclick SettingButton\nframes 13\nslide BGMSlider 8\n"
                                 "slide VoiceSlider 0\nslide VoiceSlider 20\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto settings = run.ofType("state").at(0)["settings"];
    EXPECT_EQ(settings["BGMVolume"], 8);
    EXPECT_EQ(settings["VoiceVolume"], 10) << "a value past the end drags to the end";

    const auto bad = runHeadless(data.path(), "slide HelpButton 3\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("no slider named \"HelpButton\""), std::string::npos) << bad.errors;
}

// The help's text moves under the wheel: the picture after a turn differs from the one before.
TEST(PanelsScenarioTest, TheWheelScrollsTheHelp) {
    TempDir data;
    TempDir pictures;
    const auto top = pictures.path() / "top.png";
    const auto scrolled = pictures.path() / "scrolled.png";
    const auto run = runHeadless(data.path(), "frames 2\nclick HelpButton\nframes 14\nscreenshot " +
                                                  top.string() + "\nwheel -5\nscreenshot " +
                                                  scrolled.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(isTablePicture(top));
    ASSERT_TRUE(isTablePicture(scrolled));
    std::ifstream a(top, std::ios::binary), b(scrolled, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(a), {}};
    const std::string after{std::istreambuf_iterator<char>(b), {}};
    EXPECT_NE(before, after);
}

}  // namespace

// The remembered window placement: the file's round trip, bad files, and places off every display.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/sdl/WindowPlacement.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(WindowPlacementTest, SurvivesTheFileRoundTrip) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "data" / "window.json";  // the folder appears on writing
    const WindowPlacement placement{{-1200, 40, 600, 1066}};   // a display left of the main one
    ASSERT_TRUE(placement.save(file));
    EXPECT_EQ(WindowPlacement::load(file), placement);
}

TEST(WindowPlacementTest, AMissingFileIsNoPlacementAndNoNews) {
    testing_support::TempDir folder;
    testing_support::LogCapture log;
    EXPECT_FALSE(WindowPlacement::load(folder.path() / "window.json"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(WindowPlacementTest, ABadFileIsIgnoredWithALogLine) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "window.json";
    for (const char* text : {
             "",                                        // cut off before anything
             "{\"x\": 10, \"y\": 20, \"width\": 540",   // cut off inside
             "[10, 20, 540, 960]",                      // not an object
             "{\"x\": 10, \"y\": 20, \"width\": 540}",  // a field missing
             "{\"x\": \"10\", \"y\": 20, \"width\": 540, \"height\": 960}",  // a string
             "{\"x\": 10.5, \"y\": 20, \"width\": 540, \"height\": 960}",    // not whole
             "{\"x\": 10, \"y\": 20, \"width\": 0, \"height\": 960}",        // no size
             "{\"x\": 10, \"y\": 20, \"width\": 540, \"height\": 99999999}",
         }) {
        std::ofstream(file, std::ios::trunc) << text;
        testing_support::LogCapture log;
        EXPECT_FALSE(WindowPlacement::load(file)) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
    }
}

class HostileWindowFiles : public ::testing::TestWithParam<storagetest::HostileFile> {};

TEST_P(HostileWindowFiles, AreIgnoredWithALogLineAndLeftAlone) {
    storagetest::TempFolder folder;
    const auto file = folder.path() / "window.json";
    GetParam().make(file);
    const std::string before = storagetest::describe(file);
    testing_support::LogCapture log;
    EXPECT_FALSE(WindowPlacement::load(file));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_EQ(storagetest::describe(file), before);
}

INSTANTIATE_TEST_SUITE_P(WindowPlacement, HostileWindowFiles,
                         ::testing::ValuesIn(storagetest::hostileFiles()),
                         storagetest::hostileFileName);

TEST(WindowPlacementTest, IsUsedOnlyWhereItsTopEdgeCanBeGrabbed) {
    const std::vector<PixelRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        PixelRect frame;
        bool reachable;
    };
    for (const Case& c : {
             Case{{100, 40, 540, 960}, true},
             Case{{2000, 30, 540, 960}, true},    // on the second display
             Case{{1800, 30, 540, 960}, true},    // across both
             Case{{1850, 30, 540, 960}, true},    // mostly on the second: still grabbed there
             Case{{3250, 30, 540, 960}, false},   // right of every display
             Case{{-700, 30, 540, 960}, false},   // a display that was unplugged
             Case{{-460, 30, 540, 960}, false},   // only 80 pixels of the top show
             Case{{-440, 30, 540, 960}, true},    // 100 pixels do
             Case{{100, -200, 540, 960}, false},  // the top above the screen
             Case{{100, 1060, 540, 960}, false},  // the top below it
         })
        EXPECT_EQ(WindowPlacement{c.frame}.reachableOn(displays), c.reachable)
            << c.frame.x << "," << c.frame.y;
    EXPECT_FALSE((WindowPlacement{{0, 0, 540, 960}}.reachableOn({}))) << "no display at all";
}

TEST(WindowPlacementTest, ShrinksToFitASmallDisplayKeepingItsShape) {
    EXPECT_EQ(WindowPlacement::fitted({0, 0, 540, 960}, {0, 0, 1366, 720}),
              (PixelRect{0, 0, 405, 720}));
    EXPECT_EQ(WindowPlacement::fitted({0, 0, 540, 960}, {0, 0, 1920, 1080}),
              (PixelRect{0, 0, 540, 960}))
        << "never grown";
}

}  // namespace

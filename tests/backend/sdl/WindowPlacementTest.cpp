// The remembered window placement: the file's round trip, bad files, places off every display,
// and opening again where the window was left under a window manager's frame.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/sdl/WindowPlacement.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace engine {
// It stands in the namespace of PixelRect because GoogleTest finds PrintTo through the argument's
// own namespace; from elsewhere a failed comparison would print raw bytes instead of, say,
// "600x1066 at -1200,40".
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}
}  // namespace engine

namespace {

TEST(WindowPlacementTest, SurvivesTheFileRoundTrip) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "data" / "window.json";  // the folder appears on writing
    const WindowPlacement placement{{-1200, 40, 600, 1066}};   // a display left of the main one
    ASSERT_TRUE(placement.save(file));
    // An empty optional is unequal to every value, so this also fails when nothing could be read
    // back.
    EXPECT_EQ(WindowPlacement::load(file).placement, placement);
}

TEST(WindowPlacementTest, AMissingFileIsNoPlacementAndNoNews) {
    testing_support::TempDir folder;
    testing_support::LogCapture log;
    const auto remembered = WindowPlacement::load(folder.path() / "window.json");
    EXPECT_FALSE(remembered.placement);
    // Nothing stands at the path that needs protecting, so the place at exit may be written there.
    EXPECT_FALSE(remembered.keepFile);
    EXPECT_TRUE(log.lines().empty());
}

// The bytes of a bad file are kept under another name, so that the place saved at exit loses
// nothing the player had.
std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    // Matched by prefix, since the rest of the name is not fixed here. The iterator gives entries
    // in no set order, which does no harm while the callers expect at most one.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("window.json.corrupt-"))
            found.push_back(entry.path());
    return found;
}

TEST(WindowPlacementTest, ABadFileIsMovedAsideWithALogLine) {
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
        // A fresh folder and a fresh log for each text, so that the counts of one below belong to
        // this text alone.
        testing_support::TempDir folder;
        const auto file = folder.path() / "window.json";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before load reads them. For the empty text this still leaves a file of no bytes, which
        // counts as a bad file and not as a missing one.
        std::ofstream(file) << text;
        testing_support::LogCapture log;
        const auto remembered = WindowPlacement::load(file);
        EXPECT_FALSE(remembered.placement) << text;
        EXPECT_FALSE(remembered.keepFile) << text;
        // It must hold before the line is indexed below; a second line for the same file would
        // fail it as well.
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
        const auto aside = asideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u) << text;
        // Moved, not rewritten: the bytes match exactly, down to the file cut off inside a
        // number's object.
        EXPECT_EQ(storagetest::readRaw(aside[0]), text);
        // The log line also gives the new name, so that the player's old file can be found from
        // the log alone.
        EXPECT_NE(log.lines()[0].text.find(aside[0].string()), std::string::npos);
    }
}

TEST(WindowPlacementTest, AFileThatCannotBeReadOrMovedIsLeftAloneAndNotSavedOver) {
    struct Case {
        const char* bytes;
        storagetest::FailingCall::Call call;
    };
    // The two ways to end up with a file that must stay. The first holds a good placement that
    // cannot be read, so nothing is known against its bytes; the second is read and found bad, but
    // cannot be renamed.
    for (const Case& c : {
             Case{"{\"x\": 10, \"y\": 20, \"width\": 540, \"height\": 960}",
                  storagetest::FailingCall::Call::Read},
             Case{"garbage", storagetest::FailingCall::Call::RenameNoReplace},
         }) {
        storagetest::TempFolder folder;
        const auto file = folder.path() / "window.json";
        storagetest::writeRaw(file, c.bytes);
        testing_support::LogCapture log;
        // Declared outside the block so that it outlives the failing call, which is gone again by
        // the time the checks below read the file and list the folder.
        RememberedPlacement remembered;
        {
            storagetest::FailingCall failing(c.call, "window.json", EIO);
            remembered = WindowPlacement::load(file);
        }
        EXPECT_FALSE(remembered.placement) << c.bytes;
        // This flag is what tells the caller not to save over the file at exit. It differs from
        // the bad files above, where the bytes were already moved and the name is free.
        EXPECT_TRUE(remembered.keepFile) << c.bytes;
        EXPECT_EQ(log.lines().size(), 1u) << c.bytes;
        EXPECT_EQ(storagetest::readRaw(file), c.bytes);
        EXPECT_TRUE(asideFiles(folder.path()).empty());
    }
}

class HostileWindowFiles : public ::testing::TestWithParam<storagetest::HostileFile> {};

// Runs once for each file that hostileFiles makes, with the same outcome expected as for bad text:
// no placement, one log line, and the thing itself under the other name.
TEST_P(HostileWindowFiles, AreMovedAsideWholeWithALogLine) {
    storagetest::TempFolder folder;
    const auto file = folder.path() / "window.json";
    GetParam().make(file);
    // Described before loading, because afterwards the path no longer holds it; the same
    // description of the moved file then shows that the move changed nothing.
    const std::string before = storagetest::describe(file);
    testing_support::LogCapture log;
    const auto remembered = WindowPlacement::load(file);
    EXPECT_FALSE(remembered.placement);
    EXPECT_FALSE(remembered.keepFile);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
    const auto aside = asideFiles(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(storagetest::describe(aside[0]), before);
}

INSTANTIATE_TEST_SUITE_P(WindowPlacement, HostileWindowFiles,
                         ::testing::ValuesIn(storagetest::hostileFiles()),
                         storagetest::hostileFileName);

// What counts is the width of the frame's top edge on some display. With a frame 540 wide, x =
// -460 leaves -460 + 540 = 80 pixels showing, too few, while -440 leaves 100, enough.
TEST(WindowPlacementTest, IsUsedOnlyWhereItsTopEdgeCanBeGrabbed) {
    const std::vector<PixelRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        PixelRect frame;
        bool reachable;
    };
    for (const Case& c : {
             // The displays are taken one by one: at x = 1850 only 1920 - 1850 = 70 pixels lie on
             // the first, but the other 470 on the second. The second ends at 1920 + 1280 = 3200,
             // so x = 3250 is past both.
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
    // The height decides: 720 / 960 = 0.75, and 540 * 0.75 = 405, so both sides shrink by the same
    // factor.
    EXPECT_EQ(WindowPlacement::fitted({0, 0, 540, 960}, {0, 0, 1366, 720}),
              (PixelRect{0, 0, 405, 720}));
    EXPECT_EQ(WindowPlacement::fitted({0, 0, 540, 960}, {0, 0, 1920, 1080}),
              (PixelRect{0, 0, 540, 960}))
        << "never grown";
}

TEST(WindowPlacementTest, OpensCentredWhenTheRememberedPlaceCannotBeReached) {
    const std::vector<PixelRect> displays{{0, 0, 1920, 1080}};
    const PixelRect usable{0, 0, 1920, 1040};
    const PixelRect centred{-1, -1, 540, 960};  // where the caller's "centred" stands
    // The caller's rectangle comes back as it is, position and size. In the cases below only its
    // position is used, the size coming from the remembered window.
    EXPECT_EQ(WindowPlacement::opening(std::nullopt, displays, usable, centred), centred)
        << "nothing remembered";
    EXPECT_EQ(
        WindowPlacement::opening(WindowPlacement{{2500, 30, 600, 900}}, displays, usable, centred),
        (PixelRect{-1, -1, 600, 900}))
        << "off every display: the remembered size, centred";
    // The expected height is 720 - 48 = 672, the 48 being left for a title bar. The width follows
    // the shape: 600 * 672 / 1066 is about 378.2, cut to 378.
    EXPECT_EQ(WindowPlacement::opening(WindowPlacement{{2500, 30, 600, 1066}}, displays,
                                       PixelRect{0, 0, 1366, 720}, centred),
              (PixelRect{-1, -1, 378, 672}))
        << "centred on a smaller display: shrunk below its title bar";
    // Without a usable area there is nothing to shrink against, so the remembered size is kept
    // whole.
    EXPECT_EQ(WindowPlacement::opening(WindowPlacement{{2500, 30, 600, 900}}, displays,
                                       std::nullopt, centred),
              (PixelRect{-1, -1, 600, 900}))
        << "the usable part unknown";
}

// A window manager on X11: the frame's outer corner goes where the window is asked to open,
// the inside lies within the frame's borders.
PixelRect insideOnceOpened(PixelRect asked, FrameBorders borders) {
    // Only the left and top borders move the inside; the size asked for is already that of the
    // inside and stays. A window left at 371,52 under borders of 1 and 20 must therefore be asked
    // to open at 370,32.
    return {asked.x + borders.left, asked.y + borders.top, asked.width, asked.height};
}

struct LaunchCase {
    const char* name;
    FrameBorders borders;
    PixelRect inside;  // where the player left the window's inside
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& out, const LaunchCase& c) {
    return out << c.name;
}

class WindowPlacementLaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(WindowPlacementLaunchTest, OpensExactlyWhereItWasLeftLaunchAfterLaunch) {
    const LaunchCase& c = GetParam();
    const std::vector<PixelRect> displays{{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
    const PixelRect centred{-1, -1, 540, 960};
    PixelRect inside = c.inside;
    // Each launch starts from where the one before ended, so that an error of one border would add
    // up. With a title bar of 20, forgetting to take it off would move the window 20 pixels down
    // at every launch.
    for (int launch = 1; launch <= 5; ++launch) {
        std::string problem;
        // Through the JSON text and back, as between two runs of the game, so a field lost or
        // rounded on the way shows here too.
        const auto remembered =
            WindowPlacement::parse(WindowPlacement::of(inside, c.borders).toJson(), problem);
        ASSERT_TRUE(remembered) << problem;
        // The whole main display stands for the usable area, and the cases' sizes fit in it, so
        // that no shrinking hides a shift.
        inside = insideOnceOpened(
            WindowPlacement::opening(remembered, displays, displays[1], centred), c.borders);
        ASSERT_EQ(inside, c.inside) << "launch " << launch;
    }
}

// The borders are given top first, then left. At the top of the screen the inside lies at 5,29
// within borders of 5 and 29, which puts the frame's corner at exactly 0,0.
INSTANTIATE_TEST_SUITE_P(
    Frames, WindowPlacementLaunchTest,
    ::testing::Values(LaunchCase{"NoWindowManager", {}, {370, 32, 540, 960}},
                      LaunchCase{"ThinTitleBar", {20, 1, 5, 1}, {371, 52, 540, 960}},
                      LaunchCase{"ThickTitleBar", {29, 5, 5, 5}, {375, 61, 600, 1000}},
                      LaunchCase{"TitleBarAtTheTopOfTheScreen", {29, 5, 5, 5}, {5, 29, 540, 960}},
                      LaunchCase{
                          "OnADisplayLeftOfTheMainOne", {20, 1, 5, 1}, {-1100, 300, 540, 700}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    const char* json;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c) {
    return out << c.json;
}

class WindowPlacementLimitTest : public ::testing::TestWithParam<LimitCase> {};

// An edited file's numbers near the integer limits would overflow the sums of a place and a
// size when checking the place against the displays.
TEST_P(WindowPlacementLimitTest, ANumberNearTheIntegerLimitsIsIgnored) {
    std::string problem;
    EXPECT_FALSE(WindowPlacement::parse(GetParam().json, problem));
    // The reason matters as well: a number refused for another cause, such as a missing field,
    // would not show that the range was checked.
    EXPECT_NE(problem.find("out of range"), std::string::npos) << problem;
}

// The range has to be checked on the whole number, before it is narrowed to 32 bits. 4294967296 is
// 2^32 and would become 0, and 4294967836 is 2^32 + 540 and would pass as a width of 540.
INSTANTIATE_TEST_SUITE_P(
    EditedFiles, WindowPlacementLimitTest,
    ::testing::Values(
        LimitCase{"LargestX", R"({"x": 2147483647, "y": 20, "width": 540, "height": 960})"},
        LimitCase{"SmallestX", R"({"x": -2147483648, "y": 20, "width": 540, "height": 960})"},
        LimitCase{"YPastTheIntegers", R"({"x": 10, "y": 4294967296, "width": 540, "height": 960})"},
        LimitCase{"LargestUnsignedY",
                  R"({"x": 10, "y": 18446744073709551615, "width": 540, "height": 960})"},
        LimitCase{"XJustPastTheFarthestCorner",
                  R"({"x": 1048577, "y": 20, "width": 540, "height": 960})"},
        LimitCase{"SmallestWidth", R"({"x": 10, "y": 20, "width": -2147483648, "height": 960})"},
        LimitCase{"LargestHeight", R"({"x": 10, "y": 20, "width": 540, "height": 2147483647})"},
        LimitCase{"WidthThatWrapsToASmallOne",
                  R"({"x": 10, "y": 20, "width": 4294967836, "height": 960})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits themselves are allowed: 1048576 passes where 1048577 is refused above. The largest
// sum of a place and a size is then 1048576 + 16384 = 1064960, far inside an int, so reachableOn
// can add them and simply answer no.
TEST(WindowPlacementTest, TheFarthestCornerAndTheLargestSideAreStillAPlacement) {
    std::string problem;
    const auto farthest = WindowPlacement::parse(
        R"({"x": 1048576, "y": -1048576, "width": 16384, "height": 16384})", problem);
    ASSERT_TRUE(farthest) << problem;
    EXPECT_FALSE(farthest->reachableOn({{0, 0, 1920, 1080}}));
}

}  // namespace

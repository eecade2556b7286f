// The desktop's advert networks on a folder of house adverts of the test's own: a picture that
// is missing or cannot be decoded is a failed load, a failure rate of 1 ends every show at once,
// and the layer takes the pointer only while it is up.
#include "backend/sdl/SdlAdverts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::AdEvent;
using engine::AdFormat;
using engine::AdNetwork;
using engine::AdResult;
using engine::SdlAdverts;

// One filled 8 by 8 rectangle as SVG text, so a test can write a picture that decodes without
// keeping an image file beside the code.
constexpr const char* kGoodPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)"
    R"(<rect x="0" y="0" width="8" height="8" fill="#2a7a4e"/></svg>)";

// A clock the test moves by hand.
struct SteppedClock : engine::Clock {
    // Both time readings below return this one value, so a single addition moves them together. It
    // starts at 0 for each test, because the fixture is made anew each time.
    double seconds = 0;
    double now() const override { return seconds; }
    double liveNow() const override { return seconds; }
    // An empty time point is the clock's epoch: the calendar time stands still here however far
    // the seconds are moved.
    std::chrono::system_clock::time_point wallClock() const override { return {}; }
};

// The clock and both folders are members, so they outlive the adverts object that each test makes
// on its own stack. The asset root, data folder and settings are set through static calls, which
// is why they are put back after each test.
class SdlAdvertsTest : public ::testing::Test {
  protected:
    SteppedClock clock;
    testing_support::TempDir assets;
    testing_support::TempDir data;

    void SetUp() override {
        engine::Resources::setAssetsRoot(assets.path());
        engine::Files::setDataFolder(data.path());
        engine::Settings::resetForTests();
        // An output stream does not create folders, and the write below does not check for
        // failure, so this has to come first.
        std::filesystem::create_directories(assets.path() / "Ads");
        write("Ads/Banner.svg", kGoodPicture);
    }
    // This runs before the members are destroyed, so the shared paths are cleared while the
    // temporary folders still exist.
    void TearDown() override {
        engine::Resources::setAssetsRoot({});
        engine::Files::setDataFolder({});
        engine::Settings::resetForTests();
    }
    // The path is relative to the asset folder. Binary mode keeps bytes such as the line endings
    // in a PNG signature as they are, and the temporary stream closes at the end of the statement,
    // so the file is complete on return.
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(assets.path() / path, std::ios::binary) << bytes;
    }
    // Writes a catalogue of exactly one advert, replacing an earlier one. The path is pasted into
    // the JSON unescaped, so it must hold no quote or backslash.
    void catalogue(const std::string& picture) {
        write("Ads/Adverts.json",
              R"({"adverts": [{"picture": ")" + picture + R"(", "headline": "Tip"}]})");
    }
    // Polls as the engine does once a frame until an event comes, for a few seconds at most.
    std::vector<AdEvent> waitForEvents(SdlAdverts& adverts) {
        std::vector<AdEvent> events;
        // At most 400 rounds of 10 ms, so about 4 s. On a timeout the list comes back empty, which
        // is why callers check its size before reading the first event.
        for (int i = 0; i < 400 && events.empty(); ++i) {
            // Real time and the test's clock advance by the same nominal step, so a wait measured
            // by either one moves on.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            clock.seconds += 0.01;
            adverts.poll(events);
        }
        return events;
    }
};

struct PictureCase {
    const char* description;
    // Used twice: as the path in the catalogue and as the name of the file to write under the
    // asset folder.
    const char* picture;
    const char* bytes;  // nullptr: no such file
};

// GoogleTest finds this by the argument's type and prints the description in place of the raw
// structure.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.description;
}

class BadPictures : public SdlAdvertsTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BadPictures, AreAFailedLoad) {
    const PictureCase& c = GetParam();
    catalogue(c.picture);
    // Tests the pointer, not the length: the empty case passes a non-null "" and so gets a file of
    // zero bytes, while the missing case gets none.
    if (c.bytes)
        write(c.picture, c.bytes);
    testing_support::LogCapture log;
    SdlAdverts adverts{clock};
    const int slot = adverts.open(AdNetwork::Primary, AdFormat::Interstitial, "unit");
    adverts.load(slot);
    const auto events = waitForEvents(adverts);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::FailedToLoad);
    // The message has to carry the path as the catalogue gives it, such as Ads/Gone.svg, so that
    // the log of a failed load points to the file.
    EXPECT_NE(events[0].message.find(c.picture), std::string::npos) << events[0].message;
    EXPECT_FALSE(adverts.isReady(slot));
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, BadPictures,
    ::testing::Values(PictureCase{"missing", "Ads/Gone.svg", nullptr},
                      PictureCase{"not a picture", "Ads/Broken.png", "\x89PNG\r\n\x1a\n garbage"},
                      PictureCase{"empty", "Ads/Empty.svg", ""}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

// The window holds the loads until its first frame is out: none ends before, however long
// it takes, and each ends in its own time after.
TEST_F(SdlAdvertsTest, HeldLoadsWaitForTheFirstFrame) {
    catalogue("Ads/Tip.svg");
    write("Ads/Tip.svg", kGoodPicture);
    SdlAdverts adverts{clock};
    adverts.holdLoadsUntilFirstFrame();
    const int slot = adverts.open(AdNetwork::Primary, AdFormat::Interstitial, "unit");
    adverts.load(slot);
    // Real time passes the load's length with 0.3 s to spare while the test's clock stays put, so
    // an unheld load would have had time to end.
    std::this_thread::sleep_for(std::chrono::duration<double>(SdlAdverts::kLoadSeconds + 0.3));
    std::vector<AdEvent> events;
    adverts.poll(events);
    EXPECT_TRUE(events.empty()) << "a load ended before the first frame";
    adverts.firstFrameShown();
    events = waitForEvents(adverts);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::Loaded);
}

TEST_F(SdlAdvertsTest, AGoodPictureLoadsAndIsShownOverEverythingUntilClosed) {
    catalogue("Ads/Tip.svg");
    write("Ads/Tip.svg", kGoodPicture);
    SdlAdverts adverts{clock};
    const int slot = adverts.open(AdNetwork::Primary, AdFormat::Interstitial, "unit");
    adverts.load(slot);
    auto events = waitForEvents(adverts);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].kind, AdEvent::Kind::Loaded);
    ASSERT_TRUE(adverts.isReady(slot));

    adverts.show(slot);
    // A release at the centre of the close control. The same event is sent three times below:
    // during the countdown, after it, and once the advert is gone.
    const engine::PlatformEvent close{
        engine::PointerEvent{engine::PointerPhase::Up, engine::AdvertOverlay::kCloseCenter}};
    std::vector<engine::DrawItem> items;
    EXPECT_TRUE(adverts.overlayItems(items, clock.seconds));
    EXPECT_FALSE(items.empty());
    // Before the countdown ends the close control is not there, but the game gets nothing.
    EXPECT_TRUE(adverts.takeInput(close, clock.seconds));
    // The list still holds the Loaded event; emptied, it counts only what the show brings. A
    // single Opening also proves that the early tap queued no Closed.
    events.clear();
    adverts.poll(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::Opening);

    // Jumps the whole countdown at once, without sleeping.
    clock.seconds += engine::AdvertOverlay::lengthOf(engine::AdvertOverlay::Style::Interstitial);
    EXPECT_TRUE(adverts.takeInput(close, clock.seconds));
    events.clear();
    adverts.poll(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::Closed);
    // The tap before this one closed the advert, so the same tap is now left for the game.
    EXPECT_FALSE(adverts.takeInput(close, clock.seconds));
    // The list still holds the items drawn earlier, so finding it empty shows that the call clears
    // what it is given.
    EXPECT_TRUE(adverts.overlayItems(items, clock.seconds));
    EXPECT_TRUE(items.empty());
}

struct FailureCase {
    const char* description;
    const char* key;
    AdNetwork network;
    AdFormat format;
    const char* unit;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.description;
}

class FailureRateOne : public SdlAdvertsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureRateOne, EndsEveryShowAtOnceAsFailed) {
    const FailureCase& c = GetParam();
    catalogue("Ads/Tip.svg");
    write("Ads/Tip.svg", kGoodPicture);
    // A rate of 1 takes chance out of the test: each show must fail.
    engine::Settings::setFloat(c.key, 1.0f);
    SdlAdverts adverts{clock};
    adverts.start(c.network, "");
    const int slot = adverts.open(c.network, c.format, c.unit);
    if (c.network == AdNetwork::Primary)
        adverts.load(slot);
    // The video network loads its placements by itself and says nothing of it.
    for (std::vector<AdEvent> ignored; !adverts.isReady(slot) && clock.seconds < 4.0;
         clock.seconds += 0.01) {
        // The loop waits on readiness instead of an event, since one of the two networks sends
        // none. Polling also drains the primary network's Loaded event, which would otherwise be
        // counted with the first show's.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        adverts.poll(ignored);
    }
    ASSERT_TRUE(adverts.isReady(slot));
    // Nothing is loaded between the rounds, so a failed show must leave the slot able to answer
    // the next one in the same way.
    for (int show = 0; show < 3; ++show) {
        adverts.show(slot);
        std::vector<AdEvent> events;
        adverts.poll(events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, AdEvent::Kind::Closed);
        EXPECT_EQ(events[0].result, AdResult::Failed);
        std::vector<engine::DrawItem> items;
        adverts.overlayItems(items, clock.seconds);
        EXPECT_TRUE(items.empty()) << "no layer is left up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, FailureRateOne,
    ::testing::Values(FailureCase{"primary", SdlAdverts::kPrimaryFailureRate, AdNetwork::Primary,
                                  AdFormat::Interstitial, "unit"},
                      FailureCase{"video", SdlAdverts::kVideoFailureRate, AdNetwork::Video,
                                  AdFormat::Placement, "video"}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

TEST_F(SdlAdvertsTest, AFillRateOfNothingNeverLoadsAndARateOutOfRangeIsSaidAndIgnored) {
    catalogue("Ads/Tip.svg");
    write("Ads/Tip.svg", kGoodPicture);
    // With a good picture in place, a fill rate of 0 is the only reason left for the load to fail,
    // which the "no fill" message confirms.
    engine::Settings::setFloat(SdlAdverts::kPrimaryFillRate, 0.0f);
    engine::Settings::setFloat(SdlAdverts::kPrimaryFailureRate, 7.0f);
    testing_support::LogCapture log;
    SdlAdverts adverts{clock};
    const int slot = adverts.open(AdNetwork::Primary, AdFormat::Interstitial, "unit");
    adverts.load(slot);
    const auto events = waitForEvents(adverts);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::FailedToLoad);
    EXPECT_EQ(events[0].message, "no fill");

    // Changed while the adverts object is alive and used on the same slot, so the rate has to be
    // read again for each load.
    engine::Settings::setFloat(SdlAdverts::kPrimaryFillRate, 1.0f);
    adverts.load(slot);
    // The events are dropped, but the wait is needed: the show must come after the load has ended.
    waitForEvents(adverts);
    adverts.show(slot);
    EXPECT_TRUE(log.mentions("ADS_PRIMARY_FAILURE_RATE"));
    std::vector<engine::DrawItem> items;
    adverts.overlayItems(items, clock.seconds);
    EXPECT_FALSE(items.empty()) << "the default failure rate, none, shows the advert";
}

// docs/desktop.md writes the defaults as 0 and 1: a whole number is a share too, while a value
// of another type is said and left for the default.
TEST_F(SdlAdvertsTest, AWholeNumberRateIsReadAndARateOfAnotherTypeIsSaid) {
    catalogue("Ads/Tip.svg");
    write("Ads/Tip.svg", kGoodPicture);
    engine::Settings::setInt(SdlAdverts::kPrimaryFillRate, 0);
    // The text would parse as a number within range, so it is the setting's type alone that gets
    // it refused.
    engine::Settings::setString(SdlAdverts::kPrimaryFailureRate, "0.5");
    testing_support::LogCapture log;
    SdlAdverts adverts(clock);
    const int slot = adverts.open(AdNetwork::Primary, AdFormat::Interstitial, "unit");
    adverts.load(slot);
    const auto events = waitForEvents(adverts);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEvent::Kind::FailedToLoad);
    EXPECT_EQ(events[0].message, "no fill");
    // Checked after a load that used the rate, so silence means the whole number was accepted, not
    // that it was still unread.
    EXPECT_FALSE(log.mentions("ADS_PRIMARY_FILL_RATE"));

    engine::Settings::setInt(SdlAdverts::kPrimaryFillRate, 1);
    adverts.load(slot);
    waitForEvents(adverts);
    adverts.show(slot);
    EXPECT_TRUE(log.mentions("ADS_PRIMARY_FAILURE_RATE"));
    EXPECT_TRUE(log.mentions("not a number"));
    std::vector<engine::DrawItem> items;
    adverts.overlayItems(items, clock.seconds);
    EXPECT_FALSE(items.empty()) << "the default failure rate, none, shows the advert";
}

}  // namespace

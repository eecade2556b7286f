// The review request on a clock the test sets to the tick: the week, the answers, what a
// dismissed dialog and a stored date that is no date lead to.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Widgets.h"
#include "scene/DialogTemplate.h"
#include "scene/ProcessReset.h"
#include "screens/ReviewManager.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TimeZone.h"

namespace {

using brisko::PackedDate;
using brisko::ReviewManager;
using Clock = std::chrono::system_clock;
using Ticks = PackedDate::Ticks;
using namespace std::chrono_literals;

// Checks when the review request appears by running a small scene, a dialog canvas and a
// ReviewManager, on an engine whose wall clock moves by hand. A test sets the wall clock and any
// stored date first, then calls start(), then goes to the background and back with resumeAfter(),
// which shifts the clock in between. The outcome is read from two places: the number of dialogs on
// the canvas and the date string in the settings. Parameterized fixtures add the week's limits,
// the final answers, the ways to dismiss, and unusable dates.
const std::string Key(ReviewManager::DateTimeLastReviewRequestKey);
// The latest date in its stored form. One tick more, 3155378976000000000, is the "past the latest
// date" case at the end.
const std::string Never = "3155378975999999999";
// The smallest step of the packed date, used to stand just below a limit and then exactly on it.
constexpr Ticks Tick{1};

// A wall clock that moves only when the test moves it, beside the backend's frame clock; the
// address opener notes what was stored under the key when it was called.
class SetClock : public engine::HeadlessBackend {
  public:
    std::chrono::system_clock::time_point wall = engine::HeadlessClock::kWallClockStart;
    // One entry per opened address, holding the date stored at that moment. It proves the order of
    // storing and opening, which the final state could not show.
    std::vector<std::string> storedWhenOpened;

    engine::Clock& clock() override { return setClock_; }
    bool openUrl(const std::string& url) override {
        storedWhenOpened.push_back(engine::Settings::getString(Key));
        return HeadlessBackend::openUrl(url);
    }

  private:
    // Frame time is still the backend's, so dialogs animate as frames are stepped while the wall
    // clock stands still. Without that split, waiting for an animation would shift the tick-exact
    // limits.
    struct WallSetByHand : engine::Clock {
        explicit WallSetByHand(SetClock& backend) : backend(backend) {}
        double now() const override { return backend.virtualClock().now(); }
        double liveNow() const override { return backend.virtualClock().liveNow(); }
        std::chrono::system_clock::time_point wallClock() const override { return backend.wall; }
        // Refers back to the backend that contains this clock, so a copied SetClock would go on
        // reading the original's time.
        SetClock& backend;
    } setClock_{*this};
};

// Converts with the time zone in force at the call, so expected values must be computed under the
// same zone as the stored ones.
std::string packedNow(Clock::time_point at) {
    return std::to_string(PackedDate::LocalTime(at).ToBinary());
}

// The members are public because the dismiss cases call press() and pause() from lambdas outside
// the class.
class ReviewTest : public ::testing::Test {
  public:
    testing_support::TempDir data;
    testing_support::TimeZone zone{"UTC0"};
    // Declared before the engine, which holds on to it, so it is destroyed after the engine.
    SetClock backend;
    std::unique_ptr<engine::Engine> engine;
    engine::SceneObject* canvas = nullptr;
    // The lambda looks up the engine when an event is sent, so the driver can be made before the
    // engine exists. It must not be used before start().
    brisko::InputDriver input{
        [this](engine::PlatformEvent event) { engine->injectEvent(std::move(event)); }};

    void SetUp() override { brisko::resetProcessForTests(data.path(), 1); }
    void TearDown() override {
        // The engine goes first, while the data folder is still set, so its shutdown cannot run
        // with the folder already cleared.
        engine.reset();
        engine::Files::setDataFolder({});
    }

    // The dialog's builder is registered and the manager's canvas assigned before launch(), since
    // launching alone can already open a dialog. Dates and clock settings a test needs at launch
    // have to be made before this call.
    void start() {
        engine = std::make_unique<engine::Engine>(backend);
        engine->module<engine::TemplateStore>().registerBuilder(brisko::DialogManager::TemplatePath,
                                                                &brisko::DialogTemplate::build);
        auto& layer = engine->scene().createObject("DialogCanvas");
        layer.transform.size = {1080.0f, 1920.0f};
        layer.addComponent<engine::Layer>();
        canvas = &engine->scene().createObject("DialogCanvasTransform", &layer);
        canvas->transform.size = {1080.0f, 1920.0f};
        engine->scene().createObject("Managers").addComponent<ReviewManager>().DialogCanvas =
            canvas;
        engine->launch();
        // The opening and, were one there, a closing.
        frames(15);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->step();
    }
    void pause() {
        engine->injectEvent(engine::PauseEvent{true});
        frames(1);
    }
    // Back to the foreground `away` later on the wall clock; then the dialog's 0.2 s.
    void resumeAfter(Ticks away) {
        // The clock is moved between the two events, so the time passes while the game is in the
        // background. A negative duration sets the clock back.
        pause();
        backend.wall += away;
        engine->injectEvent(engine::PauseEvent{false});
        frames(15);
    }
    // A closing dialog counts until it is destroyed, which is why the helpers step 15 frames, 0.25
    // s, before a test counts.
    int dialogs() const { return static_cast<int>(canvas->children().size()); }
    // Returns nothing because ASSERT_EQ needs a void function. Its failure leaves this helper, not
    // the test that called it.
    void press(const char* button) {
        ASSERT_EQ(dialogs(), 1);
        auto* dialog = canvas->children().front()->findComponent<brisko::DialogManager>();
        input.tap(*dialog->DialogImage->findChild(button));
        frames(15);
    }
    static std::string stored() { return engine::Settings::getString(Key); }
};

TEST_F(ReviewTest, AFreshInstallationStartsItsFirstWeekAtLaunch) {
    start();
    EXPECT_EQ(stored(), packedNow(engine::HeadlessClock::kWallClockStart));
    EXPECT_EQ(stored().front(), '-') << "a local time";
    EXPECT_EQ(dialogs(), 0);
}

// The pause hook's launch-time call is a check of its own: a week-old date asks at once.
TEST_F(ReviewTest, ADateAWeekOldAsksAtLaunch) {
    // Exactly the limit, not a tick more: the comparison includes the limit itself.
    engine::Settings::setString(Key, packedNow(backend.wall - ReviewManager::Limit));
    start();
    EXPECT_EQ(dialogs(), 1);
}

struct WeekCase {
    const char* description;
    const char* zone;
    Clock::time_point stamped;
    Ticks away;
    bool asks;
};

void PrintTo(const WeekCase& c, std::ostream* os) {
    *os << c.description;
}

class ReviewWeekTest : public ReviewTest, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(ReviewWeekTest, AsksOnceSevenDaysHavePassedToTheTick) {
    const auto& c = GetParam();
    // Set ahead of start() because the launch stamps a local time, and the expected string is
    // packed in this zone as well.
    testing_support::TimeZone::set(c.zone);
    backend.wall = c.stamped;
    start();
    ASSERT_EQ(stored(), packedNow(c.stamped));
    resumeAfter(c.away);
    EXPECT_EQ(dialogs(), c.asks ? 1 : 0);
    EXPECT_EQ(stored(), packedNow(c.stamped)) << "asking stamps nothing";
}

// 2026-03-05 17:00 UTC, noon in New York three days before its clocks go forward.
constexpr Clock::time_point BeforeSpring =
    engine::HeadlessClock::kWallClockStart + std::chrono::days(63) + 17h;
// Five hours behind UTC, with summer time from the second Sunday of March to the first Sunday of
// November. Noon on 5 March to noon on 12 March 2026 crosses the change on the 8th, so seven local
// days last 167 hours instead of 168.
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

// The same 167 hours give opposite answers: as "6 days 23 hours" in UTC they do not ask, in New
// York across the change they do. So the elapsed time is taken between local clock readings.
INSTANTIATE_TEST_SUITE_P(
    Elapsed, ReviewWeekTest,
    ::testing::Values(
        WeekCase{"at once", "UTC0", engine::HeadlessClock::kWallClockStart, Ticks(0), false},
        WeekCase{"6 days 23 hours", "UTC0", engine::HeadlessClock::kWallClockStart,
                 std::chrono::days(6) + 23h, false},
        WeekCase{"a tick short of 7 days", "UTC0", engine::HeadlessClock::kWallClockStart,
                 ReviewManager::Limit - Tick, false},
        WeekCase{"7 days", "UTC0", engine::HeadlessClock::kWallClockStart, ReviewManager::Limit,
                 true},
        WeekCase{"a year", "UTC0", engine::HeadlessClock::kWallClockStart, std::chrono::days(365),
                 true},
        // The local clock's week: an hour of it is skipped in spring.
        WeekCase{"a tick short of 7 local days across the spring change", NewYork, BeforeSpring,
                 ReviewManager::Limit - 1h - Tick, false},
        WeekCase{"7 local days across the spring change", NewYork, BeforeSpring,
                 ReviewManager::Limit - 1h, true}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

TEST_F(ReviewTest, AClockSetBackAsksNothingUntilAWeekPastTheStoredDate) {
    start();
    resumeAfter(-Ticks(std::chrono::days(30)));
    EXPECT_EQ(dialogs(), 0);
    // The shifts add up to -30 days + 30 days + the limit - a tick, one tick short of a week after
    // the stored date. The last resume adds that tick.
    resumeAfter(std::chrono::days(30) + ReviewManager::Limit - Tick);
    EXPECT_EQ(dialogs(), 0);
    resumeAfter(Tick);
    EXPECT_EQ(dialogs(), 1);
}

TEST_F(ReviewTest, LaterStartsTheNextWeekAtTheAnswer) {
    start();
    resumeAfter(ReviewManager::Limit);
    ASSERT_EQ(dialogs(), 1);
    // The player answers an hour after the dialog came.
    backend.wall += 1h;
    const Clock::time_point answered = backend.wall;
    press("ReviewLaterButton");
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(stored(), packedNow(answered));
    // Counted from the dialog's appearance this would be an hour past the limit, less a tick. That
    // nothing comes yet proves the week runs from the answer.
    resumeAfter(ReviewManager::Limit - Tick);
    EXPECT_EQ(dialogs(), 0);
    resumeAfter(Tick);
    EXPECT_EQ(dialogs(), 1);
}

struct EndCase {
    const char* description;
    const char* button;
    // The addresses expected to open, in order; empty for an answer that opens none.
    std::vector<std::string> opened;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.description;
}

class ReviewEndTest : public ReviewTest, public ::testing::WithParamInterface<EndCase> {};

// "Never" and "review" store the latest date (review before it opens the store page), and no
// request comes again.
TEST_P(ReviewEndTest, EndsTheRequestsForGood) {
    const auto& c = GetParam();
    start();
    resumeAfter(ReviewManager::Limit);
    press(c.button);
    EXPECT_EQ(stored(), Never);
    EXPECT_EQ(backend.openedUrls(), c.opened);
    // Expects one copy of the latest date per opened address: an empty list for "never", a single
    // entry for "review". An address opened before the date was stored would leave the old date
    // here.
    EXPECT_EQ(backend.storedWhenOpened,
              std::vector<std::string>(c.opened.size(), std::string(Never)));
    // Two hundred years lead to about 2226. Where system_clock counts 64-bit nanoseconds it ends
    // in 2262, so a much longer leap would overflow.
    resumeAfter(std::chrono::days(365 * 200));
    EXPECT_EQ(dialogs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviewEndTest,
                         ::testing::Values(EndCase{"never", "ReviewNoButton", {}},
                                           EndCase{"review",
                                                   "ReviewYesButton",
                                                   {std::string(ReviewManager::ANDROID_APP_URL)}}),
                         [](const auto& info) {
                             return testing_support::caseName(info.param.description);
                         });

struct DismissCase {
    const char* description;
    std::function<void(ReviewTest&)> dismiss;
};

void PrintTo(const DismissCase& c, std::ostream* os) {
    *os << c.description;
}

class ReviewDismissTest : public ReviewTest, public ::testing::WithParamInterface<DismissCase> {};

// Closed without an answer, the dialog leaves the date as it was and comes again at the next
// return to the foreground.
TEST_P(ReviewDismissTest, AsksAgainAtTheNextResume) {
    start();
    const std::string first = stored();
    resumeAfter(ReviewManager::Limit);
    ASSERT_EQ(dialogs(), 1);
    // No count follows directly, because a dialog dismissed by going to the background is still on
    // the canvas until the game returns.
    GetParam().dismiss(*this);
    EXPECT_EQ(stored(), first);
    resumeAfter(1s);
    // Exactly one: the new dialog has come and the dismissed one is gone. One second away is
    // enough, since the unchanged date is already a week old.
    EXPECT_EQ(dialogs(), 1);
    EXPECT_EQ(stored(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReviewDismissTest,
    ::testing::Values(DismissCase{"the back button", [](ReviewTest& t) { t.press("BackButton"); }},
                      // It closes when the game comes back, as the resume opens the next.
                      DismissCase{"going to the background", [](ReviewTest& t) { t.pause(); }}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

struct BadDateCase {
    const char* description;
    // A function rather than a string, because one case stores an integer under the key instead of
    // a text.
    std::function<void()> store;
};

void PrintTo(const BadDateCase& c, std::ostream* os) {
    *os << c.description;
}

class ReviewBadDateTest : public ReviewTest, public ::testing::WithParamInterface<BadDateCase> {};

TEST_P(ReviewBadDateTest, AStoredValueThatIsNoDateDoesNothingAndIsKept) {
    GetParam().store();
    // A snapshot of all settings, so a changed date and an additional key would both be noticed.
    const auto before = engine::Settings::values();
    // Installed before start(), so that messages from the check at launch are captured as well.
    testing_support::LogCapture log;
    start();
    // Far more than a week, so a value wrongly accepted as an old date would have time to bring up
    // the dialog.
    resumeAfter(std::chrono::days(30));
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(engine::Settings::values(), before);
    engine::Settings::flush();
    // After the flush, dropping the values in memory makes the next read come from the file, so
    // the comparison covers what was written out.
    engine::Settings::resetForTests();
    EXPECT_EQ(engine::Settings::values(), before) << "and so is the file";
    EXPECT_TRUE(log.mentions(Key));
}

// Each value fails for a reason of its own. "-1" has all 64 bits set, so the two top bits that
// hold the kind read 3, and the twenty nines exceed even an unsigned 64-bit number.
INSTANTIATE_TEST_SUITE_P(
    Values, ReviewBadDateTest,
    ::testing::Values(
        BadDateCase{"not a number", [] { engine::Settings::setString(Key, "yesterday"); }},
        BadDateCase{"a number with more after it",
                    [] { engine::Settings::setString(Key, "-8584343812854775808x"); }},
        BadDateCase{"a plus sign", [] { engine::Settings::setString(Key, "+5"); }},
        BadDateCase{"beyond 64 bits",
                    [] { engine::Settings::setString(Key, "99999999999999999999"); }},
        BadDateCase{"kind 3", [] { engine::Settings::setString(Key, "-1"); }},
        BadDateCase{"past the latest date",
                    [] { engine::Settings::setString(Key, "3155378976000000000"); }},
        BadDateCase{"a number where a text belongs", [] { engine::Settings::setInt(Key, 5); }}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

}  // namespace

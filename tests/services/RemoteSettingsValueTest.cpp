// The four remote tuning values: defaults until an update, every update read whole.
#include "services/RemoteSettingsValue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <ostream>

#include "engine/remote/RemoteConfig.h"
#include "scene/ProcessReset.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using brisko::RemoteSettingsValue;

namespace {

struct Values {
    int adsDisplayFrequency;
    float adsIntervalSeconds;
    int tryAgainSoundLimitCount;
    int secondsToSleep;
    // Floats are compared exactly, which works because the intervals in the cases, such as 90.5
    // and -1.5, are values a float holds without rounding.
    friend bool operator==(const Values&, const Values&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Values& v) {
        return out << v.adsDisplayFrequency << ", " << v.adsIntervalSeconds << ", "
                   << v.tryAgainSoundLimitCount << ", " << v.secondsToSleep;
    }
};

Values current() {
    return {RemoteSettingsValue::AdsDisplayFrequency(), RemoteSettingsValue::AdsIntervalSeconds(),
            RemoteSettingsValue::TryAgainSoundLimitCount(), RemoteSettingsValue::SecondsToSleep()};
}

// What current() reads before an update, and what a missing or unusable key reads as after one.
constexpr Values Defaults{INT_MAX, FLT_MAX, INT_MAX, INT_MAX};

class RemoteSettingsValueTest : public testing_support::EngineFixture {
  protected:
    testing_support::TempDir data;
    // The base class has already built the engine when this initialiser runs, so scene() can be
    // used here.
    engine::SceneObject& holder = scene().createObject("Managers");

    // The process state is reset before the component exists, and the component is added before
    // launch. One frame then runs, so every test body starts with a launched, stepped engine.
    void SetUp() override {
        brisko::resetProcessForTests(data.path(), 1);
        holder.addComponent<RemoteSettingsValue>();
        engine.launch();
        frames(1);
    }
    void TearDown() override { brisko::resetProcessForTests({}, 1); }
    // Names no engine, so the two-engine test can see which one an update reaches. Malformed JSON
    // throws here.
    static void deliver(const char* json) {
        engine::RemoteConfig::deliver(nlohmann::json::parse(json));
    }
};

TEST_F(RemoteSettingsValueTest, TheDefaultsAreTheLargestValuesUntilAnUpdate) {
    EXPECT_EQ(current(), Defaults);
}

struct UpdateCase {
    const char* name;
    const char* document;
    Values expected;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of UpdateCase; a
// failure then shows the case's name, not its raw bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteSettingsUpdates : public RemoteSettingsValueTest,
                              public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(RemoteSettingsUpdates, EachUpdateSetsAllFourAndAKeyItLacksGoesBackToItsDefault) {
    // Moves all four away from their defaults first, or a key that wrongly kept its old value
    // would go unnoticed. With OnlyTheSleepTime, 3, 90.5 and 4 must return to the defaults while
    // 10 becomes 20.
    deliver(R"({"ADS_DISPLAY_FREQUENCY": 3, "ADS_INTERVAL_SECONDS": 90.5,
                "TRY_AGAIN_SOUND_LIMIT_COUNT": 4, "SECONDS_TO_SLEEP": 10})");
    // Stops the case if the first update did not take, since the second check would then prove
    // little. The parentheses keep the macro from splitting the braces at their commas.
    ASSERT_EQ(current(), (Values{3, 90.5f, 4, 10}));
    deliver(GetParam().document);
    EXPECT_EQ(current(), GetParam().expected);
}

// In WrongTypesReadAsMissing the sleep time is a whole number, but 3000000000 is above INT_MAX
// (2147483647), so it too gives the default. The names become test names: they must be unique,
// with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    RemoteSettingsValueTest, RemoteSettingsUpdates,
    ::testing::Values(UpdateCase{"AllFour",
                                 R"({"ADS_DISPLAY_FREQUENCY": 1, "ADS_INTERVAL_SECONDS": 0,
                       "TRY_AGAIN_SOUND_LIMIT_COUNT": 0, "SECONDS_TO_SLEEP": 30})",
                                 {1, 0.0f, 0, 30}},
                      UpdateCase{"OnlyTheSleepTime",
                                 R"({"SECONDS_TO_SLEEP": 20})",
                                 {INT_MAX, FLT_MAX, INT_MAX, 20}},
                      UpdateCase{"Nothing", "{}", Defaults},
                      UpdateCase{"WrongTypesReadAsMissing",
                                 R"({"ADS_DISPLAY_FREQUENCY": "3", "ADS_INTERVAL_SECONDS": true,
                       "TRY_AGAIN_SOUND_LIMIT_COUNT": 2.5, "SECONDS_TO_SLEEP": 3000000000})",
                                 Defaults},
                      UpdateCase{"UsedWithoutRangeChecks",
                                 R"({"ADS_DISPLAY_FREQUENCY": -5, "ADS_INTERVAL_SECONDS": -1.5,
                       "TRY_AGAIN_SOUND_LIMIT_COUNT": -1, "SECONDS_TO_SLEEP": 0})",
                                 {-5, -1.5f, -1, 0}},
                      UpdateCase{"AnIntegerIntervalIsAFloat",
                                 R"({"ADS_INTERVAL_SECONDS": 12})",
                                 {INT_MAX, 12.0f, INT_MAX, INT_MAX}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteSettingsValueTest, AnUpdateAfterItsObjectIsGoneChangesNothing) {
    holder.destroy();
    // A frame passes before the delivery, so the test does not rely on destroy() taking effect at
    // once.
    frames(1);
    deliver(R"({"SECONDS_TO_SLEEP": 10})");
    EXPECT_EQ(current(), Defaults);
}

TEST_F(RemoteSettingsValueTest, AnotherEngineKeepsValuesOfItsOwnFromTheDefaults) {
    deliver(R"({"SECONDS_TO_SLEEP": 10})");
    {
        // Declared before the engine that refers to it, so it is destroyed after it.
        engine::HeadlessBackend otherBackend;
        engine::Engine other(otherBackend);
        EXPECT_EQ(current(), Defaults) << "the first engine's update is not the second one's";
        other.scene().createObject("Managers").addComponent<RemoteSettingsValue>();
        other.launch();
        other.step();
        deliver(R"({"ADS_DISPLAY_FREQUENCY": 2})");
        EXPECT_EQ(current(), (Values{2, FLT_MAX, INT_MAX, INT_MAX}));
    }
    // With the second engine gone, reads give the first one's values again: its 10 is kept, and
    // the 2 delivered meanwhile never reached it.
    EXPECT_EQ(current(), (Values{INT_MAX, FLT_MAX, INT_MAX, 10}));
}

}  // namespace

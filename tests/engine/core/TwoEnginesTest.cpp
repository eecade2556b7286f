// Two engines in one process: each keeps its own time, stored settings and random draws, reached
// through the class-wide names while it is the running one.
#include <gtest/gtest.h>

#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Engine;
using engine::HeadlessBackend;
using engine::Random;
using engine::Settings;
using engine::Time;

// Draws through the class-wide name, so the numbers come from whichever engine is running, and
// each call moves that engine's sequence on by count draws.
std::vector<int> draws(int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(Random::between(0, 1000000));
    return drawn;
}

class TwoEnginesTest : public ::testing::Test {
  protected:
    // Set before the test body makes an engine. Both engines share this one folder, which is how
    // settings saved by the second can reach the first's last save.
    TwoEnginesTest() { engine::Files::setDataFolder(data.path()); }
    ~TwoEnginesTest() override { engine::Files::setDataFolder({}); }

    testing_support::TempDir data;
    testing_support::LogCapture log;
};

TEST_F(TwoEnginesTest, EachHasItsOwnTimeSettingsAndRandomSequenceAndSeesNoneOfTheOthers) {
    Random::seed(7);
    HeadlessBackend firstBackend;
    // Held by pointer so that the test can end this engine itself and then look at the log and the
    // saved settings.
    auto first = std::make_unique<Engine>(firstBackend);
    Time::setTimeScale(0.5f);
    for (int i = 0; i < 3; ++i)
        first->step();
    Settings::setInt("KEY_LEVEL", 4);  // pending until the first engine's frame ends
    const std::vector<int> firstDraws = draws(5);
    {
        HeadlessBackend secondBackend;
        // Becomes the running engine for this block; when the block closes, the class-wide names
        // reach the first one again.
        Engine second(secondBackend);
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Settings::getInt("KEY_LEVEL", -1), -1) << "the first engine's change is its own";
        EXPECT_EQ(draws(5), firstDraws) << "the second engine draws from the seed, as the first";
        second.step();
        Time::setTimeScale(2.0f);
        Settings::setInt("KEY_WIN_COUNT", 9);
    }
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Settings::getInt("KEY_LEVEL", -1), 4);
    EXPECT_EQ(Settings::getInt("KEY_WIN_COUNT", -1), -1)
        << "the first engine's settings were loaded before the second saved its own";
    const std::vector<int> firstNext = draws(5);
    // Seeding again and drawing ten replays the first engine's whole sequence: numbers 1 to 5 must
    // equal firstDraws and 6 to 10 firstNext, so the second engine's five draws used up none of
    // them.
    Random::seed(7);
    const std::vector<int> replay = draws(10);
    EXPECT_EQ(std::vector<int>(replay.begin(), replay.begin() + 5), firstDraws);
    EXPECT_EQ(std::vector<int>(replay.begin() + 5, replay.end()), firstNext)
        << "the first engine's draws go on where it left them";
    first.reset();
    EXPECT_EQ(log.at(engine::LogLevel::Info).size(), 1u)
        << "the first engine's last save takes in the second one's as an edit made outside";
    EXPECT_EQ(Settings::getInt("KEY_LEVEL", -1), 4);
    EXPECT_EQ(Settings::getInt("KEY_WIN_COUNT", -1), 9);
}

}  // namespace

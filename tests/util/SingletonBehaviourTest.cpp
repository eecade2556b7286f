// The scene-unique manager base: first object wins, initialised once, duplicates reported.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "util/SingletonBehaviour.h"

using namespace engine;

namespace {

// Checks what Instance() returns and what is logged with two managers, with none, and after the
// only one is destroyed. Manager counts its Init() calls, which shows which object was
// initialised. The fixture swaps in a log sink that appends to lines, and TearDown puts the old
// one back. The messages are expected in DEBUG builds; elsewhere lines must stay empty.
class Manager : public brisko::SingletonBehaviour<Manager> {
  public:
    int inits = 0;

  protected:
    void Init() override { ++inits; }
};

class Lonely : public brisko::SingletonBehaviour<Lonely> {};

class SingletonBehaviourTest : public testing_support::EngineFixture {
  protected:
    std::vector<std::string> lines;
    Log::Sink previous;
    void SetUp() override {
        // The sink captures this, so it must not outlive the fixture: TearDown has to restore
        // previous.
        previous =
            Log::setSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { Log::setSink(previous); }
};

TEST_F(SingletonBehaviourTest, TheFirstObjectIsTheInstanceInitialisedOnceAndASecondIsReported) {
    auto& first = scene().createObject("first").addComponent<Manager>();
    auto& second = scene().createObject("second").addComponent<Manager>();
    engine.launch();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 0);
#ifdef DEBUG
    // The whole vector is compared, so a repeated report or a stray log line fails too.
    EXPECT_EQ(lines, (std::vector<std::string>{"Manager is duplicated"}));
#else
    EXPECT_TRUE(lines.empty()) << "a release build writes no development log";
#endif
    frames(2);
    EXPECT_EQ(scene().findFirstOfType<Manager>(), &first) << "the second object stays";
}

TEST_F(SingletonBehaviourTest, NoObjectMeansNoInstanceAndALogLine) {
    EXPECT_EQ(Lonely::Instance(), nullptr);
#ifdef DEBUG
    EXPECT_EQ(lines, (std::vector<std::string>{"Lonely is nothing"}));
#else
    EXPECT_TRUE(lines.empty()) << "a release build writes no development log";
#endif
}

TEST_F(SingletonBehaviourTest, TheInstanceReadsEmptyOnceItsObjectIsDestroyed) {
    auto& only = scene().createObject("only").addComponent<Manager>();
    engine.launch();
    EXPECT_EQ(Manager::Instance(), &only);
    only.sceneObject().destroy();
    // A frame runs before the check, so the instance need not clear within destroy() itself.
    frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace

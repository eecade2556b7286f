// The services started at launch run before any creation hook of the scene, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

class Recorder : public engine::Component {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void onCreate() override { log_.push_back("created"); }

  private:
    std::vector<std::string>& log_;
};

class LaunchHookTest : public testing_support::EngineFixture {};

TEST_F(LaunchHookTest, RunsOnceBeforeTheScenesCreationHooks) {
    std::vector<std::string> log;
    scene().createObject("Recorder").addComponent<Recorder>(log);
    engine.addLaunchHook([&] { log.push_back("launch"); });
    engine.launch();
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "created"}));
}

}  // namespace

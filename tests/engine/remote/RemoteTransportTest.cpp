// The engine runs the backend's remote configuration transport from its launch to its end; the
// headless transport delivers in the next frame's dispatcher phase.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/remote/RemoteConfig.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

class RemoteTransportTest : public ::testing::Test {
  protected:
    // The engine's own remote values hear what its backend delivers.
    void subscribe() {
        RemoteConfig::subscribe(owner_, [this] { heardInFrames.push_back(Time::frameCount()); });
    }

    HeadlessBackend backend;
    testing_support::LogCapture log;
    std::vector<std::int64_t> heardInFrames;

  private:
    std::shared_ptr<const bool> owner_ = std::make_shared<const bool>(true);
};

TEST_F(RemoteTransportTest, AnUpdateIsDeliveredInTheNextFrameOnlyWhileTheEngineRuns) {
    std::optional<Engine> engine(std::in_place, backend);
    subscribe();
    backend.receiveRemoteConfig({{"K", 1}});
    engine->launch();
    backend.receiveRemoteConfig({{"K", 2}});
    EXPECT_TRUE(heardInFrames.empty()) << "not before a frame";
    engine->step();
    engine->step();
    EXPECT_EQ(RemoteConfig::getInt("K", -1), 2);
    engine.reset();
    backend.receiveRemoteConfig({{"K", 3}});

    EXPECT_EQ(heardInFrames, std::vector<std::int64_t>{0});
    EXPECT_EQ(RemoteConfig::getInt("K", -1), -1) << "the values went with the engine";
    EXPECT_EQ(log.at(LogLevel::Warning).size(), 2u) << "before the launch and after the end";
}

}  // namespace
}  // namespace engine

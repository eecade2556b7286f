// A running engine on the headless backend, for tests that step frames.
#pragma once

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
  protected:
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};

    engine::Scene& scene() { return engine.scene(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.step();
    }
};

}  // namespace testing_support

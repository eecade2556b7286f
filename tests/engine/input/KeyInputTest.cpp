// Key states per frame: held, went down, came up, and a tap within one frame.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What game code reads about the back key in each frame's Update.
class BackKeyWatcher : public Component {
  public:
    explicit BackKeyWatcher(std::vector<std::string>* seen) : seen_(seen) {}
    void onFrame() override {
        std::string state;
        if (Input::isKeyHeld(Key::Back))
            state += "held ";
        if (Input::wasKeyPressed(Key::Back))
            state += "down ";
        if (Input::wasKeyReleased(Key::Back))
            state += "up ";
        if (Input::isKeyHeld(Key::Space))
            state += "space ";
        seen_->push_back(state);
    }

  private:
    std::vector<std::string>* seen_;
};

using KeyInputTest = testing_support::EngineFixture;

TEST_F(KeyInputTest, KeysReadHeldDownAndUpForTheFrameTheyHappenIn) {
    engine.module<PointerRouter>();  // hears the keys from the first frame on
    std::vector<std::string> seen;
    scene().createObject("watcher").addComponent<BackKeyWatcher>(&seen);
    const std::vector<std::vector<KeyEvent>> framesOfEvents = {
        {{Key::Back, true}},
        {},
        {{Key::Back, true}},  // a repeat while held is no new press
        {{Key::Back, false}},
        {},
        {{Key::Back, true}, {Key::Back, false}},  // a quick tap
        {},
        {{Key::Space, true}, {Key::Back, false}},  // an up without a down is ignored
    };
    for (const auto& events : framesOfEvents) {
        for (const auto& event : events)
            backend.inject(event);
        frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"held down ", "held ", "held ", "up ", "",
                                              "held down up ", "", "space "}));
}

TEST(KeyInputWithoutEngineTest, NothingIsHeldWhenNoEngineRuns) {
    EXPECT_FALSE(Input::isKeyHeld(Key::Back));
    EXPECT_FALSE(Input::wasKeyPressed(Key::Back));
    EXPECT_FALSE(Input::wasKeyReleased(Key::Back));
}

}  // namespace

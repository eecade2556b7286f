// The main-thread dispatcher and the per-frame stream.
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/FrameStream.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using DispatcherTest = testing_support::EngineFixture;

// All hundred callbacks are posted before any frame runs, so a single frame has to drain the whole
// queue, in the order of posting.
TEST_F(DispatcherTest, CallbacksPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
    ASSERT_EQ(Dispatcher::current(), &engine.dispatcher());
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        EXPECT_EQ(Dispatcher::current(), nullptr) << "only the main thread has a dispatcher";
        for (int i = 0; i < 100; ++i)
            engine.dispatcher().post([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // The join comes before the first look at order, which has no lock. The worker only posts; the
    // callbacks that fill both vectors run inside frames(), on this thread.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs inside post";
    frames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    for (auto id : ranOn)
        EXPECT_EQ(id, mainThread);
}

TEST_F(DispatcherTest, APostFromACallbackRunsInTheNextFrame) {
    int runs = 0;
    engine.dispatcher().post([&] {
        ++runs;
        // Posted while a callback is running, so it is left for the next frame: runs is 1 after
        // the first frame and 2 after the second.
        engine.dispatcher().post([&] { ++runs; });
    });
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 2);
}

using FrameStreamTest = testing_support::EngineFixture;

TEST_F(FrameStreamTest, ThrottleFirstOverAHeldKeyPassesOncePerSecond) {
    auto& owner = scene().createObject("GameManager");
    bool held = false;
    std::vector<std::int64_t> passed;
    // The filter stands before the throttle, so frames without the key never reach it and cannot
    // open its one-second window.
    FrameStream::everyFrame().where([&] { return held; }).throttleFirst(1.0).subscribe(owner, [&] {
        passed.push_back(Time::frameCount());
    });
    frames(10);
    held = true;  // held for 2.5 s
    frames(150);
    held = false;
    frames(60);
    // The key is held in frames 10 to 159. At 60 frames a second the throttle lets one through
    // every 60 frames: 10, 70, 130. Frame 190 would be next, but the key is up by then.
    EXPECT_EQ(passed, (std::vector<std::int64_t>{10, 70, 130}));
    held = true;
    frames(1);
    EXPECT_EQ(passed.back(), 220) << "a new press more than a second later passes at once";
}

TEST_F(FrameStreamTest, TheSubscriptionEndsWithItsOwner) {
    auto& owner = scene().createObject("GameManager");
    int events = 0;
    FrameStream::everyFrame().subscribe(owner, [&] { ++events; });
    frames(3);
    owner.destroy();
    frames(3);
    // Frames 0 to 2 give three events. The destruction takes effect at the end of frame 3, which
    // still gives the fourth; frames 4 and 5 give none.
    EXPECT_EQ(events, 4);
}

}  // namespace

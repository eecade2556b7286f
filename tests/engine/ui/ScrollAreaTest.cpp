// A scrolling view: what moves its content and how far, and that nothing shows or is hit
// beyond its edges.
#include <gtest/gtest.h>

#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/UITree.h"
#include "engine/ui/WorldRect.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::box;
using testing_support::layer;

namespace {

// A view 400 x 300 at the canvas's centre onto a content 380 x 900: 600 units to scroll.
class ScrollAreaTest : public testing_support::EngineFixture {
  protected:
    ScrollAreaTest() {
        backend.setDrawEveryFrame(true);
        auto& root = layer(scene(), "root");
        auto& viewObject = box(scene(), root, "view", {0, 0}, {400, 300});
        view = &viewObject.addComponent<ScrollArea>();
        view->arrowKeys = true;
        // Placed at the view's centre, where its top would be at 450. The tests expect 150 after
        // the first frame, so the scroll area has to move it.
        content = &box(scene(), viewObject, "content", {0, 0}, {380, 900});
        engine.launch();
        frames(1);
    }
    // y grows upwards, so the top edge is the centre plus half the height, and scrolling down
    // raises it.
    float contentTop() {
        const WorldRect rect = worldRect(*content);
        return rect.center.y + rect.size.y / 2;
    }
    void send(PlatformEvent event) { engine.injectEvent(std::move(event)); }
    // The key stays down for heldFrames whole frames; the extra frame afterwards lets the release
    // be handled before anything is checked.
    void key(Key k, int heldFrames) {
        send(KeyEvent{k, true});
        frames(heldFrames);
        send(KeyEvent{k, false});
        frames(1);
    }

    ScrollArea* view = nullptr;
    SceneObject* content = nullptr;
};

TEST_F(ScrollAreaTest, TheContentStartsAtTheTopAndEachInputMovesItWithinItsRange) {
    EXPECT_FLOAT_EQ(contentTop(), 150.0f) << "the content's top at the view's top";
    EXPECT_FLOAT_EQ(view->range(), 600.0f);

    // One notch moves the content up by 120, from a top of 150 to 270. Five notches back would
    // give 120 - 600 = -480, which is held at 0.
    send(WheelEvent{{0, 0}, -1.0f});
    frames(1);
    EXPECT_FLOAT_EQ(view->offset(), 120.0f) << "a notch towards the player shows what follows";
    EXPECT_FLOAT_EQ(contentTop(), 270.0f);
    send(WheelEvent{{0, 0}, 5.0f});
    frames(1);
    EXPECT_FLOAT_EQ(view->offset(), 0.0f) << "never past the top";
    send(WheelEvent{{0, 0}, -100.0f});
    frames(1);
    EXPECT_FLOAT_EQ(view->offset(), 600.0f) << "never past the bottom";

    view->scrollTo(0);
    // Down, past the drag threshold, then on: the content follows each move.
    send(PointerEvent{PointerPhase::Down, {0, -100}});
    // The pointer travels from -100 to 50, and the full 150 counts, including the part used up in
    // passing the drag threshold.
    send(PointerEvent{PointerPhase::Move, {0, -50}});
    send(PointerEvent{PointerPhase::Move, {0, 50}});
    send(PointerEvent{PointerPhase::Up, {0, 50}});
    frames(1);
    EXPECT_FLOAT_EQ(view->offset(), 150.0f) << "a drag upwards shows what lies further down";

    // 900 units a second at 60 frames a second is 15 a frame, so 20 frames add 300 and the offset
    // becomes 450.
    key(Key::Down, 20);
    EXPECT_NEAR(view->offset(), 150.0f + 20 * 900.0f / 60.0f, 0.01f)
        << "held Down moves at keySpeed, for the frames it reads held";
    // 120 frames would cover 1800 units, far more than the 450 left, so the offset stops at 0.
    key(Key::Up, 120);
    EXPECT_FLOAT_EQ(view->offset(), 0.0f);
}

TEST_F(ScrollAreaTest, NothingBeyondTheViewIsDrawnOrHit) {
    EXPECT_EQ(hitTest(scene(), {0, 140}), content) << "inside the view the content is hit";
    EXPECT_EQ(hitTest(scene(), {0, 200}), nullptr) << "the content above the view is not";
    // The content reaches down to -750, but the view ends at -150, so the pointer is over the
    // hidden part of the content.
    send(WheelEvent{{0, -300}, -1.0f});
    frames(1);
    EXPECT_FLOAT_EQ(view->offset(), 0.0f) << "a wheel turned beside the view scrolls nothing";

    const DrawList& list = engine.module<UIRenderer>().drawList();
    // The two items are the view's own image and the content's, and both carry the view's
    // rectangle as their clip.
    ASSERT_EQ(list.items.size(), 2u);
    for (const DrawItem& item : list.items) {
        EXPECT_TRUE(item.clipped) << item.source;
        EXPECT_EQ(item.clipCenter, (Vec2{0, 0})) << item.source;
        EXPECT_EQ(item.clipSize, (Vec2{400, 300})) << item.source;
    }
}

}  // namespace

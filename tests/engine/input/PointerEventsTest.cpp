// Pointer events through the UI tree: hit order, bubbling, drags, clicks, sliders and pointers.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/PointerRouter.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::box;
using testing_support::layer;

namespace {

using Log = std::vector<std::string>;

// Cuts the coordinates to whole numbers, which loses nothing for the positions these tests
// compare.
std::string at(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Logs presses, releases and clicks with the name of the object that carries the handler, not of
// the graphic that was hit. That is how the tests see where a bubbling event ended up.
class Clicks : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public ClickHandler {
  public:
    explicit Clicks(Log* log) : log_(log) {}
    void onPointerDown(PointerGesture&) override { note("down"); }
    void onPointerUp(PointerGesture&) override { note("up"); }
    void onPointerClick(PointerGesture& e) override { note("click", " p" + at(e.position)); }

  private:
    void note(const std::string& what, const std::string& more = "") {
        log_->push_back(what + " " + sceneObject().name() + more);
    }
    Log* log_;
};

// Each entry holds the current position, the place of the press and the movement since the
// previous event. It handles no press or release, so an object with only this component logs
// nothing for them.
class Drags : public Component, public DragBeginHandler, public DragHandler, public DragEndHandler {
  public:
    explicit Drags(Log* log) : log_(log) {}
    void onDragBegin(PointerGesture& e) override { note("begin", e); }
    void onDrag(PointerGesture& e) override { note("drag", e); }
    void onDragEnd(PointerGesture& e) override { note("end", e); }

  private:
    void note(const std::string& what, const PointerGesture& e) {
        log_->push_back(what + " " + sceneObject().name() + " at " + at(e.position) + " from " +
                        at(e.pressPosition) + " by " + at(e.delta));
    }
    Log* log_;
};

class PointerEventsTest : public testing_support::EngineFixture {
  protected:
    PointerEventsTest() : root(layer(scene(), "root")) {}

    // These three only inject an event into the backend. A test has to run a frame before it looks
    // at the log. The id tells pointers apart, and 0 serves tests with a single pointer.
    void down(Vec2 p, int id = 0) { backend.inject(PointerEvent{PointerPhase::Down, p, id}); }
    void move(Vec2 p, int id = 0) { backend.inject(PointerEvent{PointerPhase::Move, p, id}); }
    void up(Vec2 p, int id = 0) { backend.inject(PointerEvent{PointerPhase::Up, p, id}); }
    // One gesture, one frame for each event.
    void tap(Vec2 p) {
        down(p);
        frames(1);
        up(p);
        frames(1);
    }
    // Makes a box that logs its clicks, under root unless a parent is given. The center counts
    // from the parent's, so a child box moves with its parent.
    SceneObject& clickable(std::string name, Vec2 center, Vec2 size,
                           SceneObject* parent = nullptr) {
        auto& object = box(scene(), parent ? *parent : root, std::move(name), center, size);
        object.addComponent<Clicks>(&log);
        return object;
    }
    PointerRouter& events() { return engine.module<PointerRouter>(); }

    SceneObject& root;
    Log log;
};

TEST_F(PointerEventsTest, AMoveBeyondTheDragThresholdDragsAndCancelsTheClick) {
    auto& card = clickable("card", {}, {400, 400});
    card.addComponent<Drags>(&log);
    struct Case {
        float threshold, moveBy;
        bool drags;
    };
    // The distance must be greater than the threshold: with 20, a move of 20 still clicks and a
    // move of 21 drags.
    const Case cases[] = {
        {20, 10, false}, {20, 20, false}, {20, 21, true}, {50, 30, false}, {5, 6, true}};
    for (const auto& c : cases) {
        events().dragThreshold = c.threshold;
        log.clear();
        down({0, 0});
        frames(1);
        move({c.moveBy, 0});
        frames(1);
        up({c.moveBy, 0});
        frames(1);
        const std::string end = at({c.moveBy, 0});
        // The move that crosses the threshold gives both a begin and a drag, each with the full
        // distance from the press. On release the up comes before the end of the drag, and the
        // click is left out.
        const Log expected = c.drags
                                 ? Log{"down card", "begin card at " + end + " from 0,0 by " + end,
                                       "drag card at " + end + " from 0,0 by " + end, "up card",
                                       "end card at " + end + " from 0,0 by " + end}
                                 : Log{"down card", "up card", "click card p" + end};
        EXPECT_EQ(log, expected) << "threshold " << c.threshold << ", move " << c.moveBy;
    }
}

TEST_F(PointerEventsTest, TheEndOfADragReportsWhereItWentDownAndWhereItWasReleased) {
    box(scene(), root, "card", {}, {1080, 1920}).addComponent<Drags>(&log);
    down({0, 0});
    frames(1);
    move({30, 0});
    move({60, 40});
    frames(1);
    up({80, 50});  // a release away from the last move moves there first
    frames(1);
    // The move to 30,0 opens the drag and each later event reports only its own step: 60,40 is
    // 30,40 further on. The release at 80,50 first gives a drag by 20,10, and the end repeats that
    // step.
    EXPECT_EQ(log,
              (Log{"begin card at 30,0 from 0,0 by 30,0", "drag card at 30,0 from 0,0 by 30,0",
                   "drag card at 60,40 from 0,0 by 30,40", "drag card at 80,50 from 0,0 by 20,10",
                   "end card at 80,50 from 0,0 by 20,10"}));
}

TEST_F(PointerEventsTest, ASwipeWithinOneFrameStillDrags) {
    box(scene(), root, "card", {}, {1080, 1920}).addComponent<Drags>(&log);
    // Both gestures must log the same. A release where the last move ended adds no further drag,
    // and a release with no move before it supplies the whole move itself, from -300 to 200, so by
    // 500.
    const std::function<void()> swipes[] = {
        [&] {
            down({0, -300});
            move({0, 200});
            up({0, 200});
        },
        [&] {
            down({0, -300});
            up({0, 200});
        },
    };
    for (const auto& swipe : swipes) {
        log.clear();
        swipe();
        frames(1);
        EXPECT_EQ(log, (Log{"begin card at 0,200 from 0,-300 by 0,500",
                            "drag card at 0,200 from 0,-300 by 0,500",
                            "end card at 0,200 from 0,-300 by 0,500"}));
    }
}

TEST_F(PointerEventsTest, AClickNeedsThePressAndReleaseOnTheSameEnabledButton) {
    auto& object = box(scene(), root, "button", {0, 0}, {200, 100});
    auto& button = object.addComponent<Button>();
    // The group sits on root, above the button, so switching it off reaches the button through its
    // ancestor.
    auto& group = root.addComponent<OpacityGroup>();
    int clicks = 0;
    button.clicked.addListener([&] { ++clicks; });
    box(scene(), root, "elsewhere", {0, 500}, {200, 100});
    struct Case {
        const char* what;
        std::function<void()> gesture;
        int clicks;
    };
    // The cases share one button and run in this order. Each puts back what it changes, except the
    // last, which destroys the button and so has to stay last.
    const Case cases[] = {
        {"press and release on it",
         [&] {
             tap({50, 0});
         },
         1},
        {"released elsewhere",
         [&] {
             down({0, 0});
             up({0, 500});
             frames(1);
         },
         0},
        {"pressed elsewhere",
         [&] {
             down({0, 500});
             up({0, 0});
             frames(1);
         },
         0},
        {"moved far and back with nothing to drag",
         [&] {
             // The pointer leaves the button, which reaches 50 up and down from its center, and
             // comes back. Neither the button nor root handles drags, so no drag begins and the
             // click survives.
             down({0, 0});
             move({0, 400});
             move({10, 0});
             up({10, 0});
             frames(1);
         },
         1},
        {"not interactable",
         [&] {
             button.inputEnabled = false;
             tap({0, 0});
             button.inputEnabled = true;
         },
         0},
        {"in a group that is not interactable",
         [&] {
             group.inputEnabled = false;
             tap({0, 0});
             group.inputEnabled = true;
         },
         0},
        {"hidden between press and release",
         [&] {
             down({0, 0});
             frames(1);
             // The press has already been delivered when the button is hidden, so this checks the
             // state at the release. It is shown again afterwards for the next case.
             object.setActive(false);
             up({0, 0});
             frames(1);
             object.setActive(true);
         },
         0},
        {"destroyed between press and release",
         [&] {
             down({0, 0});
             frames(1);
             object.destroy();
             // This frame completes the destruction, so the release arrives when the pressed
             // object no longer exists. The references to the object and its button must not be
             // used after this.
             frames(1);
             up({0, 0});
             frames(1);
         },
         0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        c.gesture();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(PointerEventsTest, TheTopmostGraphicTakesThePressAndHandlersBubbleUp) {
    clickable("under", {0, 0}, {300, 300});
    // Covers x from -100 to 200, while under covers -150 to 150. A tap at -120 therefore reaches
    // only under, and where the two overlap the later sibling wins.
    auto& over = clickable("over", {50, 0}, {300, 300});
    box(scene(), over, "badge", {0, 0}, {50, 50});  // no handler of its own
    auto& glass = box(scene(), root, "glass", {0, 0}, {1080, 1920});
    // The glass covers the whole canvas and lies above both boxes. With its image left out of the
    // hit test, the taps go through to what is below.
    glass.findComponent<Image>()->hitTestable = false;
    auto& caption = scene().createObject("caption", &root);
    caption.transform.size = {1080, 1920};
    caption.addComponent<TextLabel>().setText("labels let the pointer through by default");
    // A control that is switched off passes its events on to its ancestors.
    auto& off = box(scene(), over, "off", {0, 100}, {50, 50});
    off.addComponent<Button>().inputEnabled = false;
    // Layers stack by drawOrder, not by scene order.
    auto& behind = layer(scene(), "behind", -1);
    box(scene(), behind, "hidden", {0, 0}, {1080, 1920}).addComponent<Clicks>(&log);
    auto& onTop = layer(scene(), "onTop", 1);
    auto& ignored = layer(scene(), "ignored", 2);
    clickable("switchedOff", {0, -400}, {1080, 200}, &ignored);
    // This layer has the highest drawOrder, and its box covers the spot tapped at 0,-400. Being
    // disabled, it takes no part, and the layer below it gets the tap.
    ignored.findComponent<Layer>()->enabled = false;
    clickable("top", {0, -400}, {100, 100}, &onTop);

    tap({-120, 0});
    tap({60, 0});
    tap({180, 0});
    tap({50, 100});
    tap({0, -400});
    tap({500, 900});
    // The tap at 60,0 hits the badge, which spans 25 to 75, and the one at 50,100 hits the
    // disabled button; both go up to over. At 500,900 no box in the upper layers takes the press,
    // so it falls to the layer with drawOrder -1.
    EXPECT_EQ(log, (Log{"down under", "up under", "click under p-120,0",  //
                        "down over", "up over", "click over p60,0",       //
                        "down over", "up over", "click over p180,0",      //
                        "down over", "up over", "click over p50,100",     //
                        "down top", "up top", "click top p0,-400",        //
                        "down hidden", "up hidden", "click hidden p500,900"}));
}

TEST_F(PointerEventsTest, AGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    clickable("under", {0, 0}, {300, 300});
    auto& overlay = clickable("overlay", {0, 0}, {1080, 1920});
    auto& group = overlay.addComponent<OpacityGroup>();
    // Applies to the whole subtree: neither the overlay nor its child inside is hit, and the press
    // reaches under.
    group.catchesPointer = false;
    clickable("inside", {0, 0}, {100, 100}, &overlay);
    tap({0, 0});
    group.catchesPointer = true;
    group.alpha = 0;  // invisible, yet it still catches the pointer
    tap({0, 0});
    // In the second tap inside takes the events. The overlay has handlers of its own but logs
    // nothing, since bubbling stops at the first object that handles the event.
    EXPECT_EQ(log, (Log{"down under", "up under", "click under p0,0", "down inside", "up inside",
                        "click inside p0,0"}));
}

TEST_F(PointerEventsTest, HitsFollowTurnedRects) {
    auto& bar = clickable("bar", {0, 0}, {400, 40});
    // Turned by 90 degrees, the 400 by 40 bar covers x from -20 to 20 and y from -200 to 200. The
    // tap at 150,0 now misses and the one at 0,150 hits.
    bar.transform.localRotation = {0, 0, 90};
    tap({150, 0});
    tap({0, 150});
    EXPECT_EQ(log, (Log{"down bar", "up bar", "click bar p0,150"}));
}

TEST_F(PointerEventsTest, OutsideTheCanvasNothingIsHitAndPositionsStopAtTheEdge) {
    auto& backdrop = clickable("backdrop", {0, 0}, {2000, 3000});
    backdrop.addComponent<Drags>(&log);
    // The canvas reaches 540 to each side and 960 up and down. The backdrop is larger and covers
    // this point, yet a press outside the canvas hits nothing.
    tap({600, 0});
    down({500, 0});
    move({800, 0});
    up({800, 1200});
    frames(1);
    // The move to 800 is cut to 540, so the delta is 40 and not 300. The release at 800,1200
    // becomes 540,960 and gives one more drag, by 0,960, before the up.
    EXPECT_EQ(log, (Log{"down backdrop", "begin backdrop at 540,0 from 500,0 by 40,0",
                        "drag backdrop at 540,0 from 500,0 by 40,0",
                        "drag backdrop at 540,960 from 500,0 by 0,960", "up backdrop",
                        "end backdrop at 540,960 from 500,0 by 0,960"}));
}

TEST_F(PointerEventsTest, ASliderFollowsThePointerAndAnnouncesOnlyNewValues) {
    auto& object = box(scene(), root, "slider", {0, 0}, {200, 40});
    auto& slider = object.addComponent<Slider>();
    slider.maxValue = 10;
    slider.wholeSteps = true;
    std::vector<float> heard;
    slider.valueChanged.addListener([&](float v) { heard.push_back(v); });

    tap({-100, 0});  // the left edge: the minimum it already has
    down({0, 0});
    frames(1);
    for (float x : {25.0f, 29.0f, 45.0f, 400.0f})
        move({x, 0});
    up({400, 0});
    frames(1);
    // The 200 wide track maps x to (x + 100) / 20, rounded to whole steps: 0 gives 5, 25 gives
    // 6.25 and so 6, 29 gives 6.45 and stays at 6 unannounced, 45 gives 7, and 400 stops at the
    // maximum of 10.
    EXPECT_EQ(heard, (std::vector<float>{5, 6, 7, 10}));
    EXPECT_FLOAT_EQ(slider.value(), 10);

    slider.inputEnabled = false;
    tap({-90, 0});
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

TEST_F(PointerEventsTest, EachPointerIsFollowedOnItsOwn) {
    box(scene(), root, "left", {-300, 0}, {200, 200}).addComponent<Drags>(&log);
    clickable("right", {300, 0}, {200, 200});
    down({-300, 0}, 0);
    down({300, 0}, 1);
    move({-250, 0}, 0);
    move({0, 300}, 7);  // a pointer that is not down
    up({300, 0}, 1);
    up({-250, 0}, 0);
    frames(1);
    // Pointer 1 clicks while pointer 0 is still dragging: the drag of one does not cancel the
    // click of the other. The move of pointer 7 leaves no entry.
    EXPECT_EQ(log, (Log{"down right", "begin left at -250,0 from -300,0 by 50,0",
                        "drag left at -250,0 from -300,0 by 50,0", "up right", "click right p300,0",
                        "end left at -250,0 from -300,0 by 50,0"}));
}

TEST_F(PointerEventsTest, APressWhoseReleaseWasLostEndsWithoutAClick) {
    auto& card = clickable("card", {0, 0}, {400, 400});
    card.addComponent<Drags>(&log);
    down({0, 0});
    move({0, 100});
    // A second press of the same pointer without a release in between. The open gesture is closed
    // first, at its last known position 0,100 and not at the new press, and then the new one
    // begins.
    down({0, 0});
    // Here the lost gesture had not moved, so it would have qualified as a click. It gets its up
    // but no click; only the last press, with a real release, gives one.
    down({0, 0});
    up({0, 0});
    frames(1);
    EXPECT_EQ(log, (Log{"down card", "begin card at 0,100 from 0,0 by 0,100",
                        "drag card at 0,100 from 0,0 by 0,100", "up card",
                        "end card at 0,100 from 0,0 by 0,100",  // the drag is not left open
                        "down card", "up card",                 // no click for a lost release
                        "down card", "up card", "click card p0,0"}));
}

}  // namespace

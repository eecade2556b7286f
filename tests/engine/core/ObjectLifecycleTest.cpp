// Hook order, deferred destruction, weak handles, finding objects and copying templates.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Writes one line per hook into a trace that the test owns, such as a:update@1 for tag, event and
// frame number, so one comparison checks both the order of the hooks and their frame. A copy made
// by instantiate keeps the trace pointer and the tag, so it writes beside the original under the
// same name.
class Recorder : public Cloneable<Recorder> {
  public:
    explicit Recorder(Trace* trace, std::string tag) : trace_(trace), tag_(std::move(tag)) {}
    void onCreate() override { log("awake"); }
    Routine onStart() override {
        log("start");
        return {};
    }
    void onFrame() override { log("update"); }
    void onPause(bool paused) override { log(paused ? "pause" : "resume"); }
    void onDestroy() override { log("destroy"); }

    Ref<SceneObject> target;
    // Points target at the copied object when its target was copied along; without this the copy's
    // handle would still name the original's child. A target missing from the map stays as it is.
    void remapRefs(const CloneMap& map) override { target.remap(map); }

  private:
    void log(const char* what) {
        trace_->push_back(tag_ + ":" + what + "@" + std::to_string(Time::frameCount()));
    }
    Trace* trace_;
    std::string tag_;
};

class RoutineStart : public Component {
  public:
    explicit RoutineStart(Trace* trace) : trace_(trace) {}
    // The co_await makes this a coroutine: the first step runs when the component starts, the
    // second one frame later.
    Routine onStart() override {
        trace_->push_back("start-step-1");
        co_await NextFrame{};
        trace_->push_back("start-step-2");
    }

  private:
    Trace* trace_;
};

// Adds a recorder to its own object from its first onFrame.
class Spawner : public Component {
  public:
    explicit Spawner(Trace* trace) : trace_(trace) {}
    void onFrame() override {
        if (spawned_)
            return;
        spawned_ = true;
        trace_->push_back("spawn@" + std::to_string(Time::frameCount()));
        sceneObject().addComponent<Recorder>(trace_, "s");
    }

  private:
    Trace* trace_;
    bool spawned_ = false;
};

using ObjectLifecycleTest = testing_support::EngineFixture;

TEST_F(ObjectLifecycleTest, CreationThenLaunchPauseThenStartBeforeTheFirstUpdate) {
    Trace t;
    scene().createObject("a").addComponent<Recorder>(&t, "a");
    scene().createObject("b").addComponent<Recorder>(&t, "b");
    EXPECT_TRUE(t.empty()) << "creation hooks wait until the built scene launches";
    engine.launch();
    frames(2);
    // The hooks go phase by phase across the objects, not object by object: both are awake before
    // either hears the resume, and both have started before the first update. The second frame
    // brings updates only.
    EXPECT_EQ(t, (Trace{"a:awake@0", "b:awake@0", "a:resume@0", "b:resume@0", "a:start@0",
                        "b:start@0", "a:update@0", "b:update@0", "a:update@1", "b:update@1"}));
}

TEST_F(ObjectLifecycleTest, UpdatesKeepCreationOrderPastComponentsWithoutOne) {
    Trace t;
    auto& a = scene().createObject("a");
    a.addComponent<RoutineStart>(&t);  // no onFrame of its own
    a.addComponent<Spawner>(&t);
    scene().createObject("b").addComponent<Recorder>(&t, "b");
    frames(3);
    // Keeps the updates and the spawn line. find gives 0 only for a line that begins with spawn@,
    // so the start, awake and resume lines are removed.
    std::erase_if(t, [](const std::string& line) {
        return line.find(":update@") == std::string::npos && line.find("spawn@") != 0;
    });
    EXPECT_EQ(
        t, (Trace{"spawn@0", "b:update@0", "b:update@1", "s:update@1", "b:update@2", "s:update@2"}))
        << "a component added by an onFrame is updated from the next frame on, after the older";
}

TEST_F(ObjectLifecycleTest, AStartHookMayBeARoutine) {
    Trace t;
    scene().createObject("a").addComponent<RoutineStart>(&t);
    frames(1);
    EXPECT_EQ(t, (Trace{"start-step-1"}));
    frames(1);
    EXPECT_EQ(t, (Trace{"start-step-1", "start-step-2"}));
}

TEST_F(ObjectLifecycleTest, AnInactiveObjectIsCreatedAndStartedWhenFirstShown) {
    Trace t;
    auto& hidden = scene().createObject("hidden");
    hidden.addComponent<Recorder>(&t, "h");
    hidden.setActive(false);
    frames(2);
    EXPECT_TRUE(t.empty());
    // Showing the object runs its creation hook within this call; the start and the first update
    // wait for the next frame. The number is 2 because frames 0 and 1 passed while it was hidden.
    hidden.setActive(true);
    EXPECT_EQ(t, (Trace{"h:awake@2"}));
    frames(1);
    EXPECT_EQ(t, (Trace{"h:awake@2", "h:start@2", "h:update@2"}));
}

TEST_F(ObjectLifecycleTest, DestructionWaitsForTheEndOfTheFrameThenHandlesReadEmpty) {
    Trace t;
    auto& parent = scene().createObject("parent");
    auto& child = scene().createObject("child", &parent);
    auto& recorder = child.addComponent<Recorder>(&t, "c");
    Ref<SceneObject> parentRef = &parent;
    Ref<Recorder> childRef = &recorder;
    frames(1);
    // Only marks the object: until the next frame has run, the handles and find still reach both
    // objects. Frame 0 is over by now, so the child's destroy hook is logged in frame 1.
    parent.destroy();
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_EQ(scene().find("child"), &child);
    frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(scene().find("child"), nullptr);
    EXPECT_EQ(t.back(), "c:destroy@1");
    EXPECT_EQ(scene().roots().size(), 0u);
}

TEST_F(ObjectLifecycleTest, FindSkipsInactiveObjectsAndFindChildSeesThem) {
    auto& root = scene().createObject("root");
    auto& panel = scene().createObject("BriskoPanel", &root);
    panel.setActive(false);
    scene().createObject("other", &root);
    EXPECT_EQ(scene().find("BriskoPanel"), nullptr);
    EXPECT_EQ(root.findChild("BriskoPanel"), &panel);
    EXPECT_EQ(root.findChild("missing"), nullptr);
    EXPECT_EQ(scene().find("other")->parent(), &root);
}

// Of several copies of one name, the one made last that is still on and not on its way out.
TEST_F(ObjectLifecycleTest, FindNewestTakesTheLastMadeActiveObjectOfThatName) {
    auto& canvas = scene().createObject("canvas");
    auto& first = scene().createObject("Dialog", &canvas);
    auto& second = scene().createObject("Dialog", &canvas);
    // The first call changes nothing, as second is already last. The next one leaves the children
    // as second, first, so find meets second before first, and the order of making also favours
    // second.
    second.bringToFront();
    first.bringToFront();
    EXPECT_EQ(scene().find("Dialog"), &second) << "find goes by the tree";
    EXPECT_EQ(scene().findNewest("Dialog"), &second) << "findNewest by the making";
    auto& third = scene().createObject("Dialog", &canvas);
    third.setActive(false);
    EXPECT_EQ(scene().findNewest("Dialog"), &second) << "an inactive copy is skipped";
    second.destroy();
    EXPECT_EQ(scene().findNewest("Dialog"), &first) << "so is one marked for destruction";
    canvas.setActive(false);
    EXPECT_EQ(scene().findNewest("Dialog"), nullptr) << "and one under an inactive parent";
}

TEST_F(ObjectLifecycleTest, SetAsLastSiblingMovesAnObjectToTheEndOfItsParentsChildren) {
    auto& panel = scene().createObject("panel");
    auto& a = scene().createObject("a", &panel);
    auto& b = scene().createObject("b", &panel);
    auto& c = scene().createObject("c", &panel);
    a.bringToFront();
    EXPECT_EQ(panel.children(), (std::vector<SceneObject*>{&b, &c, &a}));
    EXPECT_EQ(a.siblingIndex(), 2);
}

TEST_F(ObjectLifecycleTest, ACopyKeepsItsLocalLayoutAndPointsItsHandlesIntoTheCopy) {
    // A scene of its own, which engine.launch() does not touch: its recorder writes no awake line,
    // and only the copy placed in the running scene is created.
    Scene templates;
    Trace t;
    auto& original = templates.createObject("Card");
    original.transform.localPosition = {10, 20, 0};
    original.transform.localScale = {2, 2, 1};
    auto& label = templates.createObject("Text", &original);
    label.transform.localPosition = {0, -5, 0};
    auto& recorder = original.addComponent<Recorder>(&t, "card");
    recorder.target = &label;
    auto& outside = scene().createObject("outside");
    engine.launch();

    auto& panel = scene().createObject("CardsPanel");
    panel.transform.localPosition = {100, 100, 0};
    // The local position stays 10, 20 although the panel lies at 100, 100: the copy is placed
    // relative to its new parent rather than kept where it was in world space.
    SceneObject& copy = scene().instantiate(original, &panel);
    EXPECT_EQ(copy.parent(), &panel);
    EXPECT_EQ(copy.transform.localPosition, (Vec3{10, 20, 0}));
    EXPECT_EQ(copy.transform.localScale, (Vec3{2, 2, 1}));
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->transform.localPosition, (Vec3{0, -5, 0}));
    auto* copied = copy.findComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.get(), copy.children()[0]);
    EXPECT_EQ(t, (Trace{"card:awake@0"})) << "the copy is created at once; the template is not";

    // The object outside is not part of the tree under copy, so the map of copied objects has no
    // entry for it and remap leaves the handle alone.
    copied->target = &outside;
    SceneObject& second = scene().instantiate(copy, &panel);
    EXPECT_EQ(second.findComponent<Recorder>()->target.get(), &outside)
        << "a handle to an object outside the copied tree keeps its target";
}

}  // namespace

// A watched object hears of each child that comes and goes, however it comes or goes, and of
// none once it is destroyed itself.
TEST_F(ObjectLifecycleTest, AWatchedObjectHearsItsChildrenArriveAndLeave) {
    Trace t;
    auto& canvas = scene().createObject("canvas");
    auto& elsewhere = scene().createObject("elsewhere");
    auto& before = scene().createObject("before", &canvas);
    scene().watchChildren(canvas, [&t](const SceneObject& child, bool arrived) {
        // For a destroyed child lifetime() reads false, so its name is not asked for and a fixed
        // text is logged instead.
        t.push_back((arrived ? "+" : "-") + (child.lifetime() ? child.name() : "(destroyed)"));
    });
    auto& made = scene().createObject("made", &canvas);
    auto& original = scene().createObject("original", &elsewhere);
    scene().createObject("inside", &original);
    scene().instantiate(original, &canvas);
    // This object was under the canvas when the watch began, so it had no arrival line then;
    // moving it out and back gives one line each way.
    before.setParent(&elsewhere);
    before.setParent(&canvas);
    scene().createObject("not under it", &elsewhere);
    made.destroy();
    EXPECT_EQ(t, (Trace{"+made", "+original", "-before", "+before"}))
        << "a copy is one arrival, its insides none; a destruction waits for the frame's end";
    frames(1);
    EXPECT_EQ(t.back(), "-(destroyed)");

    t.clear();
    // The canvas still holds the returned object and the copy of original when it goes, so the
    // empty trace below means that their end was not reported. The object made under elsewhere
    // afterwards adds no line either.
    canvas.destroy();
    frames(1);
    scene().createObject("after", &elsewhere);
    EXPECT_EQ(t, Trace{}) << "children that go with their parent do not leave it";
}

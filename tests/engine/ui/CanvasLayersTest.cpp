// Layers found through the canvases' registry follow the scene as it changes after launch.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UITestSupport.h"
#include "engine/ui/UITree.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::box;
using testing_support::layer;

namespace {

// Builds small trees of layers, changes them between frames, and checks that drawing and hit
// testing agree on the result. Both helpers walk the live scene: forEachGraphic gives the names
// from back to front, and hitTest at the origin gives the object in front. The boxes all sit at
// the origin, so a hit is expected on the last name drawn.
class CanvasLayersTest : public testing_support::EngineFixture {
  protected:
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        forEachGraphic(scene(), [&](const Graphic& g) { names.push_back(g.object->name()); });
        return names;
    }
    // A dash stands for no hit, so an empty scene can be compared like any other result.
    std::string hitName() {
        SceneObject* hit = hitTest(scene(), {0, 0});
        return hit ? hit->name() : "-";
    }
};

TEST_F(CanvasLayersTest, DrawOrderAndHitsFollowChangesToTheLayers) {
    auto& a = layer(scene(), "a");
    box(scene(), a, "A", {}, {10, 10});
    auto& b = layer(scene(), "b");
    box(scene(), b, "B", {}, {10, 10});
    frames(1);
    // Filled in by the third step and used by later ones, which works because the lambdas capture
    // the pointer by reference.
    SceneObject* late = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> drawn;
        std::string hit;
    };
    // The steps build on each other, so their order matters. In the fifth, late goes under b and
    // disappears with it although its own layer stays enabled; the last step brings both back, B
    // at order 0 and L at order 1.
    const Step steps[] = {
        {"equal orders draw in scene order", [] {}, {"A", "B"}, "B"},
        {"a root moved last", [&] { a.bringToFront(); }, {"B", "A"}, "A"},
        {"a layer added after launch",
         [&] {
             late = &layer(scene(), "late", -1);
             box(scene(), *late, "L", {}, {10, 10});
         },
         {"L", "B", "A"},
         "A"},
        {"a higher order",
         [&] { late->findComponent<Layer>()->drawOrder = 1; },
         {"B", "A", "L"},
         "L"},
        {"a layer moved under one that is off",
         [&] {
             late->setParent(&b);
             b.findComponent<Layer>()->enabled = false;
         },
         {"A"},
         "A"},
        {"a layer destroyed", [&] { a.destroy(); }, {}, "-"},
        {"the other back on", [&] { b.findComponent<Layer>()->enabled = true; }, {"B", "L"}, "L"},
    };
    for (const auto& step : steps) {
        step.change();
        frames(1);
        EXPECT_EQ(drawn(), step.drawn) << step.what;
        EXPECT_EQ(hitName(), step.hit) << step.what;
    }
}

TEST_F(CanvasLayersTest, OnlyTheFirstCanvasOfAnObjectCounts) {
    auto& both = layer(scene(), "both", 5);
    both.addComponent<Layer>().drawOrder = -5;
    box(scene(), both, "inBoth", {}, {10, 10});
    auto& other = layer(scene(), "other", 0);
    box(scene(), other, "inOther", {}, {10, 10});
    frames(1);
    // The first layer's order 5 puts inBoth after inOther at 0; the second layer's -5 would have
    // put it first.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"inOther", "inBoth"}));
    // No frame runs before the next check, so the walk itself has to read the enabled flag.
    both.findComponent<Layer>()->enabled = false;
    EXPECT_EQ(drawn(), (std::vector<std::string>{"inOther"})) << "the second one is no layer";
}

}  // namespace

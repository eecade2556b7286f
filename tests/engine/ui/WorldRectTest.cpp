// World placement of nested UI objects and point tests against turned rects.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/WorldRect.h"

using namespace engine;

namespace {

// Gives scene objects local positions, turns, scales, sizes and pivots, and compares the world
// placement computed from them with values worked out by hand. Points and sizes that come out of
// turns are compared through expectNear, which allows a thousandth of a unit on both axes for
// float rounding. The last two tests need no scene: one builds a turned rect directly, the other
// asks the fixed reference canvas.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(WorldRectTest, AChildTurnsAndScalesWithItsParent) {
    Scene scene;
    auto& parent = scene.createObject("parent");
    parent.transform.localPosition = {100, 50, 0};
    parent.transform.localRotation = {0, 0, 90};
    parent.transform.localScale = {2, 2, 1};
    auto& child = scene.createObject("child", &parent);
    child.transform.localPosition = {10, 0, 0};
    child.transform.localScale = {1.5f, 1.5f, 1};
    child.transform.size = {20, 10};
    child.transform.pivot = {0, 0};  // the lower left corner sits at the position

    // The parent's scale makes (10, 0) into (20, 0), its quarter turn makes that (0, 20), and its
    // position adds (100, 50).
    expectNear(worldPosition(child), {100, 70});
    const WorldRect rect = worldRect(child);
    EXPECT_NEAR(rect.rotation, 90, 1e-4f);
    // Both scales multiply the size: 20 * 1.5 * 2 = 60 and 10 * 1.5 * 2 = 30.
    expectNear(rect.size, {60, 30});
    // The centre lies (30, 15) from the corner along the child's turned axes.
    expectNear(rect.center, {85, 100});
}

TEST(WorldRectTest, PlacementComposesDownAChainWithNonUniformScale) {
    Scene scene;
    auto& root = scene.createObject("root");
    root.transform.localScale = {2, 0.5f, 1};
    auto& middle = scene.createObject("middle", &root);
    middle.transform.localPosition = {10, 10, 0};
    middle.transform.localRotation = {0, 0, 180};
    auto& leaf = scene.createObject("leaf", &middle);
    leaf.transform.localPosition = {5, 0, 0};
    leaf.transform.size = {4, 4};

    expectNear(worldPosition(middle), {20, 5});
    // The half turn makes (5, 0) into (-5, 0), the middle's position gives (5, 10), and the root's
    // scale is applied last: (10, 5). Scaling before turning would be wrong for a scale that
    // differs by axis.
    expectNear(worldPosition(leaf), {10, 5});
    expectNear(worldRect(leaf).size, {8, 2});
}

TEST(WorldRectTest, TurningAboutYNarrowsAndMirrorsTheRect) {
    Scene scene;
    auto& card = scene.createObject("card");
    card.transform.size = {100, 140};
    card.transform.localRotation = {0, 60, 0};
    // The width shrinks by the cosine of the turn: 100 * 0.5 = 50. At 180 degrees the cosine is -1
    // and the width turns negative.
    expectNear(worldRect(card).size, {50, 140});
    card.transform.localRotation = {0, 180, 0};
    expectNear(worldRect(card).size, {-100, 140});
    // The half width must be taken without its sign: 45 lies within 50, though the width is -100.
    EXPECT_TRUE(worldRect(card).contains({45, 0})) << "a mirrored rect covers the same ground";
}

TEST(WorldRectTest, ContainsFollowsTheTurnedShapeAndCountsEdges) {
    const WorldRect turned{{100, 0}, {200, 20}, 90};  // 20 wide, 200 tall once turned
    struct Case {
        Vec2 point;
        bool inside;
    };
    // Points are judged in the rect's own axes: (110, -50) is (10, -50) from the centre, which
    // turned back is 50 along the width and 10 along the height, just on the edge. One unit
    // further right is 11 and outside.
    const Case cases[] = {
        {{100, 95}, true},   {{100, 100}, true},  // on the edge
        {{100, 101}, false}, {{150, 0}, false},   // inside the unturned rect only
        {{110, -50}, true},  {{111, -50}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(turned.contains(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(WorldRectTest, TheReferenceCanvasClampsToItsEdges) {
    EXPECT_TRUE(ReferenceCanvas::contains({540, -960}));
    EXPECT_FALSE(ReferenceCanvas::contains({541, 0}));
    EXPECT_FALSE(ReferenceCanvas::contains({0, -961}));
    // The axes are clamped independently, 700 to 540 and -2000 to -960.
    EXPECT_EQ(ReferenceCanvas::clamp({700, -2000}), (Vec2{540, -960}));
    EXPECT_EQ(ReferenceCanvas::clamp({-3, 4}), (Vec2{-3, 4}));
}

}  // namespace

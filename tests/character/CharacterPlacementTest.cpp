// Her place on the table: inside the canvas, clear of every pile, panel and label, in every
// pose and at the far end of every motion.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"
#include "scene/CharacterTemplate.h"
#include "scene/OpponentPlacement.h"
#include "scene/TableLayout.h"
#include "support/TableFixture.h"
#include "table/CardsOwner.h"

using namespace engine;

namespace {

struct Box {
    std::string name;
    float left, bottom, right, top;

    // Strict comparisons, so boxes that only share an edge do not overlap: one ending at x = 100
    // and one starting at 100 are clear of each other. It relies on left < right and bottom < top,
    // with y growing upwards.
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Box boxOf(std::string name, const SceneObject& object) {
    const WorldRect rect = worldRect(object);
    // The absolute size keeps that order for an object with a negative size; with left and right
    // swapped, overlaps would miss real overlaps.
    const Vec2 half{std::fabs(rect.size.x) / 2, std::fabs(rect.size.y) / 2};
    return {std::move(name), rect.center.x - half.x, rect.center.y - half.y, rect.center.x + half.x,
            rect.center.y + half.y};
}

// The farthest the part's motion moves it, on either axis.
float reachOf(const nlohmann::json& pose, const nlohmann::json& part) {
    // The largest absolute value among the keys of both axes, each key holding its value in second
    // place. A motion of 3 across and 8 up gives 8, which herParts adds on every side, so the box
    // is rather too large than too small.
    float reach = 0.0f;
    // A part without a motion stays where it is drawn. One that names a motion its pose lacks
    // makes at() throw, which fails the test.
    if (!part.contains("motion"))
        return reach;
    for (const auto& [axis, keys] :
         pose.at("motions").at(part.at("motion").get<std::string>()).items())
        for (const auto& key : keys)
            reach = std::max(reach, std::fabs(key[1].get<float>()));
    return reach;
}

class CharacterPlacementTest : public testing_support::TableFixture {
  protected:
    // Every part of every pose where it may be drawn.
    std::vector<Box> herParts() {
        const SceneObject* model = engine->scene().find(brisko::CharacterTemplate::ModelName);
        // ASSERT cannot be used in a function that returns a value, so a missing model is recorded
        // here and an empty list returned, which the caller must refuse.
        EXPECT_NE(model, nullptr);
        if (!model)
            return {};
        const Vec2 centre = worldPosition(*model);
        // One factor serves both axes, so the boxes are right only while she is scaled evenly.
        const float scale = model->transform.localScale.x;
        std::vector<Box> parts;
        const auto& states = model->findComponent<Animator>()->controller()->layers.at(0).states;
        // Read from the controller's states and not from what is on screen, so that poses she is
        // not in during the test are checked as well.
        for (const AnimatorState& state : states) {
            for (const auto& part : state.pose.at("parts")) {
                const float reach = reachOf(state.pose, part);
                const float x = centre.x + part.at("at")[0].get<float>() * scale;
                const float y = centre.y + part.at("at")[1].get<float>() * scale;
                // Half the size plus the reach, then scaled: a part 100 wide that moves by 10
                // reaches 60 from its centre at scale 1, and 30 at scale 0.5.
                const float w = (part.at("size")[0].get<float>() / 2 + reach) * scale;
                const float h = (part.at("size")[1].get<float>() / 2 + reach) * scale;
                parts.push_back({state.name + " " + part.at("image").get<std::string>(), x - w,
                                 y - h, x + w, y + h});
            }
        }
        return parts;
    }

    // The piles, the panels over them at their largest, and the labels.
    std::vector<Box> tableThings() {
        std::vector<Box> things;
        for (const auto& [name, owner] : table.piles()) {
            const SceneObject& pile = owner->sceneObject();
            things.push_back(boxOf(name, pile));
            // A pile without one of these panels is passed over. The box is that of the LargeImage
            // child, so a panel counts at its largest even while it shows less.
            for (const char* panel : {"BriskoPanel", "HintPanel"})
                if (const SceneObject* found = pile.findChild(panel))
                    things.push_back(boxOf(name + " " + panel, *found->findChild("LargeImage")));
        }
        for (const TextLabel* label : table.labels())
            things.push_back(boxOf(label->sceneObject().name(), label->sceneObject()));
        return things;
    }
};

struct WindowShape {
    const char* name;
    int width, height;
    bool beside;  // she stands beside the table rather than above it
};

void PrintTo(const WindowShape& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test.
class CharacterPlacementInWindowTest : public CharacterPlacementTest,
                                       public ::testing::WithParamInterface<WindowShape> {};

// In every shape of window: clear of the table, inside what the window shows, and beside the
// canvas only where she is at its full height.
TEST_P(CharacterPlacementInWindowTest, SheCoversNoPilePanelOrLabelAndStaysInTheWindow) {
    // Set before the start, so that the very first layout is made for this shape; one frame then
    // puts everything in place before it is measured.
    backend.setWindowShape(GetParam().width, GetParam().height);
    start();
    frames(1);
    const auto parts = herParts();
    // With no parts the loop below would check nothing and pass.
    ASSERT_FALSE(parts.empty());
    const auto things = tableThings();
    const ShownArea& shown = Screen::shownArea();
    // The canvas is centred on the origin, so its edges lie at plus and minus half its size.
    const float canvasEdge = ReferenceCanvas::kWidth / 2;
    for (const Box& part : parts) {
        EXPECT_GE(part.left, shown.center.x - shown.size.x / 2) << part.name;
        EXPECT_LE(part.right, shown.center.x + shown.size.x / 2) << part.name;
        // Beside the table her body runs off the window's lower edge, as a bust's does.
        if (!GetParam().beside) {
            EXPECT_GE(part.bottom, -ReferenceCanvas::kHeight / 2) << part.name;
        }
        EXPECT_LE(part.top, ReferenceCanvas::kHeight / 2) << part.name;
        // She stands to the left of the table: beside it her right edge may at most touch the
        // canvas's left edge, while above it she must not go past that edge the other way.
        if (GetParam().beside) {
            EXPECT_LE(part.right, -canvasEdge) << part.name << " reaches onto the table";
        } else {
            EXPECT_GE(part.left, -canvasEdge) << part.name;
        }
        for (const Box& thing : things)
            EXPECT_FALSE(part.overlaps(thing)) << part.name << " covers " << thing.name;
    }
    const SceneObject* model = engine->scene().find(brisko::CharacterTemplate::ModelName);
    ASSERT_NE(model, nullptr);
    // The height of her whole frame, not of the parts drawn in it, since the frame is what is
    // fitted to the canvas.
    const float frameHeight =
        brisko::CharacterTemplate::FrameSize.y * model->transform.localScale.y;
    if (GetParam().beside) {
        EXPECT_FLOAT_EQ(frameHeight, ReferenceCanvas::kHeight) << "at the window's full height";
    } else {
        // Compared with a default ShownArea, which is the canvas and nothing around it.
        EXPECT_EQ(shown.size, ShownArea{}.size) << "the window shows the canvas alone";
    }
}

// The change comes at a width of about 1.46 times the height, as the rule's own test below shows.
// 1024x768 is 1.33 and stays above the table; 1680x1050 is 1.6 and goes beside it.
INSTANTIATE_TEST_SUITE_P(Shapes, CharacterPlacementInWindowTest,
                         ::testing::Values(WindowShape{"Portrait", 540, 960, false},
                                           WindowShape{"TallPortrait", 600, 1400, false},
                                           WindowShape{"Square", 1000, 1000, false},
                                           WindowShape{"FourByThree", 1024, 768, false},
                                           WindowShape{"SixteenByTen", 1680, 1050, true},
                                           WindowShape{"SixteenByNine", 1920, 1080, true},
                                           WindowShape{"UltraWide", 2560, 1080, true}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and
                             // each name once, hence names without spaces.
                             return info.param.name;
                         });

// Dragging the window from landscape to portrait and back moves her in the next frame.
TEST_F(CharacterPlacementTest, AResizeBetweenShapesMovesHerThereAndBack) {
    // The draw list is read after each resize below, so every frame has to make one.
    backend.setDrawEveryFrame(true);
    start();
    frames(1);
    const SceneObject* model = engine->scene().find(brisko::CharacterTemplate::ModelName);
    ASSERT_NE(model, nullptr);
    // A copy, because the transform it is read from changes with the resize and is compared with
    // this place at the end.
    const Vec3 above = model->transform.localPosition;
    EXPECT_EQ(above, brisko::TableLayout::Opponent);
    backend.setWindowShape(1920, 1080);
    frames(1);
    EXPECT_LT(model->transform.localPosition.x, -ReferenceCanvas::kWidth / 2);
    EXPECT_GT(Screen::shownArea().size.x, ReferenceCanvas::kWidth);
    EXPECT_GT(backend.lastDrawList().shown.size.x, ReferenceCanvas::kWidth)
        << "the frame's list shows the wider area";
    backend.setWindowShape(540, 960);
    frames(1);
    // Exactly the first place and a scale of 1 again: nothing of the wide layout may be left over.
    EXPECT_EQ(model->transform.localPosition, above);
    EXPECT_EQ(model->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(backend.lastDrawList().shown.size, ShownArea{}.size);
}

// The rule alone: she goes beside the table once the window has room for her whole frame at
// the canvas's height, and the window then shows the table and her side by side, centred.
TEST(OpponentPlacementTest, BesideTheTableOnlyWhereHerFrameFitsAtFullHeight) {
    struct Case {
        int width, height;
        bool beside;
        float shownWidth;
    };
    // The shown width is the canvas height times the window's shape, cut to whole units: 1920 *
    // 1462 / 1000 gives 2807, one short of the 2808 needed, and 1463 gives 2808. For 1920x1080 it
    // is 3413. A window of 0x0 has no shape to work from and gets the canvas alone.
    for (const Case& c : {Case{0, 0, false, 1080},  // not told yet
                          Case{1080, 1920, false, 1080}, Case{1920, 1920, false, 1080},
                          Case{1462, 1000, false, 1080},  // a unit short of 2808
                          Case{1463, 1000, true, 2808},   // just enough
                          Case{1920, 1080, true, 3413}, Case{3840, 2160, true, 3413},
                          Case{2560, 1080, true, 4551}}) {
        const auto place = brisko::OpponentPlacement::forOutput(c.width, c.height);
        EXPECT_EQ(place.beside, c.beside) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(place.shown.size.x, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(place.shown.size.y, ReferenceCanvas::kHeight);
        EXPECT_EQ(place.shown.surround, brisko::OpponentPlacement::Surround);
        if (!c.beside)
            continue;
        // The position is the middle of her frame, so half of SideWidth on either side gives its
        // edges.
        const float frameRight = place.position.x + brisko::OpponentPlacement::SideWidth / 2;
        const float frameLeft = place.position.x - brisko::OpponentPlacement::SideWidth / 2;
        EXPECT_FLOAT_EQ(frameRight, -ReferenceCanvas::kWidth / 2) << "against the table's edge";
        // Equal margins outside the pair.
        EXPECT_FLOAT_EQ(
            frameLeft - (place.shown.center.x - place.shown.size.x / 2),
            place.shown.center.x + place.shown.size.x / 2 - ReferenceCanvas::kWidth / 2);
    }
}

TEST_F(CharacterPlacementTest, SheIsDrawnOverTheFeltAndUnderTheCards) {
    start();
    frames(1);
    const SceneObject* model = engine->scene().find(brisko::CharacterTemplate::ModelName);
    ASSERT_NE(model, nullptr);
    // Sibling indexes can be compared only among children of one parent, so she, the background
    // and the dealer's place must all hang from this canvas. Later siblings are drawn over earlier
    // ones.
    const SceneObject* canvas = model->parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), "TableCanvas");
    EXPECT_LT(model->siblingIndex(), canvas->findChild("Dealer place")->siblingIndex());
    EXPECT_GT(model->siblingIndex(), canvas->findChild("Background")->siblingIndex());
}

}  // namespace

// The main screen's buttons lie clear of everything on the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"
#include "support/TableFixture.h"

namespace {

using engine::SceneObject;
using engine::WorldRect;

// Builds the table scene, gathers the objects the buttons must keep clear of and compares each of
// three buttons with all of them as upright rectangles. The list mixes whole subtrees, taken by
// collect from each pile owner, with single objects: the pile's place, the labels and the model.
// Hidden panels count too, because collect never looks at visibility.
bool overlap(const WorldRect& a, const WorldRect& b) {
    // Sizes are taken by magnitude, since a negative one would shrink the sum and hide an overlap.
    // The comparison is strict: widths 100 and 60 with centres 80 apart only touch, which is
    // allowed.
    return std::fabs(a.center.x - b.center.x) < (std::fabs(a.size.x) + std::fabs(b.size.x)) / 2 &&
           std::fabs(a.center.y - b.center.y) < (std::fabs(a.size.y) + std::fabs(b.size.y)) / 2;
}

// An object and everything below it, shown or not: the panels over the piles are hidden now.
void collect(const SceneObject& object, std::vector<const SceneObject*>& out) {
    out.push_back(&object);
    for (const SceneObject* child : object.children())
        collect(*child, out);
}

class ScreenButtonsLayout : public testing_support::TableFixture {};

TEST_F(ScreenButtonsLayout, NoButtonCoversAPileItsPanelsALabelOrTheOpponent) {
    start();
    frames(1);
    std::vector<const SceneObject*> table;
    for (const auto& [name, owner] : this->table.piles()) {
        collect(owner->sceneObject(), table);
        // A null result is kept in the list, so that the ASSERT_NE below fails instead of the
        // place going unchecked.
        table.push_back(engine->scene().find(name + " place"));
    }
    for (const engine::TextLabel* label : this->table.labels())
        table.push_back(&label->sceneObject());
    table.push_back(engine->scene().find("model"));

    for (const char* name : {"HelpButton", "SettingButton", "ShareButton"}) {
        const SceneObject* button = engine->scene().find(name);
        ASSERT_NE(button, nullptr) << name;
        const WorldRect rect = engine::worldRect(*button);
        // Two opposite corners are enough for an upright rectangle.
        EXPECT_TRUE(engine::ReferenceCanvas::contains(
                        {rect.center.x - rect.size.x / 2, rect.center.y - rect.size.y / 2}) &&
                    engine::ReferenceCanvas::contains(
                        {rect.center.x + rect.size.x / 2, rect.center.y + rect.size.y / 2}))
            << name << " lies inside the canvas";
        for (const SceneObject* other : table) {
            ASSERT_NE(other, nullptr);
            EXPECT_FALSE(overlap(rect, engine::worldRect(*other)))
                << name << " covers " << other->name();
        }
    }
}

}  // namespace

// Her place on the table: inside the canvas, clear of every pile, panel and label, in every
// pose and at the far end of every motion.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"
#include "scene/CharacterTemplate.h"
#include "support/TableFixture.h"
#include "table/CardsOwner.h"

using namespace engine;

namespace {

struct Box {
    std::string name;
    float left, bottom, right, top;

    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Box boxOf(std::string name, const SceneObject& object) {
    const WorldRect rect = worldRect(object);
    const Vec2 half{std::fabs(rect.size.x) / 2, std::fabs(rect.size.y) / 2};
    return {std::move(name), rect.center.x - half.x, rect.center.y - half.y, rect.center.x + half.x,
            rect.center.y + half.y};
}

// The farthest the part's motion moves it, on either axis.
float reachOf(const nlohmann::json& pose, const nlohmann::json& part) {
    float reach = 0.0f;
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
        EXPECT_NE(model, nullptr);
        if (!model)
            return {};
        const Vec2 centre = worldPosition(*model);
        std::vector<Box> parts;
        const auto& states = model->findComponent<Animator>()->controller()->layers.at(0).states;
        for (const AnimatorState& state : states) {
            for (const auto& part : state.pose.at("parts")) {
                const float reach = reachOf(state.pose, part);
                const float x = centre.x + part.at("at")[0].get<float>();
                const float y = centre.y + part.at("at")[1].get<float>();
                const float w = part.at("size")[0].get<float>() / 2 + reach;
                const float h = part.at("size")[1].get<float>() / 2 + reach;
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
            for (const char* panel : {"BriskoPanel", "HintPanel"})
                if (const SceneObject* found = pile.findChild(panel))
                    things.push_back(boxOf(name + " " + panel, *found->findChild("LargeImage")));
        }
        for (const TextLabel* label : table.labels())
            things.push_back(boxOf(label->sceneObject().name(), label->sceneObject()));
        return things;
    }
};

TEST_F(CharacterPlacementTest, SheCoversNoPilePanelOrLabelAndStaysOnTheCanvas) {
    start();
    frames(1);
    const auto parts = herParts();
    ASSERT_FALSE(parts.empty());
    const auto things = tableThings();
    for (const Box& part : parts) {
        EXPECT_GE(part.left, -ReferenceCanvas::kWidth / 2) << part.name;
        EXPECT_LE(part.right, ReferenceCanvas::kWidth / 2) << part.name;
        EXPECT_GE(part.bottom, -ReferenceCanvas::kHeight / 2) << part.name;
        EXPECT_LE(part.top, ReferenceCanvas::kHeight / 2) << part.name;
        for (const Box& thing : things)
            EXPECT_FALSE(part.overlaps(thing)) << part.name << " covers " << thing.name;
    }
}

TEST_F(CharacterPlacementTest, SheIsDrawnOverTheFeltAndUnderTheCards) {
    start();
    frames(1);
    const SceneObject* model = engine->scene().find(brisko::CharacterTemplate::ModelName);
    ASSERT_NE(model, nullptr);
    const SceneObject* canvas = model->parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), "TableCanvas");
    EXPECT_LT(model->siblingIndex(), canvas->findChild("Dealer place")->siblingIndex());
    EXPECT_GT(model->siblingIndex(), canvas->findChild("Background")->siblingIndex());
}

}  // namespace

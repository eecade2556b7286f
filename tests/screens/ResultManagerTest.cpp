// The result panel's slides: 600 units down in 0.6 s with the default easing, the layer on from
// the slide-in's first step and off only once the slide-out has ended; the button's decision
// made as the slide-in starts.
#include "screens/ResultManager.h"

#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "scene/ProcessReset.h"
#include "screens/AdsButton.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using brisko::ResultManager;

namespace {

class ResultManagerTest : public testing_support::EngineFixture {
  protected:
    testing_support::TempDir data;
    ResultManager* manager = nullptr;
    engine::Layer* layer = nullptr;
    engine::SceneObject* image = nullptr;
    engine::TextLabel* caption = nullptr;

    void SetUp() override {
        brisko::resetProcessForTests(data.path(), 1);
        auto& canvas = scene().createObject("ResultCanvas");
        layer = &canvas.addComponent<engine::Layer>();
        layer->enabled = false;
        image = &scene().createObject("ResultImage", &canvas);
        auto& buttonObject = scene().createObject("TryAgainButton", image);
        auto& adsButton = buttonObject.addComponent<brisko::AdsButton>();
        caption =
            &scene().createObject("TryAgainText", &buttonObject).addComponent<engine::TextLabel>();
        adsButton.Text = caption;
        manager = &canvas.addComponent<ResultManager>();
        manager->ResultCanvas = layer;
        manager->ResultImage = image;
        manager->AdsButton = &adsButton;
        engine.launch();
        frames(1);
    }
    void TearDown() override { brisko::resetProcessForTests({}, 1); }

    float y() const { return image->transform.localPosition.y; }
};

TEST_F(ResultManagerTest, SlidesDownIn06SecondsWithTheLayerOnFromItsStart) {
    EXPECT_EQ(y(), ResultManager::HIDE_POSITION.y) << "put away at creation";
    manager->Show();
    EXPECT_FALSE(layer->enabled) << "not before the slide's first step";
    EXPECT_EQ(caption->text(), "") << "nor the button's decision";
    frames(1);
    EXPECT_TRUE(layer->enabled);
    EXPECT_EQ(caption->text(), "New Game") << "decided as the slide starts";
    frames(17);
    // Half the time: the default ease-out has gone three quarters of the way.
    EXPECT_NEAR(y(), 930.0f - 600.0f * 0.75f, 0.01f);
    frames(18);
    EXPECT_EQ(y(), ResultManager::SHOW_POSITION.y);
    EXPECT_EQ(image->transform.localPosition.x, 0.0f);
}

TEST_F(ResultManagerTest, TheLayerGoesOffOnlyWhenTheSlideOutEnds) {
    manager->Show();
    frames(36);
    ASSERT_EQ(y(), ResultManager::SHOW_POSITION.y);
    manager->Hide();
    frames(35);
    EXPECT_TRUE(layer->enabled) << "still sliding";
    EXPECT_GT(y(), 900.0f);
    frames(1);
    EXPECT_FALSE(layer->enabled);
    EXPECT_EQ(y(), ResultManager::HIDE_POSITION.y);
}

// Both slides run; the later one ends last and decides.
TEST_F(ResultManagerTest, AHideDuringTheSlideInEndsHiddenWithTheLayerOff) {
    manager->Show();
    frames(10);
    manager->Hide();
    frames(36);
    EXPECT_FALSE(layer->enabled);
    EXPECT_EQ(y(), ResultManager::HIDE_POSITION.y);
}

}  // namespace

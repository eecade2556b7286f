// The back key between matches on the laid-out table: it takes away the result panel before a
// panel open on the dialog canvas, and that panel at the next press.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "screens/ResultManager.h"
#include "support/TableFixture.h"
#include "table/DialogCanvasPanel.h"

namespace {

class BackClosedPanel : public engine::Component, public brisko::DialogCanvasPanel {
  public:
    int closes = 0;
    void CloseByBackKey() override { ++closes; }
};

class ResultBackKeyTest : public testing_support::LaidOutTableFixture {
  protected:
    void pressBack() {
        input.key(engine::Key::Back, true);
        input.key(engine::Key::Back, false);
        frames(1);
    }
};

TEST_F(ResultBackKeyTest, ClosesTheResultPanelFirstAndThenTheOpenPanel) {
    put(3, 1, playerStage(0));
    put(9, 0, opponentStage(0));
    leads(4, 0);
    frames(1);
    auto& open = engine->scene().createObject("Help", gm().DialogCanvasTransform.get());
    auto& panel = open.addComponent<BackClosedPanel>();
    input.swipeTowards(playerStage(0).sceneObject(), gm().PlayerLead->sceneObject());
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 10));
    const engine::Layer& layer = *table.resultManager().ResultCanvas;
    frames(40);
    ASSERT_TRUE(layer.enabled);

    pressBack();
    EXPECT_FALSE(gm().IsShowResult());
    EXPECT_EQ(panel.closes, 0) << "the open panel stays until the next press";
    EXPECT_TRUE(layer.enabled) << "sliding out";
    frames(60);  // the back key acts at most once a second
    EXPECT_FALSE(layer.enabled);
    pressBack();
    EXPECT_EQ(panel.closes, 1);
    EXPECT_FALSE(engine->quitRequested());
}

}  // namespace

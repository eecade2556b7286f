// Keys to swipes and touches.
#include "table/KeyboardPlay.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "table/Angle.h"
#include "table/GameManager.h"
#include "table/Hand.h"
#include "table/Lead.h"
#include "table/Stage.h"

namespace brisko {

namespace {
// Turns key presses into the table's own swipe and touch calls and keeps the selection marker up
// to date. Each frame, onFrame takes keys unless a dialog panel is open, then sets the selected
// stage's marker from marked_ and IsGame. selected_ indexes PlayerStages and changes only in
// select, which checks the upper bound first, so an arrow key pressed before any digit swipes the
// first stage.
constexpr engine::Key StageKeys[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3,
                                     engine::Key::Digit4};

engine::Vec2 layoutPosition(const engine::SceneObject& object) {
    return {object.transform.localPosition.x, object.transform.localPosition.y};
}

// The selection marker is the stage's child "Selection".
void showSelection(Stage& stage, bool shown) {
    if (auto* marker = stage.sceneObject().findChild("Selection"))
        marker->setActive(shown);
}
}  // namespace

void KeyboardPlay::onFrame() {
    if (!GameManager || GameManager->PlayerStages.empty())
        return;
    if (!isPanelOpen())
        takeKeys();
    // The marker belongs to play: gone with the match's end, through the result, the
    // collection and the deal, and back on the same stage when the next match starts.
    showSelection(*GameManager->PlayerStages[static_cast<std::size_t>(selected_)],
                  marked_ && GameManager->IsGame);
}

// Digits are read before the arrows, so pressing 2 and Left in one frame swipes the newly chosen
// second stage.
void KeyboardPlay::takeKeys() {
    for (int i = 0; i < static_cast<int>(std::size(StageKeys)); ++i)
        if (engine::Input::wasKeyPressed(StageKeys[i]))
            select(i);
    if (engine::Input::wasKeyPressed(engine::Key::Left))
        swipeTowards(false);
    if (engine::Input::wasKeyPressed(engine::Key::Right))
        swipeTowards(true);
    if (engine::Input::wasKeyPressed(engine::Key::Space))
        touchBriskoPanel();
}

bool KeyboardPlay::isPanelOpen() const {
    const engine::SceneObject* canvas = GameManager->DialogCanvasTransform.get();
    if (!canvas)
        return false;
    const auto& panels = canvas->children();
    // Inactive panels and those already marked for destruction do not hold the keys back, even
    // while they are still children of the canvas.
    return std::any_of(panels.begin(), panels.end(), [](const engine::SceneObject* panel) {
        return panel->isActiveSelf() && !panel->isMarkedForDestruction();
    });
}

void KeyboardPlay::select(int index) {
    const auto& stages = GameManager->PlayerStages;
    if (index >= static_cast<int>(stages.size()))
        return;
    // onFrame sets only the selected stage's marker, so the old one must be hidden before
    // selected_ changes, or it would stay lit.
    showSelection(*stages[static_cast<std::size_t>(selected_)], false);
    selected_ = index;
    marked_ = true;
}

void KeyboardPlay::swipeTowards(bool right) {
    const auto& stages = GameManager->PlayerStages;
    if (stages.empty())
        return;
    Stage& stage = *stages[static_cast<std::size_t>(selected_)];
    marked_ = true;
    const Lead& player = *GameManager->PlayerLead;
    const Lead& opponent = *GameManager->OpponentLead;
    const bool playerIsRight = player.sceneObject().transform.localPosition.x >
                               opponent.sceneObject().transform.localPosition.x;
    // With the player's lead at x 100 and the opponent's at -100, Right compares true with true
    // and picks the player's lead, and Left picks the opponent's. With the leads swapped, so are
    // the picks.
    const Lead& lead = right == playerIsRight ? player : opponent;
    stage.OnSwipe(Angle::CalculateAngle(layoutPosition(stage.sceneObject()),
                                        layoutPosition(lead.sceneObject())));
}

void KeyboardPlay::touchBriskoPanel() {
    // The hand is asked before the stages and the first shown panel ends the search, so one press
    // touches at most one panel.
    CardsOwner* hand = GameManager->PlayerHand.get();
    if (hand && hand->isBriskoPanelShown()) {
        GameManager->OnTouchBrisko(*hand);
        return;
    }
    for (const auto& stage : GameManager->PlayerStages) {
        if (stage->isBriskoPanelShown()) {
            GameManager->OnTouchBrisko(*stage);
            return;
        }
    }
}

}  // namespace brisko

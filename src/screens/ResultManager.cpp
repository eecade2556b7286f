// Showing the result panel between matches, and what the trace hears of it.
#include "screens/ResultManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "screens/AdsButton.h"
#include "table/LevelManager.h"
#include "table/TableTrace.h"

namespace brisko {

// Fills the panel shown between matches and slides it in and out. SetResult and SetResultText only
// write the labels and their heights, while Show and Hide move ResultImage between HIDE_POSITION
// and SHOW_POSITION. The layer follows the slide: on when the slide-in starts, off when the
// slide-out completes. The trace reads the labels at the start of the slide-in, so the texts have
// to be set before that to appear in it. The picture is parked at its hidden place on creation,
// 600 units above the shown one.
void ResultManager::onCreate() {
    if (ResultImage)
        ResultImage->transform.localPosition = HIDE_POSITION;
}

void ResultManager::SetResult(RefereeResult result) {
    if (!WinLoseText)
        return;
    // The same label serves match after match, so each outcome sets both its words and its look;
    // setting one alone would leave the other from the last match.
    switch (result) {
        case RefereeResult::PlayerIsWin:
            WinLoseText->setText("Win");
            WinLoseText->style = WinFont;
            break;
        case RefereeResult::PlayerIsLose:
            WinLoseText->setText("Lose");
            WinLoseText->style = LoseFont;
            break;
        case RefereeResult::Draw:
            WinLoseText->setText("Draw");
            WinLoseText->style = DrawFont;
            break;
    }
}

// Compares `oldLevel` with the current level, so the level must already be updated when this is
// called. From 3 to 4 shows the level-up message with the outcome at 100 and the button at -100;
// from 4 to 4 empties the message and draws them in to 75 and -75.
void ResultManager::SetResultText(int oldLevel) {
    const int level = LevelManager::Level();
    const bool changed = oldLevel != level;
    if (MessageText)
        MessageText->setText(!changed           ? ""
                             : oldLevel < level ? kLevelUpMessage
                                                : kLevelDownMessage);
    if (WinLoseText)
        SetY(WinLoseText->sceneObject(),
             changed ? WinLoseTextWithMessageTextPosY : WinLoseTextWithoutMessageTextPosY);
    if (TryAgainButton)
        SetY(TryAgainButton->sceneObject(),
             changed ? TryAgainButtonWithMessageTextPosY : TryAgainButtonWithoutMessageTextPosY);
}

void ResultManager::SetY(engine::SceneObject& object, float y) {
    object.transform.localPosition.y = y;
}

void ResultManager::Show() {
    if (!ResultImage)
        return;
    // The layer is switched on from the sequence's start callback, not here.
    engine::Tweens::sequence()
        .append(engine::Tweens::localMove(*ResultImage, SHOW_POSITION, ANIMATION_TIME))
        .onStart([self = engine::Ref<ResultManager>(this)] {
            if (self)
                self->OnShowStarted();
        })
        .play();
}

// The caption the button sets here is the one seen while the panel slides in.
void ResultManager::OnShowStarted() {
    if (AdsButton)
        AdsButton->OnShow();
    if (ResultCanvas)
        setOpen(*ResultCanvas, true);
    if (engine::Trace::enabled())
        traceShow();
}

void ResultManager::Hide() {
    if (!ResultImage)
        return;
    // The callback holds the layer rather than this component, so the layer is still switched off
    // if the component has gone by then.
    engine::Tweens::sequence()
        .append(engine::Tweens::localMove(*ResultImage, HIDE_POSITION, ANIMATION_TIME))
        .onComplete([canvas = ResultCanvas] {
            if (canvas)
                setOpen(*canvas, false);
        })
        .play();
}

// Open while its layer is on: from the start of the slide-in to the end of the slide-out.
void ResultManager::setOpen(engine::Layer& canvas, bool open) {
    canvas.enabled = open;
    if (TableTrace* trace = TableTrace::whileTracing())
        trace->resultPanelOpen(canvas.sceneObject().name(), open);
}

void ResultManager::traceShow() const {
    // A missing widget gives a null field, which keeps it apart from a widget that really stands
    // at 0.
    const auto yOf = [](const engine::Component* c) -> engine::Trace::Fields {
        if (!c)
            return nullptr;
        return engine::Trace::number(c->sceneObject().transform.localPosition.y);
    };
    const engine::TextLabel* outcome = WinLoseText.get();
    engine::Trace::emit("result_panel", {{"outcome", outcome ? outcome->text() : ""},
                                         {"font", outcome ? outcome->style : ""},
                                         {"message", MessageText ? MessageText->text() : ""},
                                         {"outcome_y", yOf(outcome)},
                                         {"button_y", yOf(TryAgainButton.get())}});
}

}  // namespace brisko

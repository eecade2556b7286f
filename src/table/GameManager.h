// The match controller: the main loop of deal, match, result and collection, the stuck test
// with its Brisko panels, and the back key.
#pragma once

#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "table/CharacterReactions.h"
#include "table/IdleTimer.h"
#include "table/PlayTable.h"
#include "table/QuitQuestion.h"
#include "table/RefereeResult.h"
#include "table/ResultDisplay.h"
#include "table/Rules.h"
#include "util/FastString.h"
#include "util/SingletonBehaviour.h"

namespace engine {
class TextLabel;
}

namespace brisko {

class CardsOwner;

// The piles, the leads and IsGame are the table's (PlayTable), which the piles see.
class GameManager : public SingletonBehaviour<GameManager>, public PlayTable {
  public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> LevelText;
    engine::Ref<engine::TextLabel> WinsAndLossesText;
    // Empty until the result panel, the character and the idle timers are in the scene; calls
    // into an empty one do nothing.
    engine::Ref<ResultDisplay> ResultManager;
    engine::Ref<CharacterReactions> OpponentCharacter;
    engine::Ref<IdleTimer> HintManager;
    engine::Ref<IdleTimer> AnimeManager;
    engine::Ref<engine::SceneObject> DialogCanvasTransform;
    // Set where the back key with nothing open should ask before quitting (the desktop's
    // Escape); empty, it quits at once.
    engine::Ref<QuitQuestion> quitQuestion;

    bool IsShowBriskoPanels() const { return isShowBriskoPanels; }
    void SetIsShowBriskoPanels(bool value);
    bool IsShowHints() const { return isShowHints; }
    void SetIsShowHints(bool value);
    bool IsShowResult() const { return isShowResult; }
    void SetIsShowResult(bool value);
    RefereeResult Result() const { return result; }

    engine::Routine onStart() override;
    void OnTouchBrisko(CardsOwner& cardsOwner) override;
    // Ends the result display; the scene binds it to the control that starts the next match.
    void HideResult() { SetIsShowResult(false); }
    void OnFinishGame(RefereeResult matchResult);
    engine::Routine WaitForSecondForGame(float latency) override;
    void ResetHint() override;

  private:
    engine::Routine Game();
    engine::Routine SetActiveBriskoPanel();
    bool CanShowBriskoPanels() const;
    void ShowBriskoPanels();
    void HideBriskoPanels();
    engine::Routine ShowResult();
    void OnBackKey();
    void ShowLevelAndRecord();
    void ResetIdleTimer();

    engine::Dispatcher* Context = nullptr;
    RefereeResult result = RefereeResult::PlayerIsWin;
    // Scaled time at the match's start, for the time played the statistics keep.
    double matchStartedAt_ = 0.0;
    // What the stuck test reads, filled anew every frame of a match in lists that keep their room.
    mutable Rules::TableTops tops_;
    bool isShowBriskoPanels = false;
    bool isShowResult = false;
    bool isShowHints = false;
    FastString levelCaption{16};
};

}  // namespace brisko

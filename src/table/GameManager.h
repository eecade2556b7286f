// The match controller: the main loop of deal, match, result and collection, the stuck test
// with its Brisko panels, and the back key.
#pragma once

#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "table/CharacterReactions.h"
#include "table/IdleTimer.h"
#include "table/QuitQuestion.h"
#include "table/RefereeResult.h"
#include "table/ResultDisplay.h"
#include "util/FastString.h"
#include "util/SingletonBehaviour.h"

namespace engine {
class TextLabel;
}

namespace brisko {

class CardsOwner;
class Dealer;
class Hand;
class Lead;
class Stage;

class GameManager : public SingletonBehaviour<GameManager> {
  public:
    // Set by the scene.
    engine::Ref<engine::TextLabel> LevelText;
    engine::Ref<engine::TextLabel> WinsAndLossesText;
    engine::Ref<brisko::Dealer> Dealer;
    engine::Ref<Lead> OpponentLead;
    std::vector<engine::Ref<Stage>> OpponentStages;
    engine::Ref<Hand> OpponentHand;
    engine::Ref<Lead> PlayerLead;
    std::vector<engine::Ref<Stage>> PlayerStages;
    engine::Ref<Hand> PlayerHand;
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

    // Built by the start-up routine.
    std::vector<CardsOwner*> PlayerCardsOwners;
    std::vector<CardsOwner*> OpponentCardsOwners;
    std::vector<Lead*> Leads;
    std::vector<CardsOwner*> CardsOwners;

    bool IsGame = false;

    bool IsShowBriskoPanels() const { return isShowBriskoPanels; }
    void SetIsShowBriskoPanels(bool value);
    bool IsShowHints() const { return isShowHints; }
    void SetIsShowHints(bool value);
    bool IsShowResult() const { return isShowResult; }
    void SetIsShowResult(bool value);
    RefereeResult Result() const { return result; }

    engine::Routine onStart() override;
    void OnTouchBrisko(CardsOwner& cardsOwner);
    // Ends the result display; the scene binds it to the control that starts the next match.
    void HideResult() { SetIsShowResult(false); }
    void OnFinishGame(RefereeResult matchResult);
    // A wait that ends early when the match ends.
    engine::Routine WaitForSecondForGame(float latency);
    void ResetHint();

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
    bool isShowBriskoPanels = false;
    bool isShowResult = false;
    bool isShowHints = false;
    FastString levelCaption{16};
};

}  // namespace brisko

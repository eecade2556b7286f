// The main loop, the stuck test, the Brisko move, the result between matches and the back key.
#include "table/GameManager.h"

#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameStream.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "table/Dealer.h"
#include "table/DialogCanvasPanel.h"
#include "table/Hand.h"
#include "table/Lead.h"
#include "table/LevelManager.h"
#include "table/Rules.h"
#include "table/Stage.h"
#include "table/StatisticsStore.h"

namespace brisko {

namespace {
// The back key acts at once, then at most once a second while held.
constexpr double BackKeyThrottleSeconds = 1.0;

// One endless coroutine runs the table: onStart builds the pile lists and the deck, then repeats
// deal, match, result and collection, awaiting each before the next. Two flags end the waits. The
// match loop runs until OnFinishGame clears IsGame, and the result display lasts until the back
// key or HideResult clears isShowResult. During a match, every frame gathers the pile tops and
// shows or hides the Brisko panels by what Rules::isStuck answers.
std::optional<int> topOf(const CardsOwner& pile) {
    if (!pile.HasCard())
        return std::nullopt;
    return pile.GetLastNumber();
}

void fillTops(const std::vector<engine::Ref<Stage>>& stages,
              std::vector<std::optional<int>>& tops) {
    tops.clear();
    // An empty stage adds an empty entry instead of being left out, so entry i stays stage i.
    for (const auto& stage : stages)
        tops.push_back(topOf(*stage));
}
}  // namespace

void GameManager::ResetIdleTimer() {
    if (AnimeManager)
        AnimeManager->Reset();
}

void GameManager::SetIsShowBriskoPanels(bool value) {
    // The match loop sets this flag every frame. Without the early return the idle timer would
    // restart each frame and could not run on.
    if (isShowBriskoPanels == value)
        return;
    isShowBriskoPanels = value;
    ResetIdleTimer();
}

void GameManager::SetIsShowHints(bool value) {
    if (isShowHints == value)
        return;
    isShowHints = value;
    ResetIdleTimer();
}

void GameManager::SetIsShowResult(bool value) {
    if (isShowResult == value)
        return;
    isShowResult = value;
    // The restart runs later on the main thread, whichever thread got here.
    if (Context)
        Context->post([self = engine::Ref<GameManager>(this)] {
            // The manager may be gone by the time the posted call runs, hence the test of the
            // reference.
            if (self)
                self->ResetIdleTimer();
        });
    if (!ResultManager)
        return;
    if (value) {
        ResultManager->Show();
    } else {
        ResultManager->Hide();
    }
}

void GameManager::ShowLevelAndRecord() {
    levelCaption.Set(u"Level:", LevelManager::Level());
    if (LevelText)
        LevelText->setText(levelCaption.Utf8());
    if (WinsAndLossesText)
        WinsAndLossesText->setText(LevelManager::WinsAndLosses());
}

engine::Routine GameManager::onStart() {
    // The filter passes in every frame the key is down and the throttle thins that out: a key held
    // for 2.5 seconds acts at about 0, 1 and 2 seconds.
    engine::FrameStream::everyFrame()
        .where([] { return engine::Input::isKeyHeld(engine::Key::Back); })
        .throttleFirst(BackKeyThrottleSeconds)
        .subscribe(sceneObject(), [this] { OnBackKey(); });
    Context = engine::Dispatcher::current();
    ShowLevelAndRecord();

    PlayerCardsOwners.clear();
    for (const auto& stage : PlayerStages)
        PlayerCardsOwners.push_back(stage.get());
    PlayerCardsOwners.push_back(PlayerHand.get());
    OpponentCardsOwners.clear();
    for (const auto& stage : OpponentStages)
        OpponentCardsOwners.push_back(stage.get());
    OpponentCardsOwners.push_back(OpponentHand.get());
    Leads = {PlayerLead.get(), OpponentLead.get()};
    // CollectCards walks this list, so it must name every pile that can hold cards after a match:
    // stages, hands and leads. Cards in a pile left out would stay there and be missing from the
    // next deal.
    CardsOwners = PlayerCardsOwners;
    CardsOwners.insert(CardsOwners.end(), OpponentCardsOwners.begin(), OpponentCardsOwners.end());
    CardsOwners.insert(CardsOwners.end(), Leads.begin(), Leads.end());

    SetIsShowResult(false);
    // The cards are made once, before the loop; each later match deals the same objects again.
    co_await Dealer->InstantiateCards();
    for (;;) {
        co_await Dealer->DealCards();
        co_await Game();
        co_await ShowResult();
        co_await Dealer->CollectCards();
    }
}

engine::Routine GameManager::Game() {
    IsGame = true;
    matchStartedAt_ = engine::Time::time();
    if (engine::Trace::enabled())
        engine::Trace::emit("match_start");
    // Each pass gives up one frame inside SetActiveBriskoPanel; without that wait this loop would
    // never return control.
    while (IsGame)
        co_await SetActiveBriskoPanel();
}

engine::Routine GameManager::SetActiveBriskoPanel() {
    if (CanShowBriskoPanels()) {
        ShowBriskoPanels();
    } else {
        HideBriskoPanels();
    }
    co_await engine::NextFrame{};
}

bool GameManager::CanShowBriskoPanels() const {
    // While the deck deals, play has not begun.
    if (Dealer->HasCard())
        return false;
    fillTops(PlayerStages, tops_.playerStages);
    fillTops(OpponentStages, tops_.opponentStages);
    tops_.playerLead = topOf(*PlayerLead);
    tops_.opponentLead = topOf(*OpponentLead);
    tops_.playerCanRefill = PlayerHand->CanMoveToStage();
    tops_.opponentCanRefill = OpponentHand->CanMoveToStage();
    return Rules::isStuck(tops_);
}

void GameManager::ShowBriskoPanels() {
    SetIsShowBriskoPanels(true);
    // The hand goes first: while it holds a card only its panel is shown, and the stages get
    // theirs once it is empty.
    if (PlayerHand->HasCard()) {
        PlayerHand->SetActiveBriskoPanel(true);
        return;
    }
    for (const auto& stage : PlayerStages)
        if (stage->HasCard())
            stage->SetActiveBriskoPanel(true);
}

void GameManager::HideBriskoPanels() {
    SetIsShowBriskoPanels(false);
    PlayerHand->SetActiveBriskoPanel(false);
    for (const auto& stage : PlayerStages)
        stage->SetActiveBriskoPanel(false);
}

void GameManager::OnTouchBrisko(CardsOwner& cardsOwner) {
    if (engine::Trace::enabled())
        engine::Trace::emit("brisko", {{"pile", cardsOwner.sceneObject().name()}});
    if (OpponentCharacter)
        OpponentCharacter->Brisko();
    // The panels go at once, not at the next frame's test, which shows them again if the new leads
    // still leave both sides stuck.
    HideBriskoPanels();
    // The panel is shown only over a pile that holds a card, so this always finds one.
    if (Card* card = cardsOwner.Dequeue())
        card->MoveTo(*PlayerLead);
    // The opponent gives a card as well, from the hand or else from the first stage that holds
    // one: with stage 0 empty and stages 1 and 2 filled, stage 1 gives it.
    CardsOwner* source = nullptr;
    if (OpponentHand->HasCard()) {
        source = OpponentHand.get();
    } else {
        for (const auto& stage : OpponentStages) {
            if (stage->HasCard()) {
                source = stage.get();
                break;
            }
        }
    }
    // With no card in hand or stages, only the player's lead changes.
    if (!source)
        return;
    source->Dequeue()->MoveTo(*OpponentLead);
}

engine::Routine GameManager::ShowResult() {
    HideBriskoPanels();
    if (ResultManager)
        ResultManager->SetResult(result);
    // Read before LevelManager takes the result, which can change the level; the statistics and
    // the result text both need the level the match was played at.
    const int oldLevel = LevelManager::Level();
    LevelManager::SetResult(result);
    StatisticsStore::current().record(result, oldLevel, LevelManager::Level(),
                                      engine::Time::time() - matchStartedAt_);
    if (ResultManager)
        ResultManager->SetResultText(oldLevel);
    ShowLevelAndRecord();
    // Raised only after the result, its text and the captions are set, so the panel opens with
    // this match's data.
    SetIsShowResult(true);
    if (OpponentCharacter)
        OpponentCharacter->Result(result);
    while (isShowResult)
        co_await engine::NextFrame{};
}

void GameManager::OnFinishGame(RefereeResult matchResult) {
    // The result is stored before IsGame falls, because ShowResult reads it once the match loop
    // has ended.
    result = matchResult;
    IsGame = false;
    if (engine::Trace::enabled())
        engine::Trace::emit("match_end", {{"result", ToString(result)}});
}

engine::Routine GameManager::WaitForSecondForGame(float latency) {
    // The end of the match cuts the wait short, so a caller that resumes cannot assume play goes
    // on. With frames of 0.1 s, a latency of 0.25 waits three frames (0.15, 0.05, -0.05); zero or
    // less returns without waiting.
    while (IsGame && latency > 0.0f) {
        latency -= engine::Time::frameDelta();
        co_await engine::NextFrame{};
    }
}

void GameManager::ResetHint() {
    if (HintManager)
        HintManager->Reset();
}

void GameManager::OnBackKey() {
    // One press does one thing, tried in this order: close the result, close the open dialog, ask
    // to quit, quit.
    if (isShowResult) {
        SetIsShowResult(false);
        return;
    }
    if (DialogCanvasTransform && !DialogCanvasTransform->children().empty()) {
        engine::SceneObject* first = DialogCanvasTransform->children().front();
        // Only the first child is looked at; if it has no such component, the key goes on to the
        // quit steps.
        if (auto* panel = first->findComponent<DialogCanvasPanel>()) {
            panel->CloseByBackKey();
            return;
        }
    }
    if (quitQuestion) {
        quitQuestion->AskToQuit();
        return;
    }
    engine::Application::setRunsInBackground(false);
    engine::Application::quit();
}

}  // namespace brisko

// Her reactions and her advantage.
#include "character/OpponentCharacter.h"

#include "character/AnimeManager.h"
#include "character/VoiceManager.h"
#include "table/CardsOwner.h"
#include "table/GameManager.h"

namespace brisko {

engine::Routine OpponentCharacter::onStart() {
    for (;;) {
        co_await engine::NextFrame{};
        // The wait at the top of the loop comes before this check, so skipping still gives up a
        // frame instead of spinning.
        if (!GameManager || !AnimeManager)
            continue;
        const int playerCards = CardsOf(GameManager->PlayerCardsOwners);
        const int opponentCards = CardsOf(GameManager->OpponentCardsOwners);
        // Fewer cards is better, and a tie counts for her: player 15 against her 12, or 12 against
        // 12, sets true; 11 against 12 sets false.
        AnimeManager->SetBool(AnimeManager::ValueKey::HasAdvantage, playerCards >= opponentCards);
    }
}

// Sums the owners' counts, 0 for an empty list; every pointer in it must be non-null.
int OpponentCharacter::CardsOf(const std::vector<CardsOwner*>& owners) {
    int cards = 0;
    for (const CardsOwner* owner : owners)
        cards += owner->Count();
    return cards;
}

// The player's win is her loss, so the two cases cross over.
void OpponentCharacter::Result(RefereeResult result) {
    switch (result) {
        case RefereeResult::PlayerIsWin:
            Lose();
            break;
        case RefereeResult::PlayerIsLose:
            Win();
            break;
        case RefereeResult::Draw:
            Draw();
            break;
    }
}

// Her animation state changes even without a voice. ResultPlay waits out the clip before it may
// add a second line, so it has to run as a routine.
void OpponentCharacter::Lose() {
    AnimeManager::SetCurrentState(AnimeManager::State::Sad);
    if (VoiceManager)
        startRoutine(VoiceManager->ResultPlay(VoiceManager::LoseSounds));
}

void OpponentCharacter::Win() {
    AnimeManager::SetCurrentState(AnimeManager::State::Smile);
    if (VoiceManager)
        startRoutine(VoiceManager->ResultPlay(VoiceManager::WinSounds));
}

// A draw takes her losing lines.
void OpponentCharacter::Draw() {
    AnimeManager::SetCurrentState(AnimeManager::State::Trouble);
    if (VoiceManager)
        startRoutine(VoiceManager->ResultPlay(VoiceManager::LoseSounds));
}

// RandomPlay leaves CountForTryAgainSound alone, so this line does not bring the after-result line
// nearer.
void OpponentCharacter::Angry() {
    AnimeManager::SetCurrentState(AnimeManager::State::Trouble);
    if (VoiceManager)
        VoiceManager->RandomPlay(VoiceManager::AngrySounds);
}

void OpponentCharacter::Brisko() {
    if (VoiceManager)
        VoiceManager->RandomPlay(VoiceManager::BriskoSounds);
}

void OpponentCharacter::Greetings() {
    if (VoiceManager)
        VoiceManager->RandomPlay(VoiceManager::GreetingsSounds);
    AnimeManager::SetCurrentState(AnimeManager::State::Smile);
}

}  // namespace brisko

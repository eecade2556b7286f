// The opponent character's reactions to the match: a state of her animation and a line of her
// voice; and every frame, whether she is ahead in cards.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "table/CharacterReactions.h"
#include "util/SingletonBehaviour.h"

namespace brisko {

class AnimeManager;
class CardsOwner;
class GameManager;
class VoiceManager;

class OpponentCharacter : public SingletonBehaviour<OpponentCharacter>, public CharacterReactions {
  public:
    // Set by the scene.
    engine::Ref<brisko::GameManager> GameManager;
    engine::Ref<brisko::AnimeManager> AnimeManager;
    engine::Ref<brisko::VoiceManager> VoiceManager;

    // Tells her animation every frame whether she is level or ahead in cards.
    engine::Routine onStart() override;

    // A finished match, seen from the player.
    void Result(RefereeResult result) override;
    // Her planned move was spoiled.
    void Angry() override;
    // The player touched a Brisko panel.
    void Brisko() override;
    // Once her voice is loaded.
    void Greetings();

  private:
    void Win();
    void Lose();
    void Draw();
    static int CardsOf(const std::vector<CardsOwner*>& owners);
};

}  // namespace brisko

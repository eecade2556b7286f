// One playing card: its number and suit, its two looks and its moves between piles.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace brisko {

class CardsOwner;

class Card : public engine::Cloneable<Card> {
  public:
    // The duration of every move of a card, in seconds.
    static constexpr float TimeForMove = 1.0f;

    // The parts of the card template.
    struct Look {
        std::string CardBack;   // image path of the back
        std::string CardFront;  // image path of the face
        engine::Ref<engine::SceneObject> CardRect;
        engine::Ref<engine::Image> Image;
        engine::Ref<engine::SceneObject> TextObj;
        engine::Ref<engine::TextLabel> TextText;
    };

    explicit Card(Look look) : look_(std::move(look)) {}

    int Number = 0;  // 0 the Ace ... 12 the King
    int Suit = 0;    // 0 to 3; only its parity matters

    const engine::Ref<engine::SceneObject>& CardRect() const { return look_.CardRect; }

    void SetInfo(int number, int suit);
    // The caller has already taken the card out of its pile.
    void MoveTo(CardsOwner& owner);

    // The pile whose list holds the card.
    CardsOwner* holder() const { return holder_; }
    bool isBack() const { return isBack_; }

    void remapRefs(const engine::CloneMap& map) override;

  private:
    friend class CardsOwner;
    static const std::string& GetCardText(int value);
    void SetIsBack(bool isBack);

    Look look_;
    CardsOwner* holder_ = nullptr;
    bool isBack_ = true;
};

}  // namespace brisko

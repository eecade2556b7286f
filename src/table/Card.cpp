// Cards: rank labels, looks and moves.
#include "table/Card.h"

#include <array>

#include "engine/core/Trace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "table/CardsOwner.h"
#include "table/Hand.h"

namespace brisko {

namespace {
const std::string StrA = "A";
const std::string Str2 = "2";
const std::string Str3 = "3";
const std::string Str4 = "4";
const std::string Str5 = "5";
const std::string Str6 = "6";
const std::string Str7 = "7";
const std::string Str8 = "8";
const std::string Str9 = "9";
const std::string Str10 = "10";
const std::string StrJ = "J";
const std::string StrQ = "Q";
const std::string StrK = "K";
}  // namespace

// Takes the rank counted from 1: 1 gives A, 11 gives J, 13 gives K. A value outside 1 to 13 gives
// A instead of reading past the table. The reference is to a static string and outlives the card.
const std::string& Card::GetCardText(int value) {
    static const std::array<const std::string*, 13> texts = {
        &StrA, &Str2, &Str3, &Str4, &Str5, &Str6, &Str7, &Str8, &Str9, &Str10, &StrJ, &StrQ, &StrK};
    if (value < 1 || value > 13)
        return StrA;
    return *texts[static_cast<std::size_t>(value - 1)];
}

void Card::SetInfo(int number, int suit) {
    Number = number;
    Suit = suit;
    // Number counts from 0 and the labels from 1, so number 9 shows 10 and number 12 shows K.
    if (look_.TextText)
        look_.TextText->setText(GetCardText(number + 1));
}

void Card::SetIsBack(bool isBack) {
    isBack_ = isBack;
    if (look_.Image)
        look_.Image->setSprite(isBack ? look_.CardBack : look_.CardFront);
    if (look_.TextObj)
        look_.TextObj->setActive(!isBack);
}

void Card::MoveTo(CardsOwner& owner) {
    // Read before Enqueue overwrites it; the trace below needs the pile the card came from.
    CardsOwner* from = holder_;
    // The card joins the new pile's list at once, while its picture takes TimeForMove seconds to
    // arrive.
    owner.Enqueue(*this);
    sceneObject().bringToFront();
    // A card lies face down only in a Hand; a move to any other pile, the deck included, turns it
    // up.
    SetIsBack(dynamic_cast<Hand*>(&owner) != nullptr);
    if (look_.CardRect) {
        engine::Tweens::localMove(*look_.CardRect, owner.sceneObject().transform.localPosition,
                                  TimeForMove)
            .setSnapping(false);
    }
    if (engine::Trace::enabled()) {
        engine::Trace::emit("move", {{"card", {Number, Suit}},
                                     {"from", from ? from->sceneObject().name() : ""},
                                     {"to", owner.sceneObject().name()}});
    }
}

void Card::remapRefs(const engine::CloneMap& map) {
    // A copied Ref still points at the source card's part. Without the remap, a label set on the
    // copy would change the source.
    look_.CardRect.remap(map);
    look_.Image.remap(map);
    look_.TextObj.remap(map);
    look_.TextText.remap(map);
}

}  // namespace brisko

// The card template.
#include "scene/CardTemplate.h"

#include "engine/ui/Widgets.h"
#include "scene/TableLayout.h"
#include "table/Card.h"

namespace brisko {

engine::SceneObject& CardTemplate::build(engine::Scene& templates) {
    auto& card = templates.createObject("Card");
    card.transform.size = TableLayout::CardSize;
    auto& image = card.addComponent<engine::Image>();
    image.setSprite("Images/CardBack.svg");
    // Cards take no input: swipes go to the pile under them.
    image.hitTestable = false;

    auto& textObj = templates.createObject("Text", &card);
    textObj.transform.size = TableLayout::CardSize;
    auto& label = textObj.addComponent<engine::TextLabel>();
    label.fontSize = 120.0f;
    label.color = {0.13f, 0.15f, 0.22f, 1.0f};
    label.style = "Rank";
    // A new card shows its back until its first move.
    textObj.setActive(false);

    card.addComponent<Card>(
        Card::Look{"Images/CardBack.svg", "Images/CardFront.svg", &card, &image, &textObj, &label});
    return card;
}

}  // namespace brisko

// The opponent's objects.
#include "scene/CharacterTemplate.h"

#include "character/CharacterPortrait.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "scene/OpponentPlacement.h"
#include "scene/TableLayout.h"

namespace brisko {

// Sets the opponent's place and frame before adding any component, so each one joins an object
// already laid out.
engine::SceneObject& CharacterTemplate::build(engine::Scene& scene, engine::SceneObject& parent) {
    auto& model = scene.createObject(ModelName, &parent);
    model.transform.localPosition = TableLayout::Opponent;
    model.transform.size = FrameSize;
    auto& animator = model.addComponent<engine::Animator>();
    // The controller is set before the portrait is added below, and ControllerPath goes through
    // pathOf because it is relative to the resources.
    animator.setController(engine::StateMachine::load(engine::Resources::pathOf(ControllerPath)));
    model.addComponent<CharacterPortrait>();
    model.addComponent<OpponentPlacement>();
    return model;
}

}  // namespace brisko

// The sleeping breath with the Sleep state.
#include "character/SleepStateBehaviour.h"

#include "character/VoiceManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace brisko {

void SleepStateBehaviour::onStateEnter(engine::Animator& animator) {
    // Looked up again on each entry, so the exit works with the voice found for this sleep.
    VoiceManager = animator.sceneObject().findComponent<brisko::VoiceManager>();
    if (VoiceManager)
        VoiceManager->StartSleep();
}

void SleepStateBehaviour::onStateExit(engine::Animator& /*animator*/) {
    // Empty when the entry found no voice; then there is nothing to stop.
    if (VoiceManager)
        VoiceManager->StopSleep();
}

}  // namespace brisko

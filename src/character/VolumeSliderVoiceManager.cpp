// Finding the voice's volume owner by its object's name.
#include "character/VolumeSliderVoiceManager.h"

#include "character/VoiceManager.h"
#include "engine/core/Engine.h"

namespace brisko {

brisko::VolumeManager* VolumeSliderVoiceManager::GetVolumeComponent() {
    engine::SceneObject* owner = engine::Engine::current().scene().find("model");
    return owner ? owner->findComponent<VoiceManager>() : nullptr;
}

}  // namespace brisko

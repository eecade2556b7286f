// Finding the music's volume owner by its object's name.
#include "character/VolumeSliderBGMManager.h"

#include "character/BGMManager.h"
#include "engine/core/Engine.h"

namespace brisko {

brisko::VolumeManager* VolumeSliderBGMManager::GetVolumeComponent() {
    engine::SceneObject* owner = engine::Engine::current().scene().find("Main Camera");
    return owner ? owner->findComponent<BGMManager>() : nullptr;
}

}  // namespace brisko

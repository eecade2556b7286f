// Loading, then playing.
#include "scene/PlayWhenLoaded.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/SceneObject.h"

namespace brisko {

// A clip that cannot be read leaves the player silent; the loader has said why.
engine::Routine PlayWhenLoaded::onStart() {
    const auto request = engine::AudioClip::loadAsync(clipPath, storage);
    while (!request->isDone())
        co_await engine::NextFrame{};
    auto* player = sceneObject().findComponent<engine::AudioPlayer>();
    if (!player || !request->asset())
        co_return;
    player->clip = request->asset();
    player->play();
}

}  // namespace brisko

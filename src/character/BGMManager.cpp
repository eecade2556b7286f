// The music volume.
#include "character/BGMManager.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Settings.h"

namespace brisko {

namespace {
// Turns the saved volume step into a gain for the music's player, the table rising by 0.03 a step,
// so the default step 3 stands for 0.09. A changed step is stored and applied at once, and onStart
// applies the stored one again.
constexpr VolumeManager::VolumeTable MusicVolumes{0.0f,  0.03f, 0.06f, 0.09f, 0.12f, 0.15f,
                                                  0.18f, 0.21f, 0.24f, 0.27f, 0.30f};
}  // namespace

engine::Routine BGMManager::onStart() {
    musicPlayer_ = sceneObject().findComponent<engine::AudioPlayer>();
    // Needs the player found above, since the gain is set on it.
    SetVolume(GetSavedVolume());
    return {};
}

int BGMManager::GetSavedVolume() {
    return engine::Settings::getInt(BGMVolume, DefaultBGMVolume);
}

void BGMManager::SetSavedVolume(int value) {
    engine::Settings::setInt(BGMVolume, value);
    SetVolume(value);
}

void BGMManager::SetVolume(int value) {
    applyStep(musicPlayer_.get(), MusicVolumes, value, "BGMManager");
}

}  // namespace brisko

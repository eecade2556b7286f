// A step onto its owner's player.
#include "character/VolumeManager.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Trace.h"

namespace brisko {

void VolumeManager::applyStep(engine::AudioPlayer* player, const VolumeTable& table, int step,
                              std::string_view owner) {
    if (!player)
        return;
    // With the voice table, step 3 gives 0.3, while -1 and 11 give 0.0 without reading the table.
    const bool known = step >= 0 && static_cast<std::size_t>(step) < table.size();
    const float volume = known ? table[static_cast<std::size_t>(step)] : 0.0f;
    // The trace carries the step as passed in, so an out-of-range one can be told from a real step
    // 0.
    if (engine::Trace::enabled())
        engine::Trace::emit(
            "volume",
            {{"owner", owner}, {"step", step}, {"volume", engine::Trace::number(volume)}});
    player->setVolume(volume);
}

}  // namespace brisko

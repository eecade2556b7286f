// Plays its object's audio player once the clip has loaded in the background, so that the
// music starts with the scene without holding up its first frame.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace brisko {

class PlayWhenLoaded : public engine::Component {
  public:
    // Set by the scene.
    std::string clipPath;
    engine::AudioClip::Storage storage = engine::AudioClip::Storage::Decoded;

    engine::Routine onStart() override;
};

}  // namespace brisko

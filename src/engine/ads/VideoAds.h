// The video advert network as the game calls it: placements it loads by itself, asked whether
// they are ready and shown with a callback that receives how the show ended.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/backend/AdvertNetworks.h"

namespace engine {

class AdvertSlots;
class Engine;

struct ShowOptions {
    // On the main thread, once the advert ends.
    std::function<void(AdResult)> resultCallback;
};

// One per engine (Engine::module<VideoAds>()).
class VideoAds {
  public:
    explicit VideoAds(Engine& engine);

    static VideoAds& current();

    void initialize(const std::string& gameId);
    // The default placement, the one the network shows when none is named.
    bool isReady();
    bool isReady(const std::string& placementId);
    // A placement that is not ready ends at once with AdResult::Failed.
    void show(const std::string& placementId, ShowOptions options);

  private:
    int slotOf(const std::string& placementId);
    void handle(const std::string& placementId, const AdEvent& event);

    AdvertSlots& slots_;
    std::unordered_map<std::string, int> placements_;
    std::unordered_map<std::string, ShowOptions> shows_;  // the shows under way, by placement
};

}  // namespace engine

// The engine's side of the advert networks: the slots it opened on the backend, and their events
// handed to the main thread's dispatcher.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/AdvertNetworks.h"

namespace engine {

class Engine;

class AdvertSlots {
  public:
    using Handler = std::function<void(const AdEvent&)>;

    // Polls the networks in the input phase of every frame; the events run in the dispatcher
    // phase of that frame, never in the middle of the game's work.
    explicit AdvertSlots(Engine& engine);

    int open(AdNetwork network, AdFormat format, const std::string& unit, Handler handler);
    // No event of the slot reaches its handler after this, not even one already posted.
    void close(int slot);
    AdvertNetworks& networks() { return networks_; }
    // Expires when the slots go with their engine: the scene's objects outlive the engine's
    // modules, so an advert object destroyed with the scene must not reach back.
    std::weak_ptr<const bool> life() const { return life_; }

  private:
    void poll();
    void deliver(const AdEvent& event);

    Engine& engine_;
    AdvertNetworks& networks_;
    std::unordered_map<int, Handler> handlers_;
    std::vector<AdEvent> events_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace engine

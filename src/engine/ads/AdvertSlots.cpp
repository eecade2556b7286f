/*
 * Routes events polled from the advert networks to the handler stored under their slot number,
 * looking it up only on delivery, so that erasing the map entry is enough to silence a slot.
 */
#include "engine/ads/AdvertSlots.h"

#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"

namespace engine {

AdvertSlots::AdvertSlots(Engine& engine) : engine_(engine), networks_(engine.backend().adverts()) {
    engine.onPhase(FramePhase::Input, [this] { poll(); });
}

int AdvertSlots::open(AdNetwork network, AdFormat format, const std::string& unit,
                      Handler handler) {
    const int slot = networks_.open(network, format, unit);
    handlers_[slot] = std::move(handler);
    return slot;
}

void AdvertSlots::close(int slot) {
    if (handlers_.erase(slot))
        networks_.close(slot);
}

void AdvertSlots::poll() {
    events_.clear();
    networks_.poll(events_);
    for (const AdEvent& event : events_)
        engine_.dispatcher().post([this, event] { deliver(event); });
}

void AdvertSlots::deliver(const AdEvent& event) {
    const auto found = handlers_.find(event.slot);
    if (found == handlers_.end())
        return;
    // The handler may close its own slot (a closed interstitial asks for the next one).
    const Handler handler = found->second;
    // Called through the copy: close() erases the map entry, which would otherwise destroy the
    // function while it still runs.
    handler(event);
}

}  // namespace engine

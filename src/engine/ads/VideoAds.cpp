/*
 * Runs video adverts by placement on top of the shared advert slots. A placement's slot is opened
 * the first time it is asked about or shown, then reused. A show's callback is kept under the
 * placement's name until the slot reports Closed, which takes it out and hands it the result;
 * other events are passed over.
 */
#include "engine/ads/VideoAds.h"

#include "engine/ads/AdvertSlots.h"
#include "engine/core/Engine.h"

namespace engine {

VideoAds::VideoAds(Engine& engine) : slots_(engine.module<AdvertSlots>()) {}

VideoAds& VideoAds::current() {
    return Engine::current().module<VideoAds>();
}

void VideoAds::initialize(const std::string& gameId) {
    slots_.networks().start(AdNetwork::Video, gameId);
}

int VideoAds::slotOf(const std::string& placementId) {
    if (auto found = placements_.find(placementId); found != placements_.end())
        return found->second;
    const int slot =
        slots_.open(AdNetwork::Video, AdFormat::Placement, placementId,
                    [this, placementId](const AdEvent& event) { handle(placementId, event); });
    placements_.emplace(placementId, slot);
    return slot;
}

bool VideoAds::isReady() {
    return isReady("");
}

bool VideoAds::isReady(const std::string& placementId) {
    return slots_.networks().isReady(slotOf(placementId));
}

void VideoAds::show(const std::string& placementId, ShowOptions options) {
    shows_[placementId] = std::move(options);
    slots_.networks().show(slotOf(placementId));
}

void VideoAds::handle(const std::string& placementId, const AdEvent& event) {
    if (event.kind != AdEvent::Kind::Closed)
        return;
    const auto found = shows_.find(placementId);
    if (found == shows_.end())
        return;
    // Taken out before the call, so a callback that shows the same placement again keeps its new
    // entry.
    const ShowOptions options = std::move(found->second);
    shows_.erase(found);
    if (options.resultCallback)
        options.resultCallback(event.result);
}

}  // namespace engine

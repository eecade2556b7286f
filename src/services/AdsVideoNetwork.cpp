#include "services/AdsVideoNetwork.h"

#include "engine/ads/VideoAds.h"
#include "engine/core/Ref.h"
#include "services/AdsTrace.h"

namespace brisko {

// The network loads by itself: nothing to ask of it.
void AdsVideoNetwork::Request() {
    traceAd(name(), "requested");
}

void AdsVideoNetwork::Show() {
    auto& network = engine::VideoAds::current();
    // Readiness was answered for the default placement; when this one has nothing, the caller
    // must still hear the show end, or the press that chose this provider does nothing.
    if (!network.isReady(ZoneId())) {
        traceAd(name(), "failed");
        OnFailedAds();
        return;
    }
    traceAd(name(), "shown");
    engine::ShowOptions options;
    options.resultCallback = [self = engine::Ref<AdsVideoNetwork>(this)](engine::AdResult result) {
        if (self)
            self->HandleShowResult(result);
    };
    network.show(ZoneId(), std::move(options));
}

void AdsVideoNetwork::HandleShowResult(engine::AdResult result) {
    switch (result) {
        case engine::AdResult::Failed:
            traceAd(name(), "failed");
            OnFailedAds();
            break;
        case engine::AdResult::Skipped:
            traceAd(name(), "skipped");
            OnSkippedAds();
            break;
        case engine::AdResult::Finished:
            traceAd(name(), "finished");
            OnCloseAds();
            break;
    }
}

bool AdsVideoNetwork::IsReady() {
    const bool ready = engine::VideoAds::current().isReady();
    if (!ready)
        Request();
    return ready;
}

}  // namespace brisko

/*
 * Runs the advert cycle that subclasses fill in: Init precedes the first Request, which may rely
 * on what it set, and each ending leads back to Request.
 */
#include "services/AdsBase.h"

namespace brisko {

void AdsBase::onCreate() {
    Init();
    Request();
}

void AdsBase::remapRefs(const engine::CloneMap& map) {
    OnFinished.remapRefs(map);
    OnSkipped.remapRefs(map);
    OnFailed.remapRefs(map);
}

void AdsBase::OnCloseAds() {
    OnFinished.invoke();
    Request();
}

void AdsBase::OnSkippedAds() {
    OnSkipped.invoke();
    Request();
}

void AdsBase::OnFailedAds() {
    OnFailed.invoke();
    Request();
}

}  // namespace brisko

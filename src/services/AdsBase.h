// An ad provider: keeps one kind of full-screen advert loaded and shows it on request. The base
// fixes the life cycle (set up and request at creation, request again after every show) and turns
// the end of a show into one of three events the scene binds.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace brisko {

class AdsBase : public engine::Component {
  public:
    // Watched to the end, or closed.
    engine::Event<> OnFinished;
    // The video network reports the advert as skipped.
    engine::Event<> OnSkipped;
    // The advert could not be shown.
    engine::Event<> OnFailed;

    void onCreate() override;

    virtual void Show() = 0;
    virtual bool IsReady() = 0;

    void remapRefs(const engine::CloneMap& map) override;

  protected:
    virtual void Init() = 0;
    virtual void Request() = 0;

    // Each raises its event first and requests the next advert after it.
    void OnCloseAds();
    void OnSkippedAds();
    void OnFailedAds();
};

}  // namespace brisko

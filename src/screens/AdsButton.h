// The new-game button on the result panel: each time the panel shows, it decides whether the
// next press shows an advert first, and says which in its caption.
#pragma once

#include <vector>

#include "character/AdsDecision.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "services/AdsBase.h"

namespace engine {
class TextLabel;
}

namespace brisko {

class AdsButton : public engine::Component, public AdsDecision {
  public:
    static constexpr const char* kNewGameCaption = "New Game";
    static constexpr const char* kWatchAdsCaption = "Watch Ads\nNew Game";

    // Set by the scene.
    engine::Ref<engine::TextLabel> Text;
    // Asked in random order; every draw leaves its order in place for the next.
    std::vector<engine::Ref<AdsBase>> Ads;
    // Starts the new game.
    engine::Event<> OnClicked;

    void onCreate() override;

    bool UseAds() const override { return static_cast<bool>(Ad); }
    // The result panel starts to show: decide the next press.
    void OnShow();
    void OnClickButton();

  private:
    void ShuffleAds();

    // Real time at the last advert offer, or at creation.
    float LastAdsDisplayTime = 0.0f;
    // Result panels shown since the last advert offer.
    int DisplayedCount = 0;
    engine::Ref<AdsBase> Ad;
};

}  // namespace brisko

#include "screens/AdsButton.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Widgets.h"
#include "services/RemoteSettingsValue.h"

namespace brisko {

namespace {
float realTimeNow() {
    return static_cast<float>(engine::Time::realTime());
}
}  // namespace

void AdsButton::onCreate() {
    DisplayedCount = 0;
    LastAdsDisplayTime = realTimeNow();
}

void AdsButton::OnShow() {
    ++DisplayedCount;
    const float now = realTimeNow();
    Ad = {};
    if (Text)
        Text->setText(kNewGameCaption);
    // Written as "not greater" so that an interval that is no number offers nothing either.
    if (!(now - LastAdsDisplayTime > RemoteSettingsValue::AdsIntervalSeconds()))
        return;
    if (DisplayedCount < RemoteSettingsValue::AdsDisplayFrequency())
        return;
    ShuffleAds();
    for (const auto& provider : Ads) {
        if (!provider || !provider->IsReady())
            continue;
        DisplayedCount = 0;
        LastAdsDisplayTime = now;
        Ad = provider;
        if (Text)
            Text->setText(kWatchAdsCaption);
        return;
    }
}

// Every position swaps with any position of the whole list, itself included.
void AdsButton::ShuffleAds() {
    const int count = static_cast<int>(Ads.size());
    for (int i = 0; i < count; ++i) {
        const int j = engine::Random::between(0, count);
        std::swap(Ads[static_cast<std::size_t>(i)], Ads[static_cast<std::size_t>(j)]);
    }
}

void AdsButton::OnClickButton() {
    if (AdsBase* provider = Ad.get()) {
        provider->Show();
        return;
    }
    OnClicked.invoke();
}

}  // namespace brisko

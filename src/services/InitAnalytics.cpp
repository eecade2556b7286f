#include "services/InitAnalytics.h"

#include "engine/analytics/Analytics.h"

namespace brisko {

void InitAnalytics::OnLaunch() {
    auto& analytics = engine::Analytics::current();
    // The continuation runs on the check's worker: it touches only the collection switch.
    analytics.checkAndFixDependenciesAsync([&analytics](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available)
            analytics.setCollectionEnabled(true);
    });
}

}  // namespace brisko

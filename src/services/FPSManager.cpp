/*
 * Sets the engine-wide frame pacing a single time, at component creation.
 */
#include "services/FPSManager.h"

#include "engine/core/Time.h"

namespace brisko {

void FPSManager::onCreate() {
    engine::Time::setVsyncBlanks(0);
    engine::Time::setTargetFps(60);
}

}  // namespace brisko

// What the ad providers and the banner tell the headless trace.
#pragma once

#include <string_view>

#include "engine/core/Trace.h"

namespace brisko {

inline void traceAd(std::string_view provider, std::string_view event) {
    if (engine::Trace::enabled())
        engine::Trace::emit("ad", {{"provider", provider}, {"event", event}});
}

inline void traceBanner(std::string_view event) {
    if (engine::Trace::enabled())
        engine::Trace::emit("banner", {{"event", event}});
}

}  // namespace brisko

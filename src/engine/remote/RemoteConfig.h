// The remote configuration as the game reads it: tuning values by key, and an update event.
#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {

// Class-wide, main thread only. The backend's transport (a fetch on the desktop, a script line
// headless) hands each good document to deliver(); the game subscribes and reads the values.
class RemoteConfig {
  public:
    RemoteConfig() = delete;

    // Runs `handler` after every delivered document, in subscription order, for as long as
    // `owner` lives.
    static void subscribe(const Lifetime& owner, std::function<void()> handler);

    // The delivered value, or `fallback` when the last document has no such key or holds a
    // value of another JSON type there. An integer that does not fit 32 bits, and a number
    // beyond float's range, count as another type.
    static int getInt(std::string_view key, int fallback);
    static float getFloat(std::string_view key, float fallback);

    // Makes `document` (a JSON object; anything else is refused with a warning) the current
    // values, replacing every earlier one, then raises the update event.
    static void deliver(nlohmann::json document);

    // Forgets the values and the subscribers. Tests only.
    static void resetForTests();
};

}  // namespace engine

// The remote configuration as the game reads it: tuning values by key, and an update event.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {

// One engine's remote values and the subscribers to their updates. Main thread only. The
// backend's transport (a fetch on the desktop, a script line headless) hands each good document
// to deliver(); the game subscribes and reads the values.
class RemoteValues {
  public:
    // Runs `handler` after every delivered document, in subscription order, for as long as
    // `owner` lives.
    void subscribe(const Lifetime& owner, std::function<void()> handler);

    // The delivered value, or `fallback` when the last document has no such key or holds a
    // value of another JSON type there. An integer that does not fit 32 bits, and a number
    // beyond float's range, count as another type.
    int getInt(std::string_view key, int fallback) const;
    float getFloat(std::string_view key, float fallback) const;

    // Makes `document` (a JSON object; anything else is refused with a warning) the current
    // values, replacing every earlier one, then raises the update event.
    void deliver(nlohmann::json document);

    // Forgets the values and the subscribers.
    void clear();

  private:
    struct Subscriber {
        std::weak_ptr<const bool> owner;
        std::function<void()> handler;
    };
    const nlohmann::json* find(std::string_view key) const;

    nlohmann::json document_ = nlohmann::json::object();
    std::vector<Subscriber> subscribers_;
};

// The class-wide names the game and the backends call: each forwards to the running engine's
// RemoteValues (see src/engine/core/CurrentEngine.cpp); with no engine running, to a stand-in
// no engine sees.
class RemoteConfig {
  public:
    RemoteConfig() = delete;

    static void subscribe(const Lifetime& owner, std::function<void()> handler);
    static int getInt(std::string_view key, int fallback);
    static float getFloat(std::string_view key, float fallback);
    static void deliver(nlohmann::json document);

    // Forgets the stand-in's values and subscribers (an engine's go with it). Tests only.
    static void resetForTests();
};

}  // namespace engine

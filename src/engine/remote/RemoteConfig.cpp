// The remote values, their typed reads and the update event's subscribers.
#include "engine/remote/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Keeps the last delivered document and tells subscribers when a new one replaces it. Typed reads
// go through one lookup that gives a null pointer for an absent key, then check type and range
// before converting. The pointer leads into the stored document, so it must not be kept across a
// delivery or a clear.
const nlohmann::json* RemoteValues::find(std::string_view key) const {
    const auto found = document_.find(std::string(key));
    return found == document_.end() ? nullptr : &*found;
}

void RemoteValues::subscribe(const Lifetime& owner, std::function<void()> handler) {
    subscribers_.push_back({owner, std::move(handler)});
}

int RemoteValues::getInt(std::string_view key, int fallback) const {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_number_integer())
        return fallback;
    // The library keeps unsigned and signed integers apart, so each is compared in its own type:
    // 3000000000 is above 2147483647 and gives the fallback.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(number)
                   : fallback;
    }
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(number);
}

float RemoteValues::getFloat(std::string_view key, float fallback) const {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_number())
        return fallback;
    const auto number = value->get<double>();
    // Checked while still a double, since converting an out-of-range value to float is undefined:
    // 1e39 gives the fallback.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return fallback;
    return static_cast<float>(number);
}

void RemoteValues::deliver(nlohmann::json document) {
    if (!document.is_object()) {
        Log::warning("remote configuration: a document that is not a JSON object is ignored");
        return;
    }
    // Replaced before the handlers run, so that they read the new values.
    document_ = std::move(document);
    // A handler may subscribe another; those hear the next update.
    const std::size_t count = subscribers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (subscribers_[i].owner.expired())
            continue;
        // Copied out first: a handler that subscribes another may make the vector reallocate while
        // it runs.
        const auto handler = subscribers_[i].handler;
        handler();
    }
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.owner.expired(); });
}

void RemoteValues::clear() {
    document_ = nlohmann::json::object();
    subscribers_.clear();
}

}  // namespace engine

// The remote values, their typed reads and the update event's subscribers.
#include "engine/remote/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps one process-wide JSON object and a list of handlers, each paired with a weak pointer that
// watches its owner without keeping it alive. A delivery swaps in the whole object before it runs
// the handlers, so their typed reads already see the new values. No lock guards this state.
struct Subscriber {
    std::weak_ptr<const bool> owner;
    std::function<void()> handler;
};

nlohmann::json& values() {
    static nlohmann::json document = nlohmann::json::object();
    return document;
}

std::vector<Subscriber>& subscribers() {
    static std::vector<Subscriber> list;
    return list;
}

const nlohmann::json* find(std::string_view key) {
    const auto found = values().find(std::string(key));
    return found == values().end() ? nullptr : &*found;
}

}  // namespace

void RemoteConfig::subscribe(const Lifetime& owner, std::function<void()> handler) {
    subscribers().push_back({owner, std::move(handler)});
}

int RemoteConfig::getInt(std::string_view key, int fallback) {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_number_integer())
        return fallback;
    // Unsigned storage is checked apart, so a value above the signed 64-bit range never reaches
    // the signed read below; 3000000000 exceeds 2147483647 and gives the fallback.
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

float RemoteConfig::getFloat(std::string_view key, float fallback) {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_number())
        return fallback;
    const auto number = value->get<double>();
    // The range is tested as a double because narrowing an out-of-range value such as 1e39 to
    // float is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return fallback;
    return static_cast<float>(number);
}

void RemoteConfig::deliver(nlohmann::json document) {
    if (!document.is_object()) {
        Log::warning("remote configuration: a document that is not a JSON object is ignored");
        return;
    }
    values() = std::move(document);
    // A handler may subscribe another; those hear the next update.
    const std::size_t count = subscribers().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (subscribers()[i].owner.expired())
            continue;
        // Copied, since a handler that subscribes another can make the vector reallocate and
        // destroy the stored function while it runs.
        const auto handler = subscribers()[i].handler;
        handler();
    }
    // Erased only after the loop, so the indexes hold while handlers run.
    std::erase_if(subscribers(), [](const Subscriber& s) { return s.owner.expired(); });
}

void RemoteConfig::resetForTests() {
    values() = nlohmann::json::object();
    subscribers().clear();
}

}  // namespace engine

// Game events as JSON objects, for the headless game's --trace: off unless a sink is set.
#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
  public:
    using Fields = nlohmann::ordered_json;
    using Sink = std::function<void(const Fields&)>;

    static bool enabled() { return static_cast<bool>(sink()); }
    static void setSink(Sink sink);
    // Sends {"frame", "t", "type", ...fields} to the sink; callers test enabled() first when
    // building the fields costs anything.
    static void emit(std::string_view type, const Fields& fields = Fields::object());

  private:
    static Sink& sink();
};

}  // namespace engine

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
    // A float as a trace field: the number its shortest decimal form reads, not the double it
    // widens to (0.3f is written 0.3, not 0.30000001192092896).
    static double number(float value);

  private:
    static Sink& sink();
};

}  // namespace engine

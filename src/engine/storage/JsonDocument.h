// Parsing the JSON documents the game reads (stored settings, the window place, remote updates),
// with a limit on nesting.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nesting is counted before parsing, without recursion: writing or destroying a value walks its
// depth on the stack, so a document of 100,000 levels would crash the game long after reading.
// `{}` and `[]` are one level deep; a value that is not an array or object is none.
class JsonDocument {
  public:
    static constexpr int kDepthLimit = 64;

    // The document in `text`, or nullopt with `failure` saying what is wrong with it.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& failure);
    // The same, keeping the order of the keys as written.
    static std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text,
                                                              std::string& failure);
};

}  // namespace engine

// The JSON documents the game reads (stored settings, the window place, remote updates), parsed
// the one bounded way: what is accepted is the whole text, within the depth limit, and survives
// writing and reading back; what is refused says why, and nothing within the limit is refused
// that the JSON parser itself reads to its end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/storage/JsonDocument.h"

namespace {

// Without recursion: the deepest value the fuzzer makes would overflow a recursive walk.
template <class Json>
int depthOf(const Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto [value, above] = pending.back();
        pending.pop_back();
        if (!value->is_structured())
            continue;
        deepest = std::max(deepest, above + 1);
        for (const auto& child : *value)
            pending.push_back({&child, above + 1});
    }
    return deepest;
}

template <class Json, class Parse>
void check(std::string_view text, Parse parse) {
    // The parser stops at a NUL byte, short of the text's end.
    const bool wholeTextParsed = text.find('\0') == std::string_view::npos;
    std::string failure;
    const auto document = parse(text, failure);
    if (!document) {
        FUZZ_CHECK(!failure.empty());
        const auto plain = Json::parse(text.begin(), text.end(), nullptr, false);
        if (!plain.is_discarded() && wholeTextParsed)
            FUZZ_CHECK(depthOf(plain) > engine::JsonDocument::kDepthLimit);
        return;
    }
    FUZZ_CHECK(failure.empty() && wholeTextParsed);
    FUZZ_CHECK(depthOf(*document) <= engine::JsonDocument::kDepthLimit);
    const std::string written = document->dump();
    std::string again;
    const auto reread = parse(written, again);
    FUZZ_CHECK(reread && *reread == *document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check<nlohmann::json>(text, engine::JsonDocument::parse);
    check<nlohmann::ordered_json>(text, engine::JsonDocument::parseOrdered);
    return 0;
}

// The nesting check and the parse of JSON documents.
#include "engine/storage/JsonDocument.h"

#include <string>

namespace engine {

namespace {

// True when no array or object in `text` lies more than `limit` levels deep. Brackets inside
// strings do not count; a bracket too many is left for the parser to reject.
bool nestedWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// The library's own document builder, keeping the parser's message instead of throwing it.
template <class Json>
struct ParserKeepingError : nlohmann::detail::json_sax_dom_parser<Json> {
    explicit ParserKeepingError(Json& document)
        : nlohmann::detail::json_sax_dom_parser<Json>(document, false) {}

    template <class Error>
    bool parse_error(std::size_t, const std::string&, const Error& error) {
        failure = error.what();
        return false;
    }

    std::string failure;
};

template <class Json>
std::optional<Json> parseAs(std::string_view text, std::string& failure) {
    failure.clear();
    // JSON has no raw NUL byte, and the parser takes one for the end of the text: whatever
    // follows would be dropped unseen, and lost with the next save.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        failure = "holds a NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    if (!nestedWithin(text, JsonDocument::kDepthLimit)) {
        failure = "nested more than " + std::to_string(JsonDocument::kDepthLimit) + " levels deep";
        return std::nullopt;
    }
    Json document;
    ParserKeepingError<Json> parser(document);
    if (!Json::sax_parse(text.begin(), text.end(), &parser)) {
        failure = parser.failure;
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<nlohmann::json> JsonDocument::parse(std::string_view text, std::string& failure) {
    return parseAs<nlohmann::json>(text, failure);
}

std::optional<nlohmann::ordered_json> JsonDocument::parseOrdered(std::string_view text,
                                                                 std::string& failure) {
    return parseAs<nlohmann::ordered_json>(text, failure);
}

}  // namespace engine

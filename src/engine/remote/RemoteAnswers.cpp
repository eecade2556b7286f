// The verdict on a remote configuration's answer and the once-per-repeat log.
#include "engine/remote/RemoteAnswers.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonDocument.h"

namespace engine {

// Turns a finished or failed transfer into an Outcome and settles whether it deserves a log line.
// The checks on an answer run in a fixed order, status, size, JSON, then top-level type, and the
// first that fails decides. The Outcome then goes through lineFor, which remembers the last kind
// and code, and its line to log.
RemoteAnswers::Outcome RemoteAnswers::judge(std::optional<long> status, const std::string& body) {
    if (status && (*status < 200 || *status > 299))
        return {HttpStatus,
                *status,
                "the server answered with HTTP status " + std::to_string(*status),
                {}};
    if (body.size() > kMaximumBytes)
        return tooLarge();
    std::string failure;
    std::optional<nlohmann::json> document = JsonDocument::parse(body, failure);
    if (!document)
        return {NotJson, 0, "the answer is not usable JSON (" + failure + ")", {}};
    if (!document->is_object())
        return {NotAnObject, 0, "the answer is JSON but not an object", {}};
    const std::size_t count = document->size();
    return {Good, 0, "received " + std::to_string(count) + " value(s)", std::move(*document)};
}

RemoteAnswers::Outcome RemoteAnswers::tooLarge() {
    return {TooLarge, 0, "the answer is longer than 64 KiB", {}};
}

RemoteAnswers::Outcome RemoteAnswers::unreachable(long code, const std::string& why) {
    return {Unreachable, code, "cannot fetch it: " + why, {}};
}

std::optional<std::string> RemoteAnswers::lineFor(const Outcome& outcome) {
    // The text is not part of the key: two failures with equal kind and code but different words
    // count as one. Status 404 and then 500 gives two lines.
    const std::pair<int, long> key{outcome.kind, outcome.code};
    if (lastReported_ == key)
        return std::nullopt;
    lastReported_ = key;
    return "remote configuration from " + url_ + ": " + outcome.what;
}

void RemoteAnswers::log(const Outcome& outcome, const std::string& line) {
    if (outcome.kind == Good)
        Log::info(line);
    else
        Log::warning(line + "; the values stay as they are");
}

}  // namespace engine

// What every fetch of the remote configuration holds to, whatever carries it: the schedule, the
// limit on an answer, the verdict on one, and a log that tells a repeated outcome once.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// One for each address, used by one thread at a time.
class RemoteAnswers {
  public:
    struct Timing {
        // From the end of one fetch to the start of the next.
        std::chrono::milliseconds interval = std::chrono::hours(6);
        // For the connection, and for the whole transfer.
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
    };
    // A longer answer is a failure.
    static constexpr std::size_t kMaximumBytes = 64 * 1024;

    // What a fetch came to. Failures of one kind and code (the transport's error, the HTTP
    // status) in a row are logged once.
    enum Kind : int {
        Good,
        Unreachable,
        HttpStatus,
        TooLarge,
        NotJson,
        NotAnObject,
        NotARegularFile
    };
    struct Outcome {
        Kind kind = Good;
        long code = 0;
        std::string what;         // for the log line
        nlohmann::json document;  // the object to deliver, when Good
    };

    // An answer that came whole: `status` is its HTTP status, nothing for a file. It is good
    // when the status is 2xx and the body a JSON object, read with the limits of every JSON
    // document the game reads.
    static Outcome judge(std::optional<long> status, const std::string& body);
    // A transfer that stopped at kMaximumBytes, or was announced longer.
    static Outcome tooLarge();
    // A transfer that failed: `code` is the transport's own, `why` its words.
    static Outcome unreachable(long code, const std::string& why);

    explicit RemoteAnswers(std::string url) : url_(std::move(url)) {}
    // The line to log for `outcome`, or nothing when the one before was the same by kind and
    // code. Each call counts as a report, logged or not.
    std::optional<std::string> lineFor(const Outcome& outcome);
    // Logs what lineFor gave: information for a good answer, a warning for any other.
    static void log(const Outcome& outcome, const std::string& line);

    const std::string& url() const { return url_; }

  private:
    std::string url_;
    std::optional<std::pair<int, long>> lastReported_;  // the kind and code last logged
};

}  // namespace engine

// Writes the game's trace events, one JSON object a line, and remembers which types were seen.
#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Trace.h"

namespace brisko {

class TraceWriter {
  public:
    // `path` "-" is standard output; empty traces nothing to a file but still watches events.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool ok() const { return out_ != nullptr || path_.empty(); }
    // True once a line could not be written (a full disk, a closed pipe).
    bool failed() const { return out_ && !*out_; }
    // Writes out what is buffered; false when the trace did not all reach its file.
    bool finish();
    // Event types traced since the last call.
    std::set<std::string> takeSeenTypes();
    // An event as its line in the trace, without the line's end.
    static std::string line(const engine::Trace::Fields& event);

  private:
    void write(const engine::Trace::Fields& event);

    std::string path_;
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
    std::set<std::string> seen_;
};

}  // namespace brisko

// Collects what reaches engine::Log while a test runs (from any thread), then restores the sink.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Swaps a recording sink into engine::Log on construction and puts the earlier one back on
// destruction. In between, the sink appends each message to lines_ under mutex_; the queries take
// the same mutex, except lines(), which hands out the vector itself. Copying is deleted because
// the sink holds `this`.
class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture()
        : previous_(engine::Log::setSink([this](engine::LogLevel level, std::string_view text) {
              std::lock_guard lock(mutex_);
              // The text arrives as a view, so the line keeps a string of its own that outlives
              // the call.
              lines_.push_back({level, std::string(text)});
          })) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::Log::setSink(std::move(previous_)); }

    // Read it once the threads that log have finished.
    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> at(engine::LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const Line& line : lines_)
            if (line.level == level)
                found.push_back(line.text);
        return found;
    }
    std::vector<std::string> errors() const { return at(engine::LogLevel::Error); }
    bool mentions(std::string_view text) const {
        std::lock_guard lock(mutex_);
        for (const Line& line : lines_)
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    // Declared last because its initialiser installs the sink: mutex_ and lines_ must exist before
    // a thread can log into them.
    engine::Log::Sink previous_;
};

}  // namespace testing_support

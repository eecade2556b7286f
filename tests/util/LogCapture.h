// LogCapture: collects what reaches engine::Log while a test runs, then restores the old sink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace brisko {

class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture()
        : m_previous(engine::Log::setSink([this](engine::LogLevel level, std::string_view text) {
              m_lines.push_back({level, std::string(text)});
          })) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::Log::setSink(std::move(m_previous)); }

    const std::vector<Line>& lines() const { return m_lines; }

  private:
    std::vector<Line> m_lines;
    engine::Log::Sink m_previous;
};

}  // namespace brisko

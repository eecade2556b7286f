// The engine's log: writes to stderr unless a sink is installed.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Sends each message, under one mutex, to the installed sink or else to stderr as a prefixed line.
// The mutex and sink are function-local statics, so they exist from their first use, even during
// static initialization.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "brisko: ";
        case LogLevel::Warning:
            return "brisko: warning: ";
        case LogLevel::Error:
            return "brisko: error: ";
    }
    return "brisko: ";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(logMutex());
    if (currentSink()) {
        // The mutex is held during this call and is not recursive, so a sink must not log or call
        // setSink().
        currentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine

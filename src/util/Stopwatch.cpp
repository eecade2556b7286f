// Stopwatch: the timer table and the report format.
#include "util/Stopwatch.h"

#include <cassert>
#include <charconv>
#include <mutex>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "util/Debug.h"
#include "util/FastString.h"

namespace brisko {
namespace {

// Loading code on other threads may time itself too.
std::mutex& TimesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The live clock: work inside one frame takes time that the frame's sampled clock does not see.
float Now() {
    return static_cast<float>(engine::Time::liveSeconds());
}

}  // namespace

std::map<std::string, float, std::less<>> Stopwatch::TmpTimes;

void Stopwatch::Start(std::string_view key) {
    const float now = Now();
    std::lock_guard lock(TimesMutex());
    if (const auto found = TmpTimes.find(key); found != TmpTimes.end()) {
        found->second = now;
    } else {
        TmpTimes.emplace(std::string(key), now);
    }
}

std::string Stopwatch::Stop(std::string_view key) {
    // Both ends are rounded to float the same way, so the difference is never negative.
    const float now = Now();
    FastString report(32);
    {
        std::lock_guard lock(TimesMutex());
        const auto found = TmpTimes.find(key);
        if (found == TmpTimes.end()) {
            report.Set("NO KEY!");
        } else {
            // Unlike printf, this ignores the locale: the separator is always '.'.
            char seconds[64];
            const auto [end, error] = engine::NumberText::fixed(seconds, seconds + sizeof seconds,
                                                                now - found->second, 5);
            assert(error == std::errc() && "any float fits 64 characters with five decimals");
            report.Set(key, ":", std::string_view(seconds, static_cast<std::size_t>(end - seconds)),
                       "s");
        }
    }
    DEBUG_LOG(report);
    return report.Utf8();
}

void Stopwatch::resetForTests() {
    std::lock_guard lock(TimesMutex());
    TmpTimes.clear();
}

}  // namespace brisko

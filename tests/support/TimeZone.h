// Sets the process's time zone (TZ, then tzset) for as long as the object lives, then puts the
// old one back.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

class TimeZone {
  public:
    // A POSIX TZ string ("JST-9", "EST5EDT,M3.2.0,M11.1.0"), which needs no zone files.
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        set(tz);
    }
    ~TimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

    static void set(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

  private:
    std::optional<std::string> old_;
};

}  // namespace testing_support

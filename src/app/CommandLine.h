// The program's options.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace brisko {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string scriptPath;  // "-" is standard input
    std::string tracePath;   // "-" is standard output
    bool autoplay = false;
    std::optional<long long> frames;
    std::string screenshotPath;   // a PNG of the last frame, written when the run ends
    std::string remoteConfigUrl;  // the desktop's remote configuration: http, https or file
};

struct UsageError {
    std::string message;
};

class CommandLine {
  public:
    static std::variant<Options, UsageError> parse(int argc, char** argv);
    static const char* usage();
    // Applies what both games share: --seed, --data-dir and --assets.
    static void applyShared(const Options& options);
};

}  // namespace brisko

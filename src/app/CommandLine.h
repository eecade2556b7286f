// The program's options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "engine/storage/DataFolderLock.h"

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
    bool noAnalytics = false;
    bool noMessageBox = false;  // the desktop's refusal to start a second copy: standard error only
    std::optional<long long> frames;
    std::string screenshotPath;   // a PNG of the last frame, written when the run ends
    std::string remoteConfigUrl;  // the desktop's remote configuration: http, https or file
    int windowWidth = 1080;       // the headless game's window, in pixels
    int windowHeight = 1920;
};

struct UsageError {
    std::string message;
};

// One option the parser accepts, as --help shows it.
struct OptionSpec {
    const char* name;   // "--seed"
    const char* value;  // what follows it ("N"); nullptr when nothing does
    const char* help;   // what it does; a '\n' starts another line
    bool headless;      // means something only with --headless
};

class CommandLine {
  public:
    static std::span<const OptionSpec> options();
    static std::variant<Options, UsageError> parse(int argc, char** argv);
    // The player's controls first, then the options, the headless ones last.
    static const std::string& usage();
    // Applies what both games share: --seed, --data-dir and --assets.
    static void applyShared(const Options& options);
    // Takes the data folder for this run, before anything in it is read or written. A folder
    // where no lock can be had is logged once and played in all the same; only Taken (another
    // copy runs on it) refuses.
    static engine::DataFolderLock lockDataFolder();
};

}  // namespace brisko

// Parsing the program's options.
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/remote/RemoteAddress.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"

namespace brisko {

namespace {
template <class T>
std::optional<T> whole(const char* text) {
    T value{};
    const char* end = text + std::strlen(text);
    auto [ptr, error] = std::from_chars(text, end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: brisko [options]\n"
           "       brisko --headless [--seed N] [--data-dir DIR] [--script FILE|-]\n"
           "                         [--trace FILE|-] [--autoplay] [--frames N]\n"
           "                         [--screenshot FILE]\n"
           "\n"
           "  --help             this text\n"
           "  --version          the version\n"
           "  --headless         run the game without a window on a virtual clock, 1/60 s a "
           "frame;\n"
           "                     it ends at the end of the script or after --frames N frames\n"
           "  --seed N           seed the random generator, for a reproducible game\n"
           "  --data-dir DIR     keep stored settings in DIR instead of the data folder\n"
           "  --assets DIR       read the game's assets from DIR\n"
           "  --script FILE|-    play the input commands of FILE (- for standard input)\n"
           "  --trace FILE|-     write every game event as a JSON line to FILE (- for standard "
           "output)\n"
           "  --autoplay         let a bot play the player's side\n"
           "  --frames N         stop after N frames (the desktop game too)\n"
           "  --screenshot FILE  write a PNG picture of the last frame to FILE when the run ends\n"
           "  --remote-config URL\n"
           "                     fetch the game's tuning values from URL (https, http or file)\n"
           "                     at the start and every 6 hours (the desktop game)\n"
           "\n"
           "Exit codes: 0 done, 2 a bad command line or script line, 3 an 'until' that did not\n"
           "happen in time, 4 the --screenshot picture could not be written; the desktop game:\n"
           "1 no window could be opened.\n"
           "\n"
           "BRISKO_RENDERER=gl in the environment draws the desktop game with the GPU renderer\n"
           "instead of the software one.\n";
}

void CommandLine::applyShared(const Options& options) {
    if (options.seed)
        engine::Random::seed(*options.seed);
    if (!options.dataDir.empty())
        engine::Files::setDataFolder(options.dataDir);
    if (!options.assetsDir.empty())
        engine::Resources::setAssetsRoot(options.assetsDir);
}

std::variant<Options, UsageError> CommandLine::parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--seed" || arg == "--frames" || arg == "--data-dir" ||
                   arg == "--assets" || arg == "--script" || arg == "--trace" ||
                   arg == "--screenshot" || arg == "--remote-config") {
            const char* text = value();
            if (!text)
                return UsageError{arg + " needs a value"};
            if (arg == "--seed") {
                options.seed = whole<unsigned long long>(text);
                if (!options.seed)
                    return UsageError{"--seed needs a whole number"};
            } else if (arg == "--frames") {
                options.frames = whole<long long>(text);
                if (!options.frames || *options.frames < 0)
                    return UsageError{"--frames needs a number of frames"};
            } else if (arg == "--data-dir") {
                options.dataDir = text;
            } else if (arg == "--assets") {
                options.assetsDir = text;
            } else if (arg == "--script") {
                options.scriptPath = text;
            } else if (arg == "--screenshot") {
                options.screenshotPath = text;
            } else if (arg == "--remote-config") {
                if (!engine::remoteConfigScheme(text))
                    return UsageError{std::string("--remote-config takes an https, http or file "
                                                  "address, not \"") +
                                      text + "\""};
                options.remoteConfigUrl = text;
            } else {
                options.tracePath = text;
            }
        } else {
            return UsageError{"unknown option " + arg};
        }
    }
    if (options.headless && !options.help && !options.version && options.scriptPath.empty() &&
        !options.frames)
        return UsageError{"--headless needs --script or --frames"};
    return options;
}

}  // namespace brisko

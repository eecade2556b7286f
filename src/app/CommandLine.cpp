// Parsing the program's options.
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/remote/RemoteAddress.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"

namespace brisko {

namespace {
// The number must fill the whole text: from_chars stops at the first character it can't use, so
// "12x" leaves ptr short of the end and gives nothing. Empty text, a leading space or plus sign,
// and a value outside T's range give nothing too. The text must not be null.
template <class T>
std::optional<T> whole(const char* text) {
    T value{};
    const char* end = text + std::strlen(text);
    auto [ptr, error] = std::from_chars(text, end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Both parse() and the help text read this table. A non-null value name makes the option take the
// next argument, and the last field picks the help section it is listed in; it does not restrict
// where the option may be used. A new row also needs its own branch in parse(), because the final
// else there treats whatever is left as --trace.
constexpr OptionSpec kOptions[] = {
    {"--help", nullptr, "this text (also -h)", false},
    {"--version", nullptr, "the version", false},
    {"--seed", "N", "seed the random generator, for a reproducible game", false},
    {"--data-dir", "DIR", "keep stored settings in DIR instead of the data folder", false},
    {"--assets", "DIR", "read the game's assets from DIR", false},
    {"--autoplay", nullptr, "let a bot play the player's side", false},
    {"--frames", "N", "stop after N frames", false},
    {"--no-analytics", nullptr, "collect no analytics in this run (they stay local anyway)", false},
    {"--no-message-box", nullptr,
     "when the game already runs on the data folder, say so on\nstandard error only (no message "
     "box)",
     false},
    {"--screenshot", "FILE", "write a PNG picture of the last frame to FILE when the\nrun ends",
     false},
    {"--remote-config", "URL",
     "fetch the game's tuning values from URL (https, http or\nfile) at the start and every 6 "
     "hours",
     false},
    {"--headless", nullptr,
     "run the game without a window on a virtual clock, 1/60 s\n"
     "a frame; it ends at the end of the script or after\n"
     "--frames N frames",
     true},
    {"--script", "FILE|-", "play the input commands of FILE (- for standard input)", true},
    {"--trace", "FILE|-", "write every game event as a JSON line to FILE (- for\nstandard output)",
     true},
    {"--window-size", "WxH",
     "draw as for a window of W x H pixels (default 1080x1920;\na wide one puts the opponent "
     "beside the table)",
     true},
};

// Width of the left column, and the indent of continued help lines.
constexpr std::size_t kHelpColumn = 21;

// Lists the options of one help section in table order, each ending in a newline, so usage() can
// join the sections without adding its own.
std::string optionLines(bool headless) {
    std::string lines;
    for (const OptionSpec& option : kOptions) {
        if (option.headless != headless)
            continue;
        std::string line = std::string("  ") + option.name;
        if (option.value)
            line += std::string(" ") + option.value;
        // At least two spaces follow the option, even when it outgrows the column: "  --help" is 8
        // characters and is padded to 21, while "  --remote-config URL" is already 21 and grows to
        // 23.
        line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
        // A line break inside a help text is followed by the column's width in spaces, so the
        // continuation lines up under the first line.
        for (const char* c = option.help; *c; ++c)
            line += *c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, *c);
        lines += line + "\n";
    }
    return lines;
}

}  // namespace

std::span<const OptionSpec> CommandLine::options() {
    return kOptions;
}

// Put together on the first call and kept for the rest of the run, so the returned reference stays
// valid.
const std::string& CommandLine::usage() {
    static const std::string text =
        "usage: brisko [options]\n"
        "       brisko --headless (--script FILE|- or --frames N) [options]\n"
        "\n"
        "Brisko is a real-time card game: you and a computer opponent play at the same\n"
        "time onto two central piles; a card fits when its number is one above or below\n"
        "the pile's top card, the King and the Ace counting as neighbours.\n"
        "\n"
        "Controls:\n"
        "  mouse or finger    swipe a card of your row (the bottom row) towards the\n"
        "                     central pile it should go onto: it goes there when its\n"
        "                     number is one above or below that pile's top card, and\n"
        "                     shakes when it does not fit; when nobody can play, touch\n"
        "                     the turning Brisko panel over your pile to put a new card\n"
        "                     from each side onto the central piles\n"
        "  1, 2, 3, 4         choose one of your four stages (a gold frame marks it)\n"
        "  Left, A            swipe the chosen stage's card towards the left central pile\n"
        "  Right, D           swipe it towards the right central pile\n"
        "  Tab, arrows        in an open panel: move the focus between its buttons\n"
        "                     (Shift+Tab back); Return presses it, or the default one\n"
        "  Space              touch the Brisko panel that is shown\n"
        "  F1                 the rules (the help panel; the wheel, a drag or Up and Down\n"
        "                     scroll them)\n"
        "  F2                 your statistics: results, streaks, the level over the last\n"
        "                     matches and the win rate at each level\n"
        "  Escape             back: leave the result, close a panel, or ask whether to quit\n"
        "  F11                fullscreen on and off\n"
        "\n"
        "Options:\n" +
        optionLines(false) +
        "\n"
        "Headless options (the game without a window, for tests, bots and replays):\n" +
        optionLines(true) +
        "\n"
        "Exit codes: 0 done, 2 a bad command line or script line, 3 an 'until' that did\n"
        "not happen in time, 4 the --screenshot picture could not be written, 5 the\n"
        "--trace could not be written, 6 another copy of the game runs on the data\n"
        "folder; the desktop game: 1 no window could be opened (a second desktop copy\n"
        "says the game already runs and exits 0).\n"
        "\n"
        "BRISKO_RENDERER=gl in the environment draws the desktop game with the GPU\n"
        "renderer instead of the software one. Stored settings live in\n"
        "$XDG_DATA_HOME/brisko, else ~/.local/share/brisko.\n";
    return text;
}

// Puts parsed options into effect on the engine's global state; parse() itself changes none of it.
// Call this before lockDataFolder(), which locks whatever data folder is set at that moment.
void CommandLine::applyShared(const Options& options) {
    if (options.seed)
        engine::Random::seed(*options.seed);
    // An empty path counts as not given and leaves the engine's own choice in place; the same goes
    // for the assets folder below.
    if (!options.dataDir.empty())
        engine::Files::setDataFolder(options.dataDir);
    if (!options.assetsDir.empty())
        engine::Resources::setAssetsRoot(options.assetsDir);
    engine::Analytics::setAllowed(!options.noAnalytics);
}

// Only the Unavailable state is reported here, as a warning, and the game may go on without the
// lock. The other states go back unreported, so the caller has to look at state() itself.
engine::DataFolderLock CommandLine::lockDataFolder() {
    engine::DataFolderLock lock = engine::DataFolderLock::take(engine::Files::dataFolder());
    if (lock.state() == engine::DataFolderLock::State::Unavailable)
        engine::Log::warning(lock.failure() +
                             "; playing without the lock that keeps a second copy of the game "
                             "off this data folder");
    return lock;
}

// Walks the arguments once, skipping the program's name, and stops at the first mistake. Every
// argument must be an option or an option's value, so a stray word is refused as unknown. An
// option given twice keeps the later value: `--frames 5 --frames 9` runs 9 frames.
std::variant<Options, UsageError> CommandLine::parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        // The short form is turned into the long one before the lookup, so the table needs no row
        // for it.
        const std::string arg = std::strcmp(argv[i], "-h") == 0 ? "--help" : argv[i];
        const auto spec = std::find_if(std::begin(kOptions), std::end(kOptions),
                                       [&arg](const OptionSpec& o) { return arg == o.name; });
        if (spec == std::end(kOptions))
            return UsageError{"unknown option " + arg};
        // Stays null for options without a value, so only the branches of options that take one
        // may read it.
        const char* text = nullptr;
        if (spec->value) {
            if (i + 1 >= argc)
                return UsageError{arg + " needs a value"};
            // Stepping i keeps the value from being read as an option in the next round. It is
            // taken as it stands, even when it looks like an option: `--script --headless` names a
            // script called "--headless".
            text = argv[++i];
        }
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--no-analytics") {
            options.noAnalytics = true;
        } else if (arg == "--no-message-box") {
            options.noMessageBox = true;
        } else if (arg == "--seed") {
            // T is unsigned here, so from_chars takes no minus sign and "-1" is refused instead of
            // wrapping round to a huge seed.
            options.seed = whole<unsigned long long>(text);
            if (!options.seed)
                return UsageError{"--seed needs a whole number"};
        } else if (arg == "--frames") {
            options.frames = whole<long long>(text);
            // Zero is allowed. As frames is an optional, `--frames 0` still counts as given in the
            // headless check at the end.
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
            // Checked while parsing, so an address of another kind ends the run with a usage error
            // and not with a failed fetch later.
            if (!engine::remoteConfigScheme(text))
                return UsageError{std::string("--remote-config takes an https, http or file "
                                              "address, not \"") +
                                  text + "\""};
            options.remoteConfigUrl = text;
        } else if (arg == "--window-size") {
            // Split at the first 'x': "1920x1080" gives "1920" and "1080". With "1x2x3" the second
            // part is "2x3", which whole() refuses.
            const char* by = std::strchr(text, 'x');
            // The width has no terminator of its own inside the argument, so it is copied into a
            // string first; the height runs to the argument's end and can be read in place.
            const auto width = by ? whole<int>(std::string(text, by).c_str()) : std::nullopt;
            const auto height = by ? whole<int>(by + 1) : std::nullopt;
            // Both numbers must be present before they are compared. Each side may be 1 to 16384
            // pixels, both ends included.
            if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384)
                return UsageError{
                    std::string("--window-size takes a size such as 1920x1080, not \"") + text +
                    "\""};
            options.windowWidth = *width;
            options.windowHeight = *height;
        } else {
            // Only --trace is left: unknown names were turned away by the lookup above.
            options.tracePath = text;
        }
    }
    // Checked after the loop so that the order of the options doesn't matter. A headless run needs
    // something that ends it, a script or a frame count; help and version are let through without
    // either.
    if (options.headless && !options.help && !options.version && options.scriptPath.empty() &&
        !options.frames)
        return UsageError{"--headless needs --script or --frames"};
    return options;
}

}  // namespace brisko

// The analytics on any analytics.json: the input is the file, in a data folder of its own. Two
// launches run on it as in the game, each collecting from its first frame and writing at the
// engine's end. The file is taken over as it is or moved aside whole, said in one line; what the
// first launch wrote the second believes without a word; the counts only grow, within range.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonDocument.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;
using engine::Analytics;
using Json = nlohmann::ordered_json;

namespace {

constexpr long long kLargestCount = std::numeric_limits<long long>::max();

// The lines logged since the last look.
int& linesLogged() {
    static int lines = 0;
    return lines;
}

const fs::path& dataFolder() {
    static const ScratchFolder folder("analytics",
                                      [](engine::LogLevel, std::string_view) { ++linesLogged(); });
    return folder.path();
}

// Everything in the folder besides analytics.json: where a refused file went.
std::vector<fs::path> others() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dataFolder()))
        if (entry.path().filename() != Analytics::kFileName)
            found.push_back(entry.path());
    return found;
}

void launch() {
    engine::Settings::resetForTests();
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    engine.module<Analytics>().setCollectionEnabled(true);
    for (int frame = 0; frame < 3; ++frame)
        engine.step();
}

struct Record {
    long long launches;
    double playSeconds;
    Json others;  // the keys besides the two counts
};

// A record as analytics could have written it: an object with both counts in range.
Record recordIn(std::string_view text) {
    std::string failure;
    std::optional<Json> parsed = engine::JsonDocument::parseOrdered(text, failure);
    FUZZ_CHECK(parsed && parsed->is_object());
    const auto launches = parsed->find("launches");
    FUZZ_CHECK(launches != parsed->end() && launches->is_number_integer());
    // -0 is a count too, read as a signed 0.
    FUZZ_CHECK(launches->is_number_unsigned()
                   ? launches->get<std::uint64_t>() <= std::uint64_t{kLargestCount}
                   : launches->get<std::int64_t>() == 0);
    const auto seconds = parsed->find("playSeconds");
    FUZZ_CHECK(seconds != parsed->end() && seconds->is_number());
    FUZZ_CHECK(seconds->get<double>() >= 0 &&
               seconds->get<double>() <= Analytics::kMostPlaySeconds);
    Record record{launches->get<long long>(), seconds->get<double>(), *parsed};
    record.others.erase("launches");
    record.others.erase("playSeconds");
    return record;
}

long long oneMore(long long launches) {
    return launches == kLargestCount ? launches : launches + 1;
}

// A launch on a record it believes counts on from it, and keeps its other keys.
void checkCountedOn(const Record& before, const Record& after) {
    FUZZ_CHECK(after.launches == oneMore(before.launches));
    FUZZ_CHECK(after.playSeconds >= before.playSeconds);
    FUZZ_CHECK(after.others == before.others);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path folder = dataFolder();
    const fs::path file = folder / Analytics::kFileName;
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << input;

    linesLogged() = 0;
    launch();
    // Taken over without a word, or moved aside whole with one line.
    const auto aside = others();
    const bool refused = !aside.empty();
    if (refused)
        FUZZ_CHECK(aside.size() == 1 && bytesOf(aside[0]) == input && linesLogged() == 1);
    else
        FUZZ_CHECK(linesLogged() == 0);
    const Record first = recordIn(bytesOf(file));
    FUZZ_CHECK(first.launches >= 1);
    if (!refused)
        checkCountedOn(recordIn(input), first);

    linesLogged() = 0;
    launch();
    FUZZ_CHECK(linesLogged() == 0 && others() == aside);
    checkCountedOn(first, recordIn(bytesOf(file)));
    return 0;
}

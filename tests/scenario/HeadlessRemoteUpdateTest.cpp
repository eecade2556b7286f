// The headless game's `remote` line, run in-process so that the delivered values can be read.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "scene/ProcessReset.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// The script is played in this process and judged from the trace it leaves. After `frames 3` the
// two updates land in frames 3 and 4 and the dump in frame 5. The second update names only one
// key, which shows that an update replaces the former one and is not merged into it.
TEST(HeadlessRemoteUpdateTest, EachRemoteLineIsDeliveredAndTracedInTheFrameItRuns) {
    TempDir data, work;
    brisko::resetProcessForTests(data.path(), 1);
    brisko::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = data.path().string();
    options.scriptPath = (work.path() / "script.txt").string();
    options.tracePath = (work.path() / "trace.jsonl").string();
    // The stream is a temporary, so the script is flushed and closed when this statement ends,
    // before the game reads it.
    std::ofstream(options.scriptPath) << "frames 3\n"
                                         "remote {\"SECONDS_TO_SLEEP\": 30}\n"
                                         "remote {\"ADS_DISPLAY_FREQUENCY\": 2}\n"
                                         "dump\n";

    ASSERT_EQ(brisko::HeadlessGame::run(options), brisko::HeadlessGame::ExitDone);

    std::vector<nlohmann::json> remote;
    // Stays -1 when the trace has no state event, so the frame check at the end fails.
    std::int64_t dumpFrame = -1;
    nlohmann::json heard;
    std::ifstream trace(options.tracePath);
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["type"] == "remote")
            remote.push_back(event);
        if (event["type"] == "state") {
            dumpFrame = event["frame"];
            heard = event["remote"];
        }
    }
    ASSERT_EQ(remote.size(), 2u);
    EXPECT_EQ(remote[0]["frame"], 3);
    EXPECT_EQ(remote[0]["values"], nlohmann::json({{"SECONDS_TO_SLEEP", 30}}));
    EXPECT_EQ(remote[1]["frame"], 4);
    // The game's tuning values as its subscriber took them from the last update.
    EXPECT_EQ(heard["ADS_DISPLAY_FREQUENCY"], 2);
    // The 30 came with the first update only; after the second the value reads INT_MAX.
    EXPECT_EQ(heard["SECONDS_TO_SLEEP"], INT_MAX) << "a key missing from a later update is gone";
    EXPECT_EQ(dumpFrame, 5) << "each remote line takes its frame";
    brisko::resetProcessForTests({}, 0);
}

}  // namespace

// Replaying autoplayed matches without the bot, so that nothing dismisses the last result.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HeadlessRun.h"

namespace testing_support {

// The result panel's layer goes off in the 36th frame counted from the press that ends it.
inline constexpr int kFramesFromDismissalToPanelClosed = 35;

// The player's inputs of an autoplayed run, up to the end of its `matches`-th match, as script
// lines, each given in the frame the bot's input reached the game, the back key that left each
// result before it included: replayed without the bot, they play the same matches, and nothing
// dismisses the last result.
inline std::string replayOfMatches(const HeadlessResult& run, int firstFrame, int matches) {
    std::ostringstream script;
    int frame = firstFrame;
    int touchedAt = -1;
    int ended = 0;
    for (const auto& e : run.events) {
        int at = e["frame"].get<int>();
        std::string line;
        if (e["type"] == "brisko") {
            line = "touch " + e["pile"].get<std::string>();
            touchedAt = at;
        } else if (e["type"] == "move" && at != touchedAt &&
                   e["from"].get<std::string>().rfind("PlayerStages", 0) == 0 &&
                   e["to"].get<std::string>().find("Lead") != std::string::npos) {
            line = "swipe " + e["from"].get<std::string>() + " to " + e["to"].get<std::string>();
        } else if (e["type"] == "panel" && e["name"] == "ResultCanvas" && e["event"] == "closed") {
            at -= kFramesFromDismissalToPanelClosed;
            line = "key back";
        } else if (e["type"] == "match_end" && ++ended == matches) {
            break;
        }
        if (line.empty())
            continue;
        if (at > frame)
            script << "frames " << at - frame << "\n";
        script << line << "\n";
        frame = at + 1;
    }
    return script.str();
}

// The same, up to the end of the first match.
inline std::string replayOf(const HeadlessResult& run, int firstFrame) {
    return replayOfMatches(run, firstFrame, 1);
}

// The events of the first `matches` matches that a replay must repeat.
inline std::vector<nlohmann::json> tableEventsOfMatches(const HeadlessResult& run, int matches) {
    std::vector<nlohmann::json> found;
    int ended = 0;
    for (const auto& e : run.events) {
        if (e["type"] == "move" || e["type"] == "brisko" || e["type"] == "match_end")
            found.push_back(e);
        if (e["type"] == "match_end" && ++ended == matches)
            break;
    }
    return found;
}

// The events of the first match that a replay must repeat.
inline std::vector<nlohmann::json> tableEvents(const HeadlessResult& run) {
    return tableEventsOfMatches(run, 1);
}

}  // namespace testing_support

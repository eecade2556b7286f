// Replaying an autoplayed match without the bot, so that nothing dismisses its result.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HeadlessRun.h"

namespace testing_support {

// The player's inputs of an autoplayed run, up to the end of its first match, as script lines,
// each given in the frame the bot's input reached the game: replayed without the bot, they play
// the same match, and nothing dismisses its result.
inline std::string replayOf(const HeadlessResult& run, int firstFrame) {
    std::ostringstream script;
    int frame = firstFrame;
    int touchedAt = -1;
    for (const auto& e : run.events) {
        const int at = e["frame"].get<int>();
        std::string line;
        if (e["type"] == "brisko") {
            line = "touch " + e["pile"].get<std::string>();
            touchedAt = at;
        } else if (e["type"] == "move" && at != touchedAt &&
                   e["from"].get<std::string>().rfind("PlayerStages", 0) == 0 &&
                   e["to"].get<std::string>().find("Lead") != std::string::npos) {
            line = "swipe " + e["from"].get<std::string>() + " to " + e["to"].get<std::string>();
        } else if (e["type"] == "match_end") {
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

// The events of the first match that a replay must repeat.
inline std::vector<nlohmann::json> tableEvents(const HeadlessResult& run) {
    std::vector<nlohmann::json> found;
    for (const auto& e : run.events) {
        if (e["type"] == "move" || e["type"] == "brisko" || e["type"] == "match_end")
            found.push_back(e);
        if (e["type"] == "match_end")
            break;
    }
    return found;
}

}  // namespace testing_support

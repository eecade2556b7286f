// Runs the real program headless in a process of its own and reads back its trace.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace testing_support {

struct HeadlessResult {
    int exitCode = -1;
    std::vector<nlohmann::json> events;
    std::string errors;

    std::vector<nlohmann::json> ofType(const std::string& type) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e["type"] == type)
                found.push_back(e);
        return found;
    }
};

// `dataDir` is kept by the caller so that runs can share stored settings. The trace goes to a
// file of its own and is read back, unless `traceTarget` names another.
inline HeadlessResult runHeadless(const std::filesystem::path& dataDir, const std::string& script,
                                  const std::string& extraArgs = "--seed 1",
                                  const std::filesystem::path& traceTarget = {}) {
    TempDir work;
    const auto scriptPath = work.path() / "script.txt";
    const auto tracePath = traceTarget.empty() ? work.path() / "trace.jsonl" : traceTarget;
    const auto errorsPath = work.path() / "errors.txt";
    std::ofstream(scriptPath) << script;
    const std::string command = std::string(BRISKO_BINARY) + " --headless " + extraArgs +
                                " --data-dir '" + dataDir.string() + "' --script '" +
                                scriptPath.string() + "' --trace '" + tracePath.string() +
                                "' 2> '" + errorsPath.string() + "'";
    HeadlessResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (traceTarget.empty()) {
        std::ifstream trace(tracePath);
        for (std::string line; std::getline(trace, line);)
            result.events.push_back(nlohmann::json::parse(line));
    }
    std::ifstream errors(errorsPath);
    result.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return result;
}

}  // namespace testing_support

// The program's command line from any bytes: the input is split into arguments at NUL bytes.
// Parsing must not crash, and what it accepts is a run the program can start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"brisko"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty())
        arguments.push_back(std::move(current));
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    auto parsed = brisko::CommandLine::parse(static_cast<int>(arguments.size()), argv.data());
    if (const auto* error = std::get_if<brisko::UsageError>(&parsed)) {
        FUZZ_CHECK(!error->message.empty());
        return 0;
    }
    const auto& options = std::get<brisko::Options>(parsed);
    FUZZ_CHECK(!options.frames || *options.frames >= 0);
    if (options.headless && !options.help && !options.version)
        FUZZ_CHECK(!options.scriptPath.empty() || options.frames);
    return 0;
}

// The headless script reader on any text: it must not crash, hang or leak, and what it accepts
// keeps the promises the game relies on when it plays the commands.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "FuzzCheck.h"
#include "app/Script.h"

namespace {

int lineCount(const std::string& text) {
    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

void checkCommand(const brisko::ScriptCommand& command) {
    using Kind = brisko::ScriptCommand::Kind;
    for (double number : command.numbers)
        FUZZ_CHECK(std::isfinite(number));
    switch (command.kind) {
        case Kind::Frames:
        case Kind::Until:
        case Kind::Clock:
            FUZZ_CHECK(command.numbers[0] >= 0);
            break;
        case Kind::Key:
            FUZZ_CHECK(command.numbers[0] >= 1);
            FUZZ_CHECK(command.key != engine::Key::Other);
            break;
        case Kind::Swipe:
        case Kind::Touch:
        case Kind::Click:
        case Kind::Screenshot:
            FUZZ_CHECK(!command.name.empty());
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = lineCount(text);
    std::istringstream in(text);
    brisko::Script script(in);
    int previous = 0;
    for (;;) {
        const brisko::ScriptStep step = script.next();
        if (const auto* error = std::get_if<brisko::ScriptError>(&step)) {
            FUZZ_CHECK(error->line > previous && error->line <= lines);
            FUZZ_CHECK(!error->message.empty());
            FUZZ_CHECK(std::holds_alternative<brisko::ScriptEnd>(script.next()));
            return 0;
        }
        if (std::holds_alternative<brisko::ScriptEnd>(step))
            return 0;
        const auto& command = std::get<brisko::ScriptCommand>(step);
        FUZZ_CHECK(command.line > previous && command.line <= lines);
        previous = command.line;
        checkCommand(command);
    }
}

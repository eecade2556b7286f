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

// A last line without a newline still counts, and a closing newline opens no further line: "a\nb"
// and "a\nb\n" both give 2, and an empty text gives 0.
int lineCount(const std::string& text) {
    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        // When no newline is left, npos + 1 would wrap round to 0 and the loop would never end.
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Numbers are finite as written; one beyond a float's range is infinite once it is a float,
// as it was when the game played it, but never NaN.
bool aNumber(float value) {
    return !std::isnan(value);
}
bool aPoint(engine::Vec2 point) {
    return aNumber(point.x) && aNumber(point.y);
}

// What the game relies on when it plays each kind of command.
struct CommandCheck {
    void operator()(const brisko::command::Frames& c) const { FUZZ_CHECK(c.count >= 0); }
    void operator()(const brisko::command::Until& c) const {
        FUZZ_CHECK(!c.event.empty());
        FUZZ_CHECK(c.frames >= 0);
    }
    void operator()(const brisko::command::Swipe& c) const {
        FUZZ_CHECK(!c.pile.empty() && aNumber(c.degrees));
    }
    void operator()(const brisko::command::SwipeTo& c) const {
        FUZZ_CHECK(!c.pile.empty() && !c.towards.empty());
    }
    void operator()(const brisko::command::Drag& c) const {
        FUZZ_CHECK(aPoint(c.from) && aPoint(c.to));
    }
    void operator()(const brisko::command::Press& c) const { FUZZ_CHECK(aPoint(c.at)); }
    void operator()(const brisko::command::Release& c) const { FUZZ_CHECK(aPoint(c.at)); }
    void operator()(const brisko::command::Touch& c) const { FUZZ_CHECK(!c.pile.empty()); }
    void operator()(const brisko::command::Click& c) const { FUZZ_CHECK(!c.name.empty()); }
    void operator()(const brisko::command::Key& c) const {
        FUZZ_CHECK(c.frames >= 1);
        FUZZ_CHECK(c.key != engine::Key::Other);
    }
    void operator()(const brisko::command::Slide& c) const {
        FUZZ_CHECK(!c.slider.empty() && aNumber(c.value));
    }
    void operator()(const brisko::command::Wheel& c) const { FUZZ_CHECK(aNumber(c.notches)); }
    void operator()(const brisko::command::Pause&) const {}
    void operator()(const brisko::command::Resume&) const {}
    void operator()(const brisko::command::Clock& c) const {
        FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0);
    }
    void operator()(const brisko::command::Remote& c) const { FUZZ_CHECK(c.values.is_object()); }
    void operator()(const brisko::command::AdsFill&) const {}
    void operator()(const brisko::command::AdsEnd&) const {}
    void operator()(const brisko::command::Dump&) const {}
    void operator()(const brisko::command::Screenshot& c) const { FUZZ_CHECK(!c.path.empty()); }
};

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
        std::visit(CommandCheck{}, command.action);
    }
}

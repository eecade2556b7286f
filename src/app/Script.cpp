// Parsing the script language (docs/headless.md).
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AdvertControl.h"
#include "engine/storage/JsonDocument.h"

namespace brisko {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// The keys a script can press, by the names it writes.
constexpr std::pair<std::string_view, engine::Key> KeyNames[] = {
    {"back", engine::Key::Back},   {"space", engine::Key::Space}, {"left", engine::Key::Left},
    {"right", engine::Key::Right}, {"up", engine::Key::Up},       {"down", engine::Key::Down},
    {"tab", engine::Key::Tab},     {"enter", engine::Key::Enter}, {"1", engine::Key::Digit1},
    {"2", engine::Key::Digit2},    {"3", engine::Key::Digit3},    {"4", engine::Key::Digit4},
    {"f1", engine::Key::F1},       {"f2", engine::Key::F2},       {"f11", engine::Key::F11},
    {"shift", engine::Key::Shift},
};

std::optional<engine::Key> keyNamed(const std::string& name) {
    for (const auto& [keyName, key] : KeyNames)
        if (keyName == name)
            return key;
    return std::nullopt;
}

std::string keyNames() {
    std::string names;
    for (const auto& [keyName, key] : KeyNames)
        names += (names.empty() ? "" : ", ") + std::string(keyName);
    return names;
}

std::optional<double> number(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> count(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

using Kind = ScriptCommand::Kind;

}  // namespace

std::optional<std::string> Script::parseLine(const std::string& line, ScriptCommand& command) {
    const auto w = words(line);
    const std::string& verb = w[0];
    auto expect = [&](std::size_t n) -> std::optional<std::string> {
        if (w.size() != n)
            return "\"" + verb + "\" takes " + std::to_string(n - 1) + " argument(s)";
        return std::nullopt;
    };
    auto numbersFrom = [&](std::size_t first, std::size_t n) -> std::optional<std::string> {
        for (std::size_t i = 0; i < n; ++i) {
            auto value = number(w[first + i]);
            if (!value)
                return "not a number: \"" + w[first + i] + "\"";
            command.numbers[i] = *value;
        }
        return std::nullopt;
    };
    auto frameCount = [&](const std::string& word) -> std::optional<std::string> {
        auto value = count(word);
        if (!value)
            return "not a frame count: \"" + word + "\"";
        command.numbers[0] = *value;
        return std::nullopt;
    };

    if (verb == "frames") {
        command.kind = Kind::Frames;
        if (auto e = expect(2))
            return e;
        return frameCount(w[1]);
    }
    if (verb == "until") {
        command.kind = Kind::Until;
        if (w.size() != 2 && w.size() != 3)
            return std::string("\"until\" takes EVENT [N]");
        command.name = w[1];
        command.numbers[0] = DefaultUntilFrames;
        return w.size() == 3 ? frameCount(w[2]) : std::nullopt;
    }
    if (verb == "swipe") {
        command.kind = Kind::Swipe;
        if (w.size() == 4 && w[2] == "to") {
            command.name = w[1];
            command.target = w[3];
            return std::nullopt;
        }
        if (auto e = expect(3))
            return std::string("\"swipe\" takes PILE DEG or PILE to PILE2");
        command.name = w[1];
        return numbersFrom(2, 1);
    }
    if (verb == "drag") {
        command.kind = Kind::Drag;
        if (auto e = expect(5))
            return e;
        return numbersFrom(1, 4);
    }
    if (verb == "press" || verb == "release") {
        command.kind = verb == "press" ? Kind::Press : Kind::Release;
        if (auto e = expect(3))
            return e;
        return numbersFrom(1, 2);
    }
    if (verb == "slide") {
        command.kind = Kind::Slide;
        if (auto e = expect(3))
            return e;
        command.name = w[1];
        return numbersFrom(2, 1);
    }
    if (verb == "wheel") {
        command.kind = Kind::Wheel;
        if (auto e = expect(2))
            return e;
        return numbersFrom(1, 1);
    }
    if (verb == "touch" || verb == "click") {
        command.kind = verb == "touch" ? Kind::Touch : Kind::Click;
        if (auto e = expect(2))
            return e;
        command.name = w[1];
        return std::nullopt;
    }
    if (verb == "key") {
        command.kind = Kind::Key;
        // "shift+NAME" holds Shift around the key, as Shift+Tab is typed.
        constexpr std::string_view shift = "shift+";
        std::string name = w.size() > 1 ? w[1] : "";
        command.withShift = name.starts_with(shift);
        if (command.withShift)
            name.erase(0, shift.size());
        if (w.size() < 2 || w.size() > 3 || !keyNamed(name))
            return std::string("\"key\" takes NAME [N], NAME one of ") + keyNames() +
                   ", each also as shift+NAME";
        command.key = *keyNamed(name);
        command.numbers[0] = 1;
        if (w.size() == 3) {
            if (auto e = frameCount(w[2]))
                return e;
            if (command.numbers[0] < 1)
                return std::string("a key is held for 1 frame at least");
        }
        return std::nullopt;
    }
    if (verb == "pause" || verb == "resume" || verb == "dump") {
        command.kind = verb == "pause" ? Kind::Pause : verb == "resume" ? Kind::Resume : Kind::Dump;
        return expect(1);
    }
    if (verb == "clock") {
        command.kind = Kind::Clock;
        if (auto e = expect(2))
            return e;
        if (w[1].empty() || w[1][0] != '+')
            return std::string("\"clock\" takes +SECONDS");
        auto value = number(w[1].substr(1));
        if (!value || *value < 0)
            return "not a number of seconds: \"" + w[1] + "\"";
        command.numbers[0] = *value;
        return std::nullopt;
    }
    if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        if (auto e = expect(2))
            return e;
        command.name = w[1];
        return std::nullopt;
    }
    if (verb == "remote") {
        command.kind = Kind::Remote;
        const auto start = line.find("remote") + 6;
        command.target = line.substr(start);
        std::string failure;
        const auto json = engine::JsonDocument::parse(command.target, failure);
        if (!json)
            return "\"remote\" takes one JSON object: " + failure;
        if (!json->is_object())
            return std::string("\"remote\" takes one JSON object");
        return std::nullopt;
    }
    if (verb == "ads")
        return AdvertControl::parse(w, command);
    return "unknown command \"" + verb + "\"";
}

Script::LineRead Script::readLine(std::string& line) {
    line.clear();
    std::streambuf& source = *in_.rdbuf();
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        if (c == '\n')
            return LineRead::Line;
        if (line.size() == kMaximumLineBytes)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // The last line may lack its end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

ScriptStep Script::next() {
    std::string line;
    while (!ended_) {
        const LineRead read = readLine(line);
        if (read == LineRead::End)
            break;
        ++lineNumber_;
        if (read == LineRead::TooLong) {
            ended_ = true;
            return ScriptError{lineNumber_, "longer than " + std::to_string(kMaximumLineBytes) +
                                                " bytes, the most a line may have"};
        }
        line.erase(0, line.find_first_not_of(" \t"));
        // A remote update's JSON may hold '#'; everywhere else it starts a comment.
        if (auto hash = line.find('#'); hash != std::string::npos && line.rfind("remote", 0) != 0)
            line.erase(hash);
        if (words(line).empty())
            continue;
        ScriptCommand command{};
        command.line = lineNumber_;
        if (auto error = parseLine(line, command)) {
            ended_ = true;
            return ScriptError{lineNumber_, *error};
        }
        return command;
    }
    ended_ = true;
    return ScriptEnd{};
}

}  // namespace brisko

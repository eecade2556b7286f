// Parsing the script language (docs/headless.md).
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AdvertControl.h"
#include "engine/core/NumberText.h"
#include "engine/storage/JsonDocument.h"

namespace brisko {

namespace {

// Splits at whitespace, with a run of blanks counting as one. A carriage return is whitespace too,
// so words come out the same from files with Windows line ends. A blank line gives no words.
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

// The match is exact and case-sensitive: "Back" is not found.
std::optional<engine::Key> keyNamed(const std::string& name) {
    for (const auto& [keyName, key] : KeyNames)
        if (keyName == name)
            return key;
    return std::nullopt;
}

// Joins the names in table order ("back, space, left, ...") for the error of the key command, so a
// key added to the table shows up there by itself.
std::string keyNames() {
    std::string names;
    for (const auto& [keyName, key] : KeyNames)
        names += (names.empty() ? "" : ", ") + std::string(keyName);
    return names;
}

// The whole word must be a finite number: "12x" is refused because parsing stops before its end,
// an empty word because there is nothing to parse.
std::optional<double> number(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = engine::NumberText::parse(word.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Accepts whole numbers from 0 up to the largest int. "-1" is refused by its sign, "+5" because
// from_chars takes no plus, "2.5" because the parse stops at the point, and "99999999999" as out
// of range.
std::optional<int> count(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

// A line with its leading blanks and its comment taken off, and its words.
struct Line {
    // A view into the string that next() holds, valid only while that string is unchanged.
    std::string_view text;
    std::vector<std::string> words;
    // Needs at least one word; next() skips blank lines before anything asks for the verb.
    const std::string& verb() const { return words[0]; }
};

// What is wrong with a line, if anything.
using Failure = std::optional<std::string>;

// `n` includes the verb, the message does not: "press 10" checked against 3 is told that press
// takes 2 arguments.
Failure wordCount(const Line& line, std::size_t n) {
    if (line.words.size() != n)
        return "\"" + line.verb() + "\" takes " + std::to_string(n - 1) + " argument(s)";
    return std::nullopt;
}

// The words from `first` on into `out`, in order; the first that is no number is the failure.
Failure numbersFrom(const Line& line, std::size_t first, std::initializer_list<float*> out) {
    // The index is not checked here, so callers make sure of the word count first. Targets before
    // the failing word have already been written, which does no harm because the callers then drop
    // their command.
    for (float* into : out) {
        const std::string& word = line.words[first++];
        auto value = number(word);
        if (!value)
            return "not a number: \"" + word + "\"";
        *into = static_cast<float>(*value);
    }
    return std::nullopt;
}

// `out` changes only on success.
Failure frameCountFrom(const std::string& word, int& out) {
    auto value = count(word);
    if (!value)
        return "not a frame count: \"" + word + "\"";
    out = *value;
    return std::nullopt;
}

// Each parser below fills `out` with its command, or says what is wrong with the line.
using Parser = Failure (*)(const Line& line, ScriptAction& out);

// A command of its verb alone.
template <class Command>
Failure bare(const Line& line, ScriptAction& out) {
    // `out` is filled even when the count is wrong; next() discards the command whenever a failure
    // comes back.
    out = Command{};
    return wordCount(line, 1);
}

// A command of one name: a pile, an object, a file.
template <class Command, std::string Command::*Name>
Failure named(const Line& line, ScriptAction& out) {
    // The member pointer says which field takes the word, so touch, click and screenshot share
    // this one parser. The name is a single word, so neither an object's name nor a file's path
    // can contain blanks.
    if (auto failure = wordCount(line, 2))
        return failure;
    Command command;
    command.*Name = line.words[1];
    out = std::move(command);
    return std::nullopt;
}

// A command of one canvas position.
template <class Command>
Failure point(const Line& line, ScriptAction& out) {
    // For "press 10 20", at.x becomes 10 and at.y 20.
    if (auto failure = wordCount(line, 3))
        return failure;
    Command command;
    if (auto failure = numbersFrom(line, 1, {&command.at.x, &command.at.y}))
        return failure;
    out = command;
    return std::nullopt;
}

Failure frames(const Line& line, ScriptAction& out) {
    command::Frames frames;
    if (auto failure = wordCount(line, 2))
        return failure;
    if (auto failure = frameCountFrom(line.words[1], frames.count))
        return failure;
    out = frames;
    return std::nullopt;
}

// Without N the wait is Script::DefaultUntilFrames long.
Failure until(const Line& line, ScriptAction& out) {
    const auto& w = line.words;
    if (w.size() != 2 && w.size() != 3)
        return std::string("\"until\" takes EVENT [N]");
    command::Until until{w[1], Script::DefaultUntilFrames};
    if (w.size() == 3)
        if (auto failure = frameCountFrom(w[2], until.frames))
            return failure;
    out = std::move(until);
    return std::nullopt;
}

Failure swipe(const Line& line, ScriptAction& out) {
    const auto& w = line.words;
    // The form with "to" is recognised by four words with "to" as the third: "swipe a to b". Four
    // words without it, as in "swipe a 90 5", fall through to the usage message.
    if (w.size() == 4 && w[2] == "to") {
        out = command::SwipeTo{w[1], w[3]};
        return std::nullopt;
    }
    if (w.size() != 3)
        return std::string("\"swipe\" takes PILE DEG or PILE to PILE2");
    command::Swipe swipe{w[1]};
    if (auto failure = numbersFrom(line, 2, {&swipe.degrees}))
        return failure;
    out = std::move(swipe);
    return std::nullopt;
}

// Reads the start and then the end: "drag 0 0 100 50" goes from (0, 0) to (100, 50).
Failure drag(const Line& line, ScriptAction& out) {
    if (auto failure = wordCount(line, 5))
        return failure;
    command::Drag drag;
    if (auto failure = numbersFrom(line, 1, {&drag.from.x, &drag.from.y, &drag.to.x, &drag.to.y}))
        return failure;
    out = drag;
    return std::nullopt;
}

Failure slide(const Line& line, ScriptAction& out) {
    if (auto failure = wordCount(line, 3))
        return failure;
    command::Slide slide{line.words[1]};
    // The value's range is not checked here; InputDriver::slide clamps it to the slider's ends.
    if (auto failure = numbersFrom(line, 2, {&slide.value}))
        return failure;
    out = std::move(slide);
    return std::nullopt;
}

Failure wheel(const Line& line, ScriptAction& out) {
    if (auto failure = wordCount(line, 2))
        return failure;
    command::Wheel wheel;
    // Fractions and negative values are accepted, such as -1.5.
    if (auto failure = numbersFrom(line, 1, {&wheel.notches}))
        return failure;
    out = wheel;
    return std::nullopt;
}

Failure key(const Line& line, ScriptAction& out) {
    const auto& w = line.words;
    // "shift+NAME" holds Shift around the key, as Shift+Tab is typed.
    constexpr std::string_view shift = "shift+";
    command::Key key;
    // Read before the word count is checked, hence the guard; a missing name becomes empty and is
    // refused below.
    std::string name = w.size() > 1 ? w[1] : "";
    // "shift+tab" sets withShift and leaves "tab" to look up. "shift+" alone leaves an empty name,
    // which is not in the table.
    key.withShift = name.starts_with(shift);
    if (key.withShift)
        name.erase(0, shift.size());
    // This also guarantees that the lookup repeated below finds a key and can be dereferenced.
    if (w.size() < 2 || w.size() > 3 || !keyNamed(name))
        return std::string("\"key\" takes NAME [N], NAME one of ") + keyNames() +
               ", each also as shift+NAME";
    key.key = *keyNamed(name);
    if (w.size() == 3) {
        if (auto failure = frameCountFrom(w[2], key.frames))
            return failure;
        // With 0 frames the press and the release would reach the game together, in the events of
        // the same frame.
        if (key.frames < 1)
            return std::string("a key is held for 1 frame at least");
    }
    out = key;
    return std::nullopt;
}

Failure clock(const Line& line, ScriptAction& out) {
    if (auto failure = wordCount(line, 2))
        return failure;
    const std::string& word = line.words[1];
    // The plus is required because the time is a distance from now, not a date. For "+3600" the
    // number read is 3600; "+" alone and "+-5" fail the check below.
    if (word.empty() || word[0] != '+')
        return std::string("\"clock\" takes +SECONDS");
    auto value = number(word.substr(1));
    if (!value || *value < 0)
        return "not a number of seconds: \"" + word + "\"";
    out = command::Clock{*value};
    return std::nullopt;
}

// The rest of the line after the verb is one JSON object, parsed here once.
Failure remote(const Line& line, ScriptAction& out) {
    // Works on the raw text, not the words, since splitting would lose the blanks inside JSON
    // strings. next() has stripped the leading blanks, so the text starts with the verb and
    // cutting its length leaves the JSON.
    const std::string_view verb = "remote";
    std::string failure;
    auto json = engine::JsonDocument::parse(line.text.substr(verb.size()), failure);
    if (!json)
        return "\"remote\" takes one JSON object: " + failure;
    // An array or a bare number is valid JSON too, but only an object is accepted.
    if (!json->is_object())
        return std::string("\"remote\" takes one JSON object");
    out = command::Remote{std::move(*json)};
    return std::nullopt;
}

Failure ads(const Line& line, ScriptAction& out) {
    return AdvertControl::parse(line.words, out);
}

// The script language: each verb and how the words after it are read.
constexpr std::pair<std::string_view, Parser> Commands[] = {
    {"frames", frames},
    {"until", until},
    {"swipe", swipe},
    {"drag", drag},
    {"press", point<command::Press>},
    {"release", point<command::Release>},
    {"touch", named<command::Touch, &command::Touch::pile>},
    {"click", named<command::Click, &command::Click::name>},
    {"key", key},
    {"slide", slide},
    {"wheel", wheel},
    {"pause", bare<command::Pause>},
    {"resume", bare<command::Resume>},
    {"clock", clock},
    {"remote", remote},
    {"ads", ads},
    {"dump", bare<command::Dump>},
    {"screenshot", named<command::Screenshot, &command::Screenshot::path>},
};

// Finds the verb by exact match and passes on whatever its parser says. A new command needs a row
// in the table, or it is unknown here.
Failure parse(const Line& line, ScriptAction& out) {
    for (const auto& [verb, parser] : Commands)
        if (verb == line.verb())
            return parser(line, out);
    return "unknown command \"" + line.verb() + "\"";
}

}  // namespace

// Takes bytes straight from the stream's buffer, so the length is checked before each byte is
// stored and an endless line cannot fill the memory. The newline is consumed but not kept.
Script::LineRead Script::readLine(std::string& line) {
    line.clear();
    std::streambuf& source = *in_.rdbuf();
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        if (c == '\n')
            return LineRead::Line;
        // Tested after the newline, so a line of exactly the maximum passes and one byte more does
        // not. The rest of a long line stays unread, which is why next() ends the script there.
        if (line.size() == kMaximumLineBytes)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // The last line may lack its end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

// Returns the next command, skipping blank and comment lines. After an error or the end, ended_
// stays set and each later call returns ScriptEnd without reading.
ScriptStep Script::next() {
    std::string line;
    while (!ended_) {
        const LineRead read = readLine(line);
        if (read == LineRead::End)
            break;
        // Skipped lines count as well, so the numbers in messages match the file.
        ++lineNumber_;
        if (read == LineRead::TooLong) {
            ended_ = true;
            return ScriptError{lineNumber_, "longer than " + std::to_string(kMaximumLineBytes) +
                                                " bytes, the most a line may have"};
        }
        // On a line of nothing but blanks the search finds no position, and the whole line is
        // erased.
        line.erase(0, line.find_first_not_of(" \t"));
        // A remote update's JSON may hold '#'; everywhere else it starts a comment.
        if (auto hash = line.find('#'); hash != std::string::npos && line.rfind("remote", 0) != 0)
            line.erase(hash);
        // The text is a view of `line`, which must stay as it is until parse() returns.
        const Line parsed{line, words(line)};
        if (parsed.words.empty())
            continue;
        // The empty braces only give the action a starting value; the command is returned only
        // once a parser has filled it.
        ScriptCommand command{lineNumber_, {}};
        if (auto error = parse(parsed, command.action)) {
            ended_ = true;
            return ScriptError{lineNumber_, *error};
        }
        return command;
    }
    ended_ = true;
    return ScriptEnd{};
}

}  // namespace brisko

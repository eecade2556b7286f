// The headless game's script: one input command a line, read from a stream as it is played.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform.h"

namespace brisko {

struct ScriptCommand {
    enum class Kind {
        Frames,      // frames N
        Until,       // until EVENT [N]
        Swipe,       // swipe PILE DEG | swipe PILE to PILE2
        Drag,        // drag X1 Y1 X2 Y2
        Press,       // press X Y
        Release,     // release X Y
        Touch,       // touch PILE
        Click,       // click NAME
        Key,         // key NAME [N]
        Pause,       // pause
        Resume,      // resume
        Clock,       // clock +S
        Remote,      // remote JSON
        Dump,        // dump
        Screenshot,  // screenshot FILE
        Slide,       // slide NAME VALUE
        Wheel,       // wheel N
        Ads,         // ads PROVIDER ready|loading|fail | ads finish|skip|fail
    };
    Kind kind;
    int line = 0;
    std::string name;    // pile, object or event type; the file of "screenshot"
    std::string target;  // the second pile of "swipe PILE to PILE2"; the JSON of "remote";
                         // the state or the end of "ads"
    double numbers[4] = {0, 0, 0, 0};
    engine::Key key = engine::Key::Other;  // the key of "key"
    bool withShift = false;                // "key shift+NAME": Shift held around it
};

struct ScriptError {
    int line;
    std::string message;
};

// The end of the script.
struct ScriptEnd {};

using ScriptStep = std::variant<ScriptCommand, ScriptError, ScriptEnd>;

class Script {
  public:
    static constexpr int DefaultUntilFrames = 36000;
    // A longer line is a bad line. A `remote` line carries a whole JSON document (the desktop
    // takes up to 64 KiB of one), so this is far beyond any line a script needs, yet a stream
    // without line ends (/dev/zero) is not held in memory.
    static constexpr std::size_t kMaximumLineBytes = 1024 * 1024;

    // Reads `in`, which must outlive it, no further than the line it parses.
    explicit Script(std::istream& in) : in_(in) {}

    // The next command; a bad line is an error naming it; after an error, or at the end of the
    // stream, the end.
    ScriptStep next();

  private:
    enum class LineRead { Line, TooLong, End };
    // The next line without its end into `line`, at most kMaximumLineBytes of it.
    LineRead readLine(std::string& line);
    static std::optional<std::string> parseLine(const std::string& line, ScriptCommand& command);

    std::istream& in_;
    int lineNumber_ = 0;
    bool ended_ = false;
};

}  // namespace brisko

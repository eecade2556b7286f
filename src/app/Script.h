// The headless game's script: one input command a line.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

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

class Script {
  public:
    static constexpr int DefaultUntilFrames = 36000;

    // Parses the whole text; the first bad line is an error naming it.
    static std::variant<std::vector<ScriptCommand>, ScriptError> parse(const std::string& text);

  private:
    static std::optional<std::string> parseLine(const std::string& line, ScriptCommand& command);
};

}  // namespace brisko

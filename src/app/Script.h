// The headless game's script: one input command a line, read from a stream as it is played.
#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "backend/headless/HeadlessAdverts.h"
#include "engine/backend/InputEvents.h"

namespace brisko {

// One struct a command of the script language (docs/headless.md), holding its words parsed.
namespace command {

struct Frames {  // frames N
    int count = 0;
};
struct Until {  // until EVENT [N]
    std::string event;
    int frames = 0;
};
struct Swipe {  // swipe PILE DEG
    std::string pile;
    float degrees = 0;
};
struct SwipeTo {  // swipe PILE to PILE2
    std::string pile;
    std::string towards;
};
struct Drag {  // drag X1 Y1 X2 Y2
    engine::Vec2 from;
    engine::Vec2 to;
};
struct Press {  // press X Y
    engine::Vec2 at;
};
struct Release {  // release X Y
    engine::Vec2 at;
};
struct Touch {  // touch PILE
    std::string pile;
};
struct Click {  // click NAME
    std::string name;
};
struct Key {  // key [shift+]NAME [N]
    engine::Key key = engine::Key::Other;
    bool withShift = false;  // Shift held around it
    int frames = 1;
};
struct Slide {  // slide NAME VALUE
    std::string slider;
    float value = 0;
};
struct Wheel {  // wheel N
    float notches = 0;
};
struct Pause {};   // pause
struct Resume {};  // resume
struct Clock {     // clock +S
    double seconds = 0;
};
struct Remote {  // remote JSON
    nlohmann::json values;
};
struct AdsFill {  // ads PROVIDER ready|loading|fail
    engine::AdFormat format = engine::AdFormat::Interstitial;
    std::string placement;
    engine::HeadlessAdverts::Fill fill = engine::HeadlessAdverts::Fill::Loading;
};
struct AdsEnd {  // ads finish|skip|fail
    engine::AdResult result = engine::AdResult::Finished;
};
struct Dump {};      // dump
struct Screenshot {  // screenshot FILE
    std::string path;
};

}  // namespace command

using ScriptAction =
    std::variant<command::Frames, command::Until, command::Swipe, command::SwipeTo, command::Drag,
                 command::Press, command::Release, command::Touch, command::Click, command::Key,
                 command::Slide, command::Wheel, command::Pause, command::Resume, command::Clock,
                 command::Remote, command::AdsFill, command::AdsEnd, command::Dump,
                 command::Screenshot>;

struct ScriptCommand {
    int line = 0;
    ScriptAction action;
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

    std::istream& in_;
    int lineNumber_ = 0;
    bool ended_ = false;
};

}  // namespace brisko

// Game events for the headless trace.
#include "engine/core/Trace.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"

namespace engine {

// Gathers each event into one ordered JSON object and hands it to a single shared sink, created
// empty on first use, so tracing starts off.
Trace::Sink& Trace::sink() {
    static Sink current;
    return current;
}

void Trace::setSink(Sink newSink) {
    sink() = std::move(newSink);
}

void Trace::emit(std::string_view type, const Fields& fields) {
    if (!enabled())
        return;
    Fields event = Fields::object();
    event["frame"] = Time::frameCount();
    event["t"] = Time::realTime();
    event["type"] = type;
    // A field named frame, t or type overwrites the value set above but keeps its place.
    for (const auto& [key, value] : fields.items())
        event[key] = value;
    sink()(event);
}

double Trace::number(float value) {
    if (!std::isfinite(value))
        return value;
    char text[32];
    // One byte is held back for the terminator that strtod needs.
    const auto written = NumberText::shortest(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace engine

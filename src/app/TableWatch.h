// Traces what the table shows that no single game call announces: the sets of Brisko panels and
// of hint panels on screen and the label texts, and dumps the whole game's state on request.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "scene/TableScene.h"

namespace brisko {

class TableWatch {
  public:
    // Hooks the labels and looks at both kinds of panel at the end of every frame.
    TableWatch(engine::Engine& engine, const TableScene& table);

    engine::Trace::Fields state() const;

  private:
    // A panel over a pile, as the trace names it.
    struct Shown {
        std::string pile;
        const engine::SceneObject* panel;
        bool shown = false;
    };

    void endOfFrame();
    void traceBriskoPanels();
    void traceHints();
    static bool changed(std::vector<Shown>& panels);
    static std::vector<std::string> shownPiles(const std::vector<Shown>& panels);
    engine::Trace::Fields animState() const;

    const TableScene& table_;
    std::vector<bool> lastShown_;  // one flag a pile, in the order of table_.piles()
    std::vector<Shown> hints_;     // in the order of the hint timer's panels
};

}  // namespace brisko

// Traces what the table shows that no single game call announces: the sets of Brisko panels and
// of hint panels on screen, the panels that open and close, and the texts of all named labels;
// and dumps the whole game's state on request.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "scene/TableScene.h"

namespace brisko {

class TableWatch {
  public:
    // Watches every label and looks at the panels at the end of every frame.
    TableWatch(engine::Engine& engine, const TableScene& table);
    ~TableWatch();
    TableWatch(const TableWatch&) = delete;
    TableWatch& operator=(const TableWatch&) = delete;

    engine::Trace::Fields state() const;

  private:
    // A panel over a pile, as the trace names it.
    struct Shown {
        std::string pile;
        const engine::SceneObject* panel;
        bool shown = false;
    };

    // A copy on the dialog canvas, as long as it is there.
    struct OpenPanel {
        engine::Ref<engine::SceneObject> object;
        std::string name;
    };

    void endOfFrame();
    void traceBriskoPanels();
    void traceHints();
    void traceResultPanel();
    void traceDialogCanvas();
    static void tracePanel(const std::string& name, bool opened);
    static bool changed(std::vector<Shown>& panels);
    static std::vector<std::string> shownPiles(const std::vector<Shown>& panels);
    engine::Trace::Fields animState() const;
    engine::Trace::Fields dialogCanvasPanels() const;
    static engine::Trace::Fields statisticsState();

    const TableScene& table_;
    std::vector<char> lastShown_;  // one flag a pile, in the order of table_.piles()
    std::vector<Shown> hints_;     // in the order of the hint timer's panels
    bool resultPanelOpen_ = false;
    std::vector<OpenPanel> dialogPanels_;  // in the order they opened
};

}  // namespace brisko

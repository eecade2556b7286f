// What the table shows that no single game call announces, for the trace: noted where it changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace brisko {

// The piles whose Brisko panel is shown, the stages whose hint is shown, the result panel and
// the copies on the dialog canvas: each noted by the code that changes it, and traced at the end
// of the frame (its Render phase) when it differs from what was traced last, closings before
// openings. The texts of the scene's named labels are traced as they change. One per engine
// (Engine::module<TableTrace>()), made by the scene last of its build.
class TableTrace {
  public:
    explicit TableTrace(engine::Engine& engine);
    ~TableTrace();
    TableTrace(const TableTrace&) = delete;
    TableTrace& operator=(const TableTrace&) = delete;

    // The running engine's, while anything is traced; else nullptr, and nothing need be noted
    // (the desktop game, benchmarks).
    static TableTrace* whileTracing();

    // The piles and the hinted stages, in the order the trace lists them, and the dialog canvas,
    // whose copies open when they come under it and close when they leave it.
    void watch(std::vector<std::string> piles, std::vector<std::string> hintedStages,
               const engine::SceneObject* dialogCanvas);

    void briskoPanelShown(const std::string& pile, bool shown);
    void hintShown(const std::string& stage, bool shown);
    // The result panel is open while its layer is on.
    void resultPanelOpen(const std::string& name, bool open);

  private:
    // Names in a fixed order, each in or out, and whether that changed since the last trace.
    struct ShownSet {
        std::vector<std::string> names;
        std::vector<char> shown;   // one flag a name
        std::vector<char> traced;  // the flags as last traced
        void set(const std::string& name, bool in);
        // The names shown, if that differs from the last trace, which it then becomes.
        bool takeChange(std::vector<std::string>& shownNames);
    };
    // A copy on the dialog canvas. Once it is destroyed only its address is left, which a new
    // object may take: `gone` keeps the two apart.
    struct Copy {
        const engine::SceneObject* object;
        std::string name;     // read when its opening is traced
        bool traced = false;  // its opening is
        bool left = false;    // it is no longer under the canvas
        bool gone = false;    // it was destroyed
    };

    void endOfFrame();
    void traceSet(const char* type, ShownSet& set);
    void traceResultPanel();
    void traceCopies();
    void copyMoved(const engine::SceneObject& copy, bool arrived);
    static void tracePanel(const std::string& name, bool opened);

    engine::Engine& engine_;
    ShownSet briskoPanels_;
    ShownSet hints_;
    std::string resultPanel_;
    bool resultPanelOpen_ = false;
    bool resultPanelTraced_ = false;  // open as last traced
    engine::Ref<const engine::SceneObject> dialogCanvas_;
    std::vector<Copy> copies_;  // traced ones in the order they opened, then those still to be
};

}  // namespace brisko

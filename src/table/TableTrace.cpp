// Noting what the table shows as it changes, and tracing it once a frame.
#include "table/TableTrace.h"

#include <algorithm>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/ui/Widgets.h"

namespace brisko {

// Gathers changes during a frame and writes only the net difference at its end. The setters just
// store the new state; endOfFrame(), hooked to the Render phase, compares it with what was last
// traced and emits the two sets, then the result panel, then the canvas copies. Label texts bypass
// this and are emitted straight from their watcher. watch() has to come first, since until then
// the sets have no names and no canvas is observed.
TableTrace::TableTrace(engine::Engine& engine) : engine_(engine) {
    engine.onPhase(engine::FramePhase::Render, [this] { endOfFrame(); });
}

TableTrace::~TableTrace() {
    engine::TextLabel::setChangeWatcher(nullptr);
    if (dialogCanvas_)
        engine_.scene().watchChildren(*dialogCanvas_, nullptr);
}

TableTrace* TableTrace::whileTracing() {
    return engine::Trace::enabled() ? &engine::Engine::current().module<TableTrace>() : nullptr;
}

void TableTrace::watch(std::vector<std::string> piles, std::vector<std::string> hintedStages,
                       const engine::SceneObject* dialogCanvas) {
    briskoPanels_ = {std::move(piles), {}, {}};
    hints_ = {std::move(hintedStages), {}, {}};
    // Both vectors start equal with every flag off, so a set is traced only after something in it
    // has been shown.
    for (ShownSet* set : {&briskoPanels_, &hints_})
        set->shown = set->traced = std::vector<char>(set->names.size(), false);
    // Every label with a name in the scene, whenever it was made; templates are not played.
    engine::TextLabel::setChangeWatcher([scene = &engine_.scene()](const engine::TextLabel& label) {
        const std::string& name = label.sceneObject().name();
        if (engine::Trace::enabled() && !name.empty() && &label.sceneObject().scene() == scene)
            engine::Trace::emit("text", {{"object", name}, {"text", label.text()}});
    });
    dialogCanvas_ = dialogCanvas;
    if (!dialogCanvas)
        return;
    // Copies already on the canvas enter untraced, so the next traced end of frame reports them as
    // opened.
    for (const engine::SceneObject* copy : dialogCanvas->children())
        copies_.push_back(Copy{copy, {}});
    engine_.scene().watchChildren(
        *dialogCanvas,
        [this](const engine::SceneObject& copy, bool arrived) { copyMoved(copy, arrived); });
}

void TableTrace::briskoPanelShown(const std::string& pile, bool shown) {
    briskoPanels_.set(pile, shown);
}

void TableTrace::hintShown(const std::string& stage, bool shown) {
    hints_.set(stage, shown);
}

void TableTrace::resultPanelOpen(const std::string& name, bool open) {
    resultPanel_ = name;
    resultPanelOpen_ = open;
}

void TableTrace::ShownSet::set(const std::string& name, bool in) {
    // A name that was not passed to watch() is ignored.
    const auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end())
        shown[static_cast<std::size_t>(at - names.begin())] = in;
}

bool TableTrace::ShownSet::takeChange(std::vector<std::string>& shownNames) {
    if (shown == traced)
        return false;
    traced = shown;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (shown[i])
            shownNames.push_back(names[i]);
    return true;
}

// A copy that leaves and comes back within a frame, or comes and leaves, is traced as nothing.
void TableTrace::copyMoved(const engine::SceneObject& copy, bool arrived) {
    // Searches from the newest entry and skips gone ones, so a new object at a reused address is
    // not taken for its destroyed predecessor.
    const auto known = std::find_if(copies_.rbegin(), copies_.rend(), [&copy](const Copy& c) {
        return c.object == &copy && !c.gone;
    });
    if (arrived) {
        if (known != copies_.rend())
            known->left = false;
        else
            copies_.push_back(Copy{&copy, {}});
        return;
    }
    if (known == copies_.rend())
        return;
    if (!known->traced) {
        // A reverse iterator's base() points one element further on, so advancing it first gives
        // the forward iterator to this very entry.
        copies_.erase(std::next(known).base());
        return;
    }
    // The entry stays until traceCopies() has written its closing.
    known->left = true;
    known->gone = !copy.lifetime();
}

void TableTrace::endOfFrame() {
    if (!engine::Trace::enabled())
        return;
    traceSet("brisko_panels", briskoPanels_);
    traceSet("hints", hints_);
    traceResultPanel();
    traceCopies();
}

void TableTrace::traceSet(const char* type, ShownSet& set) {
    std::vector<std::string> names;
    if (set.takeChange(names))
        engine::Trace::emit(type, {{"piles", names}});
}

void TableTrace::traceResultPanel() {
    if (resultPanelOpen_ == resultPanelTraced_)
        return;
    resultPanelTraced_ = resultPanelOpen_;
    tracePanel(resultPanel_, resultPanelOpen_);
}

// Closings first, in the order the copies opened; then openings, in the canvas's order.
void TableTrace::traceCopies() {
    std::erase_if(copies_, [](const Copy& copy) {
        if (!copy.left)
            return false;
        // Uses the name saved at opening, because the object itself may already be destroyed.
        tracePanel(copy.name, false);
        return true;
    });
    // Stable, so that copies already open keep their opening order for later closings. With A
    // traced, and C and B newly arrived at sibling indices 2 and 1, the list ends as A, B, C, and
    // B is reported before C.
    const auto untraced = std::stable_partition(copies_.begin(), copies_.end(),
                                                [](const Copy& copy) { return copy.traced; });
    std::sort(untraced, copies_.end(), [](const Copy& a, const Copy& b) {
        return a.object->siblingIndex() < b.object->siblingIndex();
    });
    for (auto copy = untraced; copy != copies_.end(); ++copy) {
        copy->traced = true;
        copy->name = copy->object->name();
        tracePanel(copy->name, true);
    }
}

void TableTrace::tracePanel(const std::string& name, bool opened) {
    engine::Trace::emit("panel", {{"name", name}, {"event", opened ? "opened" : "closed"}});
}

}  // namespace brisko

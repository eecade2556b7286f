// Opening the statistics panel from its button or F2.
#include "screens/StatisticsButton.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

namespace brisko {

// Opens the statistics panel from a button press or F2, both through open(), which copies the
// template under the canvas.
engine::Routine StatisticsButton::onStart() {
    if (Button)
        Button->clicked.addListener(this, &StatisticsButton::open);
    return {};
}

void StatisticsButton::onFrame() {
    if (Button && engine::Input::wasKeyPressed(engine::Key::F2))
        open();
}

void StatisticsButton::open() {
    const engine::SceneObject* prefab = engine::Resources::loadTemplate(TemplatePath);
    // An open copy is found by the template's name, so pressing again adds no second panel.
    if (!prefab || !CanvasTransform || CanvasTransform->findChild(prefab->name()))
        return;
    engine::Engine::current().scene().instantiate(*prefab, CanvasTransform.get());
}

}  // namespace brisko

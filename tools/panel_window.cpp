// The real table in a real window with a test panel of three buttons open on the dialog canvas,
// for looking at the buttons' hover, press and focus looks under Xvfb (bench/desktop/panel-looks
// drives it with xdotool): brisko_panel_window [SCREENSHOT.png]. The back key closes it; the
// picture of the last frame is written then.
#include <cstdio>
#include <filesystem>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Widgets.h"
#include "scene/ProcessReset.h"
#include "scene/TableScene.h"

namespace {

using engine::SceneObject;

SceneObject& object(engine::Scene& scene, const char* name, SceneObject& parent, engine::Vec2 at,
                    engine::Vec2 size) {
    auto& o = scene.createObject(name, &parent);
    o.transform.localPosition = {at.x, at.y, 0.0f};
    o.transform.size = size;
    return o;
}

void caption(engine::Scene& scene, SceneObject& parent, const char* text, float fontSize,
             engine::Color color) {
    auto& label = object(scene, "Caption", parent, {}, parent.transform.size)
                      .addComponent<engine::TextLabel>();
    label.setText(text);
    label.fontSize = fontSize;
    label.color = color;
}

engine::Button& button(engine::Scene& scene, SceneObject& panel, const char* name, engine::Vec2 at,
                       engine::Vec2 size) {
    auto& o = object(scene, name, panel, at, size);
    o.addComponent<engine::Image>().color = {0.99f, 0.97f, 0.91f, 1.0f};  // the cards' paper
    caption(scene, o, name, 48.0f, {0.24f, 0.22f, 0.18f, 1.0f});
    return o.addComponent<engine::Button>();
}

// A panel as the templates build theirs: a root with a FocusScope, its picture, its buttons.
void testPanel(engine::Scene& scene) {
    SceneObject* canvas = scene.find("DialogCanvasTransform");
    auto& panel = object(scene, "TestPanel", *canvas, {0.0f, 0.0f}, {900.0f, 760.0f});
    panel.addComponent<engine::Image>().color = {0.05f, 0.2f, 0.13f, 0.94f};
    auto& title = object(scene, "Title", panel, {0.0f, 280.0f}, {800.0f, 100.0f});
    caption(scene, title, "Test panel", 64.0f, {1.0f, 0.96f, 0.8f, 1.0f});
    auto& scope = panel.addComponent<engine::FocusScope>();
    scope.defaultButtons = {&button(scene, panel, "First", {-210.0f, 60.0f}, {300.0f, 150.0f})};
    button(scene, panel, "Second", {210.0f, 60.0f}, {300.0f, 150.0f});
    button(scene, panel, "Icon", {0.0f, -200.0f}, {160.0f, 160.0f});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [SCREENSHOT.png]\n", argv[0]);
        return 2;
    }
    const std::string screenshot = argc == 2 ? argv[1] : "";
    // A data folder of its own, so that the player's records and window place stay untouched.
    brisko::resetProcessForTests(std::filesystem::temp_directory_path() / "brisko-panel-window", 1);

    auto backend = engine::SdlBackend::create(engine::SdlBackend::settingsFromEnvironment());
    if (!backend) {
        std::fprintf(stderr, "%s: no window could be opened\n", argv[0]);
        return 1;
    }
    engine::Engine engine(*backend);
    brisko::TableScene::build(engine);
    testPanel(engine.scene());
    engine.launch();
    engine.run();
    const engine::CaptureResult shot;
    if (!screenshot.empty()) {
        backend->capture(screenshot, shot);
        backend->finishCaptures();
    }
    if (!screenshot.empty() && !shot.isWritten()) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], screenshot.c_str());
        return 4;
    }
    return 0;
}

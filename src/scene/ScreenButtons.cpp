// Building the main screen's buttons.
#include "scene/ScreenButtons.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Widgets.h"
#include "scene/HelpTemplate.h"
#include "scene/SettingDialogTemplate.h"
#include "scene/StatisticsTemplate.h"
#include "screens/HelpButton.h"
#include "screens/SettingButton.h"
#include "screens/ShareButton.h"
#include "screens/StatisticsButton.h"

namespace brisko {
namespace {

// Lays the main screen's four round-the-hand buttons on one layer and ties the panels' template
// paths to the functions that build them. The local helper makes an object with an image and a
// pressable button, and build then adds the component that belongs to each and fills its
// references. Help, settings and statistics are given the dialog canvas as the parent for their
// panels, while share is given a note strip on the buttons' own layer.
engine::SceneObject& button(engine::Scene& scene, engine::SceneObject& layer, const char* name,
                            engine::Vec3 at) {
    auto& object = scene.createObject(name, &layer);
    object.transform.localPosition = at;
    object.transform.size = ScreenButtons::Size;
    object.addComponent<engine::Image>();
    object.addComponent<engine::Button>();
    return object;
}

}  // namespace

// The path registered here must be the one the button asks for. The path of the statistics panel
// is kept in its button's class, the other two in their template classes.
void ScreenButtons::registerTemplates(engine::Engine& engine) {
    auto& store = engine.module<engine::TemplateStore>();
    store.registerBuilder(HelpTemplate::Path, &HelpTemplate::build);
    store.registerBuilder(SettingDialogTemplate::Path, &SettingDialogTemplate::build);
    store.registerBuilder(brisko::StatisticsButton::TemplatePath, &StatisticsTemplate::build);
}

void ScreenButtons::build(engine::Scene& scene, engine::SceneObject& dialogCanvas) {
    auto& layer = scene.createObject("ButtonsCanvas");
    layer.transform.size = {1080.0f, 1920.0f};
    // Between the piles' layer (2) and the result panel's (5), so that a result covers the
    // buttons, and so do the dialogs at 10.
    layer.addComponent<engine::Layer>().drawOrder = 3;

    auto& help = button(scene, layer, "HelpButton", HelpButton);
    help.findComponent<engine::Image>()->setSprite("Images/HelpButton.svg");
    // Inside this class the plain name HelpButton means the position constant used above, so the
    // component type needs its namespace; the same holds for the other three.
    auto& helpButton = help.addComponent<brisko::HelpButton>();
    helpButton.Button = help.findComponent<engine::Button>();
    helpButton.CanvasTransform = &dialogCanvas;

    auto& setting = button(scene, layer, "SettingButton", SettingButton);
    setting.findComponent<engine::Image>()->setSprite("Images/SettingButton.svg");
    setting.addComponent<brisko::SettingButton>().CanvasTransform = &dialogCanvas;

    auto& share = button(scene, layer, "ShareButton", ShareButton);
    // The image gets no sprite here: the component is handed both the image and the picture's
    // path.
    auto& shareButton = share.addComponent<brisko::ShareButton>();
    shareButton.ButtonImage = share.findComponent<engine::Image>();
    shareButton.AndroidImage = "Images/ShareButton.svg";
    shareButton.Button = share.findComponent<engine::Button>();

    auto& statistics = button(scene, layer, "StatisticsButton", StatisticsButton);
    statistics.findComponent<engine::Image>()->setSprite("Images/StatisticsButton.svg");
    auto& statisticsButton = statistics.addComponent<brisko::StatisticsButton>();
    statisticsButton.Button = statistics.findComponent<engine::Button>();
    statisticsButton.CanvasTransform = &dialogCanvas;
    // Comes last because it fills the references of a share button that must already exist.
    shareNote(scene, layer, shareButton);
}

// A dark strip under the banner, over nothing that is played: two lines, the second the
// picture's path.
void ScreenButtons::shareNote(engine::Scene& scene, engine::SceneObject& layer,
                              brisko::ShareButton& shareButton) {
    auto& note = scene.createObject("ShareNote", &layer);
    // The strip reaches from y = 655 to 785, so it stays 25 units clear of the banner, whose lower
    // edge is at 960 - 150 = 810.
    note.transform.localPosition = {0.0f, 720.0f, 0.0f};
    note.transform.size = {1040.0f, 130.0f};
    note.addComponent<engine::Image>().color = {0.05f, 0.12f, 0.08f, 0.85f};
    // A child of the strip, centred on it, with a margin of 20 units at the sides and 5 above and
    // below.
    auto& text = scene.createObject("ShareNoteText", &note);
    text.transform.size = {1000.0f, 120.0f};
    auto& label = text.addComponent<engine::TextLabel>();
    label.fontSize = 34.0f;
    label.color = {1.0f, 0.96f, 0.85f, 1.0f};
    // Off in the finished scene; from here on the share button holds both the strip and its text.
    note.setActive(false);
    shareButton.Note = &note;
    shareButton.NoteText = &label;
}

}  // namespace brisko

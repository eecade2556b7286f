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

void ScreenButtons::registerTemplates(engine::Engine& engine) {
    auto& store = engine.module<engine::TemplateStore>();
    store.registerBuilder(HelpTemplate::Path, &HelpTemplate::build);
    store.registerBuilder(SettingDialogTemplate::Path, &SettingDialogTemplate::build);
    store.registerBuilder(brisko::StatisticsButton::TemplatePath, &StatisticsTemplate::build);
}

void ScreenButtons::build(engine::Scene& scene, engine::SceneObject& dialogCanvas) {
    auto& layer = scene.createObject("ButtonsCanvas");
    layer.transform.size = {1080.0f, 1920.0f};
    layer.addComponent<engine::Layer>().drawOrder = 3;

    auto& help = button(scene, layer, "HelpButton", HelpButton);
    help.findComponent<engine::Image>()->setSprite("Images/HelpButton.svg");
    auto& helpButton = help.addComponent<brisko::HelpButton>();
    helpButton.Button = help.findComponent<engine::Button>();
    helpButton.CanvasTransform = &dialogCanvas;

    auto& setting = button(scene, layer, "SettingButton", SettingButton);
    setting.findComponent<engine::Image>()->setSprite("Images/SettingButton.svg");
    setting.addComponent<brisko::SettingButton>().CanvasTransform = &dialogCanvas;

    auto& share = button(scene, layer, "ShareButton", ShareButton);
    auto& shareButton = share.addComponent<brisko::ShareButton>();
    shareButton.ButtonImage = share.findComponent<engine::Image>();
    shareButton.AndroidImage = "Images/ShareButton.svg";
    shareButton.Button = share.findComponent<engine::Button>();

    auto& statistics = button(scene, layer, "StatisticsButton", StatisticsButton);
    statistics.findComponent<engine::Image>()->setSprite("Images/StatisticsButton.svg");
    auto& statisticsButton = statistics.addComponent<brisko::StatisticsButton>();
    statisticsButton.Button = statistics.findComponent<engine::Button>();
    statisticsButton.CanvasTransform = &dialogCanvas;
}

}  // namespace brisko

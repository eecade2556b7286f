// What the help and settings templates share: the dimmed backdrop, the panel that grows and
// fades, its title, and its buttons.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Vec.h"
#include "engine/ui/Widgets.h"

namespace brisko {

class PanelTemplateParts {
  public:
    static constexpr engine::Color Ink{0.24f, 0.14f, 0.06f, 1.0f};
    static constexpr engine::Vec2 OkSize{320.0f, 120.0f};
    static constexpr engine::Vec2 BackSize{110.0f, 110.0f};

    // The copy's root over the whole canvas, taking the pointer, so that no swipe reaches the
    // table while a panel is open.
    static engine::SceneObject& root(engine::Scene& templates, const char* name);
    // The visible panel: a picture with an opacity group, transparent in the template so that
    // it fades in from nothing.
    static engine::SceneObject& dialogImage(engine::Scene& templates, engine::SceneObject& root,
                                            engine::Vec2 size, const std::string& sprite);
    static engine::TextLabel& label(engine::Scene& templates, engine::SceneObject& parent,
                                    const char* name, engine::Vec3 at, engine::Vec2 size,
                                    float fontSize);
    // The panel's title at the top of a panel of `panelSize`.
    static engine::TextLabel& title(engine::Scene& templates, engine::SceneObject& panel,
                                    engine::Vec2 panelSize, std::string_view text);
    // A pressable picture with an optional caption over it.
    static engine::Button& button(engine::Scene& templates, engine::SceneObject& parent,
                                  const char* name, const std::string& sprite, engine::Vec3 at,
                                  engine::Vec2 size, const std::string& caption = {});
    // The OK button at the foot of a panel of `panelSize`, the back button in its top right
    // corner.
    static engine::Button& okButton(engine::Scene& templates, engine::SceneObject& panel,
                                    engine::Vec2 panelSize);
    static engine::Button& backButton(engine::Scene& templates, engine::SceneObject& panel,
                                      engine::Vec2 panelSize);
};

}  // namespace brisko

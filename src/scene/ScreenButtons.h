// The main screen's help, settings and share buttons (with the share's note), and the two panel
// templates they open.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec.h"

namespace brisko {

class ShareButton;

// The buttons lie in the bottom corners, beside the player's hand and below his stages, where no
// pile, panel, label or the opponent ever is.
class ScreenButtons {
  public:
    static constexpr engine::Vec2 Size{130.0f, 130.0f};
    static constexpr engine::Vec3 HelpButton{-440.0f, -855.0f, 0.0f};
    static constexpr engine::Vec3 SettingButton{440.0f, -855.0f, 0.0f};
    static constexpr engine::Vec3 ShareButton{440.0f, -700.0f, 0.0f};
    static constexpr engine::Vec3 StatisticsButton{-440.0f, -700.0f, 0.0f};

    static void registerTemplates(engine::Engine& engine);
    // On a layer of their own above the piles; the panels open under `dialogCanvas`.
    static void build(engine::Scene& scene, engine::SceneObject& dialogCanvas);

  private:
    static void shareNote(engine::Scene& scene, engine::SceneObject& layer,
                          brisko::ShareButton& shareButton);
};

}  // namespace brisko

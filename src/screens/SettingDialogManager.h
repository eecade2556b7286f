// The settings panel, on the root of each copy of "Prefabs/SettingDialog": the two volume
// sliders, which store every change themselves, so OK and back close it alike.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/Widgets.h"
#include "table/DialogCanvasPanel.h"

namespace brisko {

// Opens itself when it is created and destroys its copy when it has closed.
class SettingDialogManager : public engine::Cloneable<SettingDialogManager>,
                             public DialogCanvasPanel {
  public:
    static constexpr float ANIMATION_TIME = 0.2f;
    static constexpr engine::Vec3 SHOW_SCALE{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec3 HIDE_SCALE{0.0f, 0.0f, 0.0f};

    // Set by the template.
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::SceneObject> DialogImage;

    void onCreate() override;
    void Show();
    void Hide();
    void OnClickBack() { Hide(); }
    void OnClickOk() { Hide(); }
    void Finish() { Hide(); }
    void CloseByBackKey() override { Finish(); }

    void remapRefs(const engine::CloneMap& map) override;

  private:
    engine::Ref<engine::OpacityGroup> panelOpacity_;
    engine::Ref<engine::SceneObject> panelRect_;
    // A close request while closing is ignored: the copy is destroyed once.
    bool isClosing_ = false;
};

}  // namespace brisko

// The shared part of the help, settings and statistics panels: a copy on the dialog canvas that
// opens itself when it is created, its picture growing in, and that any of its closes (the back
// and OK buttons, the back key) shrinks away, destroying the copy.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "engine/ui/Widgets.h"
#include "table/DialogCanvasPanel.h"

namespace brisko {

class AnimatedPanel : public engine::Component, public DialogCanvasPanel {
  public:
    static constexpr float ANIMATION_TIME = 0.2f;
    static constexpr engine::Vec3 SHOW_SCALE{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec3 HIDE_SCALE{0.0f, 0.0f, 0.0f};

    // Set by the template.
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::SceneObject> DialogImage;

    // Sends both buttons to the close, shrinks the picture to nothing and opens.
    void onCreate() override;
    virtual void Show() { playOpening({}); }
    virtual void Hide();
    void OnClickBack() { Hide(); }
    void OnClickOk() { Hide(); }
    void Finish() { Hide(); }
    void CloseByBackKey() override { Finish(); }

    void remapRefs(const engine::CloneMap& map) override;

  protected:
    // Grows the picture in; `onOpen` runs once it is fully open. Nothing without a picture.
    void playOpening(std::function<void()> onOpen);
    // The first call marks the panel closing and says yes; a close request while closing is
    // ignored, so that the copy is destroyed once.
    bool beginClosing();
    // Shrinks the picture away (none: at once) and then destroys the copy.
    void playClosing();
    bool isClosing() const { return isClosing_; }

  private:
    engine::Ref<engine::OpacityGroup> panelOpacity_;
    bool isClosing_ = false;
};

}  // namespace brisko

// The result panel between matches: the outcome in its own look, the level change, the new-game
// button, sliding down over the table and back up.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "table/ResultDisplay.h"

namespace engine {
class Button;
class Layer;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace brisko {

class AdsButton;

class ResultManager : public engine::Component, public ResultDisplay {
  public:
    static constexpr float ANIMATION_TIME = 0.6f;
    // Local positions of the result image in its parent.
    static constexpr engine::Vec3 HIDE_POSITION{0.0f, 930.0f, 0.0f};
    static constexpr engine::Vec3 SHOW_POSITION{0.0f, 330.0f, 0.0f};
    static constexpr float WinLoseTextWithMessageTextPosY = 100.0f;
    static constexpr float TryAgainButtonWithMessageTextPosY = -100.0f;
    static constexpr float WinLoseTextWithoutMessageTextPosY = 75.0f;
    static constexpr float TryAgainButtonWithoutMessageTextPosY = -75.0f;

    static constexpr const char* kLevelUpMessage = "Level Up \u2191";
    static constexpr const char* kLevelDownMessage = "Level Down \u2193";

    // Set by the scene.
    engine::Ref<brisko::AdsButton> AdsButton;
    engine::Ref<engine::Layer> ResultCanvas;
    // The result image: its object's transform is both its placement and its rectangle.
    engine::Ref<engine::SceneObject> ResultImage;
    // Named text looks of the renderer, shared by every label that names them.
    std::string WinFont;
    std::string LoseFont;
    std::string DrawFont;
    engine::Ref<engine::TextLabel> WinLoseText;
    engine::Ref<engine::TextLabel> MessageText;
    engine::Ref<engine::Button> TryAgainButton;

    void onCreate() override;

    void SetResult(RefereeResult result) override;
    void SetResultText(int oldLevel) override;
    void Show() override;
    void Hide() override;

  private:
    static void SetY(engine::SceneObject& object, float y);
    void OnShowStarted();
    static void setOpen(engine::Layer& canvas, bool open);
    void traceShow() const;
};

}  // namespace brisko

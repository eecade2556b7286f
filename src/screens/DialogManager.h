// The dialog box: a modal message with one of three sets of answer buttons, opened and closed
// with a 0.2 s scale and fade, giving the pressed button to its opener once it has closed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "table/DialogCanvasPanel.h"

namespace engine {
class Button;
class OpacityGroup;
class TextLabel;
}  // namespace engine

namespace brisko {

class DialogManager : public engine::Cloneable<DialogManager>, public DialogCanvasPanel {
  public:
    enum class Mode : std::int32_t { Ok = 0, YesNo = 1, Review = 2 };
    enum class ButtonKind : std::int32_t {
        None = 0,
        Ok = 1,
        No = 2,
        Yes = 3,
        ReviewNo = 4,
        ReviewLater = 5,
        ReviewYes = 6,
    };
    using Callback = std::function<void(ButtonKind)>;

    static constexpr const char* TemplatePath = "Prefabs/Dialog";
    // Loads the template and puts a fresh copy under `canvas`, keeping its local layout; the
    // copy's DialogManager, not yet shown, or nullptr when the template is missing.
    static DialogManager* Instantiate(engine::SceneObject& canvas);

    static constexpr float ANIMATION_TIME = 0.2f;
    static constexpr engine::Vec3 SHOW_SCALE{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec3 HIDE_SCALE{0.0f, 0.0f, 0.0f};
    // Nine lines, the second, fifth and eighth empty, no line feed at the end.
    static constexpr std::string_view REVIEW_TEXT =
        "ご利用ありがとうございます。\n"
        "\n"
        "気に入っていただけましたら、\n"
        "レビューをお願いします。\n"
        "\n"
        "コメントが難しい場合は、\n"
        "★★★★★だけでも励みになります。\n"
        "\n"
        "レビューは1分で終わります。";

    // Set by the template.
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::TextLabel> DialogText;
    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::Button> NoButton;
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> ReviewNoButton;
    engine::Ref<engine::Button> ReviewLaterButton;
    engine::Ref<engine::Button> ReviewYesButton;
    engine::Ref<engine::SceneObject> DialogImage;

    void onCreate() override;

    // Shows the mode's buttons and text, then opens. A mode outside the three shows no button
    // and keeps the template's text.
    void Show(Mode mode, Callback cb);
    void Show();
    // Closes, then gives `kind` to the callback and destroys the copy. A request made while the
    // dialog is already closing is ignored: the first answer is the one delivered.
    void Hide(ButtonKind kind);
    void Finish() { Hide(ButtonKind::None); }
    void CloseByBackKey() override { Hide(ButtonKind::None); }

    void OnClickBack() { Hide(ButtonKind::None); }
    void OnClickOk() { Hide(ButtonKind::Ok); }
    void OnClickNo() { Hide(ButtonKind::No); }
    void OnClickYes() { Hide(ButtonKind::Yes); }
    void OnClickReviewNo() { Hide(ButtonKind::ReviewNo); }
    void OnClickReviewLater() { Hide(ButtonKind::ReviewLater); }
    void OnClickReviewYes() { Hide(ButtonKind::ReviewYes); }

    // The names the trace gives them; a mode outside the three by its number.
    static std::string nameOf(Mode mode);
    static std::string nameOf(ButtonKind kind);

    void remapRefs(const engine::CloneMap& map) override;

  private:
    void Answer(ButtonKind kind);
    void animate(engine::Vec3 scale, float alpha, std::function<void()> completed);

    engine::Ref<engine::OpacityGroup> panelOpacity_;
    engine::Ref<engine::SceneObject> panelRect_;
    Callback CB;
    Mode mode_ = Mode::Ok;
    bool closing_ = false;
};

}  // namespace brisko

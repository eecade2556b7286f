// The dialog box's buttons, texts and animations.
#include "screens/DialogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Widgets.h"
#include "screens/PanelAnimation.h"

namespace brisko {

// Runs one dialog from opening to answer. Instantiate copies the template, onCreate connects the
// buttons and shrinks the panel to nothing, and Show(mode, cb) stores the callback, reveals the
// mode's buttons and grows the panel. Each click handler ends in Hide, which animates the panel
// shut; Answer then reports the button and destroys the copy. closing_ is never reset, so a copy
// serves for one answer.
DialogManager* DialogManager::Instantiate(engine::SceneObject& canvas) {
    const engine::SceneObject* original = engine::Resources::loadTemplate(TemplatePath);
    if (!original)
        return nullptr;
    return engine::Engine::current()
        .scene()
        .instantiate(*original, &canvas)
        .findComponent<DialogManager>();
}

void DialogManager::onCreate() {
    const std::pair<engine::Ref<engine::Button>&, void (DialogManager::*)()> handlers[] = {
        {BackButton, &DialogManager::OnClickBack},
        {OkButton, &DialogManager::OnClickOk},
        {NoButton, &DialogManager::OnClickNo},
        {YesButton, &DialogManager::OnClickYes},
        {ReviewNoButton, &DialogManager::OnClickReviewNo},
        {ReviewLaterButton, &DialogManager::OnClickReviewLater},
        {ReviewYesButton, &DialogManager::OnClickReviewYes},
    };
    // A template may leave out any of these buttons; an empty reference simply gets no listener.
    for (const auto& [button, handler] : handlers)
        if (button)
            button->clicked.addListener(this, handler);
    if (!DialogImage)
        return;
    // The starting point of the opening animation, which runs from the panel's present scale up to
    // SHOW_SCALE.
    DialogImage->transform.localScale = HIDE_SCALE;
    panelRect_ = DialogImage;
    panelOpacity_ = DialogImage->findComponent<engine::OpacityGroup>();
}

void DialogManager::Show(Mode mode, Callback cb) {
    CB = std::move(cb);
    mode_ = mode;
    // Only turns buttons on, so the template has to keep the mode buttons inactive for a mode to
    // show its own set alone.
    auto reveal = [](const engine::Ref<engine::Button>& button) {
        if (button)
            button->sceneObject().setActive(true);
    };
    auto say = [this](std::string_view text) {
        if (DialogText)
            DialogText->setText(std::string(text));
    };
    switch (mode) {
        case Mode::Ok:
            reveal(OkButton);
            say("Ok");
            break;
        case Mode::YesNo:
            reveal(NoButton);
            reveal(YesButton);
            say("YesNo");
            break;
        case Mode::Review:
            reveal(ReviewNoButton);
            reveal(ReviewLaterButton);
            reveal(ReviewYesButton);
            say(REVIEW_TEXT);
            break;
    }
    Show();
}

void DialogManager::Show() {
    animate(SHOW_SCALE, 1.0f, nullptr);
}

void DialogManager::Hide(ButtonKind kind) {
    if (closing_)
        return;
    // Set here rather than in Answer, so a second click during the 0.2 s of closing is already
    // turned away.
    closing_ = true;
    animate(HIDE_SCALE, 0.0f, [self = engine::Ref<DialogManager>(this), kind] {
        // A copy destroyed some other way (the scene's end) hears nothing.
        if (self)
            self->Answer(kind);
    });
}

// From where the panel is now; a newer animation overrides one still running, which is left to
// end by itself.
void DialogManager::animate(engine::Vec3 scale, float alpha, std::function<void()> completed) {
    if (panelRect_)
        PanelAnimation::play(*panelRect_, panelOpacity_, scale, alpha, ANIMATION_TIME,
                             std::move(completed));
}

void DialogManager::Answer(ButtonKind kind) {
    if (engine::Trace::enabled())
        engine::Trace::emit("dialog", {{"mode", nameOf(mode_)}, {"answer", nameOf(kind)}});
    // Taken out first: the callback may open another dialog, or ask this one to close again.
    Callback cb = std::move(CB);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly; a
    // nested Answer then finds no callback to run twice.
    CB = nullptr;
    if (cb)
        cb(kind);
    // Comes last, so the callback runs before the dialog is told to go.
    sceneObject().destroy();
}

std::string DialogManager::nameOf(Mode mode) {
    switch (mode) {
        case Mode::Ok:
            return "Ok";
        case Mode::YesNo:
            return "YesNo";
        case Mode::Review:
            return "Review";
    }
    // Reached only by a value outside the enum: a mode cast from 7 is named "7".
    return std::to_string(static_cast<std::int32_t>(mode));
}

std::string DialogManager::nameOf(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::None:
            return "None";
        case ButtonKind::Ok:
            return "Ok";
        case ButtonKind::No:
            return "No";
        case ButtonKind::Yes:
            return "Yes";
        case ButtonKind::ReviewNo:
            return "ReviewNo";
        case ButtonKind::ReviewLater:
            return "ReviewLater";
        case ButtonKind::ReviewYes:
            return "ReviewYes";
    }
    return std::to_string(static_cast<std::int32_t>(kind));
}

// Turns the references copied from the template towards the matching objects of the copy. A Ref
// member added to the class needs its entry here too.
void DialogManager::remapRefs(const engine::CloneMap& map) {
    for (auto* button : {&BackButton, &OkButton, &NoButton, &YesButton, &ReviewNoButton,
                         &ReviewLaterButton, &ReviewYesButton})
        button->remap(map);
    DialogText.remap(map);
    DialogImage.remap(map);
    panelRect_.remap(map);
    panelOpacity_.remap(map);
}

}  // namespace brisko

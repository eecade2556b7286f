// Asking before quitting.
#include "screens/QuitManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Widgets.h"
#include "screens/DialogManager.h"

namespace brisko {

void QuitManager::AskToQuit() {
    DialogManager* dialog = DialogCanvas ? DialogManager::Instantiate(*DialogCanvas) : nullptr;
    if (!dialog)
        return;
    dialog->Show(DialogManager::Mode::YesNo, [](DialogManager::ButtonKind kind) {
        if (kind != DialogManager::ButtonKind::Yes)
            return;
        engine::Application::setRunsInBackground(false);
        engine::Application::quit();
    });
    // The mode's own text names the mode; the question replaces it before anything is drawn.
    if (dialog->DialogText)
        dialog->DialogText->setText(std::string(QuitText(engine::Application::systemLanguage())));
}

std::string_view QuitManager::QuitText(std::string_view language) {
    return language == "ja" ? QUIT_TEXT_JAPANESE : QUIT_TEXT;
}

}  // namespace brisko

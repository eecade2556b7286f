// The desktop's question before the back key quits: the dialog box in its YesNo mode.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "table/QuitQuestion.h"

namespace brisko {

class QuitManager : public engine::Component, public QuitQuestion {
  public:
    static constexpr std::string_view QUIT_TEXT = "Quit Brisko?";
    static constexpr std::string_view QUIT_TEXT_JAPANESE = "ブリスコを終了しますか?";

    // Our own question, in the player's language as the help is: Japanese for "ja".
    static std::string_view QuitText(std::string_view language);

    // Set by the scene: the layer the dialog opens under.
    engine::Ref<engine::SceneObject> DialogCanvas;

    // Yes quits; No and the back key go on with the game.
    void AskToQuit() override;
};

}  // namespace brisko

// The result panel's scene objects: its layer, the result image with the outcome, the level
// line and the new-game button, wired to the match controller.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Vec.h"

namespace brisko {

class GameManager;
class ResultManager;

class ResultPanel {
  public:
    static constexpr const char* CanvasName = "ResultCanvas";
    // Over the table, its cards and piles; under the dialog canvas.
    static constexpr int DrawOrder = 5;
    static constexpr engine::Vec2 ImageSize{820.0f, 420.0f};
    static constexpr engine::Vec2 ButtonSize{440.0f, 130.0f};

    // Builds the panel's layer (off until a result shows) and binds the button: a press goes to
    // the button's advert decision, which starts the next match through HideResult. Sets
    // `gameManager.ResultManager`.
    static ResultManager& build(engine::Scene& scene, GameManager& gameManager);
};

}  // namespace brisko

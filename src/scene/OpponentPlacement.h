// Where the opponent stands for the window's shape, and the part of the table's plane it shows.
#pragma once

#include "engine/backend/DrawList.h"
#include "engine/core/Component.h"
#include "scene/CharacterTemplate.h"

namespace brisko {

// On "model": in a window wide enough she stands beside the table at the window's full height,
// in the room that would be bars; otherwise she has her place above the table and the window
// shows the canvas alone. Whatever the window shows beyond the felt has the felt's edge colour.
class OpponentPlacement : public engine::Component {
  public:
    struct Place {
        engine::Vec3 position;
        float scale = 1.0f;
        engine::ShownArea shown;
        bool beside = false;
    };

    // Her frame beside the table is as tall as the canvas.
    static constexpr float SideScale = 1920.0f / CharacterTemplate::FrameSize.y;
    static constexpr float SideWidth = CharacterTemplate::FrameSize.x * SideScale;
    // The felt's edge, drawn around the table and behind her.
    static constexpr engine::Color Surround{11 / 255.0f, 50 / 255.0f, 32 / 255.0f, 1.0f};

    // Her place in an output of `width` x `height` pixels; a shape not known yet (0 x 0) is
    // taken as portrait.
    static Place forOutput(int width, int height);

    void onCreate() override;
    engine::Routine onStart() override;

  private:
    // Places her for the window's shape now.
    void follow();
};

}  // namespace brisko

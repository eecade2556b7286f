// Where everything lies on the table, in the reference canvas (origin at the centre, y up).
#pragma once

#include "engine/core/Vec.h"

namespace brisko {

// The rows are packed towards the player, leaving the top of the canvas to the opponent: she
// sits behind her stages, her hand at her side and the two labels in the upper corners.
struct TableLayout {
    static constexpr int StagesPerSide = 4;
    static constexpr engine::Vec2 CardSize{200.0f, 280.0f};
    static constexpr float StageSpacing = 250.0f;

    static constexpr engine::Vec3 OpponentHand{390.0f, 580.0f, 0.0f};
    static constexpr float OpponentStagesY = 200.0f;
    static constexpr engine::Vec3 PlayerLead{-150.0f, -130.0f, 0.0f};
    static constexpr engine::Vec3 OpponentLead{150.0f, -130.0f, 0.0f};
    static constexpr engine::Vec3 Dealer{-420.0f, -130.0f, 0.0f};
    static constexpr float PlayerStagesY = -460.0f;
    static constexpr engine::Vec3 PlayerHand{0.0f, -780.0f, 0.0f};

    // The opponent's frame (CharacterTemplate::FrameSize), above her stages.
    static constexpr engine::Vec3 Opponent{-30.0f, 660.0f, 0.0f};

    // The top 150 units belong to the banner (960 x 150); the labels sit just below it, above
    // her hand.
    static constexpr engine::Vec2 LabelSize{280.0f, 80.0f};
    static constexpr engine::Vec3 LevelText{-380.0f, 765.0f, 0.0f};
    static constexpr engine::Vec3 WinsAndLossesText{380.0f, 765.0f, 0.0f};

    // Stage i of a row of StagesPerSide, centred on x = 0.
    static constexpr engine::Vec3 stage(int i, float y) {
        return {(static_cast<float>(i) - (StagesPerSide - 1) / 2.0f) * StageSpacing, y, 0.0f};
    }
};

}  // namespace brisko

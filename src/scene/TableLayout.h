// Where everything lies on the table, in the reference canvas (origin at the centre, y up).
#pragma once

#include "engine/core/Vec.h"

namespace brisko {

struct TableLayout {
    static constexpr int StagesPerSide = 4;
    static constexpr engine::Vec2 CardSize{200.0f, 280.0f};
    static constexpr float StageSpacing = 250.0f;

    static constexpr engine::Vec3 OpponentHand{0.0f, 760.0f, 0.0f};
    static constexpr float OpponentStagesY = 420.0f;
    static constexpr engine::Vec3 PlayerLead{-150.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 OpponentLead{150.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 Dealer{-420.0f, 0.0f, 0.0f};
    static constexpr float PlayerStagesY = -420.0f;
    static constexpr engine::Vec3 PlayerHand{0.0f, -760.0f, 0.0f};

    static constexpr engine::Vec3 LevelText{-300.0f, 900.0f, 0.0f};
    static constexpr engine::Vec3 WinsAndLossesText{300.0f, 900.0f, 0.0f};

    // Stage i of a row of StagesPerSide, centred on x = 0.
    static constexpr engine::Vec3 stage(int i, float y) {
        return {(static_cast<float>(i) - (StagesPerSide - 1) / 2.0f) * StageSpacing, y, 0.0f};
    }
};

}  // namespace brisko

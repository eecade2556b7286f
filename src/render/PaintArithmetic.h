// Small arithmetic the painter's parts share: colours in bytes, a quad's turned corners.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/backend/DrawList.h"

namespace engine {

inline Uint8 colorChannel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color colorOf(const Color& color) {
    return {colorChannel(color.r), colorChannel(color.g), colorChannel(color.b),
            colorChannel(color.a)};
}

inline bool isWhite(SDL_Color c) {
    return c.r == 0xFF && c.g == 0xFF && c.b == 0xFF && c.a == 0xFF;
}

// The quad `at` turned by `rotation` degrees about `pivot` (from its top-left corner), as
// corners in the order top-left, top-right, bottom-right, bottom-left. Counter-clockwise on
// screen, in units whose y grows downwards.
inline void turnedCorners(float x, float y, float w, float h, SDL_FPoint pivot, float rotation,
                          SDL_FPoint (&out)[4]) {
    const float turn = rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - pivot.x;
        const float dy = corners[i].y - pivot.y;
        out[i] = {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
    }
}

}  // namespace engine

// A window's surface at the start size (540 x 960, half the reference canvas) with a software
// renderer and a painter on it, set up as the desktop window's, for the painting benchmarks.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backend/DrawList.h"
#include "render/DrawListPainter.h"
#include "render/FontLibrary.h"

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kScale = 0.5f;

struct SoftwareWindow {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    engine::FontLibrary fonts;
    std::unique_ptr<engine::DrawListPainter> painter;

    SoftwareWindow() {
        SDL_RenderSetLogicalSize(renderer, 1080, 1920);
        painter = std::make_unique<engine::DrawListPainter>(renderer, fonts, options());
    }
    // As the window's: a backdrop in its format, turned pictures blended into its surface.
    engine::PainterOptions options() const {
        return {.targetFormat = SDL_PIXELFORMAT_RGB888, .surface = surface};
    }
    ~SoftwareWindow() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void paint(const engine::DrawList& list, bool kept) {
        painter->paint(list, kScale, kept);
        SDL_RenderFlush(renderer);
    }
};

// Letterboxing and the canvas's units against the renderer's, checked against SDL itself.
#include <gtest/gtest.h>

#include "render/CanvasSpace.h"
#include "render/SdlHandles.h"

using namespace engine;

namespace {

// What SDL_RenderSetLogicalSize makes of an output of this size, read back from SDL.
Letterbox sdlLetterbox(int width, int height, int logicalWidth = 1080, int logicalHeight = 1920) {
    // An in-memory surface plays the output, so SDL can be asked about any window size without
    // opening one.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SDL_RenderSetLogicalSize(renderer.get(), logicalWidth, logicalHeight);
    Letterbox box{width, height, 1.0f, {}};
    float unusedY = 0;
    // SDL scales both axes alike under a logical size, so the horizontal factor is enough.
    SDL_RenderGetScale(renderer.get(), &box.scale, &unusedY);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer.get(), &view);  // in logical units
    // Multiplying by the scale brings the corner back to output pixels. The casts cut off
    // fractions, which is why callers allow a difference of one pixel. Width and height stay 0,
    // and the callers do not compare them.
    box.viewport = {static_cast<int>(view.x * box.scale), static_cast<int>(view.y * box.scale), 0,
                    0};
    return box;
}

TEST(LetterboxTest, FitsTheCanvasAndCentresItWithBarsOnTwoSides) {
    struct Case {
        int width, height;
        float scale;
        PixelRect viewport;
    };
    // The smaller of the two ratios wins: 1280 x 1024 gives 1024 / 1920, about 0.533, which makes
    // the canvas 576 pixels wide and leaves (1280 - 576) / 2 = 352 on the left. With 541 pixels
    // the half-pixel bar rounds down to 0, so the spare column ends up on the right.
    for (const Case& c : {
             Case{540, 960, 0.5f, {0, 0, 540, 960}},  // the start size: no bars
             Case{1080, 1920, 1.0f, {0, 0, 1080, 1920}},
             Case{1280, 1024, 1024.0f / 1920, {352, 0, 576, 1024}},  // a landscape screen
             Case{540, 1200, 0.5f, {0, 120, 540, 960}},              // taller: bars above and below
             Case{541, 960, 0.5f, {0, 0, 540, 960}},  // one pixel wider: a 1-pixel bar
         }) {
        const Letterbox box = Letterbox::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(box.viewport, c.viewport) << c.width << "x" << c.height;
    }
}

TEST(LetterboxTest, AgreesWithSdlsLogicalSize) {
    // Mixes portrait, landscape and odd sizes, where rounding is most likely to part the two
    // results.
    for (auto [width, height] : {std::pair{540, 960},
                                 {600, 960},
                                 {1280, 1024},
                                 {1920, 1080},
                                 {333, 777},
                                 {2160, 3840},
                                 {1081, 1919}}) {
        const Letterbox ours = Letterbox::fit(width, height);
        const Letterbox sdl = sdlLetterbox(width, height);
        EXPECT_FLOAT_EQ(ours.scale, sdl.scale) << width << "x" << height;
        EXPECT_NEAR(ours.viewport.x, sdl.viewport.x, 1) << width << "x" << height;
        EXPECT_NEAR(ours.viewport.y, sdl.viewport.y, 1) << width << "x" << height;
    }
}

// A window wider than the canvas shows more of the plane: a wider logical size, fitted the same.
TEST(LetterboxTest, AWidenedAreaAgreesWithSdlsLogicalSize) {
    struct Case {
        int width, height, areaWidth;
    };
    // 3413 is about 1920 / 1080 * 1920, an area that fills its window. An area of 3000 is narrower
    // than that and leaves bars at the sides, while 2808 in 1280 x 1024 is limited by the width
    // and leaves them above and below.
    for (const Case& c : {Case{1920, 1080, 3413}, Case{1920, 1080, 3000}, Case{1280, 1024, 2808},
                          Case{2560, 1080, 4551}, Case{700, 300, 4480}}) {
        const Letterbox ours = Letterbox::fit(c.width, c.height, {float(c.areaWidth), 1920.0f});
        const Letterbox sdl = sdlLetterbox(c.width, c.height, c.areaWidth, 1920);
        EXPECT_FLOAT_EQ(ours.scale, sdl.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(ours.viewport.x, sdl.viewport.x, 1) << c.width << "x" << c.height;
        EXPECT_NEAR(ours.viewport.y, sdl.viewport.y, 1) << c.width << "x" << c.height;
        // Checked against the area's own width, since the box read back from SDL carries no size.
        EXPECT_NEAR(ours.viewport.width, c.areaWidth * ours.scale, 1) << c.width << "x" << c.height;
    }
}

TEST(CanvasSpaceTest, LogicalUnitsStartAtTheShownAreasCorner) {
    // The canvas and 1728 units of the plane left of it.
    const ShownArea wide{{-864, 0}, {2808, 1920}};
    struct Case {
        Vec2 canvas, logical;
    };
    // The area's left edge is -864 - 2808 / 2 = -2268, so x gains 2268 and y becomes 960 - y:
    // (-1404, 100) gives (864, 860). The last point lies past the right edge and keeps its value,
    // 2868.
    for (const Case& c :
         {Case{{-2268, 960}, {0, 0}}, Case{{540, -960}, {2808, 1920}}, Case{{-540, 960}, {1728, 0}},
          Case{{0, 0}, {2268, 960}}, Case{{-1404, 100}, {864, 860}}, Case{{600, 0}, {2868, 960}}}) {
        EXPECT_EQ(CanvasSpace::toLogical(c.canvas, wide), c.logical);
        // Converting back must give the starting point, also for points outside the area.
        EXPECT_EQ(CanvasSpace::fromLogical(c.logical, wide), c.canvas);
    }
}

TEST(CanvasSpaceTest, LogicalUnitsStartTopLeftWithYDown) {
    struct Case {
        Vec2 canvas, logical;
    };
    // Without a shown area the canvas itself is used: x + 540 and 960 - y, so (100, 200) gives
    // (640, 760).
    for (const Case& c : {Case{{0, 0}, {540, 960}}, Case{{-540, 960}, {0, 0}},
                          Case{{540, -960}, {1080, 1920}}, Case{{100, 200}, {640, 760}},
                          Case{{-600, 0}, {-60, 960}}}) {  // over a bar: outside, not clamped
        EXPECT_EQ(CanvasSpace::toLogical(c.canvas), c.logical);
        EXPECT_EQ(CanvasSpace::fromLogical(c.logical), c.canvas);
    }
}

TEST(CanvasSpaceTest, FingerFractionsOfTheWindowLandOnTheCanvasBehindTheBars) {
    // 1280 x 1024: the canvas is 576 pixels wide from x = 352.
    const Letterbox box = Letterbox::fit(1280, 1024);
    // Half of 1280 is pixel 640, which is 288 past the bar; divided by the scale of about 0.533
    // that is 540 logical units, the canvas's middle.
    const Vec2 middle = CanvasSpace::fromWindowFraction({0.5f, 0.5f}, box);
    EXPECT_NEAR(middle.x, 0.0f, 1.0f);
    EXPECT_NEAR(middle.y, 0.0f, 1.0f);
    // This fraction is the bar's width, so the finger is at logical (0, 0), the top left corner of
    // the canvas.
    const Vec2 canvasCorner = CanvasSpace::fromWindowFraction({352.0f / 1280, 0.0f}, box);
    EXPECT_NEAR(canvasCorner.x, -540.0f, 0.5f);
    EXPECT_NEAR(canvasCorner.y, 960.0f, 0.5f);
    // Pixel 64 is 288 short of the canvas, which comes out near x = -1080: a touch on a bar stays
    // outside and is not pulled to the edge.
    const Vec2 onTheLeftBar = CanvasSpace::fromWindowFraction({0.05f, 0.5f}, box);
    EXPECT_LT(onTheLeftBar.x, -540.0f);
}

}  // namespace

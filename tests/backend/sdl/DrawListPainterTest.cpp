// The window's way of drawing: canvas units scaled to the output, with letterbox bars.
#include <gtest/gtest.h>

#include "backend/sdl/DrawListPainter.h"
#include "backend/sdl/SdlTestSupport.h"

using namespace engine;
using testing_support::pixelAt;

namespace {

// A renderer set up as the window's is, on a surface of a window's size: 900 x 1000 puts bars
// left and right of a canvas 562 pixels wide.
class ScaledPainterTest : public ::testing::Test {
  protected:
    ScaledPainterTest() {
        assets.write("Images/White.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                     "<rect width=\"10\" height=\"10\" fill=\"#fff\"/></svg>");
        // SDL scales and centres the 1080 x 1920 canvas in the surface. The smaller ratio wins:
        // 1000 / 1920 is about 0.52 against 900 / 1080, about 0.83. Letterbox::fit has to come to
        // the same area for the pixel sums here to hold.
        SDL_RenderSetLogicalSize(renderer.get(), 1080, 1920);
    }
    // The centre, in canvas units, of the bright pixels `list` paints.
    Vec2 brightCentre(const DrawList& list) {
        painter.paint(list, box.scale);
        // SDL may queue drawing commands, so the surface is not sure to hold the picture until
        // they are flushed.
        SDL_RenderFlush(renderer.get());
        // The limits start the wrong way round, so the first bright pixel replaces all four. If
        // nothing was painted, the centre comes out far off the canvas and the test fails.
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (pixelAt(surface.get(), x, y).r > 128) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        // The middle of the bounding box is the quad's centre at any angle, because a turned
        // rectangle stays symmetrical about it.
        const Vec2 pixel{(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
        // Undoes the painter's path: take off the bar, divide by the scale, then move the origin
        // to the centre with y pointing up. Canvas point (200, 300) is logical (740, 660), at
        // about x 554 and y 344 on the surface.
        return CanvasSpace::fromLogical(
            {(pixel.x - box.viewport.x) / box.scale, (pixel.y - box.viewport.y) / box.scale});
    }

    testing_support::ScratchAssets assets;
    Letterbox box = Letterbox::fit(900, 1000);
    // The surface must outlive the renderer drawing on it, and the renderer the painter, so they
    // are declared in this order.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 900, 1000, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    FontLibrary fonts;
    DrawListPainter painter{renderer.get(), fonts};
};

TEST_F(ScaledPainterTest, TurnedQuadsTurnAboutTheirCentreBesideTheBars) {
    // A pivot that ignored the bars or the scale would give the right place at 0 degrees and a
    // wrong one when turned. The tolerance of 3 canvas units is about one and a half pixels.
    for (float rotation : {0.0f, 30.0f, 90.0f, 135.0f}) {
        DrawItem item;
        item.kind = DrawKind::Image;
        item.source = "Images/White.svg";
        item.center = {200, 300};
        item.size = {300, 300};
        item.rotation = rotation;
        DrawList list;
        list.items = {item};
        const Vec2 image = brightCentre(list);
        EXPECT_NEAR(image.x, 200, 3) << rotation;
        EXPECT_NEAR(image.y, 300, 3) << rotation;
        // The same quad is drawn again as a plain rectangle, since a rectangle without a picture
        // must turn about the same point.
        list.items[0].kind = DrawKind::Rect;
        const Vec2 rect = brightCentre(list);
        EXPECT_NEAR(rect.x, 200, 3) << rotation;
        EXPECT_NEAR(rect.y, 300, 3) << rotation;
    }
}

TEST_F(ScaledPainterTest, TheBarsStayBlack) {
    DrawItem felt;
    felt.kind = DrawKind::Rect;
    // As large as the canvas, so both of its sides lie exactly on the edges of the bars.
    felt.size = {1080, 1920};
    DrawList list;
    list.items = {felt};
    painter.paint(list, box.scale);
    SDL_RenderFlush(renderer.get());
    // Each edge is checked by the two pixels that meet there, black in the bar and white in the
    // canvas, so a shift of a single pixel fails. Row 500 is halfway down.
    EXPECT_EQ(pixelAt(surface.get(), box.viewport.x - 1, 500), (testing_support::Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(surface.get(), box.viewport.x, 500), (testing_support::Rgb{255, 255, 255}));
    const int right = box.viewport.x + box.viewport.width;
    EXPECT_EQ(pixelAt(surface.get(), right - 1, 500), (testing_support::Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(surface.get(), right, 500), (testing_support::Rgb{0, 0, 0}));
}

}  // namespace

// The window's way of drawing: canvas units scaled to the output, letterbox bars, and painting
// again only what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "render/DrawListPainter.h"
#include "render/RenderTestSupport.h"
#include "render/RepaintArea.h"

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
        assets.write("Images/Round.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"14\">"
                     "<rect width=\"10\" height=\"14\" rx=\"3\" fill=\"#ddd\"/></svg>");
        SDL_RenderSetLogicalSize(renderer.get(), 1080, 1920);
    }

    // A second target like the first, painted the whole way each time: the picture to match.
    struct Reference {
        Reference(FontLibrary& fonts, PainterOptions options)
            : painter(renderer.get(), fonts, options) {
            SDL_RenderSetLogicalSize(renderer.get(), 1080, 1920);
        }
        SurfacePtr surface{
            SDL_CreateRGBSurfaceWithFormat(0, 900, 1000, 32, SDL_PIXELFORMAT_ARGB8888)};
        RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
        DrawListPainter painter;
    };
    // Paints `list` with `mine` (`kept`: over its last picture) and whole with `reference`;
    // true when the two pictures are the same to the byte.
    bool samePictures(DrawListPainter& mine, Reference& reference, const DrawList& list,
                      bool kept) {
        mine.paint(list, box.scale, kept);
        reference.painter.paint(list, box.scale, false);
        SDL_RenderFlush(renderer.get());
        SDL_RenderFlush(reference.renderer.get());
        return SDL_memcmp(surface->pixels, reference.surface->pixels,
                          static_cast<std::size_t>(surface->pitch * surface->h)) == 0;
    }

    // The first and last columns and rows of the bright pixels `list` paints alone.
    struct Bright {
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    Bright brightPixels(const DrawList& list) {
        painter.paint(list, box.scale, false);
        SDL_RenderFlush(renderer.get());
        Bright b;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (pixelAt(surface.get(), x, y).r > 128) {
                    b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                    b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                }
        return b;
    }

    // The centre, in canvas units, of the bright pixels `list` paints.
    Vec2 brightCentre(const DrawList& list) {
        const Bright b = brightPixels(list);
        const Vec2 pixel{(b.minX + b.maxX) / 2.0f, (b.minY + b.maxY) / 2.0f};
        return CanvasSpace::fromLogical(
            {(pixel.x - box.viewport.x) / box.scale, (pixel.y - box.viewport.y) / box.scale});
    }

    // As the window's painter: a backdrop in the target's format, turned pictures blended
    // straight into the surface.
    PainterOptions windowLike() const {
        return {.targetFormat = SDL_PIXELFORMAT_ARGB8888, .surface = surface.get()};
    }

    testing_support::ScratchAssets assets;
    Letterbox box = Letterbox::fit(900, 1000);
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 900, 1000, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    FontLibrary fonts;
    // It blends turned pictures straight into the surface; the references, which do not know
    // it, blend them from a texture.
    DrawListPainter painter{renderer.get(), fonts, PainterOptions{.surface = surface.get()}};
};

TEST_F(ScaledPainterTest, TurnedQuadsTurnAboutTheirCentreBesideTheBars) {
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
        list.items[0].kind = DrawKind::Rect;
        const Vec2 rect = brightCentre(list);
        EXPECT_NEAR(rect.x, 200, 3) << rotation;
        EXPECT_NEAR(rect.y, 300, 3) << rotation;
    }
}

TEST_F(ScaledPainterTest, TheBarsStayBlack) {
    DrawItem felt;
    felt.kind = DrawKind::Rect;
    felt.size = {1080, 1920};
    DrawList list;
    list.items = {felt};
    painter.paint(list, box.scale, false);
    SDL_RenderFlush(renderer.get());
    EXPECT_EQ(pixelAt(surface.get(), box.viewport.x - 1, 500), (testing_support::Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(surface.get(), box.viewport.x, 500), (testing_support::Rgb{255, 255, 255}));
    const int right = box.viewport.x + box.viewport.width;
    EXPECT_EQ(pixelAt(surface.get(), right - 1, 500), (testing_support::Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(surface.get(), right, 500), (testing_support::Rgb{0, 0, 0}));
}

DrawItem item(DrawKind kind, const char* source, Vec2 center, Vec2 size, float rotation = 0,
              Color color = {}) {
    DrawItem made;
    made.kind = kind;
    made.source = source;
    made.center = center;
    made.size = size;
    made.rotation = rotation;
    made.color = color;
    made.fontSize = kind == DrawKind::Text ? 60.0f : 0.0f;
    made.style = kind == DrawKind::Text ? "Outline" : "";
    return made;
}

TEST_F(ScaledPainterTest, PaintingWhatChangedGivesThePictureOfPaintingAll) {
    Reference whole{fonts, {}};

    DrawList list;
    list.items = {
        item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
        item(DrawKind::Image, "Images/White.svg", {-200, 300}, {200, 280}),
        item(DrawKind::Image, "Images/White.svg", {150, 300}, {300, 300}, 20, {1, 0.8f, 0, 0.7f}),
        item(DrawKind::Text, "Level:1", {-300, 900}, {420, 80}),
        item(DrawKind::Rect, "", {300, -500}, {100, 100}, 0, {0, 0, 1, 0.5f})};
    std::vector<std::function<void()>> changes{
        [&] {
            list.items[1].center = {-180, 260};
        },                                          // a card moves
        [&] { list.items[2].rotation = 65; },       // a panel turns
        [&] { list.items[3].source = "Level:2"; },  // a caption changes
        [&] { list.items[4].color.a = 0.9f; },      // a fade
        [&] { list.items[1].size.x = -120; },       // a card turns over
        [&] { list.items.pop_back(); },             // an item goes
        [&] {
            list.items.push_back(
                item(DrawKind::Image, "Images/White.svg", {0, -800}, {120, 120}, 45));
        },  // one comes
        [&] {
            list.items.insert(list.items.begin() + 2,
                              item(DrawKind::Image, "Images/White.svg", {-400, -200}, {100, 140}));
            list.items.back().rotation = 50;
        },  // one comes under the others (her next pose) while the last one turns
        [&] {
            list.items.erase(list.items.begin() + 1);
            list.items[3].source = "Level:3";
        },       // one under the others goes (a card drawn from a deck), a caption changes
        [&] {},  // nothing changes
    };
    long long partialPixels = 0;
    for (std::size_t step = 0; step <= changes.size(); ++step) {
        if (step > 0)
            changes[step - 1]();
        ASSERT_TRUE(samePictures(painter, whole, list, step > 0)) << "after change " << step;
        if (step > 0)
            partialPixels += painter.lastPaintedPixels();
    }
    EXPECT_LT(partialPixels, 2 * box.viewport.width * box.viewport.height)
        << "the changes were painted as parts, not as whole pictures";
    EXPECT_TRUE(painter.lastPainted().empty()) << "an unchanged list paints nothing";
}

// A written list's record says which items equal those of the list written before it: the
// painter takes its word only for a list written after the one it painted last. A list written
// and never painted (a frame the window left out) makes the next one's record say nothing of
// what the painter holds: a tint changed in it, which moves no pixel's bounds, is painted too.
TEST_F(ScaledPainterTest, AListsRecordOfChangesCountsOnlyAfterTheListPaintedLast) {
    Reference whole{fonts, {}};
    DrawList list;
    // As the UI renderer does: each item compared with the one it is written over.
    auto write = [&list](std::vector<DrawItem> items) {
        for (std::size_t i = 0; i < items.size(); ++i)
            list.changes.note(i, i < list.items.size() && list.items[i] == items[i]);
        list.changes.finish(items.size(), true);
        list.items = std::move(items);
    };
    std::vector<DrawItem> items{
        item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
        item(DrawKind::Image, "Images/White.svg", {-200, 300}, {200, 280}),
        item(DrawKind::Image, "Images/White.svg", {150, 300}, {300, 300})};
    write(items);
    ASSERT_TRUE(samePictures(painter, whole, list, false));

    items[1].color = {1, 0, 0, 1};
    write(items);  // not painted
    items[2].center = {150, 200};
    write(items);
    EXPECT_TRUE(samePictures(painter, whole, list, true)) << "after a list left out";

    items[1].color = {0, 0, 1, 1};
    write(items);
    EXPECT_TRUE(samePictures(painter, whole, list, true)) << "the next list, in turn";
    EXPECT_LT(painter.lastPaintedPixels(), box.viewport.width * box.viewport.height / 4)
        << "only the tinted card is painted again";
}

// The window's first frame waits for no font (nor raster, see ImageCacheTest): the caption is
// not in it. Once it is out the caption comes with the next paint, though the list is the same,
// and then nothing more is asked for.
TEST_F(ScaledPainterTest, TheFirstFrameWaitsForNoText) {
    PainterOptions options = windowLike();
    options.rasteriseInBackground = true;
    DrawListPainter window{renderer.get(), fonts, options};
    Reference whole{fonts, {}};
    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                  item(DrawKind::Text, "Level:1", {-300, 900}, {420, 80})};
    DrawList felt;
    felt.items = {list.items[0]};

    window.paint(list, box.scale, false);
    whole.painter.paint(felt, box.scale, false);
    SDL_RenderFlush(renderer.get());
    SDL_RenderFlush(whole.renderer.get());
    EXPECT_EQ(SDL_memcmp(surface->pixels, whole.surface->pixels,
                         static_cast<std::size_t>(surface->pitch * surface->h)),
              0)
        << "the felt alone";
    EXPECT_FALSE(window.picturesArrived());

    window.firstFrameShown();
    EXPECT_TRUE(window.picturesArrived()) << "the caption can be drawn now";
    EXPECT_TRUE(samePictures(window, whole, list, true));
    EXPECT_FALSE(window.picturesArrived());
}

// A panel turning over a deck, then a card gliding over the table, frame after frame: once the
// same items have stayed put for two paints, the still part comes from the backdrop.
TEST_F(ScaledPainterTest, PaintingOverTheBackdropGivesThePictureOfPaintingAll) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    Reference whole{fonts, {}};

    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1})};
    for (int card = 0; card < 4; ++card)  // a deck: rounded corners blend on each other
        list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {200, 280}));
    list.items.push_back(
        item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {300, 300}, 0, {1, 0.8f, 0, 0.7f}));
    list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {300, -400}, {200, 280}));
    const std::size_t panel = 5;
    const std::size_t glider = 6;
    for (int frame = 0; frame <= 8; ++frame) {
        if (frame < 5)
            list.items[panel].rotation = 7.5f * static_cast<float>(frame);
        else  // then the card glides, above the still panel
            list.items[glider].center = list.items[glider].center + Vec2{-13.3f, 21.7f};
        ASSERT_TRUE(samePictures(painter, whole, list, frame > 0)) << "frame " << frame;
        if (frame > 0) {
            ASSERT_LT(painter.lastPaintedPixels(), box.viewport.width * box.viewport.height / 4)
                << "frame " << frame;
        }
    }
}

// A card glides onto a deck and lands on its top card, the same picture in the same place,
// while a panel turns over the deck: once the card stands still the kept picture of the still part
// takes it in, drawn again only where it lies, and with the card under it left out as a picture
// made anew leaves it out (its soft corners would show twice). Her breath under the deck, for a
// while, goes into the kept picture too, also from the paints that go the long way while the
// card lies on the deck's top card.
TEST_F(ScaledPainterTest, ACardThatLandsJoinsTheBackdropAsIfItWereMadeAnew) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    Reference whole{fonts, {}};

    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                  item(DrawKind::Rect, "", {-200, 420}, {120, 40}, 0, {0.9f, 0.6f, 0.5f, 1})};
    for (int card = 0; card < 3; ++card)
        list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {200, 280}));
    list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {100, -200}, {200, 280}));
    list.items.push_back(item(DrawKind::Text, "7", {100, -200}, {120, 80}, 0, {0, 0, 0, 1}));
    list.items.push_back(
        item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {300, 300}, 0, {1, 0.8f, 0, 0.7f}));
    const std::size_t breath = 1;
    const std::size_t lander = 5;
    const std::size_t panel = 7;
    int paintedTheLongWay = 0;
    for (int frame = 0; frame <= 10; ++frame) {
        list.items[panel].rotation = 7.5f * static_cast<float>(frame);
        if (frame >= 1 && frame <= 5)
            for (std::size_t part : {lander, lander + 1})  // the card and its rank
                list.items[part].center =
                    Vec2{100, -200} + Vec2{-60, 100} * static_cast<float>(frame);
        if (frame >= 3 && frame <= 8)
            list.items[breath].center.y += frame % 2 == 0 ? 2.0f : -3.0f;
        ASSERT_TRUE(samePictures(painter, whole, list, frame > 0)) << "frame " << frame;
        if (frame == 4) {
            EXPECT_EQ(painter.backdropItems(), lander) << "the deck, under the gliding card";
        }
        if (frame > 3 && painter.lastCounts().fromBackdrop == 0)
            ++paintedTheLongWay;
    }
    EXPECT_GT(paintedTheLongWay, 0) << "the card on the deck's top card, her breath under it";
    EXPECT_EQ(painter.backdropItems(), panel) << "the card landed and joined it";
    EXPECT_LT(painter.lastPaintedPixels(), box.viewport.width * box.viewport.height / 4);
}

// A card gliding onto a pile covers the top card's rank with its middle before it covers the
// card: the kept picture of the pile, rank and all, is copied and the glider drawn over it.
TEST_F(ScaledPainterTest, ACardGlidingOverARankItCoversKeepsTheBackdrop) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    Reference whole{fonts, {}};

    // Whole pixels, one to one (1.92 units a pixel): the glider ends two pixels off the card.
    const Vec2 pile{-348, -326.4f};
    const Vec2 landing{-344.16f, -330.24f};
    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                  item(DrawKind::Image, "Images/Round.svg", pile, {192, 268.8f}),
                  item(DrawKind::Text, "7", pile, {80, 80}),
                  item(DrawKind::Image, "Images/Round.svg", landing, {192, 268.8f}),
                  item(DrawKind::Text, "8", landing, {80, 80})};
    const std::size_t glider = 3;
    for (int frame = 0; frame <= 12; ++frame) {
        // Still for three frames, then gliding in, 23 pixels a frame from the right.
        const float away = static_cast<float>(std::max(0, 10 - frame)) * 44.16f;
        for (std::size_t part : {glider, glider + 1})
            list.items[part].center = landing + Vec2{away, 0};
        ASSERT_TRUE(samePictures(painter, whole, list, frame > 0)) << "frame " << frame;
        if (frame >= 8 && frame <= 10) {  // the rank under its middle, the corners not yet
            EXPECT_EQ(painter.lastCounts().fromBackdrop, glider) << "frame " << frame;
        }
    }
}

// A panel turning over a deck while something under the cards (her breath) changes now and
// then, in frames of its own and with the panel: the kept picture of the still part takes the
// change where it happened, and every frame is the picture of painting it all.
TEST_F(ScaledPainterTest, AChangeUnderTheBackdropIsPaintedIntoIt) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    Reference whole{fonts, {}};

    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                  item(DrawKind::Image, "Images/Round.svg", {-60, 640}, {300, 420}),
                  item(DrawKind::Rect, "", {-60, 700}, {120, 40}, 0, {0.9f, 0.6f, 0.5f, 1})};
    for (int card = 0; card < 4; ++card)  // her rectangle reaches under the deck
        list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {-150, 400}, {200, 280}));
    list.items.push_back(
        item(DrawKind::Image, "Images/Round.svg", {-150, 400}, {300, 300}, 0, {1, 0.8f, 0, 0.7f}));
    const std::size_t breath = 2;
    const std::size_t panel = list.items.size() - 1;
    for (int frame = 0; frame <= 14; ++frame) {
        list.items[panel].rotation = 7.5f * static_cast<float>(frame);
        // A breath alone, then a breath with the panel, then still again.
        if (frame >= 4 && frame % 3 != 2)
            list.items[breath].center.y += frame % 2 == 0 ? 1.0f : -3.0f;
        if (frame == 6)
            list.items[breath - 1].color.a = 0.8f;
        ASSERT_TRUE(samePictures(painter, whole, list, frame > 0)) << "frame " << frame;
        if (frame >= 3) {
            EXPECT_EQ(painter.backdropItems(), panel) << "frame " << frame;
            EXPECT_LT(painter.lastPaintedPixels(), box.viewport.width * box.viewport.height / 4)
                << "frame " << frame;
        }
    }
}

// A landscape window showing the plane left of the canvas: what lies there is drawn, the rest
// of the window is the surround colour, and painting what changed gives the whole picture.
TEST(WidenedAreaPainterTest, DrawsBesideTheCanvasOverTheSurround) {
    testing_support::ScratchAssets assets;
    assets.write("Images/Round.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"14\">"
                 "<rect width=\"10\" height=\"14\" rx=\"3\" fill=\"#ddd\"/></svg>");
    FontLibrary fonts;
    const ShownArea wide{{-864, 0}, {3200, 1920}, {0.2f, 0.1f, 0.6f, 1}};
    // 1600 x 900: the area is 1500 pixels wide from x = 50.
    const Letterbox box = Letterbox::fit(1600, 900, wide.size);
    struct Target {
        explicit Target(FontLibrary& fonts)
            : painter(renderer.get(), fonts, {false, SDL_PIXELFORMAT_ARGB8888}) {
            SDL_RenderSetLogicalSize(renderer.get(), 3200, 1920);
        }
        SurfacePtr surface{
            SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, SDL_PIXELFORMAT_ARGB8888)};
        RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
        DrawListPainter painter;
    };
    Target mine{fonts};
    Target whole{fonts};

    DrawList list;
    list.shown = wide;
    list.items = {
        item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
        item(DrawKind::Rect, "", {-1404, 0}, {400, 400}, 0, {1, 0, 0, 1}),
        item(DrawKind::Image, "Images/Round.svg", {-1300, 300}, {300, 420}),
        item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {200, 280}),
        item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {300, 300}, 0, {1, 0.8f, 0, 0.7f})};
    auto at = [&](Target& target, Vec2 canvas) {
        const Vec2 logical = CanvasSpace::toLogical(canvas, wide);
        return pixelAt(target.surface.get(), box.viewport.x + int(logical.x * box.scale),
                       box.viewport.y + int(logical.y * box.scale));
    };
    using testing_support::Rgb;
    for (int frame = 0; frame <= 10; ++frame) {
        list.items[4].rotation = 9.0f * static_cast<float>(frame);  // a panel turning
        if (frame % 3 == 1)  // her breath, beside the canvas and under the cards
            list.items[2].center.y += 2.0f;
        if (frame == 7)  // she crosses the canvas's edge
            list.items[1].center.x += 400.0f;
        mine.painter.paint(list, box.scale, frame > 0);
        whole.painter.paint(list, box.scale, false);
        SDL_RenderFlush(mine.renderer.get());
        SDL_RenderFlush(whole.renderer.get());
        ASSERT_EQ(SDL_memcmp(mine.surface->pixels, whole.surface->pixels,
                             static_cast<std::size_t>(mine.surface->pitch * mine.surface->h)),
                  0)
            << "frame " << frame;
        if (frame > 0 && frame != 7) {
            EXPECT_LT(mine.painter.lastPaintedPixels(),
                      box.viewport.width * box.viewport.height / 8)
                << "frame " << frame;
        }
        if (frame == 0) {
            EXPECT_EQ(at(mine, {-1404, -100}), (Rgb{255, 0, 0})) << "beside the canvas";
            EXPECT_EQ(at(mine, {-1900, -700}), (Rgb{51, 26, 153})) << "the surround";
            EXPECT_EQ(at(mine, {300, -700}), (Rgb{26, 102, 51})) << "the felt";
            EXPECT_EQ(pixelAt(mine.surface.get(), 10, 450), (Rgb{51, 26, 153})) << "a bar";
        }
    }
}

// Outputs whose height makes the scale a float just short of the exact ratio (1000 / 1920):
// what is drawn reaches every row and column of the shown area, painted whole or in part, and
// the parts the window presents of a paint reach the last row.
TEST(OutputEdgesPainterTest, PaintingReachesTheLastRowAndColumn) {
    struct Case {
        int width, height;
        float areaWidth;  // the shown area's, widened as the game widens it for a wide window
    };
    testing_support::ScratchAssets assets;
    assets.write("Images/Green.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                 "<rect width=\"10\" height=\"10\" fill=\"#0f0\"/></svg>");
    FontLibrary fonts;
    for (const Case& c : {Case{1600, 1000, 3072}, Case{900, 1000, 1080}, Case{1280, 1000, 2458},
                          Case{562, 1000, 1080}, Case{1920, 1080, 3413}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const ShownArea area{{}, {c.areaWidth, 1920}, {0, 0, 0, 1}};
        const Letterbox box = Letterbox::fit(c.width, c.height, area.size);
        SurfacePtr surface{
            SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888)};
        RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
        SDL_RenderSetLogicalSize(renderer.get(), static_cast<int>(c.areaWidth), 1920);
        DrawListPainter painter{
            renderer.get(),
            fonts,
            {.targetFormat = SDL_PIXELFORMAT_ARGB8888, .surface = surface.get()}};
        DrawList list;
        list.shown = area;
        list.items = {item(DrawKind::Rect, "", {0, 0}, {c.areaWidth, 1920}, 0, {0, 1, 0, 1}),
                      item(DrawKind::Image, "Images/Green.svg", {0, 0}, {1080, 1920}),
                      item(DrawKind::Rect, "", {0, -900}, {100, 100}, 0, {1, 0, 0, 1})};
        const PixelRect& view = box.viewport;
        // Felt or the red square, never the surround's black.
        auto painted = [&](int x, int y) {
            const testing_support::Rgb pixel = pixelAt(surface.get(), x, y);
            return pixel.r == 255 || pixel.g == 255;
        };
        auto edgesArePainted = [&](const char* when) {
            SDL_RenderFlush(renderer.get());
            const int right = view.x + view.width - 1;
            const int bottom = view.y + view.height - 1;
            for (int x = view.x; x <= right; x += 7)
                ASSERT_TRUE(painted(x, bottom)) << when << ", column " << x;
            for (int y = view.y; y <= bottom; y += 7)
                ASSERT_TRUE(painted(right, y)) << when << ", row " << y;
            ASSERT_TRUE(painted(right, bottom)) << when;
        };
        // What the window presents of a paint: the whole area, or parts of it.
        auto lastRowPresented = [&] {
            const auto& parts = painter.lastPainted();
            return std::any_of(parts.begin(), parts.end(), [&](const PixelRect& part) {
                return part.y + part.height == view.height;
            });
        };
        painter.paint(list, box.scale, false);
        edgesArePainted("painted whole");
        EXPECT_EQ(painter.lastPainted(), (std::vector<PixelRect>{{0, 0, view.width, view.height}}));
        for (int frame = 0; frame < 4; ++frame) {
            list.items[2].center.y -= 10;  // a change at the bottom edge, painted alone
            painter.paint(list, box.scale, true);
            edgesArePainted("painted where it changed");
            EXPECT_TRUE(lastRowPresented()) << "frame " << frame;
        }
        EXPECT_LT(painter.lastPaintedPixels(), view.width * view.height / 4);
    }
}

// Under a panel turning over the deck, a card drawn from the deck and her next pose coming and
// going change the items the backdrop holds: it takes each change where it happened, stays
// the picture of the items under the panel, and every frame is the picture of painting it all.
TEST_F(ScaledPainterTest, ItemsComingAndGoingUnderTheBackdropKeepItTrue) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    Reference whole{fonts, {}};

    // Whole pixels, one to one (1.92 units a pixel): a scaled picture clipped to a part is
    // sampled a little differently from the whole one.
    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                  item(DrawKind::Rect, "", {-348, -80}, {120, 40}, 0, {0.9f, 0.6f, 0.5f, 1})};
    for (int card = 0; card < 5; ++card)  // each three pixels off the one below
        list.items.push_back(item(DrawKind::Image, "Images/Round.svg",
                                  {-348 + 5.76f * static_cast<float>(card), -326.4f},
                                  {192, 268.8f}));
    list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {-348, -326.4f}, {300, 300}, 0,
                              {1, 0.8f, 0, 0.7f}));
    const DrawItem pose =
        item(DrawKind::Rect, "", {-348, -140}, {160, 60}, 0, {0.2f, 0.3f, 0.9f, 1});
    for (int frame = 0; frame <= 16; ++frame) {
        list.items.back().rotation = 7.5f * static_cast<float>(frame);
        if (frame == 5)  // a card drawn from the middle of the deck
            list.items.erase(list.items.begin() + 4);
        if (frame == 8)  // her next pose comes, under the deck
            list.items.insert(list.items.begin() + 2, pose);
        if (frame == 11)  // and goes, while the top card of the deck is drawn
            list.items.erase(list.items.begin() + 2), list.items.erase(list.items.end() - 2);
        ASSERT_TRUE(samePictures(painter, whole, list, frame > 0)) << "frame " << frame;
        if (frame >= 3) {
            EXPECT_EQ(painter.backdropItems(), list.items.size() - 1) << "frame " << frame;
            EXPECT_LT(painter.lastPaintedPixels(), box.viewport.width * box.viewport.height / 4)
                << "frame " << frame;
        }
    }
}

// Cards with rounded corners have their covered middle copied and only their edges blended,
// and what a later card covers is not drawn: the picture of drawing it all the plain way.
TEST_F(ScaledPainterTest, SoftEdgesAndCoveredItemsLookAsDrawnThePlainWay) {
    PainterOptions plain;
    plain.plain = true;
    Reference reference{fonts, plain};

    DrawList list;
    list.items = {
        item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
        item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {200, 280}),
        item(DrawKind::Image, "Images/Round.svg", {-170, 260}, {200, 280}, 0, {1, 0.5f, 0.5f, 1}),
        item(DrawKind::Image, "Images/Round.svg", {100, -300}, {200, 280}, 0, {1, 1, 1, 0.6f}),
        item(DrawKind::Image, "Images/Round.svg", {100, 300}, {200, 280}, 30),
        // A pile, each card two pixels off the one below, placed on whole pixels (1.92 units
        // a pixel) so that each card is copied one to one: a card's label lies under the next
        // card's covered middle.
        item(DrawKind::Image, "Images/Round.svg", {-348, -326.4f}, {192, 268.8f}),
        item(DrawKind::Text, "7", {-348, -326.4f}, {80, 80}),
        item(DrawKind::Image, "Images/Round.svg", {-344.16f, -330.24f}, {192, 268.8f}),
        item(DrawKind::Text, "8", {-344.16f, -330.24f}, {80, 80}),
        // Under the top card's rounded corner: it shows.
        item(DrawKind::Rect, "", {-428.48f, -207.52f}, {8, 8}, 0, {1, 0, 0, 1}),
        item(DrawKind::Image, "Images/Round.svg", {-340.32f, -334.08f}, {192, 268.8f}),
        item(DrawKind::Text, "9", {-340.32f, -334.08f}, {80, 80})};
    EXPECT_TRUE(samePictures(painter, reference, list, false));
    ImageCache cache(renderer.get());
    const Texture* card = cache.get("Images/Round.svg", {200 * box.scale, 280 * box.scale});
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->core) << "a card keeps its covered middle apart";
}

// A tinted or faded picture with soft edges, drawn one to one, comes out as SDL's own tinted
// copy of it would (within the rounding of its blend), in a whole paint and in parts; blended
// straight into the target's pixels, the window's or the kept picture's of the still part, as
// through a texture, to the byte, also as it fades (her cross-fade) under a card.
TEST_F(ScaledPainterTest, TintedPicturesBlendAsSdlTintsThem) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    assets.write("Images/Badge.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"14\">"
                 "<rect width=\"10\" height=\"14\" rx=\"3\" fill=\"#c84\"/>"
                 "<circle cx=\"5\" cy=\"7\" r=\"4\" fill=\"#2af\" fill-opacity=\"0.5\"/></svg>");
    const Color felt{0.1f, 0.4f, 0.2f, 1};
    // Whole pixels, one to one (1.92 units a pixel): 100 x 140 pixels from (50, 600).
    const Vec2 centre{-348, -326.4f};
    const Vec2 size{192, 268.8f};
    const SDL_Rect pixels{box.viewport.x + 50, box.viewport.y + 600, 100, 140};
    for (const Color tint : {Color{1, 1, 1, 0.5f}, Color{1, 0.5f, 0.25f, 1},
                             Color{0.6f, 0.8f, 1, 0.7f}, Color{1, 1, 1, 0}}) {
        DrawList list;
        list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, felt),
                      item(DrawKind::Image, "Images/Badge.svg", centre, size, 0, tint)};
        painter.paint(list, box.scale, false);
        SDL_RenderFlush(renderer.get());

        Reference sdl{fonts, {}};
        ImageCache cache(sdl.renderer.get());
        const Texture* badge = cache.get("Images/Badge.svg", {100, 140});
        ASSERT_NE(badge, nullptr);
        SDL_Renderer* direct = sdl.renderer.get();
        SDL_SetRenderDrawColor(direct, 26, 102, 51, 0xFF);
        SDL_RenderClear(direct);
        auto byte = [](float share) { return static_cast<Uint8>(share * 255.0f + 0.5f); };
        SDL_SetTextureBlendMode(badge->handle.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(badge->handle.get(), byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(badge->handle.get(), byte(tint.a));
        SDL_RenderSetLogicalSize(direct, 0, 0);
        const SDL_Rect whole{0, 0, 100, 140};
        SDL_RenderCopy(direct, badge->handle.get(), &whole, &pixels);
        SDL_RenderFlush(direct);

        int worst = 0;
        for (int y = pixels.y - 2; y < pixels.y + pixels.h + 2; ++y)
            for (int x = pixels.x - 2; x < pixels.x + pixels.w + 2; ++x) {
                const testing_support::Rgb mine = pixelAt(surface.get(), x, y);
                const testing_support::Rgb theirs = pixelAt(sdl.surface.get(), x, y);
                worst = std::max({worst, std::abs(mine.r - theirs.r), std::abs(mine.g - theirs.g),
                                  std::abs(mine.b - theirs.b)});
            }
        EXPECT_LE(worst, 2) << "tint " << tint.r << ", " << tint.g << ", " << tint.b << ", "
                            << tint.a;

        // Unfaded, its covered middle is copied apart (see Texture::core).
        EXPECT_EQ(painter.lastCounts().blendedInPlace, tint.a > 0 && tint.a < 1 ? 1u : 0u);

        // A small card creeping over it, then resting while it fades: each paint in parts is
        // the picture of a whole one.
        Reference reference{fonts, {}};
        list.items.push_back(item(DrawKind::Image, "Images/Round.svg", {-440, -200}, {40, 56}));
        for (int frame = 0; frame <= 9; ++frame) {
            if (frame <= 6)
                list.items.back().center.x += 23.04f;
            else
                list.items[1].color.a *= 0.8f;
            ASSERT_TRUE(samePictures(painter, reference, list, frame > 0)) << "frame " << frame;
            if (frame > 6 && tint.a > 0) {
                EXPECT_EQ(painter.backdropItems(), 2u) << "frame " << frame;
                // It, into the kept picture, and the card over it, into the window's.
                EXPECT_EQ(painter.lastCounts().blendedInPlace, 2u) << "frame " << frame;
            }
        }
    }
}

// Turned and mirrored pictures blended straight into the target come out as blended from a
// texture, to the byte: over the felt and soft-edged cards, beside the bars, in whole paints
// and in the parts painted again as they turn, and into the kept picture of the still part
// when one comes to rest, which a card creeping over it shows. Tinted ones go through the
// texture.
TEST_F(ScaledPainterTest, TurnedPicturesBlendInPlaceAsThroughATexture) {
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    assets.write("Images/Burst.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                 "<path d=\"M10 0 L13 10 L10 20 L7 10 Z\" fill=\"#fc4\"/>"
                 "<circle cx=\"10\" cy=\"10\" r=\"6\" fill=\"#f80\" fill-opacity=\"0.4\"/></svg>");
    struct Case {
        const char* what;
        Vec2 size;  // negative: mirrored
        Color tint;
        std::size_t inPlace;  // turned pictures blended in place each paint
    };
    const Case cases[] = {
        {"turned", {300, 300}, {1, 1, 1, 1}, 2},
        {"mirrored both ways", {-300, -260}, {1, 1, 1, 1}, 2},
        {"mirrored across", {-240, 300}, {1, 1, 1, 1}, 2},
        {"faded", {300, 300}, {1, 1, 1, 0.6f}, 0},
    };
    for (const Case& c : cases) {
        Reference through{fonts, {}};
        DrawList list;
        list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                      item(DrawKind::Image, "Images/Round.svg", {-200, 300}, {200, 280}),
                      item(DrawKind::Image, "Images/Burst.svg", {-200, 300}, c.size, 0, c.tint),
                      // At the canvas's left edge, half over the bar.
                      item(DrawKind::Image, "Images/Burst.svg", {-540, -600}, c.size, 0, c.tint)};
        for (int frame = 0; frame <= 10; ++frame) {
            if (frame <= 6)  // then it rests, and a small card creeps over it
                list.items[2].rotation = 11.0f + 37.0f * static_cast<float>(frame);
            else if (frame == 7)
                list.items.push_back(
                    item(DrawKind::Image, "Images/Round.svg", {-330, 300}, {40, 56}));
            else
                list.items.back().center.x += 23.04f;
            list.items[3].rotation = -23.0f * static_cast<float>(frame + 1);
            ASSERT_TRUE(samePictures(painter, through, list, frame > 0))
                << c.what << ", frame " << frame;
            if (frame <= 6) {
                EXPECT_EQ(painter.lastCounts().turnedInPlace, c.inPlace)
                    << c.what << ", frame " << frame;
            }
        }
        EXPECT_EQ(painter.backdropItems(), 3u) << c.what;
    }
}

// A card lying over another in the still part of the picture, then gliding off it: what it
// covered must be in the kept picture of the still part, to show once it is gone.
TEST_F(ScaledPainterTest, ACardGlidingOffAnotherUncoversIt) {
    assets.write("Images/Dark.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"14\">"
                 "<rect width=\"10\" height=\"14\" rx=\"3\" fill=\"#a23\"/></svg>");
    DrawListPainter painter{renderer.get(), fonts, windowLike()};
    PainterOptions plain;
    plain.plain = true;
    Reference whole{fonts, plain};

    // Whole pixels, one to one (1.92 units a pixel, see above): the upper card's middle covers
    // most of the lower one, and the lower one's label.
    DrawList list;
    list.items = {item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0.1f, 0.4f, 0.2f, 1}),
                  item(DrawKind::Image, "Images/Round.svg", {-348, -326.4f}, {192, 268.8f}),
                  item(DrawKind::Text, "7", {-348, -326.4f}, {80, 80}),
                  item(DrawKind::Image, "Images/Dark.svg", {-344.16f, -330.24f}, {192, 268.8f})};
    for (int frame = 0; frame <= 12; ++frame) {
        // Still for three frames, then creeping a pixel a frame, then gliding off.
        if (frame >= 3)
            list.items[3].center =
                list.items[3].center + (frame < 7 ? Vec2{1.92f, 0} : Vec2{38.4f, 19.2f});
        ASSERT_TRUE(samePictures(painter, whole, list, frame > 0)) << "frame " << frame;
    }
}

DrawItem clipped(DrawItem made, Vec2 clipCenter, Vec2 clipSize) {
    made.clipped = true;
    made.clipCenter = clipCenter;
    made.clipSize = clipSize;
    return made;
}

// A scrolling view's text and pictures show only inside the view, painted whole or in parts.
TEST_F(ScaledPainterTest, ClippedItemsPaintOnlyInsideTheirClip) {
    Reference whole{fonts, {}};
    const Vec2 view{0, 0};
    const Vec2 viewSize{400, 300};
    DrawList list;
    list.items = {
        item(DrawKind::Rect, "", {0, 0}, {1080, 1920}, 0, {0, 0, 0, 1}),
        clipped(item(DrawKind::Image, "Images/White.svg", {0, 200}, {300, 300}), view, viewSize),
        clipped(item(DrawKind::Rect, "", {150, -100}, {300, 100}, 30, {1, 1, 1, 1}), view,
                viewSize)};
    ASSERT_TRUE(samePictures(painter, whole, list, false));
    auto pixel = [&](Vec2 canvas) {
        const Vec2 logical = CanvasSpace::toLogical(canvas);
        return pixelAt(surface.get(), box.viewport.x + static_cast<int>(logical.x * box.scale),
                       box.viewport.y + static_cast<int>(logical.y * box.scale));
    };
    const testing_support::Rgb black{0, 0, 0};
    const testing_support::Rgb white{255, 255, 255};
    EXPECT_EQ(pixel({0, 140}), white) << "the picture's part inside the view";
    EXPECT_EQ(pixel({-150, -140}), black) << "the view where nothing lies";
    EXPECT_EQ(pixel({0, 160}), black) << "the picture's part above the view";
    EXPECT_EQ(pixel({200, -140}), black) << "the turned rect's part below the view";
    EXPECT_EQ(pixel({150, -100}), white);

    // Scrolling: the picture moves under its clip, and a painting of the change alone shows
    // what a painting of everything does.
    for (float y : {100.0f, 0.0f, -100.0f, -400.0f}) {
        list.items[1].center.y = y;
        ASSERT_TRUE(samePictures(painter, whole, list, true)) << "the picture at " << y;
        if (y == -100.0f) {
            EXPECT_EQ(pixel({-140, -140}), white) << "scrolled into the view's lower part";
        }
    }
    EXPECT_EQ(pixel({-150, -140}), black) << "a picture scrolled out of the view is not drawn";
}

// A panel opening or closing passes through a new size every frame: each of its pictures and
// texts is its raster at rest drawn smaller, one raster however many sizes it passes, filling
// the smaller place it is drawn in.
TEST_F(ScaledPainterTest, ShrunkItemsAreTheirRastersAtRestDrawnSmaller) {
    if (!fonts.available())
        GTEST_SKIP() << "no font installed";
    DrawItem picture;
    picture.kind = DrawKind::Image;
    picture.source = "Images/Round.svg";
    picture.size = {400, 560};
    DrawItem text;
    text.kind = DrawKind::Text;
    text.source = "Shrinking";
    text.size = {800, 200};
    text.fontSize = 120;
    // The bright pixels' width and height when `item` alone is painted `shrink` times smaller.
    auto drawnSize = [this](DrawItem item, float shrink) {
        item.size = item.size * shrink;
        item.fontSize *= shrink;
        item.shrink = shrink;
        DrawList list;
        list.items = {item};
        const Bright b = brightPixels(list);
        return Vec2{static_cast<float>(b.maxX - b.minX + 1),
                    static_cast<float>(b.maxY - b.minY + 1)};
    };
    for (const DrawItem& item : {picture, text}) {
        const Vec2 atRest = drawnSize(item, 1.0f);
        for (float shrink : {0.9f, 0.6f, 0.3f}) {
            const Vec2 shrunk = drawnSize(item, shrink);
            EXPECT_NEAR(shrunk.x, atRest.x * shrink, 2.0f) << item.source << " at " << shrink;
            EXPECT_NEAR(shrunk.y, atRest.y * shrink, 2.0f) << item.source << " at " << shrink;
        }
    }
    EXPECT_EQ(painter.images().size(), 1u) << "the picture's raster at rest alone";
    EXPECT_EQ(painter.texts().size(), 1u) << "the text's raster at rest alone";
}

TEST(RepaintAreaTest, HoldsTheOldAndNewPlacesOfWhatChanged) {
    DrawItem a;
    a.source = "a";
    DrawItem b = a;
    b.source = "b";
    const PixelRect left{0, 0, 10, 10};
    const PixelRect right{500, 0, 10, 10};  // too far to be worth one part with `left`
    const PixelRect low{0, 100, 10, 10};
    const PixelRect far{500, 500, 10, 10};
    DrawItem c = a;
    c.source = "c";
    struct Case {
        std::vector<DrawItem> before;
        std::vector<PixelRect> beforeBounds;
        std::vector<DrawItem> after;
        std::vector<PixelRect> afterBounds;
        std::vector<PixelRect> parts;
    };
    for (const Case& c : {
             Case{{a, b}, {left, right}, {a, b}, {left, right}, {}},       // nothing changed
             Case{{a}, {left}, {a}, {right}, {left, right}},               // moved: both places
             Case{{a, a}, {left, right}, {a, b}, {left, right}, {right}},  // changed in place
             Case{{a, b}, {left, right}, {a}, {left}, {right}},            // went
             Case{{a}, {left}, {a, b}, {left, low}, {low}},                // came
             Case{{a, b}, {left, right}, {b, a}, {left, right}, {left, right}},  // swapped: apart
             // Drawn the other way round: the one that went behind is painted again.
             Case{{a, b}, {left, right}, {b, a}, {right, left}, {left}},
             // Came or went in the middle (a card drawn from a deck, her next pose): those
             // after it are matched, and what changed after it is found.
             Case{{a, b, b}, {left, right, low}, {a, c, b, b}, {left, far, right, low}, {far}},
             Case{{a, c, b, b}, {left, far, right, low}, {a, b, b}, {left, right, low}, {far}},
             Case{{a, c, b, b}, {left, far, right, low}, {a, b, c}, {left, right, low}, {far, low}},
         })
        EXPECT_EQ(RepaintArea::between(c.before, c.beforeBounds, c.after, c.afterBounds).parts,
                  c.parts);

    // Over a long list (a deck's cards), one card that moved is all that changed.
    std::vector<DrawItem> deck(60, a);
    std::vector<PixelRect> before(60, low);
    deck[1] = b;
    before[1] = left;
    std::vector<PixelRect> after = before;
    after[1] = right;
    EXPECT_EQ(RepaintArea::between(deck, before, deck, after).parts,
              (std::vector<PixelRect>{left, right}));
}

// The first items of the list (those a backdrop holds) stay the first ones, their bound moved by
// what came or went among them; only where those changed is theirs a part.
TEST(RepaintAreaTest, TellsWhereTheFirstItemsChanged) {
    DrawItem a;
    a.source = "a";
    DrawItem b = a;
    b.source = "b";
    DrawItem c = a;
    c.source = "c";
    const PixelRect p0{0, 0, 10, 10};
    const PixelRect p1{200, 0, 10, 10};
    const PixelRect p2{0, 200, 10, 10};
    const PixelRect p3{200, 200, 10, 10};
    const PixelRect p4{400, 400, 10, 10};
    struct Case {
        std::vector<DrawItem> before;
        std::vector<PixelRect> beforeBounds;
        std::vector<DrawItem> after;
        std::vector<PixelRect> afterBounds;
        std::size_t held;
        std::vector<PixelRect> heldParts;
        std::size_t heldNow;
    };
    for (const Case& c : {
             // One of them goes: the items above keep out.
             Case{{a, b, c, a}, {p0, p1, p2, p3}, {a, c, a}, {p0, p2, p3}, 3, {p1}, 2},
             // One comes among them.
             Case{{a, c, a}, {p0, p2, p3}, {a, b, c, a}, {p0, p1, p2, p3}, 2, {p1}, 3},
             // One comes just above them, one above moves: none of theirs.
             Case{{a, c, a}, {p0, p2, p3}, {a, c, b, a}, {p0, p2, p1, p4}, 2, {}, 2},
             // One of them moves and the list grows above.
             Case{{a, c}, {p0, p2}, {a, c, b}, {p4, p2, p1}, 2, {p4, p0}, 2},
             // Nothing under a backdrop that holds nothing.
             Case{{a, b}, {p0, p1}, {b}, {p1}, 0, {}, 0},
         }) {
        const RepaintArea::Change change =
            RepaintArea::between(c.before, c.beforeBounds, c.after, c.afterBounds, c.held);
        EXPECT_EQ(change.held, c.heldParts);
        EXPECT_EQ(change.heldNow, c.heldNow);
    }
}

// A deal's trail of cards is one part; cards far apart are parts of their own.
TEST(RepaintAreaTest, MergesPartsThatOverlapOrLieClose) {
    auto sorted = [](std::vector<PixelRect> parts) {
        std::sort(parts.begin(), parts.end(), [](const PixelRect& a, const PixelRect& b) {
            return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
        });
        return parts;
    };
    struct Case {
        std::vector<PixelRect> parts;
        std::vector<PixelRect> merged;
    };
    for (const Case& c : {
             Case{{{0, 0, 100, 140}, {10, 15, 100, 140}}, {{0, 0, 110, 155}}},
             Case{{{0, 0, 100, 140}, {500, 800, 100, 140}},
                  {{0, 0, 100, 140}, {500, 800, 100, 140}}},
             Case{{{0, 0, 100, 100}, {180, 0, 100, 100}, {90, 0, 100, 100}}, {{0, 0, 280, 100}}},
             Case{{{0, 0, 100, 100}, {0, 0, 100, 100}}, {{0, 0, 100, 100}}},
             Case{{}, {}},
         })
        EXPECT_EQ(sorted(RepaintArea::merged(c.parts)), sorted(c.merged));
}

}  // namespace

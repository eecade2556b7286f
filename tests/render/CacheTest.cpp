// Texture caches: entries live while drawn, idle ones go, a changing caption does not pile up;
// the size an SVG states, which sets the proportions it is rasterised in.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "render/FrameCache.h"
#include "render/ImageCache.h"
#include "render/RenderTestSupport.h"
#include "render/TextCache.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Checks how long cached textures live, what is made at once or in the background, and what the
// made pixels hold. Software renderers drawing into in-memory surfaces stand behind the caches, so
// no window is needed. Asking a cache for an entry counts as using it, and endFrame() ages the
// entries that were not asked for. The image tests first write SVG files to a scratch folder, then
// ask by path and pixel size, with finishPending() collecting background work. The text tests
// share a fixture that skips them where no font is installed.
TEST(FrameCacheTest, KeepsWhatIsUsedAndDropsWhatWasNotForTheIdleFrames) {
    FrameCache<int, std::shared_ptr<int>> cache(3);
    auto endFrames = [&cache](int count) {
        for (int i = 0; i < count; ++i)
            cache.endFrame();
    };
    // The local pointer and the cache's copy share the value, so a use count of 1 at the end
    // proves that the cache let go of its own.
    auto kept = std::make_shared<int>(0);
    cache.insert(1, kept);
    cache.insert(2, std::make_shared<int>(0));
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_NE(cache.find(1), nullptr) << "used in every frame, frame " << frame;
        cache.endFrame();
    }
    EXPECT_EQ(cache.find(2), nullptr) << "not used since the first frame";

    // Used in a frame, then idle in the next three: kept after two, gone after three.
    ASSERT_NE(cache.find(1), nullptr);
    // One call ends the frame in which the entry was used, the other two are idle frames. The
    // lookup that follows counts as a use and starts the count again.
    endFrames(1 + 2);
    ASSERT_NE(cache.find(1), nullptr);
    endFrames(1 + 3);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(kept.use_count(), 1) << "a dropped value is released";
}

// A picture with soft edges can be turned by the painter: its premultiplied pixels, read back
// from its texture when first asked for; an opaque one is drawn turned another way.
TEST(ImageCacheTest, ASoftEdgedPictureGivesItsPremultipliedPixelsToTurn) {
    testing_support::ScratchAssets assets;
    assets.write("Images/Soft.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                 "<rect width=\"40\" height=\"20\" rx=\"6\" fill=\"#f80\"/>"
                 "<rect y=\"20\" width=\"40\" height=\"20\" fill=\"#f80\" "
                 "fill-opacity=\"0.5\"/></svg>");
    assets.write("Images/Opaque.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                 "<rect width=\"40\" height=\"40\" fill=\"#f80\"/></svg>");
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    // The renderer draws into the surface and the cache's textures belong to the renderer, so the
    // three are declared in this order and destroyed in reverse.
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    ImageCache cache(renderer.get());
    const Texture* soft = cache.get("Images/Soft.svg", {40, 40});
    ASSERT_NE(soft, nullptr);
    SDL_Surface* pixels = soft->turnable();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(soft->turnable(), pixels) << "made once";
    ASSERT_EQ(pixels->w, 40);
    ASSERT_EQ(pixels->h, 40);
    // The pitch counts bytes, so the row is found through a byte pointer before the column is
    // indexed in 32-bit pixels.
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                               y * pixels->pitch)[x];
    };
    EXPECT_EQ(at(20, 10), 0xFFFF8800u) << "covered: as it is";
    // Row 30 lies in the half drawn at opacity 0.5. Premultiplied, alpha and red 255 become about
    // 128 and green 0x88, which is 136, becomes 68.
    const Uint32 half = at(20, 30);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), 128, 2) << "half covered: colour halved";
    EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 68, 2);
    EXPECT_EQ(at(0, 0), 0u) << "outside the rounded corner";
    const Texture* opaque = cache.get("Images/Opaque.svg", {40, 40});
    ASSERT_NE(opaque, nullptr);
    // Callers must expect null here: an opaque picture offers no pixels for this way of turning.
    EXPECT_EQ(opaque->turnable(), nullptr);
}

// A large raster is made on a thread, its mean colour standing in meanwhile; until the first
// frame is out, small ones are too, with nothing in their place, and none of them starts.
TEST(ImageCacheTest, PicturesArriveFromTheBackgroundWhereTheyWouldHoldUpAFrame) {
    testing_support::ScratchAssets assets;
    assets.write("Images/Felt.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"160\">"
                 "<rect width=\"90\" height=\"160\" fill=\"#174\"/></svg>");
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    const Vec2 large{720, 1280};
    const Vec2 small{360, 640};
    // Pins the two sizes to either side of the limit, 230400 and 921600 pixels, so that a changed
    // limit stops the build instead of letting the test miss a path.
    static_assert(360 * 640 <= ImageCache::kLargestOnTheFrame);
    static_assert(720 * 1280 > ImageCache::kLargestOnTheFrame);

    ImageCache background(renderer.get(), true);
    const Texture* standIn = background.get("Images/Felt.svg", large);
    ASSERT_NE(standIn, nullptr);
    ASSERT_TRUE(standIn->flat);
    // The short colour #174 doubles its digits to 0x11, 0x77 and 0x44; as the picture is one
    // colour throughout, its mean is that colour.
    EXPECT_EQ(standIn->flat->r, 0x11);
    EXPECT_EQ(standIn->flat->g, 0x77);
    EXPECT_EQ(standIn->flat->b, 0x44);
    EXPECT_EQ(standIn->flat->a, 0xFF);
    EXPECT_EQ(background.get("Images/Felt.svg", small), nullptr) << "nothing holds up the start";
    // The small request returned null but was queued all the same, next to the large one.
    EXPECT_EQ(background.pending(), 2u);
    // Time enough for a raster started too early to finish and show up in anyArrived().
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(background.anyArrived())
        << "no raster competes with the first frame: they start once it is out, or when a "
           "screenshot waits for them";
    // Works although firstFrameShown() was not called: waiting for the pictures is itself a reason
    // to start them. True means that some were taken in.
    ASSERT_TRUE(background.finishPending());
    EXPECT_FALSE(background.anyArrived()) << "taken";
    const Texture* full = background.get("Images/Felt.svg", large);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->width, 720);
    EXPECT_EQ(full->height, 1280);
    EXPECT_EQ(background.get("Images/Felt.svg", small)->width, 360);

    background.firstFrameShown();
    // A size not asked for before, so it cannot come from the cache; at 150000 pixels it is under
    // the limit and is made within the call.
    EXPECT_EQ(background.get("Images/Felt.svg", {300, 500})->width, 300) << "small: at once";
    EXPECT_EQ(background.pending(), 0u);

    ImageCache atOnce(renderer.get());
    EXPECT_EQ(atOnce.get("Images/Felt.svg", large)->width, 720);
    // Without the background flag even the large picture was made inside get(), so nothing is left
    // to wait for.
    EXPECT_FALSE(atOnce.finishPending());
}

struct BrokenSvgCase {
    const char* name;
    const char* text;
    bool background;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const BrokenSvgCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSvgTest : public testing::TestWithParam<BrokenSvgCase> {};

// An SVG SDL_image finds no size in leaks its parsed picture, and its error text on a thread SDL
// did not make; an empty one crashed. The sanitizer build's leak check fails the test on a leak.
TEST_P(BrokenSvgTest, IsSaidOnceAndLeavesNothingBehind) {
    testing_support::ScratchAssets assets;
    assets.write("Images/Broken.svg", GetParam().text);
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    // Capturing starts before the cache exists, so that whatever the cache logs is caught.
    testing_support::LogCapture log;

    ImageCache images(renderer.get(), GetParam().background);
    // One size is above the on-the-frame limit and one below. Both are asked for before and after
    // finishPending(), four requests in all for one error line, so a failure must be remembered
    // for the file and not for the size.
    for (const Vec2 pixels : {Vec2{720, 1280}, Vec2{36, 64}}) {
        EXPECT_EQ(images.get("Images/Broken.svg", pixels), nullptr);
        images.finishPending();
        EXPECT_EQ(images.get("Images/Broken.svg", pixels), nullptr);
    }
    const auto errors = log.errors();
    // Stops the test here when the count is wrong, since errors[0] must not be read from an empty
    // list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Images/Broken.svg"), std::string::npos) << errors[0];
}

// Three broken texts, each with and without the background thread. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Svgs, BrokenSvgTest,
    testing::Values(BrokenSvgCase{"Empty", "", false}, BrokenSvgCase{"EmptyOnAThread", "", true},
                    BrokenSvgCase{"Garbage", "\x89PNG not a picture", false},
                    BrokenSvgCase{"GarbageOnAThread", "\x89PNG not a picture", true},
                    BrokenSvgCase{"NoSize", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false},
                    BrokenSvgCase{"NoSizeOnAThread", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgSizeTest, IsTheRootsWidthAndHeightElseItsViewBox) {
    struct Case {
        const char* text;
        Vec2 size;
    };
    // A size of (0, 0) means none was found, as for a viewBox of three numbers. Attribute names
    // must match whole: stroke-width='2' width='7' gives 7. Spaces around the equals sign, either
    // kind of quote and commas in the viewBox are accepted.
    for (const Case& c : {
             // The width and height win over the viewBox, which would give 20 x 28, and the
             // comment before the root is passed over.
             Case{"<!-- a card --><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" "
                  "height=\"280\" viewBox=\"0 0 20 28\">",
                  {200, 280}},
             Case{"<svg viewBox='0 0 1080 1920' stroke-width='3'><rect width='5'/></svg>",
                  {1080, 1920}},
             Case{"<svg\n  width = \"12.5\"\n  height=\"8\">", {12.5f, 8}},
             Case{"<svg stroke-width='2' width='7' height='9'>", {7, 9}},
             Case{"<svg viewBox=\"0,0, 30,40\">", {30, 40}},
             Case{"<svg viewBox=\"0 0 30\">", {0, 0}},
             Case{"<svg><rect width=\"10\" height=\"10\"/></svg>", {0, 0}},  // not the root's
             Case{"not a picture", {0, 0}},
         })
        EXPECT_EQ(ImageCache::svgSize(c.text), c.size) << c.text;
}

// Holds what the text tests draw with. Each member is built from those above it, so the order
// matters: the cache goes first on destruction, while its renderer and fonts still exist. A skip
// or a failed assertion in SetUp keeps the test body from running.
class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fonts.available())
            GTEST_SKIP() << "no font installed";
        ASSERT_TRUE(renderer);
    }
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
    FontLibrary fonts;
    TextCache cache{renderer.get(), fonts};
};

TEST_F(TextCacheTest, AChangingCaptionLeavesAtMostTheIdleFramesOfTextures) {
    const TextKey fixed{"Level:1", 28, "Outline", 0xFFFFFF};
    // Runs three times as long as an idle entry may live, so captions that were not dropped would
    // exceed the bound.
    for (int frame = 0; frame < 3 * static_cast<int>(TextCache::kMaxIdleFrames); ++frame) {
        ASSERT_NE(cache.get(fixed), nullptr);
        ASSERT_NE(cache.get({"Time " + std::to_string(frame), 28, "", 0xFFFFFF}), nullptr);
        cache.endFrame();
        // With a limit of 3, the captions of the last three frames remain after endFrame(), and
        // the fixed one makes four.
        ASSERT_LE(cache.size(), TextCache::kMaxIdleFrames + 1) << "frame " << frame;
    }
    // Compares addresses: the second request must return the same texture object.
    EXPECT_EQ(cache.get(fixed), cache.get(fixed)) << "the same text is drawn once";
}

TEST_F(TextCacheTest, LooksDifferInSizeAndOutline) {
    const Texture* plain = cache.get({"Brisko", 32, "", 0xFFFFFF});
    const Texture* outlined = cache.get({"Brisko", 32, "Outline", 0xFFFFFF});
    const Texture* larger = cache.get({"Brisko", 64, "", 0xFFFFFF});
    // The first pointers are used after further entries were added, so adding to the cache must
    // not move the textures it already holds.
    ASSERT_TRUE(plain && outlined && larger);
    EXPECT_GT(outlined->width, plain->width) << "the outline grows the glyphs";
    EXPECT_GT(larger->height, plain->height);
    EXPECT_NE(cache.get({"Brisko", 32, "", 0xFF0000}), plain) << "the colour is part of the look";
}

}  // namespace

namespace {

// The result panel's looks carry their own colours, as a shared material does: a label naming
// one is drawn in the look's fill over the look's outline, never in the label's own colour.
TEST_F(TextCacheTest, TheOutcomeLooksDrawInTheirOwnFillWhateverTheLabelsColour) {
    struct Case {
        const char* style;
        std::uint32_t fill;
    };
    SurfacePtr canvas{SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr painter{SDL_CreateSoftwareRenderer(canvas.get())};
    // A cache of its own, because a texture can be drawn only by the renderer that made it, and
    // this canvas is larger than the fixture's.
    TextCache drawn{painter.get(), fonts};
    for (const Case c :
         {Case{"WinFont", 0xFFD23F}, Case{"LoseFont", 0x9FD8F7}, Case{"DrawFont", 0xF6F1E6}}) {
        SCOPED_TRACE(c.style);
        // Clears to black for each look, so no pixels of the previous one are counted.
        SDL_SetRenderDrawColor(painter.get(), 0, 0, 0, 255);
        SDL_RenderClear(painter.get());
        const Texture* text = drawn.get({"Win", 64, c.style, 0xFF0000});
        ASSERT_NE(text, nullptr);
        // The same rectangle serves as source and target, which draws the text unscaled and leaves
        // the inside of the glyphs in their exact colour.
        const SDL_Rect area = text->area();
        SDL_RenderCopy(painter.get(), text->handle.get(), &area, &area);
        // Carries out the queued drawing, so that the surface's memory can be read below.
        SDL_RenderPresent(painter.get());
        int fill = 0, red = 0;
        const auto* pixels = static_cast<const std::uint32_t*>(canvas->pixels);
        // Walks the surface as one array, which relies on rows without padding: 256 pixels of 4
        // bytes.
        for (int i = 0; i < canvas->w * canvas->h; ++i) {
            const std::uint32_t rgb = pixels[i] & 0xFFFFFF;
            fill += rgb == c.fill;
            red += rgb == 0xFF0000;
        }
        // Exact matches come from inside the strokes; smoothed edge pixels mix with what is around
        // them and are not counted.
        EXPECT_GT(fill, 100) << "glyphs in the look's fill";
        EXPECT_EQ(red, 0) << "nothing in the label's colour";
    }
}

}  // namespace

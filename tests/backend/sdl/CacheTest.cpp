// Texture caches: entries live while drawn, idle ones go, a changing caption does not pile up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/sdl/FrameCache.h"
#include "backend/sdl/TextCache.h"

using namespace engine;

namespace {

TEST(FrameCacheTest, KeepsWhatIsUsedAndDropsWhatWasNotForTheIdleFrames) {
    FrameCache<int, std::shared_ptr<int>> cache(3);
    // The shared pointer's use count shows whether the cache still holds the value: 2 while it is
    // stored, 1 once it is dropped.
    auto counted = std::make_shared<int>(0);
    cache.insert(1, counted);
    cache.insert(2, std::make_shared<int>(0));
    for (int frame = 0; frame < 10; ++frame) {
        // find() counts as a use, so asking in each frame keeps entry 1 alive, while entry 2 is
        // not asked for until the loop is over.
        ASSERT_NE(cache.find(1), nullptr) << "used every frame: kept, frame " << frame;
        cache.endFrame();
    }
    EXPECT_EQ(cache.find(2), nullptr) << "idle for more than 3 frames";
    EXPECT_EQ(counted.use_count(), 2) << "the kept value is the one stored";

    // Inserting counts as a use in that frame. The first endFrame() closes it and the next two are
    // idle, one short of the limit of 3.
    cache.insert(3, std::make_shared<int>(0));
    cache.endFrame();
    cache.endFrame();
    cache.endFrame();
    EXPECT_NE(cache.find(3), nullptr) << "idle for 2 frames after the one it was made in";
    cache.endFrame();  // the frame of that use
    cache.endFrame();
    cache.endFrame();
    EXPECT_NE(cache.find(3), nullptr) << "idle for 2 frames";
    // The first of these four ends the frame of the last find(), and the other three reach the
    // limit. Entry 1 was last used in the loop above and is long past it.
    for (int frame = 0; frame < 4; ++frame)
        cache.endFrame();
    EXPECT_EQ(cache.size(), 0u) << "idle for 3 frames";
    EXPECT_EQ(counted.use_count(), 1) << "a dropped value is released";
}

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping leaves SetUp at once, and the test body does not run, so a machine without
        // fonts reports a skip and not a failure.
        if (!fonts.available())
            GTEST_SKIP() << "no font installed";
        ASSERT_TRUE(renderer);
    }
    // The order of these members matters: the renderer draws into the surface, and the cache uses
    // the renderer and the fonts. They are destroyed in reverse, so the cache goes first.
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
    FontLibrary fonts;
    TextCache cache{renderer.get(), fonts};
};

TEST_F(TextCacheTest, AChangingCaptionLeavesAtMostTheIdleFramesOfTextures) {
    const TextKey fixed{"Level:1", 28, "Outline", 0xFFFFFF};
    // Three times the idle limit is long enough for old captions to expire. With a limit of 3, the
    // captions idle for 0, 1 and 2 frames would remain after a frame's end, plus the fixed one.
    for (int frame = 0; frame < 3 * static_cast<int>(TextCache::kMaxIdleFrames); ++frame) {
        ASSERT_NE(cache.get(fixed), nullptr);
        ASSERT_NE(cache.get({"Time " + std::to_string(frame), 28, "", 0xFFFFFF}), nullptr);
        cache.endFrame();
        ASSERT_LE(cache.size(), TextCache::kMaxIdleFrames + 1) << "frame " << frame;
    }
    EXPECT_EQ(cache.get(fixed), cache.get(fixed)) << "the same text is drawn once";
}

TEST_F(TextCacheTest, LooksDifferInSizeAndOutline) {
    // No frame ends in this test, so nothing expires, and the pointers must stay valid while
    // further looks are added to the cache.
    const Texture* plain = cache.get({"Brisko", 32, "", 0xFFFFFF});
    const Texture* outlined = cache.get({"Brisko", 32, "Outline", 0xFFFFFF});
    const Texture* larger = cache.get({"Brisko", 64, "", 0xFFFFFF});
    ASSERT_TRUE(plain && outlined && larger);
    EXPECT_GT(outlined->width, plain->width) << "the outline grows the glyphs";
    EXPECT_GT(larger->height, plain->height);
    EXPECT_NE(cache.get({"Brisko", 32, "", 0xFF0000}), plain) << "the colour is part of the look";
}

}  // namespace

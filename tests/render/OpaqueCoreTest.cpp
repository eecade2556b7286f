// Finding the fully covered middle of a picture, and the frame left around it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/OpaqueCore.h"
#include "render/SdlHandles.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// A picture drawn in characters: '#' fully covered, '+' partly, '.' not at all.
SurfacePtr picture(const std::vector<std::string>& rows) {
    // Needs at least one row, and rows no shorter than the first, because the loop below indexes
    // each of them up to this width.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed width x 4, so each row's start is worked out from
        // it before the cast to 32-bit pixels.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            const Uint32 alpha = c == '#' ? 0xFF : c == '+' ? 0x80 : 0x00;
            // The colour is white everywhere, even where the pixel is clear, so only the alpha can
            // make a difference to the search.
            row[x] = alpha << 24 | 0x00FFFFFF;
        }
    }
    return surface;
}

// One picture and the rectangle expected from it, as x, y, width and height. An all-zero rectangle
// stands for no fully covered pixel.
struct CoreCase {
    const char* what;
    std::vector<std::string> rows;
    PixelRect core;
};
// gtest calls this to show the parameter, which gives the case's description instead of a dump of
// its bytes.
void PrintTo(const CoreCase& c, std::ostream* os) {
    *os << c.what;
}

class OpaqueCoreTest : public ::testing::TestWithParam<CoreCase> {};

TEST_P(OpaqueCoreTest, FindsTheLargestFullyCoveredRectangle) {
    const CoreCase& c = GetParam();
    SurfacePtr surface = picture(c.rows);
    EXPECT_EQ(OpaqueCore::find(surface.get()), c.core) << c.what;
}

// The cases are chosen so that the largest area decides. On the rounded card, 6 x 5 = 30 beats
// both the full-width rows, 8 x 3 = 24, and the full-height columns, 4 x 7 = 28. In the second, 6
// x 2 = 12 beats 2 x 4 = 8. The ring's top and bottom rows tie at 5, and the top one is expected.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OpaqueCoreTest,
    ::testing::Values(CoreCase{"a card with rounded, smoothed corners",
                               {".+####+.",  //
                                "+######+",  //
                                "########",  //
                                "########",  //
                                "########",  //
                                "+######+",  //
                                ".+####+."},
                               {1, 1, 6, 5}},
                      CoreCase{"a wide middle wins over a tall one",
                               {"..##..",  //
                                "######",  //
                                "######",  //
                                "..##.."},
                               {0, 1, 6, 2}},
                      CoreCase{"a ring: the best rectangle is along one side",
                               {"#####",  //
                                "#...#",  //
                                "#...#",  //
                                "#####"},
                               {0, 0, 5, 1}},
                      CoreCase{"partly covered everywhere", {"++", "++"}, {0, 0, 0, 0}},
                      CoreCase{"a single covered pixel", {"...", ".#.", "..."}, {1, 1, 1, 1}}),
    [](const auto& info) { return testing_support::caseName(info.param.what); });

// What lies outside a hole, and the hole's part inside, cover the rectangle once.
TEST(OpaqueCoreOutsideTest, ThePartsAndTheHoleCoverTheRectangleOnce) {
    const PixelRect from{0, 0, 10, 8};
    // In turn: a hole well inside, one along the top, a band across, a column from top to bottom,
    // two that stick out over opposite corners, one larger than the whole rectangle, and one that
    // misses it.
    for (const PixelRect& hole :
         {PixelRect{2, 3, 5, 4}, PixelRect{0, 0, 10, 4}, PixelRect{0, 2, 10, 3},
          PixelRect{3, 0, 4, 8}, PixelRect{-5, -5, 8, 8}, PixelRect{6, 4, 20, 20},
          PixelRect{-1, -1, 12, 10}, PixelRect{20, 20, 3, 3}}) {
        // Four is the most that can be needed, one part for each side of a hole lying inside. The
        // first hole leaves 80 - 20 = 60 pixels to them.
        PixelRect parts[4];
        const int count = OpaqueCore::outside(from, hole, parts);
        std::vector<int> covered(10 * 8, 0);
        auto cover = [&](const PixelRect& r) {
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x)
                    ++covered[y * 10 + x];
        };
        // The hole is clipped first, as it may stick out: {-5, -5, 8, 8} counts only as {0, 0, 3,
        // 3}, and the indices stay within the 80 counters.
        cover(from.intersected(hole));
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(parts[i].empty());
            EXPECT_TRUE(from.contains(parts[i]));
            cover(parts[i]);
        }
        // A 0 would be a gap and a 2 an overlap between parts.
        for (int c : covered)
            ASSERT_EQ(c, 1) << hole.x << "," << hole.y << " " << hole.width << "x" << hole.height;
    }
}

}  // namespace

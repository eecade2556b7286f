// Turning a picture on the processor: quarter turns and mirrors land every texel exactly where
// it belongs, corners included, and what lies beyond the picture stays clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "render/TurnedPicture.h"

using namespace engine;

namespace {

constexpr int kSide = 40;

// Every texel tells where it is by its colour; the left column is half covered.
SurfacePtr labelledPicture() {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t alpha = x == 0 ? 0x80 : 0xFF;
            row[x] = alpha << 24 | static_cast<std::uint32_t>(x * 6) << 16 |
                     static_cast<std::uint32_t>(y * 6) << 8 | 0x80;
        }
    }
    return surface;
}

std::uint32_t texel(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// Equal cover, colours within one step: covers below full go through premultiplying.
bool same(std::uint32_t a, std::uint32_t b) {
    if ((a >> 24) != (b >> 24))
        return false;
    for (int shift : {0, 8, 16}) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference < -1 || difference > 1)
            return false;
    }
    return true;
}

struct TurnCase {
    const char* name;
    float rotation;
    bool mirrorX;
    // The source texel that output pixel (column, row) of the quad's square shows.
    int (*sourceX)(int column, int row);
    int (*sourceY)(int column, int row);
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnedPictureTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedPictureTest, QuarterTurnsMoveEveryTexelWhole) {
    const TurnCase& c = GetParam();
    SurfacePtr source = labelledPicture();
    SurfacePtr premultiplied = TurnedPicture::premultiplied(source.get());
    ASSERT_NE(premultiplied, nullptr);
    // The picture at (10, 10) in the output, turned about its centre; a margin around it.
    const Turn turn{{10, 10, kSide, kSide}, {30, 30}, c.rotation, c.mirrorX, false};
    const Reach reach = Reach::placed(turn, kSide, kSide, Reach::of(source.get()));
    const PixelRect area{5, 5, kSide + 10, kSide + 10};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(area.width * area.height), 0xDEADBEEF);
    TurnedPicture::resample(premultiplied.get(), turn, reach, area, out.data(), area.width * 4);
    for (int row = 0; row < area.height; ++row)
        for (int column = 0; column < area.width; ++column) {
            const std::uint32_t got = out[static_cast<std::size_t>(row * area.width + column)];
            const int x = column - 5;
            const int y = row - 5;
            if (x < 0 || y < 0 || x >= kSide || y >= kSide) {
                ASSERT_EQ(got, 0u) << "beyond the picture at " << column << ", " << row;
                continue;
            }
            const std::uint32_t want = texel(source.get(), c.sourceX(x, y), c.sourceY(x, y));
            ASSERT_TRUE(same(got, want)) << std::hex << got << " for " << want << std::dec << " at "
                                         << x << ", " << y << " turned " << c.rotation;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedPictureTest,
    ::testing::Values(TurnCase{"Upright", 0, false, [](int x, int) { return x; },
                               [](int, int y) { return y; }},
                      TurnCase{"Mirrored", 0, true, [](int x, int) { return kSide - 1 - x; },
                               [](int, int y) { return y; }},
                      // Counter-clockwise on screen: the top edge goes to the left.
                      TurnCase{"QuarterLeft", 90, false, [](int, int y) { return kSide - 1 - y; },
                               [](int x, int) { return x; }},
                      TurnCase{"HalfTurn", 180, false, [](int x, int) { return kSide - 1 - x; },
                               [](int, int y) { return kSide - 1 - y; }},
                      TurnCase{"QuarterRight", -90, false, [](int, int y) { return y; },
                               [](int x, int) { return kSide - 1 - x; }}),
    [](const auto& info) { return info.param.name; });

// A repaint may take any part of a turned picture, down to a strip beside it: nothing is
// written outside the part's own pixels (the sanitizer build checks the buffer's ends).
TEST(TurnedPicturePartTest, APartBesideOrAcrossTheDiscStaysInItsPixels) {
    SurfacePtr source = labelledPicture();
    SurfacePtr premultiplied = TurnedPicture::premultiplied(source.get());
    const Turn turn{{100, 100, kSide, kSide}, {120, 120}, 30, false, false};
    const Reach reach = Reach::placed(turn, kSide, kSide, Reach::of(source.get()));
    for (const PixelRect& part :
         {PixelRect{0, 100, 5, 40}, PixelRect{200, 90, 7, 60}, PixelRect{110, 0, 20, 10},
          PixelRect{115, 95, 3, 50}, PixelRect{90, 90, 60, 60}}) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(part.width * part.height), 1);
        TurnedPicture::resample(premultiplied.get(), turn, reach, part, out.data(), part.width * 4);
        const bool beside = !part.overlaps(reach.bounds());
        for (std::uint32_t pixel : out) {
            ASSERT_NE(pixel, 1u) << "every pixel of the part is written";
            if (beside) {
                ASSERT_EQ(pixel, 0u) << "clear beside the picture";
            }
        }
    }
}

// Along a row, runs of samples are worked out several at a time; a part one pixel wide is worked
// out a pixel at a time. Both give the same pixels to the bit, written or blended over what is
// there, for covers of every kind (none, some, full), at any turn, size and mirroring.
TEST(TurnedPicturePartTest, APixelIsTheSameSampledWithItsRowOrAlone) {
    constexpr int side = 37;
    std::mt19937 random(12);
    SurfacePtr noise(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint32_t value = random();
            // Clear patches (whole blocks among them), opaque ones, and every cover between.
            const int patch = (x / 6 + 2 * (y / 5)) % 4;
            const std::uint32_t alpha = patch == 0 ? 0 : patch == 1 ? 0xFF : value >> 24;
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(noise->pixels) +
                                             y * noise->pitch)[x] =
                alpha << 24 | (value & 0xFFFFFF);
        }
    SurfacePtr premultiplied = TurnedPicture::premultiplied(noise.get());
    const Occupancy blocks = Occupancy::of(premultiplied.get());
    for (float rotation : {0.0f, 12.5f, 90.0f, 203.0f, -47.0f})
        for (int size : {37, 80, 23})
            for (bool mirrored : {false, true}) {
                const Turn turn{{10, 20, size, size + 3},
                                {12.0f + size / 2.0f, 20.5f + size / 2.0f},
                                rotation,
                                mirrored,
                                !mirrored};
                const Reach reach = Reach::placed(turn, side, side, Reach::of(noise.get()));
                const PixelRect area = reach.bounds();
                std::vector<std::uint32_t> backdrop(static_cast<std::size_t>(area.area()));
                std::generate(backdrop.begin(), backdrop.end(), [&] { return random(); });
                std::vector<std::uint32_t> written(backdrop.size(), 1);
                std::vector<std::uint32_t> writtenAlone(backdrop.size(), 2);
                std::vector<std::uint32_t> blended = backdrop;
                std::vector<std::uint32_t> blendedAlone = backdrop;
                const int pitch = area.width * 4;
                TurnedPicture::resample(premultiplied.get(), turn, reach, area, written.data(),
                                        pitch, &blocks);
                TurnedPicture::blendOver(premultiplied.get(), turn, reach, area, blended.data(),
                                         pitch, &blocks);
                for (int column = 0; column < area.width; ++column) {
                    const PixelRect alone{area.x + column, area.y, 1, area.height};
                    TurnedPicture::resample(premultiplied.get(), turn, reach, alone,
                                            writtenAlone.data() + column, pitch, &blocks);
                    TurnedPicture::blendOver(premultiplied.get(), turn, reach, alone,
                                             blendedAlone.data() + column, pitch, &blocks);
                }
                const std::string where = std::to_string(rotation) + " degrees, " +
                                          std::to_string(size) + " pixels" +
                                          (mirrored ? ", mirrored across" : ", mirrored down");
                ASSERT_EQ(written, writtenAlone) << where;
                ASSERT_EQ(blended, blendedAlone) << where;
                ASSERT_NE(blended, backdrop) << where;
            }
}

// A round picture (a sunburst) turned reaches no further than its disc: the rest stays clear
// and need not be worked out.
TEST(TurnedPictureReachTest, ARoundPictureReachesOnlyItsDisc) {
    SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(disc.get(), nullptr, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - kSide / 2.0f;
            if (dx * dx + dy * dy < 10.0f * 10.0f)
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(disc->pixels) +
                                                 y * disc->pitch)[x] = 0xFFFFFFFF;
        }
    const float texels = Reach::of(disc.get());
    EXPECT_GE(texels, 10.0f);
    EXPECT_LT(texels, 11.5f);
    // Drawn twice as large, turned about a point beside it: the disc's centre turns with it.
    const Turn turn{{100, 100, 80, 80}, {100, 140}, 90, false, false};
    const Reach reach = Reach::placed(turn, kSide, kSide, texels);
    EXPECT_NEAR(reach.centre.x, 100, 1e-3);
    EXPECT_NEAR(reach.centre.y, 100, 1e-3) << "40 pixels right of the pivot turns to 40 above";
    EXPECT_GE(reach.radius, 20.0f);
    EXPECT_LT(reach.radius, 26.0f);
    const PixelRect bounds = reach.bounds();
    EXPECT_LT(bounds.area(), 60 * 60) << "much less than the turned square's 80 x 80";
}

// A ring (a marker panel's) shows nothing in its middle, where the card below shows through:
// that middle is left out of the sampling, and the picture is the same to the bit, at any
// turn, size and mirroring.
TEST(TurnedPictureReachTest, ARingsEmptyMiddleIsLeftOutAndChangesNothing) {
    constexpr int side = 60;
    SurfacePtr ring(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float r = std::hypot(static_cast<float>(x) + 0.5f - side / 2.0f,
                                       static_cast<float>(y) + 0.5f - side / 2.0f);
            // Soft inside and outside, brighter on one side so that turns show.
            const float cover = std::clamp(std::min(r - 18.0f, 28.0f - r) / 3.0f, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint32_t>(cover * 255.0f);
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(ring->pixels) +
                                             y * ring->pitch)[x] =
                alpha << 24 | static_cast<std::uint32_t>(x * 4) << 16 | 0x80C0;
        }
    const float hollow = Reach::hollowOf(ring.get());
    EXPECT_GT(hollow, 16.0f);
    EXPECT_LT(hollow, 18.5f);
    SurfacePtr premultiplied = TurnedPicture::premultiplied(ring.get());
    const float texels = Reach::of(ring.get());
    for (float rotation : {0.0f, 7.5f, 33.0f, 90.0f, 181.0f})
        for (int size : {60, 37, 150})
            for (bool mirrored : {false, true}) {
                const Turn turn{{10, 20, size, size},
                                {10 + size / 2.0f, 20 + size / 2.0f},
                                rotation,
                                mirrored,
                                false};
                const Reach withHollow = Reach::placed(turn, side, side, texels, hollow);
                const Reach without = Reach::placed(turn, side, side, texels);
                ASSERT_GT(withHollow.hollow, size * 0.2f);
                ASSERT_EQ(without.hollow, 0.0f);
                const PixelRect area = withHollow.bounds();
                std::vector<std::uint32_t> a(static_cast<std::size_t>(area.area()), 1);
                std::vector<std::uint32_t> b(a.size(), 2);
                TurnedPicture::resample(premultiplied.get(), turn, withHollow, area, a.data(),
                                        area.width * 4);
                TurnedPicture::resample(premultiplied.get(), turn, without, area, b.data(),
                                        area.width * 4);
                ASSERT_EQ(a, b) << rotation << " degrees, " << size << " pixels"
                                << (mirrored ? ", mirrored" : "");
            }
}

// Between a sunburst's thin rays most blocks show nothing: they are not read, and the picture is
// the same to the bit, at any turn, size and mirroring, up to the picture's edges.
TEST(TurnedPictureReachTest, EmptyBlocksAreNotReadAndChangeNothing) {
    constexpr int side = 61;
    SurfacePtr rays(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - side / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - side / 2.0f;
            // Six soft rays, one texel from the edge where they end, and a lone texel in a
            // corner, where a block's edge lies.
            const float ray = std::fabs(std::sin(3.0f * std::atan2(dy, dx))) * std::hypot(dx, dy);
            const float cover = std::clamp(1.5f - ray, 0.0f, 1.0f);
            auto alpha = static_cast<std::uint32_t>(cover * 255.0f);
            if (x == side - 1 && y == 0)
                alpha = 0xFF;
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(rays->pixels) +
                                             y * rays->pitch)[x] =
                alpha << 24 | static_cast<std::uint32_t>(y * 4) << 16 | 0x40C0;
        }
    SurfacePtr premultiplied = TurnedPicture::premultiplied(rays.get());
    const Occupancy blocks = Occupancy::of(premultiplied.get());
    const auto showing = std::count(blocks.shows.begin(), blocks.shows.end(), 1);
    EXPECT_LT(showing, static_cast<std::ptrdiff_t>(blocks.shows.size()) / 2);
    for (float rotation : {0.0f, 7.5f, 33.0f, 90.0f, 181.0f})
        for (int size : {61, 23, 150})
            for (bool mirrored : {false, true}) {
                const Turn turn{{10, 20, size, size},
                                {10 + size / 2.0f, 20 + size / 2.0f},
                                rotation,
                                mirrored,
                                !mirrored};
                // The whole turned square, so that samples beside the picture's edges count.
                const Reach reach = Reach::placed(turn, side, side, side);
                const PixelRect area = reach.bounds();
                std::vector<std::uint32_t> a(static_cast<std::size_t>(area.area()), 1);
                std::vector<std::uint32_t> b(a.size(), 2);
                TurnedPicture::resample(premultiplied.get(), turn, reach, area, a.data(),
                                        area.width * 4, &blocks);
                TurnedPicture::resample(premultiplied.get(), turn, reach, area, b.data(),
                                        area.width * 4);
                ASSERT_EQ(a, b) << rotation << " degrees, " << size << " pixels"
                                << (mirrored ? ", mirrored across" : ", mirrored down");
                ASSERT_NE(std::count(a.begin(), a.end(), 0u),
                          static_cast<std::ptrdiff_t>(a.size()));
            }
}

}  // namespace

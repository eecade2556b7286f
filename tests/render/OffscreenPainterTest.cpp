// Painting draw lists off-screen: placement, turns, mirroring, tints, text alignment, PNG files.
#include <gtest/gtest.h>

#include "render/SdlImageLibrary.h"

#include "render/OffscreenPainter.h"
#include "render/PngWriter.h"
#include "render/RenderTestSupport.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::near;
using testing_support::pixelAt;
using testing_support::Rgb;

namespace {

// Paints small draw lists into a picture in memory and reads single pixels back to see where and
// how things were drawn. The fixture writes tiny SVG files into a scratch asset folder. A test
// builds a DrawList from them with the helpers, hands it to the painter and samples points in
// canvas coordinates, where the origin is the centre and y points up. Pixels are mostly sampled
// well inside or clearly outside a shape, so smoothed edges do not decide the result. A list can
// be changed and painted again with the same painter, which is how resizing, picture reuse and
// one-time warnings are checked.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// The viewBox equals the width and height, so shapes in the body are placed in the same units as
// the file's own size.
std::string svg(int width, int height, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
           " " + std::to_string(height) + "\">" + body + "</svg>";
}

// With the default colour a picture is expected to keep its own colours; another colour tints it,
// and its alpha fades it.
DrawItem image(std::string source, Vec2 center, Vec2 size, float rotation = 0, Color color = {}) {
    DrawItem item;
    item.kind = DrawKind::Image;
    item.source = std::move(source);
    item.center = center;
    item.size = size;
    item.rotation = rotation;
    item.color = color;
    return item;
}

// Built on image() with an empty source, then the kind is switched. The colour comes before the
// rotation here, the other way round from image().
DrawItem rect(Vec2 center, Vec2 size, Color color, float rotation = 0) {
    DrawItem item = image("", center, size, rotation, color);
    item.kind = DrawKind::Rect;
    return item;
}

// GoogleTest builds a new fixture for each test, so pictures kept by one test's painter do not
// count in another's. The assets are declared before the painter and are therefore destroyed after
// it.
class OffscreenPainterTest : public ::testing::Test {
  protected:
    OffscreenPainterTest() {
        assets.write("Images/Red.svg",
                     svg(10, 10, "<rect width=\"10\" height=\"10\" fill=\"#f00\"/>"));
        assets.write("Images/White.svg",
                     svg(10, 10, "<rect width=\"10\" height=\"10\" fill=\"#fff\"/>"));
        // Red on the left half, green on the right.
        assets.write("Images/Halves.svg",
                     svg(20, 10,
                         "<rect width=\"10\" height=\"10\" fill=\"#f00\"/>"
                         "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0f0\"/>"));
        // The same with soft edges: pictures that are not opaque all over are turned by
        // another path than opaque ones.
        assets.write("Images/SoftWhite.svg",
                     svg(10, 10, "<rect width=\"10\" height=\"10\" rx=\"1\" fill=\"#fff\"/>"));
        // The corner radius of 1 scales with the picture: drawn 200 x 100 it becomes 10 pixels, so
        // sample points must stay away from the corners.
        assets.write("Images/SoftHalves.svg",
                     svg(20, 10,
                         "<rect width=\"10\" height=\"10\" rx=\"1\" fill=\"#f00\"/>"
                         "<rect x=\"10\" width=\"10\" height=\"10\" rx=\"1\" fill=\"#0f0\"/>"));
    }
    // The colour at a canvas point (origin at the centre, y up).
    Rgb at(SDL_Surface* picture, int x, int y) { return pixelAt(picture, 540 + x, 960 - y); }

    testing_support::ScratchAssets assets;
    OffscreenPainter painter;
};

TEST_F(OffscreenPainterTest, ImagesAndRectsLandWhereTheCanvasPutsThem) {
    DrawList list;
    // The red square reaches 100 units from the centre, so 99 is inside it and 101 outside. The
    // blue one covers y 450 to 550: were y to point down, the check at 540 would find black.
    list.items = {image("Images/Red.svg", {0, 0}, {200, 200}),
                  rect({-300, 500}, {100, 100}, {0, 0, 1, 1}),
                  image("Images/White.svg", {300, -500}, {100, 100}, 0, {0, 1, 0, 1})};
    SDL_Surface* picture = painter.paint(list);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 1080);
    ASSERT_EQ(picture->h, 1920);
    EXPECT_EQ(at(picture, 0, 0), kRed);
    EXPECT_EQ(at(picture, 99, 99), kRed) << "inside the top-right corner";
    EXPECT_EQ(at(picture, 101, 0), kBlack);
    EXPECT_EQ(at(picture, 0, -101), kBlack);
    EXPECT_EQ(at(picture, -300, 540), kBlue) << "y is up";
    EXPECT_EQ(at(picture, -300, -500), kBlack);
    EXPECT_EQ(at(picture, 300, -500), kGreen) << "a white image tinted green";
}

// A wide window's picture: the canvas and the plane left of it, a pixel a unit; back to the
// canvas alone when the area narrows again.
TEST_F(OffscreenPainterTest, AWidenedAreaIsPaintedWholeBesideTheCanvas) {
    DrawList list;
    // Centre, size and surround colour: x runs from -864 - 1404 = -2268 to -864 + 1404 = 540, the
    // canvas's right edge. The canvas begins at x = -540, which is column 1728.
    list.shown = {{-864, 0}, {2808, 1920}, {0, 0, 1, 1}};
    list.items = {rect({0, 0}, {1080, 1920}, {0, 1, 0, 1}),
                  image("Images/Red.svg", {-1404, 0}, {1728, 1920})};
    SDL_Surface* picture = painter.paint(list);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 2808);
    ASSERT_EQ(picture->h, 1920);
    // Raw columns and rows are used here, because at() assumes that column 0 is the canvas's left
    // edge.
    EXPECT_EQ(pixelAt(picture, 0, 0), kRed);
    EXPECT_EQ(pixelAt(picture, 1727, 1919), kRed);
    EXPECT_EQ(pixelAt(picture, 1728, 0), kGreen);
    EXPECT_EQ(pixelAt(picture, 2807, 1919), kGreen);
    // The picture now covers only columns 364 to 1364 and rows 460 to 1460, which uncovers the
    // corner.
    list.items[1].size = {1000, 1000};
    picture = painter.paint(list);
    EXPECT_EQ(pixelAt(picture, 10, 10), kBlue) << "the surround, where nothing lies";
    list.shown = {};
    picture = painter.paint(list);
    ASSERT_EQ(picture->w, 1080);
    EXPECT_EQ(at(picture, 0, 0), kGreen);
}

TEST_F(OffscreenPainterTest, TurnsAreCounterClockwiseAndNegativeSizesMirror) {
    // The prefix picks the asset files, so both kinds of picture must pass the same checks; the
    // plain rect is the same in both rounds.
    for (const std::string look : {"", "Soft"}) {
        DrawList list;
        // Long thin bars turned 45 degrees: from lower left to upper right.
        list.items = {image("Images/" + look + "White.svg", {0, 400}, {600, 20}, 45, {0, 0, 1, 1}),
                      rect({0, -400}, {600, 20}, {0, 1, 0, 1}, 45),
                      image("Images/" + look + "Halves.svg", {300, 0}, {-200, 100}),
                      image("Images/" + look + "Halves.svg", {-300, 0}, {200, -100}, 90)};
        SDL_Surface* picture = painter.paint(list);
        ASSERT_NE(picture, nullptr);
        // The point is 150 right of and 150 above the bar's centre, about 212 along a half-length
        // of 300. The next check mirrors it below the centre, where a clockwise turn would have
        // put the bar.
        EXPECT_TRUE(near(at(picture, 150, 550), kBlue)) << look << at(picture, 150, 550);
        EXPECT_EQ(at(picture, 150, 250), kBlack) << look;
        EXPECT_TRUE(near(at(picture, 150, -250), kGreen)) << at(picture, 150, -250);
        EXPECT_EQ(at(picture, 150, -550), kBlack);
        EXPECT_EQ(at(picture, 250, 0), kGreen) << look << ": the right half shows on the left";
        EXPECT_EQ(at(picture, 350, 0), kRed) << look;
        // Mirrored upside down, then turned a quarter: red ends up below, green above.
        EXPECT_EQ(at(picture, -300, -50), kRed) << look;
        // The upside-down flip leaves red on the left; a counter-clockwise quarter turn then
        // carries the left end (-50, 0) to (0, -50).
        EXPECT_EQ(at(picture, -300, 50), kGreen) << look;
        // Unturned, the picture would reach from x = -400 to -200 and cover this point; turned, it
        // covers only -350 to -250.
        EXPECT_EQ(at(picture, -380, 0), kBlack) << look << ": a quarter turn is 100 wide";
    }
}

TEST_F(OffscreenPainterTest, AlphaFadesOverWhatIsBelow) {
    DrawList list;
    list.items = {rect({0, 0}, {200, 200}, {0, 0, 1, 1}),
                  image("Images/Red.svg", {0, 0}, {100, 100}, 0, {1, 1, 1, 0.5f})};
    SDL_Surface* picture = painter.paint(list);
    ASSERT_NE(picture, nullptr);
    // Half of 255 is 127.5 for both red and blue, so the comparison allows for rounding either
    // way.
    EXPECT_TRUE(near(at(picture, 0, 0), {128, 0, 127})) << at(picture, 0, 0);
    EXPECT_EQ(at(picture, 80, 0), kBlue);
}

TEST_F(OffscreenPainterTest, AnSvgIsRasterisedOncePerSizeAndASqueezeKeepsItsPicture) {
    DrawList list;
    list.items = {image("Images/Halves.svg", {-300, 0}, {200, 100}),
                  image("Images/Halves.svg", {300, 0}, {200, 100})};
    painter.paint(list);
    // A card turning about its vertical axis: narrower, same height.
    list.items[1].size = {60, 100};
    painter.paint(list);
    // Larger in both directions, so a squeeze no longer explains it and a second picture is
    // needed. It now spans x 100 to 500, and the points sampled at 150 and 450 lie outside its
    // earlier widths.
    list.items[1].size = {400, 200};
    SDL_Surface* picture = painter.paint(list);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(painter.drawing()->images().size(), 2u) << "200 x 100, then 400 x 200";
    EXPECT_EQ(at(picture, 300 - 150, 0), kRed);
    EXPECT_EQ(at(picture, 300 + 150, 0), kGreen);
}

TEST_F(OffscreenPainterTest, AMissingImageIsSaidOnceAndDrawsNothing) {
    // Must exist before the first paint, or the warnings would be missed.
    testing_support::LogCapture log;
    DrawList list;
    list.items = {image("Images/Missing.svg", {0, 0}, {200, 200}),
                  image("Images/Missing.png", {0, 300}, {200, 200}),
                  rect({0, -300}, {100, 100}, {0, 0, 1, 1})};
    painter.paint(list);
    SDL_Surface* picture = painter.paint(list);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(at(picture, 0, 0), kBlack);
    EXPECT_EQ(at(picture, 0, -300), kBlue) << "the rest of the list is drawn";
    // Two missing files painted twice give two lines, not four; the first belongs to the first
    // item in the list.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("Images/Missing.svg"), std::string::npos);
}

TEST_F(OffscreenPainterTest, PngImagesAreDrawnScaled) {
    SurfacePtr yellow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    // A null rectangle fills the whole surface, and SDL_MapRGB gives full alpha in a format that
    // has it, so the picture is opaque.
    SDL_FillRect(yellow.get(), nullptr, SDL_MapRGB(yellow->format, 255, 255, 0));
    std::filesystem::create_directories(assets.path("Images"));
    ASSERT_TRUE(
        engine::PngWriter::writeNow(yellow.get(), assets.path("Images/Yellow.png").string()));
    DrawList list;
    list.items = {image("Images/Yellow.png", {0, 0}, {100, 100})};
    SDL_Surface* picture = painter.paint(list);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(at(picture, 0, 0), (Rgb{255, 255, 0}));
    EXPECT_EQ(at(picture, 60, 0), kBlack);
}

// The text is rasterised in its colour, and only faded when drawn: the colour, and the brown
// of an outline, come out as given.
TEST_F(OffscreenPainterTest, TextShowsItsOwnColour) {
    // The font choice holds for the whole process; without a font there would be no glyphs to
    // measure, so the test is skipped rather than failed.
    if (!FontLibrary::chosen())
        GTEST_SKIP() << "no font installed";
    for (const char* style : {"", "Outline"}) {
        DrawItem text;
        text.kind = DrawKind::Text;
        text.source = "WWW";
        text.size = {800, 300};
        text.fontSize = 240;
        text.style = style;
        text.color = {0.5f, 0.5f, 1.0f, 1.0f};
        DrawList list;
        list.items = {text};
        SDL_Surface* picture = painter.paint(list);
        ASSERT_NE(picture, nullptr);
        // The fill's colour where the glyphs cover fully: the bluest pixels.
        Rgb bluest;
        // Over black, a partly covered pixel has less blue than a fully covered one, so the search
        // ends on pure fill. Equal blues are settled by the higher red.
        for (int y = -100; y <= 100; y += 2)
            for (int x = -400; x <= 400; x += 2)
                if (const Rgb c = at(picture, x, y);
                    c.b > bluest.b || (c.b == bluest.b && c.r > bluest.r))
                    bluest = c;
        // 0.5 x 255 is 127.5, hence 128 with a little tolerance.
        EXPECT_TRUE(near(bluest, Rgb{128, 128, 255}, 3)) << style << " " << bluest;
    }
}

TEST_F(OffscreenPainterTest, TextAlignsWithinItsBox) {
    if (!FontLibrary::chosen())
        GTEST_SKIP() << "no font installed";
    // The extent of bright pixels along the row through the box's middle.
    auto brightSpan = [this](TextAlign align) {
        DrawItem text;
        text.kind = DrawKind::Text;
        text.source = "Brisko";
        text.center = {0, 0};
        text.size = {800, 200};
        text.fontSize = 100;
        text.align = align;
        DrawList list;
        list.items = {text};
        SDL_Surface* picture = painter.paint(list);
        // Starts inside out, so the first bright pixel sets both ends. If nothing is drawn, first
        // stays greater than second, which the ASSERT_LT below catches.
        std::pair<int, int> span{1000, -1000};
        // A band of 61 rows is searched, so the span is the widest reach of the glyphs within it,
        // not that of a single row.
        for (int y = -30; y <= 30; ++y)
            for (int x = -400; x <= 400; ++x)
                if (at(picture, x, y).r > 200)
                    span = {std::min(span.first, x), std::max(span.second, x)};
        return span;
    };
    const auto left = brightSpan(TextAlign::Left);
    const auto center = brightSpan(TextAlign::Center);
    const auto right = brightSpan(TextAlign::Right);
    ASSERT_LT(left.first, left.second) << "the text was drawn";
    // The box reaches from -400 to 400; 20 units are left for the blank margin beside the outer
    // glyph.
    EXPECT_LT(left.first, -380);
    EXPECT_GT(right.second, 380);
    // Ends that lie evenly about zero add up to zero; a sum of 20 means a middle that is 10 off.
    EXPECT_NEAR(center.first + center.second, 0, 20) << "centred";
    EXPECT_NEAR(left.second - left.first, right.second - right.first, 2) << "the same picture";
}

TEST_F(OffscreenPainterTest, WritesAPngOfTheWholeCanvas) {
    testing_support::TempDir out;
    DrawList list;
    list.items = {image("Images/Red.svg", {0, 0}, {200, 200})};
    const auto file = (out.path() / "frame.png").string();
    ASSERT_TRUE(painter.paintToPng(list, file));
    // Read back from disk, so the file itself is checked and not the painter's surface.
    SurfacePtr read(engine::SdlImageLibrary::get()->Load(file.c_str()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 1080);
    EXPECT_EQ(read->h, 1920);
    EXPECT_EQ(at(read.get(), 0, 0), kRed);
    EXPECT_EQ(at(read.get(), 300, 0), kBlack);

    // Created after the successful write, so the one line expected belongs to the failing one,
    // whose folders do not exist.
    testing_support::LogCapture log;
    EXPECT_FALSE(painter.paintToPng(list, (out.path() / "no" / "such" / "folder.png").string()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("folder.png"), std::string::npos);
}

}  // namespace

// The SDL renderer drawing off-screen: pixels where they should be, clips, scale, screenshots.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::SdlRenderer;

// The first three channels differ from pure black, white and the fill colours, so an untouched
// pixel can be told from a drawn one.
const Color kBackground{0.1f, 0.1f, 0.3f, 1};
// Derived from the colour above so that the two cannot drift apart.
const Color32 kBackground32 = Color32::FromColor(kBackground);

// Each channel within `tolerance` of the expected byte.
::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    // True when a channel is too far off: with a tolerance of 3, an actual 125 passes for an
    // expected 128 and 124 does not.
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(static_cast<int>(a) - static_cast<int>(e)) > tolerance; };
    // The message casts the channels to int because a uint8_t would be streamed as a character.
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                             << "," << int(actual.a) << "), expected (" << int(expected.r) << ","
                                             << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// Draws real frames without a window and checks the resulting pixels. A test goes through
// BeginFrame, the drawing calls and EndFrame, in that order, and then captures the finished frame
// as a pixmap to probe. At scale 1 a logical unit is one pixel of a 1280 by 720 image, so the
// coordinates given to the drawing calls can be used directly in the probes.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateOffscreen(1.0f);
        // A fatal failure here keeps the test body from running and using a null renderer.
        ASSERT_NE(renderer, nullptr);
    }
    engine::Pixmap Frame() const { return renderer->CaptureLastFrame(1.0f); }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenTest, FillsSpritesAndAlphaLandOnTheirPixels) {
    auto& r = *renderer;
    r.BeginFrame(kBackground);
    // The rectangle is x, y, width and height, with the far edge left out: it covers columns 100
    // to 299 and rows 100 to 199, which the edge probes below pin down.
    r.FillRect({100, 100, 200, 100}, Color::Red());
    r.DrawSprite(engine::SpriteLibrary::Get("Shape/Circle"), {400, 100, 100, 100}, Color::Green());
    r.FillRect({700, 100, 100, 100}, Color::Black());
    // Half-transparent white over the black just drawn blends to about 0.5 * 255 = 128.
    r.FillRect({700, 100, 100, 100}, Color{1, 1, 1, 0.5f});
    r.EndFrame();
    engine::Pixmap f = Frame();
    ASSERT_EQ(f.width, 1280);
    ASSERT_EQ(f.height, 720);

    struct Probe {
        int x, y;
        Color32 expected;
        const char* what;
    } probes[] = {
        {150, 150, {255, 0, 0, 255}, "inside the fill"},
        {100, 100, {255, 0, 0, 255}, "the fill's first pixel"},
        {299, 199, {255, 0, 0, 255}, "the fill's last pixel"},
        {300, 150, kBackground32, "just right of the fill"},
        {99, 150, kBackground32, "just left of the fill"},
        {450, 150, {0, 255, 0, 255}, "the circle's centre"},
        {402, 102, kBackground32, "the circle sprite's corner, outside the circle"},
        {750, 150, {128, 128, 128, 255}, "half white over black"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(f.At(p.x, p.y), p.expected)) << p.what;
    // Three fills and one sprite make four calls; overlapping fills are counted separately.
    EXPECT_EQ(r.DrawCallCount(), 4);
}

TEST_F(OffscreenTest, TextRunDrawsInsideItsLineBox) {
    const engine::Font& font = engine::Font::Get(40);
    ASSERT_NE(font.NativeHandle(), nullptr) << "DejaVu is a build dependency";
    auto& r = *renderer;
    r.BeginFrame(kBackground);
    // The position is the top left corner of the line box, not the baseline.
    r.DrawText(font, "Mw", {600, 100}, Color::White());
    r.EndFrame();
    engine::Pixmap f = Frame();
    const int right = 600 + static_cast<int>(std::ceil(font.MeasureWidth("Mw")));
    const int bottom = 100 + static_cast<int>(std::ceil(font.LineHeight()));
    int inked = 0, strayed = 0;
    // The scan reaches 20 pixels beyond the box on all sides, so that ink drawn outside it is
    // found.
    for (int y = 80; y < bottom + 20; ++y)
        for (int x = 580; x < right + 20; ++x) {
            bool ink = !Near(f.At(x, y), kBackground32, 8);
            // Two extra columns on the right allow for a soft glyph edge just past the measured
            // width.
            bool inside = x >= 600 && x < right + 2 && y >= 100 && y < bottom;
            if (ink && inside) ++inked;
            if (ink && !inside) ++strayed;
        }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(strayed, 0);
    // Glyphs are white at their core.
    bool white = false;
    // This row lies five pixels above the baseline, where it crosses the stems of the letters. The
    // search stops at the first nearly white pixel.
    for (int x = 600; x < right && !white; ++x) white = Near(f.At(x, 100 + static_cast<int>(font.Ascent()) - 5), {255, 255, 255, 255}, 10);
    EXPECT_TRUE(white);
}

TEST_F(OffscreenTest, ClipsMaskAndNestByIntersection) {
    auto& r = *renderer;
    r.BeginFrame(kBackground);
    // The outer clip covers x 100 to 199 and y 300 to 399. Pushes and pops are paired, and a pop
    // brings back the clip that was in force before its push.
    r.PushClip({100, 300, 100, 100});
    r.FillRect({50, 250, 300, 300}, Color::Yellow());
    r.PushClip({150, 350, 200, 200});  // only its overlap with the outer clip remains
    // The fill covers the whole screen, so what shows is decided by the clip alone: the overlap
    // from (150, 350) to (199, 399).
    r.FillRect({0, 0, 1280, 720}, Color::Blue());
    r.PopClip();
    r.PushClip({600, 600, 10, 10});  // disjoint from the outer clip: nothing may be drawn
    // The overlap is empty here, and it must not be treated as having no clip, which would turn
    // the whole screen red.
    r.FillRect({0, 0, 1280, 720}, Color::Red());
    r.PopClip();
    r.PopClip();
    r.FillRect({500, 300, 20, 20}, Color::Green());  // after the last pop, unclipped again
    r.EndFrame();
    engine::Pixmap f = Frame();
    Color32 yellow = Color32::FromColor(Color::Yellow());
    EXPECT_TRUE(Near(f.At(120, 320), yellow));
    EXPECT_TRUE(Near(f.At(60, 260), kBackground32)) << "outside the clip";
    EXPECT_TRUE(Near(f.At(250, 350), kBackground32)) << "outside the clip";
    EXPECT_TRUE(Near(f.At(175, 375), {0, 0, 255, 255})) << "inside both clips";
    EXPECT_TRUE(Near(f.At(140, 375), yellow)) << "inside the outer clip only";
    EXPECT_TRUE(Near(f.At(250, 450), kBackground32)) << "inside the inner clip only";
    EXPECT_TRUE(Near(f.At(605, 605), kBackground32)) << "an empty clip draws nothing";
    EXPECT_TRUE(Near(f.At(900, 100), kBackground32)) << "an empty clip draws nothing";
    EXPECT_TRUE(Near(f.At(510, 310), {0, 255, 0, 255}));
}

// Rotation is in degrees, and a positive angle turns counter-clockwise as seen on screen, even
// though y grows downward. The pivot is a fraction of the rectangle and defaults to its centre.
TEST_F(OffscreenTest, RotatedSpriteTurnsCounterClockwiseAroundItsPivot) {
    auto& r = *renderer;
    engine::SpriteDraw turned;
    turned.rotation = 90.0f;
    r.BeginFrame(kBackground);
    // A wide bar turned a quarter round its centre stands upright.
    r.DrawSprite(engine::SpriteLibrary::Get("Shape/Square"), {500, 390, 200, 20}, Color::Red(), turned);
    // A bar pivoting on its left end and turned 90 degrees counter-clockwise points up.
    turned.pivot = {0.0f, 0.5f};
    // The pivot falls at (900, 410), so the turned bar reaches up to about y = 210. A clockwise
    // turn would run down instead and cover the probe at (900, 500).
    r.DrawSprite(engine::SpriteLibrary::Get("Shape/Square"), {900, 400, 200, 20}, Color::Green(), turned);
    r.EndFrame();
    engine::Pixmap f = Frame();
    EXPECT_TRUE(Near(f.At(600, 320), {255, 0, 0, 255}, 10));
    // This point lay inside the first bar before it was turned.
    EXPECT_TRUE(Near(f.At(680, 400), kBackground32, 10));
    EXPECT_TRUE(Near(f.At(900, 300), {0, 255, 0, 255}, 10));
    EXPECT_TRUE(Near(f.At(900, 500), kBackground32, 10));
}

TEST_F(OffscreenTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    const engine::Sprite& panel = engine::SpriteLibrary::Get("Panel/bordered");
    // Without a border there would be nothing to slice, and the probes below would mean nothing.
    ASSERT_TRUE(panel.HasBorder());
    engine::SpriteDraw nine;
    nine.nineSlice = true;
    auto& r = *renderer;
    r.BeginFrame(kBackground);
    r.DrawSprite(panel, {100, 100, 400, 200}, Color::White(), nine);
    r.EndFrame();
    engine::Pixmap f = Frame();
    // The expected colours are read from the sprite's own pixels, so the test keeps working if the
    // panel's colours change.
    const engine::Pixmap& src = *panel.pixels;
    // Rounded corners stay see-through, the centre is the panel's fill, the edge its border.
    EXPECT_TRUE(Near(f.At(100, 100), kBackground32, 6));
    EXPECT_TRUE(Near(f.At(300, 200), src.At(src.width / 2, src.height / 2)));
    EXPECT_TRUE(Near(f.At(101, 200), src.At(1, src.height / 2), 6));
    // The border keeps its pixel width however far the panel stretches.
    EXPECT_TRUE(Near(f.At(300, 101), src.At(src.width / 2, 1), 6));
    // Row 104 is four pixels in from the top edge and must match source row 4. Plain stretching to
    // 200 pixels would sample source row 4 * height / 200 instead.
    EXPECT_TRUE(Near(f.At(300, 104), src.At(src.width / 2, 4), 6));
}

TEST_F(OffscreenTest, CapturesAtAnotherScaleByRedrawingTheFrame) {
    auto& r = *renderer;
    r.BeginFrame(kBackground);
    r.FillRect({100, 100, 200, 100}, Color::Red());
    r.EndFrame();
    // At scale 2 the rectangle spans x 200 to 600 and y 200 to 400, hence probes just inside and
    // just outside those edges. At half scale it spans 50 to 150 and 50 to 100.
    engine::Pixmap big = r.CaptureLastFrame(2.0f);
    ASSERT_EQ(big.width, 2560);
    ASSERT_EQ(big.height, 1440);
    EXPECT_TRUE(Near(big.At(201, 201), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(big.At(598, 398), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(big.At(602, 300), kBackground32));
    engine::Pixmap small = r.CaptureLastFrame(0.5f);
    ASSERT_EQ(small.width, 640);
    EXPECT_TRUE(Near(small.At(75, 75), {255, 0, 0, 255}));
    // The frame in progress is not what a capture shows.
    r.BeginFrame(Color::Black());
    r.FillRect({0, 0, 1280, 720}, Color::White());
    // Taken between BeginFrame and EndFrame, the capture still shows the last finished frame, not
    // the white fill.
    EXPECT_TRUE(Near(r.CaptureLastFrame(1.0f).At(640, 600), kBackground32));
    r.EndFrame();
}

// Saving reports failure until a frame has been finished.
TEST_F(OffscreenTest, ScreenshotIsAValidPngOfTheFrame) {
    testsupport::TempDir dir;
    auto& r = *renderer;
    EXPECT_FALSE(r.SaveScreenshot(dir.Path() / "none.png")) << "nothing finished yet";
    r.BeginFrame(kBackground);
    r.FillRect({10, 20, 30, 40}, Color{1, 0.5f, 0, 1});
    r.EndFrame();
    // The "shots" folder does not exist in the new directory, so saving has to create it.
    auto path = dir.Path() / "shots" / "frame.png";
    ASSERT_TRUE(r.SaveScreenshot(path));
    std::string why;
    // The file is read back with the tests' own decoder, which gives a reason when it rejects the
    // data.
    auto png = rendertest::DecodePng(rendertest::ReadFile(path), &why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->pixels.width, 1280);
    EXPECT_EQ(png->pixels.height, 720);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(png->pixels.rgba, Frame().rgba);
    EXPECT_TRUE(Near(png->pixels.At(20, 30), {255, 128, 0, 255}));
}

TEST_F(OffscreenTest, GeometryInterpolatesColoursAndNeverDrawsASharedEdgeTwice) {
    using engine::Vertex;
    auto& r = *renderer;
    r.BeginFrame(Color::Black());
    // A flat triangle, one colour per corner.
    const Vertex tri[3] = {{{100, 100}, Color::Red(), {}}, {{300, 100}, Color::Green(), {}}, {{100, 300}, Color::Blue(), {}}};
    // A null sprite means plain vertex colours, and an empty index list takes the vertices in
    // order, three to a triangle.
    r.DrawGeometry(nullptr, tri, {});
    // A turned square of two half-white triangles: the diagonal they share must not be darker
    // or lighter than the rest.
    const Color half{1, 1, 1, 0.5f};
    const Vertex quad[4] = {{{600, 100}, half, {}}, {{750, 200}, half, {}}, {{650, 350}, half, {}}, {{500, 250}, half, {}}};
    // Both triangles use corners 0 and 2, so the diagonal from (600, 100) to (650, 350) belongs to
    // both.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawGeometry(nullptr, quad, idx);
    r.EndFrame();
    engine::Pixmap f = Frame();
    // Near each corner its own colour, with a little of the other two.
    EXPECT_TRUE(Near(f.At(105, 105), {255, 0, 0, 255}, 20));
    // This point is 192 / 200 = 96% of the way toward the green corner, so green is about 245 and
    // the other two about 5, within the tolerance of 20.
    EXPECT_TRUE(Near(f.At(292, 104), {0, 255, 0, 255}, 20));
    EXPECT_TRUE(Near(f.At(104, 292), {0, 0, 255, 255}, 20));
    EXPECT_TRUE(Near(f.At(166, 166), {85, 85, 85, 255}, 20)) << "the middle mixes all three";
    // The long edge is the line x + y = 400, and this point sums to 500.
    EXPECT_TRUE(Near(f.At(250, 250), {0, 0, 0, 255})) << "beyond the long edge";
    int wrong = 0;
    for (int y = 150; y < 300; ++y)
        for (int x = 560; x < 700; ++x) {
            auto c = f.At(x, y);
            // A pixel blended twice would be about 191 instead of 128. Black ones are skipped
            // because the scanned box reaches past the square, for example at (560, 150); the
            // probe on the diagonal checks that it is covered.
            if (c.r != 0 && !Near(c, {128, 128, 128, 255}, 1)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Near(f.At(625, 225), {128, 128, 128, 255}, 1)) << "on the shared diagonal";
}

TEST_F(OffscreenTest, TexturedQuadsMatchTheSameSpriteDrawnDirectly) {
    using engine::Vertex;
    const engine::Sprite& icon = engine::SpriteLibrary::Get("Icon/heart");
    auto& r = *renderer;
    const Color tint{1, 1, 1, 0.75f};
    // Builds a square of side s centred on (x, y) and turned by the given degrees, with texture
    // coordinates running from (0, 0) at the top left to (1, 1) at the bottom right.
    auto quad = [&](float x, float y, float s, float rotation) {
        Vertex v[4];
        const engine::Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        const engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        float a = rotation * engine::mathf::kDeg2Rad;
        for (int i = 0; i < 4; ++i) {
            engine::Vec2 c = corners[i] * s;
            // The signs suit a y axis that points down: at 90 degrees the corner direction (1, 0)
            // becomes (0, -1), which is up on screen.
            engine::Vec2 turned{c.x * std::cos(a) + c.y * std::sin(a), -c.x * std::sin(a) + c.y * std::cos(a)};
            v[i] = {engine::Vec2{x, y} + turned, tint, uv[i]};
        }
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r.DrawGeometry(&icon, v, idx);
    };
    r.BeginFrame(kBackground);
    r.DrawSprite(icon, {100, 100, 64, 64}, tint);
    // Centred on (332, 132), the square covers the same rows as the sprite, exactly 200 pixels
    // further right. The comparison below uses that shift with a tolerance of 0.
    quad(332, 132, 64, 0);      // the same, as geometry
    quad(600, 132, 64, 90.0f);  // a quarter turn goes through the triangle path
    r.EndFrame();
    engine::Pixmap f = Frame();
    int differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) differ += !Near(f.At(100 + x, 100 + y), f.At(300 + x, 100 + y), 0);
    EXPECT_EQ(differ, 0);
    // The heart turned a quarter counter-clockwise points its tip to the right.
    auto red = [&](int x, int y) { return f.At(x, y).r > 150 && f.At(x, y).g < 110; };
    // The quarter turn moves a point below the centre to its right, so (0, 14) in the lower half
    // lands at (14, 0). The notch at the top, around (0, -28), lands on the left, where no red is
    // expected.
    EXPECT_TRUE(red(600 + 14, 132));
    EXPECT_FALSE(red(600 - 28, 132));
}

TEST_F(OffscreenTest, PartOfASpriteAndThickLines) {
    auto& r = *renderer;
    engine::SpriteDraw leftHalf;
    // The part is given as x, y, width and height in fractions of the sprite.
    leftHalf.uv = {0, 0, 0.5f, 1};
    r.BeginFrame(Color::Black());
    // The horizontal gradient fades from opaque (left) to clear (right); its left half, drawn
    // 128 wide, ends at about half alpha.
    r.DrawSprite(engine::SpriteLibrary::Get("Shape/GradientH"), {100, 100, 128, 50}, Color::White(), leftHalf);
    r.DrawLine({400, 100}, {600, 300}, Color::Green(), 8);
    r.EndFrame();
    engine::Pixmap f = Frame();
    EXPECT_GT(f.At(101, 120).g, 245);
    // Column 126 of 128 is about 49% across the whole gradient, leaving roughly half of the white
    // over black.
    EXPECT_NEAR(f.At(226, 120).g, 128, 8);
    EXPECT_TRUE(Near(f.At(500, 200), {0, 255, 0, 255}));
    // The line's half width is 4. This point is 4 / sqrt(2), about 2.8, from its centre, while
    // (510, 190) is about 14 away and stays black.
    EXPECT_TRUE(Near(f.At(502, 198), {0, 255, 0, 255})) << "the width is across the line";
    EXPECT_TRUE(Near(f.At(510, 190), {0, 0, 0, 255}));
}

// The scale is the smaller of width / 1280 and height / 720, and the space left over is split
// evenly. For 640 by 480 the scale is 0.5, the picture is 360 high, and (480 - 360) / 2 = 60 is
// the top bar.
TEST(Letterbox, FitsTheLogicalScreenCentred) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    } cases[] = {
        {1280, 720, 1.0f, 0, 0},     {2560, 1440, 2.0f, 0, 0},  {1920, 1080, 1.5f, 0, 0},
        {1920, 720, 1.0f, 320, 0},   // wider: bars left and right
        {1280, 1024, 1.0f, 0, 152},  // taller: bars top and bottom
        {640, 480, 0.5f, 0, 60},
    };
    for (const Case& c : cases) {
        auto box = engine::Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offset.x, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offset.y, c.oy) << c.w << "x" << c.h;
        // Going to the output and back must return the same point, which mouse positions rely on
        // when they are turned into logical ones.
        engine::Vec2 corner = box.ToLogical(box.ToOutput({1280, 720}));
        EXPECT_NEAR(corner.x, 1280, 1e-3);
        EXPECT_NEAR(corner.y, 720, 1e-3);
    }
    // A point in the left bar lies left of the logical screen.
    EXPECT_LT(engine::Letterbox::Fit(1920, 720).ToLogical({100, 300}).x, 0.0f);
}

}  // namespace

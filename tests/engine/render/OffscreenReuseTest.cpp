// What the off-screen renderer keeps from frame to frame must never show an old picture: new
// pixels under a sprite's id, a text in another colour, a size made again after its eviction.
// And what it leaves out, the rows painted over later, must not change a pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Pixmap;
using engine::Rect;
using engine::SdlRenderer;
using engine::Sprite;

const Color kBackground{0.1f, 0.1f, 0.3f, 1};

Sprite MakeSprite(std::shared_ptr<Pixmap> pixels, uint64_t id = 0) {
    Sprite s;
    s.name = "Test/reuse";
    s.pixels = std::move(pixels);
    s.id = id != 0 ? id : engine::SpriteLibrary::NextId();
    return s;
}

std::shared_ptr<Pixmap> Plain(int w, int h, Color32 c) {
    auto pm = std::make_shared<Pixmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pm->Set(x, y, c);
    return pm;
}

// Wide, slowly changing opaque columns (as a landscape layer has) with a clear hole, a
// translucent band and a ragged clear top.
std::shared_ptr<Pixmap> Landscape(int w, int h) {
    auto pm = std::make_shared<Pixmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool top = y < (x * 7 % 13);
            const bool hole = x >= w / 3 && x < w / 2 && y >= h / 3 && y < h / 2;
            const bool band = y >= h * 3 / 4 && y < h * 3 / 4 + 6;
            const auto shade = static_cast<uint8_t>(60 + x / 4 % 120);
            pm->Set(x, y, top || hole ? Color32(0, 0, 0, 0) : Color32(shade, 150, static_cast<uint8_t>(200 - y % 50), band ? 140 : 255));
        }
    return pm;
}

std::unique_ptr<SdlRenderer> Offscreen(float scale = 1.0f) {
    auto r = SdlRenderer::CreateOffscreen(scale);
    EXPECT_NE(r, nullptr);
    return r;
}

// The colour the most covered pixel of a rectangle on black shows.
Color32 Strongest(const Pixmap& f, int x0, int y0, int x1, int y1) {
    const Color32 bg{0, 0, 0, 255};
    Color32 best = bg;
    int bestDistance = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = f.At(x, y);
            const int d = std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b);
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

TEST(OffscreenReuse, NewPixelsUnderTheSameSpriteIdDrawAnewAtEverySize) {
    auto r = Offscreen();
    // Far from the small numbers a fresh renderer gives its own textures, so no coincidence hides
    // an image kept under the wrong key.
    const uint64_t id = engine::SpriteLibrary::NextId() + 1'000'000;
    const Sprite red = MakeSprite(Plain(16, 16, {255, 0, 0, 255}), id);
    const Sprite blue = MakeSprite(Plain(16, 16, {0, 0, 255, 255}), id);
    engine::SpriteDraw turned;
    turned.rotation = 30.0f;
    auto draw = [&](const Sprite& s) {
        r->BeginFrame(kBackground);
        r->DrawSprite(s, {100, 100, 16, 16}, Color::White());           // its own size
        r->DrawSprite(s, {200, 100, 64, 64}, Color::White());           // resampled
        r->DrawSprite(s, {400, 100, 300, 300}, Color::White());         // resampled, as runs
        r->DrawSprite(s, {800, 100, 64, 64}, Color::White(), turned);  // resampled and turned
        r->EndFrame();
        return r->CaptureLastFrame();
    };
    const Pixmap first = draw(red);
    const Pixmap second = draw(blue);
    for (auto [x, y] : {std::pair{108, 108}, {232, 132}, {550, 250}, {832, 132}}) {
        EXPECT_EQ(first.At(x, y), (Color32{255, 0, 0, 255})) << x << "," << y;
        EXPECT_EQ(second.At(x, y), (Color32{0, 0, 255, 255})) << x << "," << y << " shows the old pixels";
    }
}

TEST(OffscreenReuse, ResampledSizesStayWithinTheirBudgetAndAreMadeAgain) {
    const Sprite sprite = MakeSprite(Landscape(40, 30));
    auto scene = [&](SdlRenderer& r, int frame) {
        r.BeginFrame(kBackground);
        for (int i = 0; i < 6; ++i) {
            const float size = static_cast<float>(40 + (frame * 6 + i) % 25 * 5);
            r.DrawSprite(sprite, {static_cast<float>(20 + i * 200), 100, size, size * 0.75f}, Color::White());
        }
        r.EndFrame();
        return r.CaptureLastFrame();
    };
    auto bounded = Offscreen();
    auto roomy = Offscreen();
    constexpr size_t kBudget = 200'000;  // a few of the sizes drawn each frame (up to 80 kB each)
    bounded->SetSizedCacheBudget(kBudget);
    for (int frame = 0; frame < 12; ++frame) {
        const Pixmap tight = scene(*bounded, frame);
        EXPECT_LE(bounded->CachedSizedBytes(), kBudget) << "frame " << frame;
        EXPECT_EQ(tight.rgba, scene(*roomy, frame).rgba) << "frame " << frame << " differs from an unbounded cache";
    }
    EXPECT_GT(roomy->CachedSizedBytes(), kBudget);
    // Shrinking the budget evicts at once, down to the newest entry.
    roomy->SetSizedCacheBudget(0);
    EXPECT_GT(roomy->CachedSizedBytes(), 0u);
    EXPECT_LT(roomy->CachedSizedBytes(), 100'000u);
}

TEST(OffscreenReuse, ATextKeepsItsColourPerDrawAndPastTheCacheCapacity) {
    const engine::Font& font = engine::Font::Get(32);
    ASSERT_NE(font.NativeHandle(), nullptr) << "DejaVu is a build dependency";
    auto r = Offscreen();
    r->SetTextCacheCapacity(2);
    struct Run {
        const char* text;
        float y;
        Color color;
    };
    auto frame = [&](std::initializer_list<Run> runs) {
        r->BeginFrame(Color::Black());
        for (const Run& run : runs) r->DrawText(font, run.text, {100, run.y}, run.color);
        r->EndFrame();
        return r->CaptureLastFrame();
    };
    auto strongest = [&](const Pixmap& f, float y) { return Strongest(f, 100, static_cast<int>(y), 400, static_cast<int>(y) + 40); };
    const Pixmap one = frame({{"Hello", 100, Color::Red()},
                              {"Hello", 200, Color::Green()},
                              {"Other", 300, Color::White()},
                              {"Third", 400, Color::White()},
                              {"Hello", 500, Color{1, 1, 0, 1}}});
    EXPECT_LE(r->CachedTextCount(), 2u);
    EXPECT_EQ(strongest(one, 100), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(strongest(one, 200), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(strongest(one, 500), (Color32{255, 255, 0, 255}));
    // Made again after eviction, in yet another colour: the same glyphs.
    const Pixmap two = frame({{"Hello", 100, Color::Blue()}});
    EXPECT_EQ(strongest(two, 100), (Color32{0, 0, 255, 255}));
    int shapeDiffers = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 400; ++x) shapeDiffers += one.At(x, y).r != two.At(x, y).b;
    EXPECT_EQ(shapeDiffers, 0);
}

// Layers over layers, as a fight's landscape is, with everything that must stop a row from
// counting as painted over: holes, translucent bands, a clip, a faded or turned cover.
void Landscapes(SdlRenderer& r) {
    const Sprite land = MakeSprite(Landscape(300, 100));
    const Sprite square = MakeSprite(Plain(8, 8, {230, 230, 230, 255}));
    const engine::Font& font = engine::Font::Get(28);
    engine::SpriteDraw turned;
    turned.rotation = 3.0f;
    r.BeginFrame(kBackground);
    r.FillRect({0, 0, 1280, 720}, Color{1, 0.5f, 0, 0.5f});
    r.DrawText(font, "Under the hills", {300, 150}, Color::White());
    r.DrawSprite(square, {50, 50, 1180, 620}, Color{0.4f, 0.8f, 0.4f, 1});
    // Two tiles side by side, the second mirrored, fill the width.
    r.DrawSprite(land, {-100, 100, 900, 300}, Color::White());
    r.DrawSprite(land, {1400, 100, -600, 300}, Color::White());
    r.FillRect({0, 130, 1280, 20}, Color{0, 0, 0, 0.3f});
    // Upside down and tinted, only in the left half: the right half still shows what is below.
    r.PushClip({0, 0, 640, 720});
    engine::SpriteDraw upsideDown;
    upsideDown.flipY = true;
    r.DrawSprite(land, {-50, 380, 1400, 200}, Color{1, 0.6f, 0.6f, 1}, upsideDown);
    r.PopClip();
    // Faded and turned covers cover nothing.
    r.DrawSprite(land, {0, 560, 1280, 60}, Color{1, 1, 1, 0.99f});
    r.DrawSprite(land, {-20, 600, 1320, 60}, Color::White(), turned);
    const engine::Vertex tri[3] = {{{100, 600}, Color::Red(), {}}, {{500, 700}, Color::Red(), {}}, {{100, 700}, Color::Blue(), {}}};
    r.DrawGeometry(nullptr, tri, {});
    r.FillRect({0, 650, 1280, 40}, Color{0.2f, 0.2f, 0.2f, 1});
    r.DrawSprite(square, {600, 640, 100, 30}, Color::White());
    r.EndFrame();
}

TEST(OffscreenReuse, LeavingOutWhatIsPaintedOverChangesNoPixel) {
    for (float scale : {1.0f, 0.75f}) {
        auto skipping = Offscreen(scale);
        auto full = Offscreen(scale);
        full->SetSkipPaintedOver(false);
        // The second frame draws with every size already made.
        for (int frame = 0; frame < 2; ++frame) {
            Landscapes(*skipping);
            Landscapes(*full);
            const Pixmap a = skipping->CaptureLastFrame(scale), b = full->CaptureLastFrame(scale);
            ASSERT_EQ(a.rgba.size(), b.rgba.size());
            int differ = 0;
            for (size_t i = 0; i < a.rgba.size(); i += 4) differ += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
            EXPECT_EQ(differ, 0) << "scale " << scale << ", frame " << frame;
        }
    }
}

}  // namespace

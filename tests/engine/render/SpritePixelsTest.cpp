// Sprites drawn from code paint their pixels only when something draws them: the built-in
// generators hand out sizes at once, copies share one painting, a broken painter leaves a clear
// picture of the promised size, and the null renderer never paints.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGenerators.h"

namespace {

using engine::Pixmap;
using engine::Sprite;
using engine::SpriteLibrary;
using engine::SpritePixels;

// Names of every built-in generator, each asked for the first time by this test.
const char* const kBuiltIns[] = {"Shape/Hexagon",      "Shape/GradientRadial", "Panel/ButtonPressed",
                                 "Rarity/Epic/Frame",  "Rarity/Set/Gem",       "Icon/Snowflake",
                                 "Glyph/Trophy",       "Badge/Painted Later",  "Skill_NotYetPainted"};

// Sizes have to be known without painting, because layout and bounds need them long before
// anything is drawn. Each name goes through the same steps: ask, measure, copy, read, compare.
TEST(SpritePixels, BuiltInSpritesKnowTheirSizeAndPaintOnlyWhenTheirPixelsAreRead) {
    for (const char* name : kBuiltIns) {
        SCOPED_TRACE(name);
        const Sprite& sprite = SpriteLibrary::Get(name);
        ASSERT_FALSE(SpriteLibrary::IsPlaceholder(sprite));
        EXPECT_TRUE(sprite.pixels);
        EXPECT_GT(sprite.width(), 0);
        EXPECT_GT(sprite.height(), 0);
        EXPECT_GT(sprite.WorldSize().x, 0.0f);
        // Comes after the size checks, so it also shows that width, height and WorldSize do not
        // paint.
        EXPECT_FALSE(sprite.pixels.IsPainted()) << "asking for a sprite paints nothing";

        // The count runs on across sprites, so only the difference from here on says anything.
        const uint64_t before = SpritePixels::PaintCount();
        const Sprite copy = sprite;
        // Reading through the copy starts the painting. The original must then count as painted
        // too, because both hold the same shared pixels.
        const Pixmap& pixels = *copy.pixels;
        EXPECT_EQ(SpritePixels::PaintCount(), before + 1);
        EXPECT_TRUE(sprite.pixels.IsPainted()) << "copies share the one painting";
        EXPECT_EQ(pixels.width, sprite.width());
        EXPECT_EQ(pixels.height, sprite.height());
        bool drawn = false;
        // The bytes are red, green, blue, alpha, so starting at 3 and going on by 4 looks at alpha
        // only and stops at the first visible pixel.
        for (size_t i = 3; i < pixels.rgba.size() && !drawn; i += 4) drawn = pixels.rgba[i] > 0;
        EXPECT_TRUE(drawn) << "the painting shows something";
        EXPECT_EQ(copy.pixels->rgba, sprite.pixels->rgba);
        EXPECT_EQ(SpritePixels::PaintCount(), before + 1) << "painted once";
        EXPECT_TRUE(copy.pixels == sprite.pixels);
    }
}

// Callers rely on the promised size, so a bad painter costs the picture but never the size or a
// null pointer.
TEST(SpritePixels, APainterThatFailsOrAnswersAnotherSizeLeavesAClearPictureOfTheSize) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        SpritePixels::Painter paint;
    };
    const Case cases[] = {
        {"throws", [](Pixmap&) { throw std::runtime_error("out of paint"); }},
        {"another size", [](Pixmap& pm) { pm = Pixmap(3, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpritePixels pixels(6, 4, c.paint);
        EXPECT_EQ(pixels.width(), 6);
        ASSERT_NE(pixels.Get(), nullptr);
        EXPECT_EQ(pixels->width, 6);
        EXPECT_EQ(pixels->height, 4);
        EXPECT_EQ(pixels->rgba, Pixmap(6, 4).rgba);
    }
    // The pixels were read several times above, yet there is one message for each case: a failed
    // painter is not tried again.
    EXPECT_EQ(log.Count("out of paint", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("3x3 pixels for a 6x4 sprite", engine::LogLevel::Error), 1);
}

TEST(SpritePixels, FinishedPicturesAndNoPixelsCompareByThePicture) {
    auto picture = std::make_shared<Pixmap>(2, 2);
    const SpritePixels a = picture, b = picture;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.IsPainted());
    // Equal contents are not enough. Two pictures made separately differ, since the comparison
    // asks whether both sides hold the same picture.
    EXPECT_FALSE(a == SpritePixels(std::make_shared<Pixmap>(2, 2)));
    const SpritePixels none;
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.Get(), nullptr);
    // A width of 0 is enough to make this the same as no pixels, although a painter is given.
    EXPECT_TRUE(SpritePixels(0, 5, [](Pixmap&) {}) == nullptr) << "an empty size has no pixels";
    const SpritePixels lazy(2, 2, [](Pixmap&) {});
    EXPECT_FALSE(lazy == a);
    // Copies of a lazy picture are equal because they share it, whether or not it has been
    // painted.
    EXPECT_TRUE(lazy == SpritePixels(lazy));
}

TEST(SpritePixels, TheNullRendererNeverPaintsAndTheOffscreenOnePaintsWhatItDraws) {
    const Sprite& star = SpriteLibrary::Get("Shape/Star");
    const Sprite& glow = SpriteLibrary::Get("Badge/Drawn Off Screen");
    // The rest of the test means nothing if the star has been painted already, so it stops here in
    // that case.
    ASSERT_FALSE(star.pixels.IsPainted());
    engine::NullRenderer null;
    null.BeginFrame(engine::Color::Black());
    null.DrawSprite(star, {10, 10, 64, 64}, engine::Color::White(), {});
    // Geometry without vertices still names its sprite, and even that must not start the painting.
    null.DrawGeometry(&glow, {}, {});
    null.EndFrame();
    EXPECT_FALSE(star.pixels.IsPainted());
    EXPECT_FALSE(glow.pixels.IsPainted());

    // A quarter of the full size is enough, since only the painting matters here and not the look
    // of the frame.
    auto offscreen = engine::SdlRenderer::CreateOffscreen(0.25f);
    ASSERT_NE(offscreen, nullptr);
    offscreen->BeginFrame(engine::Color::Black());
    offscreen->DrawSprite(star, {10, 10, 64, 64}, engine::Color::White(), {});
    offscreen->EndFrame();
    EXPECT_TRUE(star.pixels.IsPainted());
    // The badge went only to the null renderer, so it stays unpainted while the star is painted.
    EXPECT_FALSE(glow.pixels.IsPainted()) << "only what is drawn";
}

}  // namespace

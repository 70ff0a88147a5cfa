// Sprites drawn from code: generators by prefix, the built-in art, the placeholder.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/render/SpriteGenerators.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Sprite;
using engine::SpriteLibrary;

// Counts nearly solid pixels only, so soft edges and faint shadows do not make an empty picture
// pass. Reading the pixels makes a sprite that is not yet painted paint itself.
int OpaquePixels(const Sprite& s) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += s.pixels->At(x, y).a > 200;
    return n;
}

TEST(SpriteLibrary, UnknownNameDrawsAPlaceholderAndIsLoggedOnce) {
    // Has to exist before the first Get, because the warning comes only once for each name.
    engine::LogCapture log;
    const Sprite& a = SpriteLibrary::Get("Nowhere/Thing");
    const Sprite& again = SpriteLibrary::Get("Nowhere/Thing");
    EXPECT_TRUE(SpriteLibrary::IsPlaceholder(a));
    // The placeholder is kept under the name asked for, so the second Get finds the same object
    // and has nothing to log.
    EXPECT_EQ(&a, &again);
    EXPECT_EQ(a.name, "Nowhere/Thing");
    EXPECT_EQ(log.Count("Nowhere/Thing", engine::LogLevel::Warning), 1);
    // A known prefix with a name its generator does not know is just as unknown.
    EXPECT_TRUE(SpriteLibrary::IsPlaceholder(SpriteLibrary::Get("Icon/NoSuchIcon")));
    // The prefix and the last part are known here, but the rarity between them is not.
    EXPECT_TRUE(SpriteLibrary::IsPlaceholder(SpriteLibrary::Get("Rarity/Mythic/Panel")));
    EXPECT_EQ(log.Count("Icon/NoSuchIcon"), 1);
    // Find answers null for both, without logging.
    EXPECT_EQ(SpriteLibrary::Find("Nowhere/Thing"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("Nowhere/Other"), nullptr);
    EXPECT_EQ(log.Count("Nowhere/Other"), 0);
    // Magenta and black, so nobody mistakes it for art.
    auto c = a.pixels->At(0, 0);
    EXPECT_EQ(c, (engine::Color32{255, 0, 255, 255}));
    // Eight pixels to the right the colour has changed, so the squares of the pattern are at most
    // 8 wide.
    EXPECT_EQ(a.pixels->At(8, 0), (engine::Color32{0, 0, 0, 255}));
}

// "Test/Big/One" fits both prefixes. The widths tell which generator answered: 2 for the short
// prefix, 8 for the long one.
TEST(SpriteLibrary, LongestPrefixWinsAndResultsAreKept) {
    int calls = 0;
    SpriteLibrary::RegisterGenerator("Test/", [&](std::string_view) {
        // Only the short prefix counts its calls, so the total also shows that it was not asked
        // for the big sprite.
        ++calls;
        Sprite s;
        s.pixels = std::make_shared<engine::Pixmap>(2, 2);
        s.pixelsPerUnit = 1;
        return std::optional<Sprite>(s);
    });
    SpriteLibrary::RegisterGenerator("Test/Big/", [](std::string_view) {
        Sprite s;
        s.pixels = std::make_shared<engine::Pixmap>(8, 8);
        return std::optional<Sprite>(s);
    });
    EXPECT_EQ(SpriteLibrary::Get("Test/Small").width(), 2);
    EXPECT_EQ(SpriteLibrary::Get("Test/Big/One").width(), 8);
    const Sprite& first = SpriteLibrary::Get("Test/Small");
    // Checked before "Test/Other" is asked for, since that name needs a call of its own.
    EXPECT_EQ(calls, 1) << "a generated sprite is made once";
    // The generator left the name empty; the library puts in the one that was asked for.
    EXPECT_EQ(first.name, "Test/Small");
    EXPECT_NE(first.id, 0u);
    EXPECT_NE(first.id, SpriteLibrary::Get("Test/Other").id);

    // A registered sprite takes the name over from the generator.
    Sprite mine;
    mine.name = "Test/Small";
    mine.pixels = std::make_shared<engine::Pixmap>(5, 5);
    // The generated sprite is already in the cache at this point, so registering has to replace
    // it: the width goes from 2 to 5.
    SpriteLibrary::Register(mine);
    EXPECT_EQ(SpriteLibrary::Get("Test/Small").width(), 5);
}

// An exception from a generator does not reach the caller. Get still answers with a sprite that
// can be drawn, and the exception's text ends up in the log.
TEST(SpriteLibrary, FailingGeneratorGivesThePlaceholder) {
    engine::LogCapture log;
    SpriteLibrary::RegisterGenerator("Broken/", [](std::string_view) -> std::optional<Sprite> {
        throw std::runtime_error("out of paint");
    });
    EXPECT_TRUE(SpriteLibrary::IsPlaceholder(SpriteLibrary::Get("Broken/One")));
    EXPECT_TRUE(log.Contains("out of paint"));
}

TEST(BuiltinSprites, ShapesAreWhiteAntiAliasedAndOneUnitBig) {
    const Sprite& circle = SpriteLibrary::Get("Shape/Circle");
    ASSERT_FALSE(SpriteLibrary::IsPlaceholder(circle));
    // One unit across whatever the number of pixels. The render tests build on this when they
    // expect 72 pixels for a sprite at scale 1.
    EXPECT_FLOAT_EQ(circle.WorldSize().x, 1.0f);
    const auto& pm = *circle.pixels;
    EXPECT_EQ(pm.At(64, 64), (engine::Color32{255, 255, 255, 255}));
    // The corner lies outside the circle and has to be fully clear.
    EXPECT_EQ(pm.At(2, 2).a, 0);
    // Along the edge some pixels are partly covered: anti-aliased, not stair-stepped.
    int partial = 0;
    // Row 64 runs through the middle and crosses the edge twice, left and right, hence at least
    // two partly covered pixels.
    for (int x = 0; x < pm.width; ++x) partial += pm.At(x, 64).a > 0 && pm.At(x, 64).a < 255;
    EXPECT_GE(partial, 2);
    for (const char* name : {"Shape/Square", "Shape/RoundedSquare", "Shape/Triangle", "Shape/Diamond", "Shape/Star",
                             "Shape/Heart", "Shape/Ring", "Shape/Hexagon", "Shape/Capsule", "Shape/GradientV",
                             "Shape/GradientH", "Shape/GradientRadial", "Shape/rounded_square"}) {
        // The last name in the list is another spelling of RoundedSquare; case and underscore make
        // no difference.
        const Sprite& s = SpriteLibrary::Get(name);
        EXPECT_FALSE(SpriteLibrary::IsPlaceholder(s)) << name;
        EXPECT_GT(OpaquePixels(s), 0) << name;
    }
    // The ring is hollow, the gradients fade.
    EXPECT_EQ(SpriteLibrary::Get("Shape/Ring").pixels->At(64, 64).a, 0);
    // Runs from opaque at the top to clear at the bottom.
    EXPECT_GT(SpriteLibrary::Get("Shape/GradientV").pixels->At(64, 2).a, 240);
    EXPECT_LT(SpriteLibrary::Get("Shape/GradientV").pixels->At(64, 125).a, 15);
}

TEST(BuiltinSprites, PanelsAreNineSlicedForEveryStyleAndRarity) {
    for (std::string style : {"plain", "bordered", "dark", "light", "button", "buttonpressed", "outline", "shadow"}) {
        const Sprite& s = SpriteLibrary::Get("Panel/" + style);
        ASSERT_FALSE(SpriteLibrary::IsPlaceholder(s)) << style;
        EXPECT_TRUE(s.HasBorder()) << style;
        // The two side borders must leave at least one column between them, or a nine-sliced panel
        // would have no middle to stretch.
        EXPECT_LT(s.borderLeft + s.borderRight, s.width()) << style;
    }
    for (std::string rarity : {"common", "uncommon", "rare", "epic", "set", "legendary"}) {
        // The colour is optional and empty for an unknown rarity, as "mythic" shows below.
        // Stopping here names the rarity before its three sprites are asked for.
        ASSERT_TRUE(engine::RarityColor(rarity)) << rarity;
        EXPECT_TRUE(SpriteLibrary::Get("Rarity/" + rarity + "/Panel").HasBorder()) << rarity;
        EXPECT_TRUE(SpriteLibrary::Get("Rarity/" + rarity + "/Frame").HasBorder()) << rarity;
        EXPECT_FALSE(SpriteLibrary::IsPlaceholder(SpriteLibrary::Get("Rarity/" + rarity + "/Gem"))) << rarity;
    }
    EXPECT_FALSE(engine::RarityColor("mythic"));
    // The outline is an empty frame.
    const auto& outline = *SpriteLibrary::Get("Panel/outline").pixels;
    // (24, 24) is inside the frame and must let the background through, while (24, 1) lies on the
    // top edge.
    EXPECT_EQ(outline.At(24, 24).a, 0);
    EXPECT_EQ(outline.At(24, 1).a, 255);
}

TEST(BuiltinSprites, EveryIconAndGlyphDrawsSomethingOfItsOwn) {
    std::set<std::vector<uint8_t>> seen;
    for (const std::string& name : engine::IconNames()) {
        const Sprite& icon = SpriteLibrary::Get("Icon/" + name);
        ASSERT_FALSE(SpriteLibrary::IsPlaceholder(icon)) << name;
        EXPECT_GT(OpaquePixels(icon), 300) << name;
        // insert reports false when the same bytes are already in the set, which catches two names
        // drawing one picture. It also means that IconNames cannot list both an icon and its
        // alias.
        EXPECT_TRUE(seen.insert(icon.pixels->rgba).second) << name << " looks like another icon";
        // The glyph is the same silhouette in greys for tinting.
        const Sprite& glyph = SpriteLibrary::Get("Glyph/" + name);
        ASSERT_FALSE(SpriteLibrary::IsPlaceholder(glyph)) << name;
        for (int y = 0; y < glyph.height(); y += 7)
            for (int x = 0; x < glyph.width(); x += 7) {
                auto c = glyph.pixels->At(x, y);
                // Pixels with an alpha below 40 may have any colour, since they hardly show. The
                // others must have equal red, green and blue, so that tinting gives a clean hue.
                ASSERT_TRUE(c.a < 40 || (c.r == c.g && c.g == c.b)) << name << " glyph is not grey at " << x << "," << y;
                // Compares only whether a pixel is covered at all; how strongly may differ between
                // glyph and icon.
                ASSERT_EQ(c.a > 0, icon.pixels->At(x, y).a > 0) << name << " glyph and icon differ in shape";
            }
    }
    EXPECT_GE(engine::IconNames().size(), 30u);
    // Aliases and spelling variants reach the same art.
    EXPECT_EQ(SpriteLibrary::Get("Icon/gold").pixels->rgba, SpriteLibrary::Get("Icon/coin").pixels->rgba);
    EXPECT_EQ(SpriteLibrary::Get("Icon/Arrow_Left").pixels->rgba, SpriteLibrary::Get("Icon/arrowleft").pixels->rgba);
    // Lower case, with hyphens and spaces dropped and digits kept.
    EXPECT_EQ(engine::CanonicalSpriteKey("Arrow-Left 2"), "arrowleft2");
}

// Any text after the prefix gives a badge, so there is no unknown name here. Skill_A and Skill_B
// differ in one letter and must still give different pictures.
TEST(BuiltinSprites, SkillBadgesAreDistinctForEveryName) {
    std::set<std::vector<uint8_t>> seen;
    for (const char* name : {"Skill_DoubleStrike", "Skill_Frenzy", "Skill_Thorns", "Skill_IronSkin", "Skill_A",
                             "Skill_B", "Skill_Counter", "Badge/Anything at all"}) {
        const Sprite& s = SpriteLibrary::Get(name);
        ASSERT_FALSE(SpriteLibrary::IsPlaceholder(s)) << name;
        EXPECT_GT(OpaquePixels(s), 5000) << name;
        EXPECT_TRUE(seen.insert(s.pixels->rgba).second) << name;
    }
    // The same name always gives the same badge, even after the cache is dropped.
    auto before = SpriteLibrary::Get("Skill_Frenzy").pixels->rgba;
    SpriteLibrary::Clear();
    // The badge is made anew here, which shows that Clear keeps the generators and that the
    // picture depends on the name alone.
    EXPECT_EQ(SpriteLibrary::Get("Skill_Frenzy").pixels->rgba, before);
    // Other prefixes can use the badge too.
    SpriteLibrary::RegisterGenerator("EnemyBuff_", engine::MakeBadgeSprite);
    EXPECT_FALSE(SpriteLibrary::IsPlaceholder(SpriteLibrary::Get("EnemyBuff_Berserk")));
}

TEST(BuiltinSprites, WhiteIsOpaqueWhite) {
    const Sprite& w = SpriteLibrary::White();
    ASSERT_GT(w.width(), 0);
    // Looks at the last pixel, so the check holds for any size above zero.
    EXPECT_EQ(w.pixels->At(w.width() - 1, w.height() - 1), (engine::Color32{255, 255, 255, 255}));
}

}  // namespace

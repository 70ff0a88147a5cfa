// Item pictures and the hero's rig look drawn by the off-screen renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HeroFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/RigPicture.h"
#include "game/hero/items/ItemSprites.h"
#include "tests/support/TestSupport.h"

namespace herotest {
namespace {

using engine::Color32;
using S = game::ItemSlot;
using C = game::ItemCategory;

// Compares red, green and blue one by one and leaves alpha out, so a transparent pixel of the
// right colour also passes. The default of 12 is for pixels read back from a rendered frame;
// checks on a sprite's own pixels pass 2.
bool Near(Color32 a, Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The pixel at a unit position of a picture drawn into `area` of the frame.
Color32 At(const engine::Pixmap& frame, engine::Rect area, float u, float v) {
    // The casts cut the fraction off: u 0.33 and v 0.45 in the area {80, 160, 192, 192} give
    // 143.36 and 246.4, so pixel (143, 246). Unit positions must stay below 1 to remain inside the
    // area.
    return frame.At(static_cast<int>(area.x + u * area.width), static_cast<int>(area.y + v * area.height));
}

}  // namespace

// Follows a picture from the item's own path through the sprite library, then asks the item
// painter directly which paths it accepts.
TEST_F(HeroTest, AnItemsPictureIsDrawnFromItsPartAndColour) {
    auto chest = game::ItemsFactory::RebuildItem(2, C::Chest, game::ItemRarity::Common, 300000042,
                                                 game::ItemsFactory::DrawNewName);
    const std::string path = chest->GetSpritePath();
    const engine::Sprite& sprite = engine::SpriteLibrary::Get(path);
    // The library answers with a placeholder sprite when it has no picture, so this has to be
    // ruled out before the size and the pixels mean anything.
    ASSERT_FALSE(engine::SpriteLibrary::IsPlaceholder(sprite)) << path;
    EXPECT_EQ(sprite.width(), game::ItemSprites::kPictureSize);
    // The torso is colour 1; a second colour 1 gives a second picture.
    EXPECT_TRUE(Near(sprite.pixels->At(30, 45), chest->colorPreset.Color1, 2));
    // The path is folder, part name and then red, green and blue as three numbers. Keeping the
    // part and changing only the numbers must recolour the same torso pixel to 10, 200, 30.
    const engine::Sprite& other = engine::SpriteLibrary::Get("Chest/" + chest->PrefabPartName + " 10 200 30");
    EXPECT_TRUE(Near(other.pixels->At(30, 45), Color32(10, 200, 30), 2));

    // Two forms are accepted: a part followed by three colour numbers, and a named piece such as a
    // ring, cape or set item without colours. Part names may hold spaces and digits themselves, as
    // "Axe 00 Undead" does, so only the last three numbers are the colour.
    for (const char* known :
         {"Weapon/Sword 01 120 80 40", "Weapon/Axe 00 Undead 107 71 18", "Rings/Ring_3", "Amulets/Amulet_9",
          "SetItems/Monocrat_Helmet", "SetItems/TheOndrel_Shield", "Cape/CapeOfFullfillment",
          "Cape/FeverDreamCape2", "Cape/ChampionsCape_grey", "Boots/Fantasy 00 88 66 33",
          "Gloves/Undead 00 80 38 15", "Legs/Undead 01 1 2 3", "Helmet/Fantasy 10 60 60 60",
          "Shield/Shield 00 111 63 63"}) {
        EXPECT_TRUE(game::ItemSprites::MakeItemSprite(known).has_value()) << known;
    }
    // The refused paths are a weapon without its colour, a channel of 300 where 255 is the top,
    // folders with no name behind them, a set piece that does not exist, and the folders "Ring"
    // and "Hat", where the accepted ring folder is "Rings".
    for (const char* unknown : {"Weapon/Sword 01", "Weapon/Sword 01 300 1 1", "Cape/",
                                "SetItems/Nobody_Chest", "Rings/", "Ring/Ring_3", "Hat/Hat 1 2 3"}) {
        EXPECT_FALSE(game::ItemSprites::MakeItemSprite(unknown).has_value()) << unknown;
    }
}

TEST_F(HeroTest, AnImageShowsTheItemsPicture) {
    engine::RectTransform* rect = engine::RectTransform::Create("Picture");
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    // The object is switched off first so that the check after DisplaySprite proves the call
    // itself switches it on.
    rect->gameObject().SetActive(false);
    const game::ItemPtr helmet = game::SetItemsFactory::GetSetItem(109, false);
    game::ItemSprites::DisplaySprite(*helmet, *image);
    EXPECT_TRUE(rect->gameObject().activeSelf());
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "SetItems/Delirium_Helmet");

    // With no part name the path ends right after the folder, which gives the logged "Rings/".
    // There is no rig part to use either, so the image must keep the helmet it showed before.
    game::Item nameless(1);
    nameless.ItemCategory = C::Ring;
    // The capture has to start before the failing call. It stays open for the cape below as well,
    // and the two messages are told apart by their folder.
    engine::LogCapture log;
    game::ItemSprites::DisplaySprite(nameless, *image);
    EXPECT_EQ(log.Count("Failed to create sprite for item: Rings/"), 1);
    EXPECT_EQ(image->sprite()->name, "SetItems/Delirium_Helmet") << "no rig part to fall back on";

    // A cape of no known seed has no picture of its own; its rig part stands in.
    game::Item stray(424242);
    // The part name is what separates this item from the ring above: the path still fails and is
    // logged as "Cape/", but "Fantasy 01" names a rig part that can be drawn instead.
    stray.ItemCategory = C::Cape;
    stray.PrefabPartName = "Fantasy 01";
    game::ItemSprites::DisplaySprite(stray, *image);
    EXPECT_EQ(log.Count("Failed to create sprite for item: Cape/"), 1);
    EXPECT_EQ(image->sprite()->name, "RigPart/Cape/Fantasy 01");
}

// Done when both render: an item picture and the hero's rig look in one off-screen screenshot.
TEST_F(HeroTest, AnItemPictureAndTheHerosLookRenderOffScreen) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
    // Creation can yield a null renderer, and every later step needs one, so the test ends here in
    // that case.
    ASSERT_NE(renderer, nullptr);

    // The looks and the gear go on the hero first, because the rig is dressed from the hero
    // further down.
    game::Character& hero = Hero();
    hero.SetCharacterApperance(true, "25", {0.35f, 0.2f, 0.1f, 1}, "Eyes 01", "Nose 01", "Brows 01",
                               "Mouth 01", {0.93f, 0.76f, 0.62f, 1});
    auto chest = game::ItemsFactory::RebuildItem(5, C::Chest, game::ItemRarity::Epic, 300000777,
                                                 game::ItemsFactory::DrawNewName);
    auto helmet = game::ItemsFactory::RebuildItem(4, C::Helmet, game::ItemRarity::Rare, 500000404,
                                                  game::ItemsFactory::DrawNewName);
    auto sword = game::ItemsFactory::RebuildItem(6, C::Weapon, game::ItemRarity::Common, 900000606,
                                                 game::ItemsFactory::DrawNewName);
    hero.equipment.AddAndEquipItem(chest, S::Chest);
    hero.equipment.AddAndEquipItem(helmet, S::Helmet);
    hero.equipment.AddAndEquipItem(sword, S::Weapon);
    hero.equipment.AddAndEquipItem(game::SetItemsFactory::GetSetItem(105, false), S::Shield);
    hero.equipment.EquipItem(game::CapeFactory::GetCape(7), S::Cape);

    platform::CharacterRig rig;
    game::ExtensionMethods::SetCharacterAppearance(rig, hero);
    // No item is passed here: each call finds what the hero wears in that slot, so all equipping
    // has to be finished before this loop.
    for (S slot : {S::Chest, S::Helmet, S::Legs, S::Boots, S::Gloves, S::Weapon, S::Shield, S::Cape}) {
        game::ExtensionMethods::EquipItemToCharacterViewer(rig, slot, hero.IsMale);
    }
    const engine::Sprite look = game::RigPicture::MakeSprite(rig);
    const engine::Sprite& picture = engine::SpriteLibrary::Get(chest->GetSpritePath());

    // The areas do not overlap: the item covers x 80 to 272 and the figure x 400 to 976. A sample
    // taken in one can't be coloured by the other picture.
    const engine::Rect itemArea{80, 160, 192, 192};
    const engine::Rect rigArea{400, 60, 576, 576};
    renderer->BeginFrame({0.12f, 0.12f, 0.16f, 1});
    renderer->DrawSprite(picture, itemArea, engine::Color::White());
    renderer->DrawSprite(look, rigArea, engine::Color::White());
    // The frame must be closed before the screenshot and the capture below, which both work on the
    // finished frame.
    renderer->EndFrame();

    testsupport::TempDir dir;
    const auto file = dir.Path() / "hero_and_item.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    // The size only rules out an empty or cut-off file. What the frame shows is judged by the
    // pixel checks below.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);

    // At() uses the drawing areas directly as pixel indexes, so the capture must have one pixel
    // per drawing unit.
    const engine::Pixmap frame = renderer->CaptureLastFrame(1.0f);
    const Color32 background = Color32::FromColor({0.12f, 0.12f, 0.16f, 1});
    EXPECT_TRUE(Near(At(frame, itemArea, 0.33f, 0.45f), chest->colorPreset.Color1));
    // This point lies inside the item's area, near its lower left corner at pixel (85, 346).
    // Seeing the clear colour there shows that the picture is transparent around the item.
    EXPECT_TRUE(Near(At(frame, itemArea, 0.03f, 0.97f), background));
    // On the figure: the chest's colour on the torso, the helmet over the head, the skin of the
    // face, the cape behind the legs, the shield in the off hand, and the background beside it.
    EXPECT_TRUE(Near(At(frame, rigArea, 0.45f, 0.45f), chest->colorPreset.Color1));
    // The sample is pixel (699, 106), close to the top of the figure. Hair or skin showing there
    // would mean that the helmet was not painted over the head.
    EXPECT_TRUE(Near(At(frame, rigArea, 0.52f, 0.08f), helmet->colorPreset.Color1));
    EXPECT_TRUE(Near(At(frame, rigArea, 0.50f, 0.21f), Color32::FromColor(hero.SkinColor)));
    EXPECT_TRUE(Near(At(frame, rigArea, 0.34f, 0.74f), game::CapeFactory::GetCape(7)->colorPreset.Color1));
    EXPECT_TRUE(Near(At(frame, rigArea, 0.05f, 0.05f), background));
    // The shield is fetched again by the same number, 105, so its colours match the one worn. The
    // cape check above relies on the same thing with 7.
    EXPECT_TRUE(Near(At(frame, rigArea, 0.255f, 0.49f),
                     game::SetItemsFactory::GetSetItem(105, false)->colorPreset.Color1));
}

}  // namespace herotest

// Figures painted from a rig: equal looks share one picture, any change of look paints anew.
#include <gtest/gtest.h>

#include "game/hero/RigPicture.h"

namespace {

using platform::SlotCategory;

// Builds a new rig on every call. Two results are equal in look but are separate objects, which is
// what the sharing checks need.
platform::CharacterRig Dressed() {
    platform::CharacterRig rig;
    rig.SetSkinColor({0.9f, 0.7f, 0.6f});
    rig.EquipPart(SlotCategory::Armor, "Armor 01");
    rig.EquipPart(SlotCategory::MainHand, "Sword 01");
    rig.SetPartColors(SlotCategory::Armor, {0.5f, 0.3f, 0.2f}, {0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.1f});
    return rig;
}

TEST(RigPicture, EqualLooksShareAPictureAndEveryChangeOfLookPaintsANewOne) {
    const platform::CharacterRig base = Dressed();
    const engine::Sprite first = game::RigPicture::MakeSprite(base, 64);
    // This compares the pixel pointers, not their contents. The same buffer for a rig built
    // separately shows that pictures are found by look and not by object.
    EXPECT_EQ(game::RigPicture::MakeSprite(Dressed(), 64).pixels, first.pixels);

    // Each change is applied to a fresh rig, so every row differs from the base in one thing only.
    // The empty part name takes the sword out of the hand.
    struct Change {
        const char* what;
        void (*apply)(platform::CharacterRig&);
    };
    const Change changes[] = {
        {"armour colour", [](platform::CharacterRig& r) { r.SetPartColor(SlotCategory::Armor, "_Color1", {0.1f, 0.9f, 0.1f}); }},
        {"skin", [](platform::CharacterRig& r) { r.SetSkinColor({0.3f, 0.2f, 0.1f}); }},
        {"body", [](platform::CharacterRig& r) { r.SetBodyType(platform::BodyType::Female); }},
        {"part", [](platform::CharacterRig& r) { r.EquipPart(SlotCategory::MainHand, ""); }},
    };
    for (const Change& change : changes) {
        platform::CharacterRig rig = Dressed();
        change.apply(rig);
        const engine::Sprite changed = game::RigPicture::MakeSprite(rig, 64);
        // Buffer and id both have to be new, or one look could be taken for the other. The byte
        // count stays the same because every picture here is made at size 64.
        EXPECT_NE(changed.pixels, first.pixels) << change.what;
        EXPECT_NE(changed.id, first.id) << change.what;
        EXPECT_EQ(changed.pixels->rgba.size(), first.pixels->rgba.size()) << change.what;
    }
    // Another size is another picture.
    EXPECT_EQ(game::RigPicture::MakeSprite(base, 32).width(), 32);
}

TEST(RigPicture, ManyLooksStayCorrectPastTheCache) {
    // More distinct looks than are kept: each still answers its own picture, and the first
    // look, pushed out, is painted again the same.
    const engine::Sprite first = game::RigPicture::MakeSprite(Dressed(), 32);
    // Red runs from 0.00 to 0.99 in steps of 0.01, which gives a hundred different skins. None
    // equals the first look, as the green differs too.
    for (int i = 0; i < 100; ++i) {
        platform::CharacterRig rig = Dressed();
        rig.SetSkinColor({static_cast<float>(i) / 100.0f, 0.5f, 0.5f});
        const engine::Sprite sprite = game::RigPicture::MakeSprite(rig, 32);
        // Asking again straight away must return the very same buffer, so the newest look is still
        // kept even when older ones have been pushed out.
        EXPECT_EQ(game::RigPicture::MakeSprite(rig, 32).pixels, sprite.pixels) << i;
    }
    const engine::Sprite again = game::RigPicture::MakeSprite(Dressed(), 32);
    // Here the bytes are compared, not the pointers, because a picture painted again may sit in a
    // new buffer. The first sprite still holds its own pixels for the comparison.
    EXPECT_EQ(again.pixels->rgba, first.pixels->rgba);
}

}  // namespace

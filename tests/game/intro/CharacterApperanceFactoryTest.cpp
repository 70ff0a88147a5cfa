// The looks catalogue: its six lists exactly and in order, the seeded picks, the face presets'
// four parts, and the rig holding every part the lists and the creation screen's outfit name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/hero/RigPicture.h"
#include "game/intro/CharacterApperanceFactory.h"
#include "game/intro/CharacterCreate.h"
#include "platform/rig/RigPartIndex.h"

namespace {

using game::CharacterApperanceFactory;
using Strings = std::vector<std::string>;

// Pins the looks catalogue to literal lists, then checks what depends on them: the seeded picks,
// the splitting of a face preset and the rig that draws the named parts. Position matters as much
// as content, because the creation screen steps through the lists by index and shows entry 0
// first, so a reordered list fails even with the same entries. Expected colours are built from
// channel values of 0 to 255 divided down to floats, with full alpha. The later tests take their
// names from the catalogue itself, so the rig is checked against whatever the lists hold.
engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

TEST(CharacterApperanceFactory, HoldsTheSixListsInOrder) {
    EXPECT_EQ(CharacterApperanceFactory::GetAllAvailableMaleHair(),
              (Strings{"02", "03", "06", "00", "01", "08", "11", "12", "21", "23", "25", "Oriental 00", "Oriental 04",
                       "Oriental 09", "Undead 02", "Undead 05"}));
    EXPECT_EQ(CharacterApperanceFactory::GetAllAvailableFemaleHair(),
              (Strings{"13", "14", "02", "00", "01", "07", "04", "05", "15", "16", "17", "21", "20", "Oriental 05",
                       "Oriental 07", "Undead 05"}));
    EXPECT_EQ(CharacterApperanceFactory::GetAllHairColors(),
              (std::vector<engine::Color>{Rgb(56, 40, 32), Rgb(77, 49, 49), Rgb(112, 59, 30), Rgb(131, 95, 16),
                                          Rgb(218, 167, 58), Rgb(148, 148, 148), Rgb(56, 56, 56), Rgb(50, 44, 44)}));
    EXPECT_EQ(CharacterApperanceFactory::GetAllSkinColors(),
              (std::vector<engine::Color>{Rgb(227, 154, 115), Rgb(255, 195, 163), Rgb(146, 85, 52), Rgb(96, 55, 32),
                                          Rgb(251, 207, 153), Rgb(214, 149, 82)}));
    // A preset reads eyes;eyebrow;nose;mouth. The same position can differ between the bodies:
    // entry 1 has eyes 03 in both lists, but nose 01 here and nose 10 in the female list.
    EXPECT_EQ(CharacterApperanceFactory::GetAllAvailableMaleFace(),
              (Strings{"00;00;00;00", "03;01;01;01", "06;02;00;04", "08;03;06;05", "12;04;07;07",
                       "Undead 08;03;04;10", "14;09;06;12"}));
    EXPECT_EQ(CharacterApperanceFactory::GetAllAvailableFemaleFace(),
              (Strings{"00;00;07;04", "03;01;10;05", "06;02;09;04", "08;03;06;05", "12;03;07;07",
                       "Undead 08;03;04;12", "14;09;06;09"}));

    // Every call is a fresh list: a caller changing its copy changes nobody else's.
    Strings mine = CharacterApperanceFactory::GetAllAvailableMaleHair();
    mine.clear();
    EXPECT_EQ(CharacterApperanceFactory::GetAllAvailableMaleHair().size(), 16u);
}

TEST(CharacterApperanceFactory, SeededPicksRepeatAndLeaveLaterDrawsAlone) {
    engine::Clock::UseManual();
    // A negative or very large seed is as valid as a small one.
    for (int32_t seed : {1, 42, -7, 123456789}) {
        const std::string first = CharacterApperanceFactory::GetRandomMaleHair(seed);
        // An unseeded draw between two seeded ones changes nothing.
        (void)engine::Random::Shared().Range(0, 1000);
        // The draw above has moved the shared generator on, so a pick that took its number from
        // there could not be relied on to repeat.
        EXPECT_EQ(CharacterApperanceFactory::GetRandomMaleHair(seed), first) << seed;
        EXPECT_EQ(CharacterApperanceFactory::GetRandomFemaleFace(seed), CharacterApperanceFactory::GetRandomFemaleFace(seed));
        EXPECT_EQ(CharacterApperanceFactory::GetRandomHairColor(seed), CharacterApperanceFactory::GetRandomHairColor(seed));
    }

    // The seeded pick is the first draw of a generator seeded with the seed, whatever list it is.
    engine::Random seeded(99);
    // 6 is the length of the skin colour list and has to match it: a different bound could turn
    // the same seed into a different index.
    const int32_t index = seeded.Range(0, 6);
    EXPECT_EQ(CharacterApperanceFactory::GetRandomSkinColor(99),
              CharacterApperanceFactory::GetAllSkinColors()[static_cast<std::size_t>(index)]);

    std::set<std::string> picked;
    // 64 seeds over 16 styles must give at least 9 different ones. A pick that ignored its seed
    // and kept giving one entry would leave the set at size 1, while the loose bound allows for
    // styles that none of these seeds hits.
    for (int32_t seed = 0; seed < 64; ++seed) picked.insert(CharacterApperanceFactory::GetRandomFemaleHair(seed));
    EXPECT_GT(picked.size(), 8u) << "the seed decides the pick";
    // The clock choice is static and outlives the test, so it is put back for the tests that
    // follow. The checks above are all EXPECT, which carry on after a failure and so still reach
    // this line.
    engine::Clock::UseSystem();
}

TEST(CharacterApperanceFactory, SomeHairStylesBelongToBothBodies) {
    const Strings male = CharacterApperanceFactory::GetAllAvailableMaleHair();
    const Strings female = CharacterApperanceFactory::GetAllAvailableFemaleHair();
    // A shared style need not share its position: "02" is entry 0 for male and entry 2 for female,
    // while "Undead 05" is entry 15 in both. A style name alone therefore tells neither the body
    // type nor the index.
    for (const char* both : {"02", "00", "01", "21", "Undead 05"}) {
        EXPECT_NE(std::find(male.begin(), male.end(), both), male.end()) << both;
        EXPECT_NE(std::find(female.begin(), female.end(), both), female.end()) << both;
    }
}

TEST(CharacterApperanceFactory, AFacePresetSplitsIntoFourParts) {
    const auto face = CharacterApperanceFactory::SplitFace("Undead 08;03;04;10");
    // An assertion, because the lines below dereference the optional.
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->eyes, "Undead 08");
    EXPECT_EQ(face->eyebrow, "03");
    EXPECT_EQ(face->nose, "04");
    EXPECT_EQ(face->mouth, "10");
    // These hold one, three, five and one parts. Anything but exactly four gives no value, instead
    // of a face with parts left blank or dropped.
    for (const char* broken : {"", "00;00;00", "00;00;00;00;00", "00"}) {
        EXPECT_FALSE(CharacterApperanceFactory::SplitFace(broken).has_value()) << broken;
    }
}

// The rig draws parts by name: every name the lists give, and the outfit the new hero is shown
// in, must be a part it holds.
TEST(CharacterApperanceFactory, TheRigHoldsEveryPartItNames) {
    using platform::SlotCategory;
    platform::RigPartIndex& rig = platform::RigPartIndex::Shared();
    // The lookup takes a slot and a name but no body type, so male and female names are searched
    // for in the same slot's parts.
    for (const Strings& hair : {CharacterApperanceFactory::GetAllAvailableMaleHair(),
                                CharacterApperanceFactory::GetAllAvailableFemaleHair()}) {
        for (const std::string& style : hair) EXPECT_TRUE(rig.Contains(SlotCategory::Hair, style)) << style;
    }
    for (const Strings& faces : {CharacterApperanceFactory::GetAllAvailableMaleFace(),
                                 CharacterApperanceFactory::GetAllAvailableFemaleFace()}) {
        for (const std::string& preset : faces) {
            const auto face = CharacterApperanceFactory::SplitFace(preset);
            // A preset that does not split ends the whole test here, since its parts could not be
            // read.
            ASSERT_TRUE(face.has_value()) << preset;
            EXPECT_TRUE(rig.Contains(SlotCategory::Eyes, face->eyes)) << preset;
            EXPECT_TRUE(rig.Contains(SlotCategory::Eyebrow, face->eyebrow)) << preset;
            EXPECT_TRUE(rig.Contains(SlotCategory::Nose, face->nose)) << preset;
            EXPECT_TRUE(rig.Contains(SlotCategory::Mouth, face->mouth)) << preset;
        }
    }
    // The outfit comes from the creation screen's own constants, so a changed outfit is checked
    // here without editing the test.
    EXPECT_TRUE(rig.Contains(SlotCategory::Boots, game::CharacterCreate::kBaseBoots));
    EXPECT_TRUE(rig.Contains(SlotCategory::Armor, game::CharacterCreate::kBaseArmor));
    EXPECT_TRUE(rig.Contains(SlotCategory::Pants, game::CharacterCreate::kBasePants));
}

// Stepping through a list on the creation screen changes the figure at every step: no two hair
// styles or face presets of a body type are drawn alike.
TEST(CharacterApperanceFactory, EveryLookOfAListIsDrawnDifferently) {
    using platform::SlotCategory;
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        // Each call dresses a new rig, so no part from an earlier look can leak into the picture.
        // The result is the raw pixels, which makes two looks equal only if they are drawn exactly
        // alike. A preset that does not split throws at value().
        auto paint = [male](const std::string& hair, const std::string& preset) {
            platform::CharacterRig rig;
            rig.SetBodyType(male ? platform::BodyType::Male : platform::BodyType::Female);
            const auto face = CharacterApperanceFactory::SplitFace(preset).value();
            rig.EquipPart(SlotCategory::Hair, hair);
            rig.EquipPart(SlotCategory::Eyes, face.eyes);
            rig.EquipPart(SlotCategory::Eyebrow, face.eyebrow);
            rig.EquipPart(SlotCategory::Nose, face.nose);
            rig.EquipPart(SlotCategory::Mouth, face.mouth);
            return game::RigPicture::Paint(rig, 96).rgba;
        };
        const Strings hair = male ? CharacterApperanceFactory::GetAllAvailableMaleHair()
                                  : CharacterApperanceFactory::GetAllAvailableFemaleHair();
        const Strings faces = male ? CharacterApperanceFactory::GetAllAvailableMaleFace()
                                   : CharacterApperanceFactory::GetAllAvailableFemaleFace();
        // A set keeps equal pictures once, so its size shows duplicates: two male hair styles
        // drawn alike would leave 15 pictures for 16 names.
        std::set<std::vector<uint8_t>> styles, presets;
        // Only one list varies at a time, with the other held at entry 0. If both changed
        // together, a different face could hide two identical hair styles.
        for (const std::string& style : hair) styles.insert(paint(style, faces[0]));
        for (const std::string& preset : faces) presets.insert(paint(hair[0], preset));
        EXPECT_EQ(styles.size(), hair.size());
        EXPECT_EQ(presets.size(), faces.size());
    }
}

}  // namespace

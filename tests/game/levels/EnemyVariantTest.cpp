// Enemy looks: the variant and PvP colour tables, the pick that never repeats a kind's last look,
// the obsidian greys and the league colours.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/battle/EnemyVariantManager.h"
#include "tests/game/levels/LevelsFixture.h"

namespace game {
namespace {

using levelstest::LevelsTest;
using platform::CharacterRig;
using platform::SlotCategory;
using K = EnemyPrefab;

// Scales byte channels to the 0 to 1 range, with full alpha, so expected colours can be written
// with the same numbers as the Color32 values in the variant table.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

class EnemyVariantTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        // The manager remembers the last look of each kind in static state. Without the reset, the
        // looks a test may draw would depend on the tests run before it.
        EnemyVariantManager::ResetForTests();
    }
    void TearDown() override {
        EnemyVariantManager::ResetForTests();
        LevelsTest::TearDown();
    }

    // A figure as a template dresses it.
    static CharacterRig TemplateRig() {
        // The hair colour 10, 20, 30 and the skin 200, 150, 120 act as markers: finding them after
        // CreateVariant means that the colour was left alone. No facial hair, helmet, trousers,
        // gloves or cape is put on, so a part found in such a slot came from the variant.
        CharacterRig rig;
        rig.EquipPart(SlotCategory::Hair, "03");
        rig.EquipPart(SlotCategory::Nose, "01");
        rig.EquipPart(SlotCategory::Eyes, "03");
        rig.EquipPart(SlotCategory::Mouth, "01");
        rig.EquipPart(SlotCategory::Armor, "Fantasy 01 Male");
        rig.SetPartColor(SlotCategory::Hair, CharacterRig::kColor1, Rgb(10, 20, 30));
        rig.SetSkinColor(Rgb(200, 150, 120));
        return rig;
    }
};

TEST_F(EnemyVariantTest, TheTablesHoldTheGivenKeysCountsAndRows) {
    const auto& tables = EnemyVariantManager::Tables();
    // The totals over all kinds catch an entry that was lost or added anywhere in the tables,
    // which the spot checks further down would miss.
    std::size_t variants = 0;
    for (const auto& [kind, list] : tables.variants) variants += list.size();
    std::size_t settings = 0;
    for (const auto& [kind, list] : tables.pvpColors) settings += list.size();
    EXPECT_EQ(tables.variants.size(), 61u);
    EXPECT_EQ(variants, 115u);
    EXPECT_EQ(tables.pvpColors.size(), 86u);
    EXPECT_EQ(settings, 404u);
    EXPECT_EQ(tables.variants.at(K::AggresiveZombie2).size(), 1u);
    EXPECT_EQ(tables.pvpColors.at(K::KingsGuard3).size(), 18u);
    // A kind without variants has no entry at all, not an empty list, so at() would throw for it.
    // Later tests use HealerZombie1 as a kind that can only have the template's look.
    EXPECT_FALSE(tables.variants.contains(K::HealerZombie1));

    const Variant& first = tables.variants.at(K::StandardSoldier1).at(0);
    EXPECT_EQ(first.Hair, "");
    EXPECT_EQ(first.Nose, "05");
    EXPECT_EQ(first.Eyebrow, "04");
    EXPECT_EQ(first.Eyes, "09");
    EXPECT_EQ(first.FacialHair, "06");
    EXPECT_EQ(first.Mouth, "00");
    EXPECT_EQ(first.HairColor, (engine::Color32{56, 40, 32, 255}));
    EXPECT_EQ(first.SkinColor, (engine::Color32{255, 195, 163, 255}));
    const Variant& skeleton = tables.variants.at(K::SkeletonSoldier1).at(1);
    EXPECT_EQ(skeleton.Nose, "Undead 01");
    // A default Color32 is how the table says that a variant has no hair colour of its own.
    EXPECT_EQ(skeleton.HairColor, engine::Color32{});

    const auto& archer = tables.pvpColors.at(K::Archer4);
    ASSERT_EQ(archer.size(), 8u);
    EXPECT_EQ(archer[4].slot, SlotCategory::Helmet);
    EXPECT_EQ(archer[4].channel, "_Color3");
    EXPECT_EQ(archer[4].color, EnemyVariantManager::PaletteColor("Leather3"));
    EXPECT_EQ(tables.pvpColors.at(K::MountainBigBlocker).at(0).slot, SlotCategory::BodySkin);
    // Two palette names may share one colour, so a name cannot be worked back from a colour.
    EXPECT_EQ(EnemyVariantManager::PaletteColor("HairColor9"), EnemyVariantManager::PaletteColor("HairColor10"));
    EXPECT_EQ(EnemyVariantManager::Palette().size(), 46u);
}

TEST_F(EnemyVariantTest, EveryTablePartIsARigPart) {
    engine::LogCapture log;
    for (const auto& [kind, list] : EnemyVariantManager::Tables().variants) {
        for (std::size_t i = 0; i <= list.size(); ++i) {
            // Each pass gets a new rig, but the last look is kept by the manager per kind, so the
            // passes still draw different looks in a row.
            CharacterRig rig = TemplateRig();
            EnemyVariantManager::CreateVariant(rig, kind, LocationID::Fight_1_1);
        }
    }
    // CreateVariant returns nothing to check here; an unknown part shows only as this log message,
    // so the text has to match the one the rig writes.
    EXPECT_EQ(log.Count("Rig part not in the part index"), 0);
}

TEST_F(EnemyVariantTest, AKindNeverGetsItsLastLookAgain) {
    for (K kind : {K::AggresiveZombie1, K::StandardSoldier1}) {
        SCOPED_TRACE(engine::EnumName(kind));
        std::set<int> seen;
        // Empty before the first draw, so that draw is free to give any look, 0 included.
        std::optional<int> last;
        for (int n = 0; n < 60; ++n) {
            // The seeds run from 1 to 60: the draws differ from pass to pass, yet a failure can be
            // repeated.
            Seed(n + 1);
            CharacterRig rig = TemplateRig();
            EnemyVariantManager::CreateVariant(rig, kind, LocationID::Fight_3_1);
            const int look = *EnemyVariantManager::LastUsedVariant(kind);
            EXPECT_NE(std::optional<int>(look), last);
            last = look;
            seen.insert(look);
        }
        // Every look comes up: the template's own and each variant.
        EXPECT_EQ(seen.size(), EnemyVariantManager::Tables().variants.at(kind).size() + 1);
    }
}

TEST_F(EnemyVariantTest, AVariantPutsItsPartsAndColoursAndTheTemplateLookStays) {
    // StandardSoldier1's first variant, reached by making 2 the last look of a two-variant kind
    // and drawing until it comes up.
    for (int seed = 1;; ++seed) {
        Seed(seed);
        CharacterRig rig = TemplateRig();
        EnemyVariantManager::CreateVariant(rig, K::StandardSoldier1, LocationID::Fight_1_2);
        // Look 0 is the template's own and look n is entry n - 1 of the kind's list, so look 1
        // here is variants.at(0), the row checked in the table test.
        const int look = *EnemyVariantManager::LastUsedVariant(K::StandardSoldier1);
        if (look == 0) {
            // The template's own look is left alone.
            EXPECT_EQ(rig.PartName(SlotCategory::Hair), "03");
            EXPECT_EQ(rig.SkinColor(), Rgb(200, 150, 120));
            // The manager now holds 0 as the last look, so the next pass has to give one of the
            // variants.
            continue;
        }
        if (look != 1) continue;
        EXPECT_EQ(rig.PartName(SlotCategory::Hair), "");  // an empty hair removes it
        EXPECT_EQ(rig.PartName(SlotCategory::Nose), "05");
        EXPECT_EQ(rig.PartName(SlotCategory::FacialHair), "06");
        EXPECT_EQ(rig.PartName(SlotCategory::Mouth), "00");
        // The variant's hair colour goes on the beard as well, and its skin colour on the mouth,
        // so neither clashes with the rest of the face.
        EXPECT_EQ(rig.PartColor(SlotCategory::FacialHair, "_Color1"), Rgb(56, 40, 32));
        EXPECT_EQ(rig.PartColor(SlotCategory::Mouth, "_Color1"), Rgb(255, 195, 163));
        EXPECT_EQ(rig.SkinColor(), Rgb(255, 195, 163));
        break;
    }
    // A variant without a hair colour keeps the template's, and empty eyes keep the template's.
    for (int seed = 1;; ++seed) {
        Seed(seed);
        CharacterRig rig = TemplateRig();
        EnemyVariantManager::CreateVariant(rig, K::SkeletonSoldier1, LocationID::Fight_6_1);
        // Look 2 is the second entry of the list, the one with the "Undead 01" nose and no hair
        // colour.
        if (*EnemyVariantManager::LastUsedVariant(K::SkeletonSoldier1) != 2) continue;
        EXPECT_EQ(rig.PartColor(SlotCategory::Hair, "_Color1"), Rgb(10, 20, 30));
        EXPECT_EQ(rig.PartName(SlotCategory::Eyes), "Undead 00");
        EXPECT_EQ(rig.SkinColor(), Rgb(175, 175, 175));
        break;
    }
}

TEST_F(EnemyVariantTest, ObsidianLevelsAreGreyWhateverTheLook) {
    // TemplateRig wears nothing in several of these slots, Helmet and Cape among them, yet a
    // colour is read from each: the greys are set per slot and channel, whether or not a part is
    // worn there.
    const std::vector<std::pair<SlotCategory, const char*>> channels = {
        {SlotCategory::Hair, "_Color1"},   {SlotCategory::Helmet, "_Color2"}, {SlotCategory::Armor, "_Color3"},
        {SlotCategory::Pants, "_Color3"},  {SlotCategory::Gloves, "_Color2"}, {SlotCategory::Cape, "_Color1"},
        {SlotCategory::MainHand, "_Color1"}};
    const engine::Color light = Rgb(85, 85, 85);
    const engine::Color dark = Rgb(40, 40, 40);
    std::set<bool> darkSeen;
    // HealerZombie1 has no variants while the other two do, so the greys must appear with and
    // without a list to draw from.
    for (K kind : {K::HealerZombie1, K::StandardSoldier1, K::AggresiveZombie1}) {
        for (int n = 0; n < 6; ++n) {
            CharacterRig rig = TemplateRig();
            EnemyVariantManager::CreateVariant(rig, kind, n % 2 == 0 ? LocationID::ObsidianLevel2 : LocationID::ObsidianLevel2Hard);
            EXPECT_EQ(rig.SkinColor(), light);
            for (auto [slot, channel] : channels) {
                const engine::Color c = *rig.PartColor(slot, channel);
                EXPECT_TRUE(c == light || c == dark);
                // Collects whether a channel came out dark. With 3 kinds, 6 rigs and 7 channels
                // there are 126 entries, and both answers have to occur among them.
                darkSeen.insert(c == dark);
            }
        }
    }
    EXPECT_EQ(darkSeen.size(), 2u);  // each channel rolls on its own
}

TEST_F(EnemyVariantTest, LeagueColoursOnlyOnLeagueLevels) {
    CharacterRig story = TemplateRig();
    // With no variants for this kind, the look cannot alter the skin, so a changed skin could only
    // come from the level's colouring.
    EnemyVariantManager::CreateVariant(story, K::HealerZombie1, LocationID::Fight_3_2);
    EXPECT_EQ(story.SkinColor(), Rgb(200, 150, 120));

    CharacterRig league = TemplateRig();
    EnemyVariantManager::CreateVariant(league, K::MountainBigBlocker, LocationID::PvPLevel3);
    // The first setting of MountainBigBlocker is for BodySkin, and it shows as the rig's skin
    // colour, replacing the template's.
    EXPECT_EQ(league.SkinColor(), Rgb(90, 90, 79));
    CharacterRig armoured = TemplateRig();
    EnemyVariantManager::CreateVariant(armoured, K::StandardSoldier2, LocationID::PvPLevel1);
    EXPECT_EQ(armoured.PartColor(SlotCategory::Armor, "_Color3"), Rgb(67, 42, 31));
    EXPECT_EQ(armoured.PartColor(SlotCategory::Helmet, "_Color1"), Rgb(106, 92, 70));
    // A kind without settings keeps its colours on a league level.
    CharacterRig boss = TemplateRig();
    EnemyVariantManager::CreateVariant(boss, K::WorldBoss_Thorn, LocationID::PvPLevel8);
    EXPECT_EQ(boss.SkinColor(), Rgb(200, 150, 120));
    // White is what a channel reads when nothing has coloured it; TemplateRig puts the armour on
    // without setting its colours.
    EXPECT_EQ(boss.PartColor(SlotCategory::Armor, "_Color1"), engine::Color::White());
}

TEST_F(EnemyVariantTest, FaultyTablesAreRefusedWithTheirPlace) {
    std::vector<std::string> problems;
    // Parsing goes on after a fault and gathers them all: one from the variants, one from the
    // first colour setting and two from the second, whose channel and palette name are both
    // unknown. The index in brackets counts from 0.
    EXPECT_FALSE(EnemyVariantTables::Parse(
        R"({"variants": {"Dragon": []}, "pvpColors": {"Archer1": [["Tail", "_Color1", "Leather1"], ["Armor", "_Color4", "Pink"]]}})",
        problems));
    // Ends the test if the count is off, since the checks below index into the list.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[3], "pvpColors Archer1[1]: no palette colour \"Pink\"");
    EXPECT_EQ(problems[0], "variants: no enemy kind \"Dragon\"");
    EXPECT_EQ(problems[1], "pvpColors Archer1[0]: no rig slot \"Tail\"");
    EXPECT_EQ(problems[2], "pvpColors Archer1[1]: no colour channel \"_Color4\"");
}

}  // namespace
}  // namespace game

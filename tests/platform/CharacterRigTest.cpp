/*
 * Covers what a character rig remembers per slot and which part names the catalogue knows. A
 * CharacterRig stores part names, tint colours, body type and skin colour, and it keeps a name it
 * does not know while warning about it. RigPartIndex holds the sorted names of a slot category,
 * taken from the catalogue or registered by hand. Both are keyed by SlotCategory, whose numbers
 * and names are pinned here too.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/rig/CharacterRig.h"
#include "platform/rig/RigPartIndex.h"

namespace platformtest {
namespace {

using platform::BodyType;
using platform::CharacterRig;
using platform::RigPartIndex;
using platform::SlotCategory;

TEST(CharacterRigTest, HoldsOnePartAndThreeColoursPerSlot) {
    CharacterRig rig;
    rig.PrepareForChanges();
    rig.EquipPart(SlotCategory::Armor, "Fantasy 01 Male");
    rig.EquipPart(SlotCategory::Hair, "Oriental 09");
    EXPECT_EQ(rig.PartName(SlotCategory::Armor), "Fantasy 01 Male");
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "Oriental 09");
    EXPECT_EQ(rig.PartName(SlotCategory::Cape), "");

    rig.EquipPart(SlotCategory::Hair, "");  // an empty name shows nothing
    EXPECT_EQ(rig.PartName(SlotCategory::Hair), "");

    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_TRUE(rig.SetPartColor(SlotCategory::Mouth, "_Color1", red));
    // Channel 2 is left out: setting its neighbours must not tint it.
    EXPECT_TRUE(rig.SetPartColor(SlotCategory::Mouth, "_Color3", blue));
    EXPECT_EQ(rig.PartColor(SlotCategory::Mouth, CharacterRig::kColor1), red);
    EXPECT_EQ(rig.PartColor(SlotCategory::Mouth, CharacterRig::kColor2), engine::Color::White());  // untinted
    EXPECT_EQ(rig.PartColor(SlotCategory::Mouth, CharacterRig::kColor3), blue);

    rig.SetPartColors(SlotCategory::Helmet, red, green, blue);
    EXPECT_EQ(rig.PartColors(SlotCategory::Helmet), (std::array<engine::Color, 3>{red, green, blue}));
    EXPECT_EQ(rig.PartColors(SlotCategory::Boots)[0], engine::Color::White());

    engine::LogCapture log;
    EXPECT_FALSE(rig.SetPartColor(SlotCategory::Mouth, "_Color4", red));
    // Channel names are case-sensitive, and reading an unknown one gives an empty optional. The
    // two failed lookups together leave one log entry.
    EXPECT_FALSE(rig.PartColor(SlotCategory::Mouth, "_color1").has_value());
    EXPECT_EQ(log.Count("Unknown rig colour channel"), 1);

    EXPECT_TRUE(rig.IsMale());
    rig.SetBodyType(BodyType::Female);
    EXPECT_EQ(rig.GetBodyType(), BodyType::Female);
    rig.SetSkinColor(green);
    EXPECT_EQ(rig.SkinColor(), green);
}

TEST(CharacterRigTest, UnknownPartsAreKeptAndReportedOnce) {
    // Reports are once per process, so every run of this test uses a name of its own.
    static int run = 0;
    // Under --gtest_repeat the counter goes 1, 2, 3 within one process, so a repeated run gets a
    // name that has not been reported yet.
    const std::string part = "Beard From A Template " + std::to_string(++run);
    engine::LogCapture log;
    CharacterRig rig;
    rig.EquipPart(SlotCategory::FacialHair, part);
    rig.EquipPart(SlotCategory::FacialHair, part);
    EXPECT_EQ(rig.PartName(SlotCategory::FacialHair), part);
    EXPECT_EQ(log.Count(part, engine::LogLevel::Warning), 1);
}

TEST(CharacterRigTest, SlotNumbersAndNamesRoundTrip) {
    for (int i = 0; i < platform::kSlotCategoryCount; ++i) {
        auto slot = platform::SlotCategoryFromInt(i);
        ASSERT_TRUE(slot.has_value());
        // Going from slot to name and back must end at the same slot, so two slots cannot share a
        // name.
        EXPECT_EQ(platform::ParseSlotCategory(platform::SlotCategoryName(*slot)), slot);
    }
    // The numbers are fixed: a category inserted before MainHand would shift both and fail here.
    // 18, the next number after BodySkin, already gives nothing.
    EXPECT_EQ(static_cast<int>(SlotCategory::MainHand), 13);
    EXPECT_EQ(static_cast<int>(SlotCategory::BodySkin), 17);
    EXPECT_FALSE(platform::SlotCategoryFromInt(18).has_value());
    EXPECT_FALSE(platform::SlotCategoryFromInt(-1).has_value());
    EXPECT_FALSE(platform::ParseSlotCategory("armor").has_value());
}

TEST(RigPartIndexTest, IndexesTheCatalogueOfACategory) {
    RigPartIndex index;
    EXPECT_FALSE(index.IsIndexed(SlotCategory::Armor));
    index.IndexCategory(SlotCategory::Armor);
    EXPECT_TRUE(index.IsIndexed(SlotCategory::Armor));

    struct Case {
        SlotCategory slot;
        const char* part;
    };
    // Names the item, set, cape, look and naked-default tables use.
    const Case present[] = {
        {SlotCategory::Armor, "Fantasy 01 Male"},
        {SlotCategory::Armor, "Oriental Set 02 Female"},
        {SlotCategory::Armor, "Base 00 Female"},
        {SlotCategory::Pants, "Base 01 Female"},
        {SlotCategory::Pants, "Fantasy 00 Male"},
        {SlotCategory::Helmet, "Fantasy Set 02 Male"},
        {SlotCategory::Helmet, "Fantasy 20"},
        {SlotCategory::MainHand, "Scythe 02 Oriental"},
        {SlotCategory::OffHand, "Shield 02_4"},
        {SlotCategory::Cape, "Base 01"},
        {SlotCategory::Hair, "Undead 05"},
        {SlotCategory::Eyes, "Undead 08"},
        {SlotCategory::Nose, "10"},
        {SlotCategory::Mouth, "12"},
        {SlotCategory::Boots, "Fantasy 01"},
        {SlotCategory::Gloves, "Undead 04"},
    };
    // Armor is the one category indexed explicitly above. The others must be found as well, so a
    // lookup has to bring in the catalogue of its category by itself.
    for (const auto& c : present) EXPECT_TRUE(index.Contains(c.slot, c.part)) << c.part;
    EXPECT_FALSE(index.Contains(SlotCategory::Armor, "Fantasy 01"));  // chests always name their body type
    // The name exists for Boots, so a hit here would mean that categories are mixed up.
    EXPECT_FALSE(index.Contains(SlotCategory::Hair, "Fantasy 01"));

    auto parts = index.Parts(SlotCategory::Hair);
    EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
    // adjacent_find looks for equal neighbours, which in a sorted list finds any duplicate;
    // reaching the end proves there is none.
    EXPECT_EQ(std::adjacent_find(parts.begin(), parts.end()), parts.end());
}

TEST(RigPartIndexTest, TemplatePartsCanBeAdded) {
    RigPartIndex index;
    // The catalogue has no names for this category, so the list after indexing must hold exactly
    // the registered one, neither lost nor doubled.
    EXPECT_TRUE(index.Parts(SlotCategory::FacialHair).empty());
    index.Register(SlotCategory::FacialHair, "Beard 01");
    EXPECT_TRUE(index.Contains(SlotCategory::FacialHair, "Beard 01"));
    index.IndexCategory(SlotCategory::FacialHair);  // re-indexing keeps added parts
    EXPECT_EQ(index.Parts(SlotCategory::FacialHair), std::vector<std::string>{"Beard 01"});
}

}  // namespace
}  // namespace platformtest

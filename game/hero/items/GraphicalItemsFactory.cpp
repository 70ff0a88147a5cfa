/*
 * Turns an item's category, level, rarity and seed into its look: a part name, an item type and up
 * to three colours. Init fills one list of setups per category, each naming a part, the levels it
 * serves and palettes that replace the default ones. ChooseGraphicalTypeForItem keeps the entries
 * of the item's level, lets the seed pick one and passes both to ItemsColorFactory, which draws
 * the colours with the same seed. Looks are thus worked out again rather than looked up, and
 * changing the lists, palettes or level threshold can change items players already have.
 */
#include "game/hero/items/GraphicalItemsFactory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/common/ExtensionMethods.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemSprites.h"

namespace game {
namespace {

using L = ItemColorFactoryList;

bool HasLevel(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The entries listing the level, by reference. A weapon must have a kind, so for weapons a level
// above every listed one takes the highest listed level; other items of such a level get no look.
template <class Setup>
std::vector<const Setup*> AvailableEntries(const std::vector<Setup>& list, int itemLevel, bool fallBackToTop) {
    // The pointers lead into the catalogue list itself, so they hold only as long as that list
    // does not grow.
    std::vector<const Setup*> result;
    for (const Setup& setup : list) {
        if (HasLevel(setup.AvailableLevels, itemLevel)) result.push_back(&setup);
    }
    if (!result.empty() || !fallBackToTop) return result;
    // Stays -1 when the list is empty or no entry names a level, and the test below then answers
    // with nothing.
    int highest = -1;
    for (const Setup& setup : list) {
        for (int level : setup.AvailableLevels) highest = std::max(highest, level);
    }
    // The fallback is for levels above the top only; a gap below it, or a negative level, stays
    // without entries. The highest weapon level is 7, so a level 9 weapon chooses among the ten
    // entries that list 7.
    if (highest < 0 || itemLevel <= highest) return result;
    for (const Setup& setup : list) {
        if (HasLevel(setup.AvailableLevels, highest)) result.push_back(&setup);
    }
    return result;
}

// Copies the entries, so the caller may keep the result whatever happens to the catalogue later.
template <class Setup>
std::vector<Setup> Available(const std::vector<Setup>& list, int itemLevel, bool fallBackToTop) {
    std::vector<Setup> result;
    for (const Setup* setup : AvailableEntries(list, itemLevel, fallBackToTop)) result.push_back(*setup);
    return result;
}

// The seeded pick among the entries in catalogue order; the all-zero entry when there are none.
template <class Setup>
Setup Pick(const std::vector<Setup>& list, int itemLevel, int seed, bool fallBackToTop) {
    // Choosing among pointers lets an empty choice come back as null and copies just the one setup
    // picked, not the whole filtered list.
    const Setup* picked =
        ExtensionMethods::GetRandomFromList(AvailableEntries(list, itemLevel, fallBackToTop), seed);
    return picked ? *picked : Setup{};
}

// Weapon has no case because its list holds a different setup type, and Cape has none because
// CapeFactory names its parts. A new category needs a case here, or its items end up with an empty
// part name.
const std::vector<GraphicalItemSetup>* ListOf(ItemCategory category) {
    using G = GraphicalItemsFactory;
    switch (category) {
        case ItemCategory::Chest:
            return &G::gisChests;
        case ItemCategory::Boots:
            return &G::gisBoots;
        case ItemCategory::Gloves:
            return &G::gisGloves;
        case ItemCategory::Helmet:
            return &G::gisHelmets;
        case ItemCategory::Legs:
            return &G::gisLegs;
        case ItemCategory::Shield:
            return &G::gisShield;
        case ItemCategory::Ring:
            return &G::gisRing;
        case ItemCategory::Amulet:
            return &G::gisAmulet;
        default:
            return nullptr;
    }
}

}  // namespace

void GraphicalItemsFactory::Init() {
    ItemSprites::Register();
    // Filling the lists a second time would double every entry and change the sizes the seeded
    // picks work with. The sprite registration stands above this test and so runs at each call.
    if (IsInitialised()) return;
    CreateWeaponGis();
    CreateChestGis();
    CreateBootsGis();
    CreateGlovesGis();
    CreateHelmetGis();
    CreateLegsGis();
    CreateShieldGis();
    CreateRingGis();
    CreateAmuletGis();
}

// Weapon and Cape answer an empty list here; weapons are asked for through GetAvailableWeapons.
std::vector<GraphicalItemSetup> GraphicalItemsFactory::GetAvailable(ItemCategory category, int itemLevel) {
    const auto* list = ListOf(category);
    return list ? Available(*list, itemLevel, false) : std::vector<GraphicalItemSetup>{};
}

std::vector<GraphicalWeaponItemSetup> GraphicalItemsFactory::GetAvailableWeapons(int itemLevel) {
    // Uses the same fallback as the pick in ChooseGraphicalTypeForItem, so the answer is exactly
    // what a weapon of that level can become.
    return Available(gisWeapons, itemLevel, true);
}

// Category, level, rarity and seed have to be set before this call, because part, type and colours
// all follow from them. It is not meant for capes: one passed in would get an empty part name and
// weapon colours in place of what CapeFactory gave it.
void GraphicalItemsFactory::ChooseGraphicalTypeForItem(Item& item) {
    if (item.ItemCategory == ItemCategory::Weapon) {
        // The entry decides the kind of weapon as well as its look. At level 0 only "Dagger 00"
        // and "Dagger 01" are listed, so such a weapon is a dagger whatever its seed.
        const GraphicalWeaponItemSetup weapon = Pick(gisWeapons, item.ItemLevel, item.Seed, true);
        item.SetPreFabPartName(weapon.PrefabString);
        item.SetItemType(weapon.ItemType);
        // The empty armour setup overrides nothing, which leaves the weapon entry's two overrides
        // to decide.
        ItemsColorFactory::SetItemColor(item, GraphicalItemSetup("", {}, L::None), weapon);
        return;
    }
    // Stays like this for a category without a list, which gives an empty part name and no
    // override. For a listed category Pick replaces it, with an all-zero setup when no entry
    // serves the level.
    GraphicalItemSetup setup("", {}, L::None);
    if (const auto* list = ListOf(item.ItemCategory)) setup = Pick(*list, item.ItemLevel, item.Seed, false);
    item.SetPreFabPartName(setup.PrefabString);
    item.SetItemType(ItemType::Generic);
    ItemsColorFactory::SetItemColor(item, setup,
                                    GraphicalWeaponItemSetup("", ItemType::Generic, {}, L::None, L::None));
}

void GraphicalItemsFactory::CreateWeaponGisItem(std::string partName, game::ItemType itemType,
                                                std::vector<int> levels) {
    gisWeapons.emplace_back(std::move(partName), itemType, std::move(levels), L::None, L::None);
}
// The overrides name the palettes for the first and second colour. They come before the type here
// but are stored after the levels, so the arguments change places on the way.
void GraphicalItemsFactory::CreateWeaponGisItem(std::string partName, ItemColorFactoryList override1,
                                                ItemColorFactoryList override2, game::ItemType itemType,
                                                std::vector<int> levels) {
    gisWeapons.emplace_back(std::move(partName), itemType, std::move(levels), override1, override2);
}

// Writes two adders for an armour kind, one without and one with a palette for the first colour;
// the kinds differ only in the list they append to. Ring and amulet adders are written out below
// because they have no override variant.
#define ASHROAD_GIS_ADDERS(Kind, list)                                                                      \
    void GraphicalItemsFactory::Create##Kind##GisItem(std::string partName, std::vector<int> levels) {      \
        list.emplace_back(std::move(partName), std::move(levels), L::None);                                 \
    }                                                                                                       \
    void GraphicalItemsFactory::Create##Kind##GisItem(std::string partName, ItemColorFactoryList override1, \
                                                      std::vector<int> levels) {                            \
        list.emplace_back(std::move(partName), std::move(levels), override1);                               \
    }
ASHROAD_GIS_ADDERS(Chest, gisChests)
ASHROAD_GIS_ADDERS(Boots, gisBoots)
ASHROAD_GIS_ADDERS(Gloves, gisGloves)
ASHROAD_GIS_ADDERS(Helmet, gisHelmets)
ASHROAD_GIS_ADDERS(Legs, gisLegs)
ASHROAD_GIS_ADDERS(Shield, gisShield)
#undef ASHROAD_GIS_ADDERS

void GraphicalItemsFactory::CreateRingGisItem(std::string partName, std::vector<int> levels) {
    // Rings and amulets take no palette, and SetItemColor has no default colours for them either,
    // so the part name is all that sets their look apart.
    gisRing.emplace_back(std::move(partName), std::move(levels), L::None);
}
void GraphicalItemsFactory::CreateAmuletGisItem(std::string partName, std::vector<int> levels) {
    gisAmulet.emplace_back(std::move(partName), std::move(levels), L::None);
}

// The catalogue. The order within a list is part of every item's look: the seeded pick indexes
// into it.
void GraphicalItemsFactory::CreateWeaponGis() {
    // Each level from 0 to 7 has at least one weapon entry, so the fallback is needed only above
    // 7.
    CreateWeaponGisItem("Dagger 00", ItemType::Dagger, {0});
    CreateWeaponGisItem("Dagger 01", ItemType::Dagger, {0});
    CreateWeaponGisItem("Dagger 02", ItemType::Dagger, {1});
    CreateWeaponGisItem("Dagger 03", ItemType::Dagger, {2});
    CreateWeaponGisItem("Dagger 01 Elemental", ItemType::Dagger, {3});
    // Daggers skip level 4 and end at 6.
    CreateWeaponGisItem("Dagger 03 Elemental", ItemType::Dagger, {5, 6});
    CreateWeaponGisItem("Sword 00", ItemType::Sword, {1, 2, 3});
    CreateWeaponGisItem("Sword 01", ItemType::Sword, {6, 7});
    CreateWeaponGisItem("Sword 02", ItemType::Sword, {3, 4, 5});
    CreateWeaponGisItem("Sword 03", ItemType::Sword, {2, 3, 4});
    CreateWeaponGisItem("Sword 00 Oriental", ItemType::Sword, {1, 2});
    CreateWeaponGisItem("Sword 01 Oriental", ItemType::Sword, {3, 4, 5});
    CreateWeaponGisItem("Sword 02 Oriental", ItemType::Sword, {4, 5, 6});
    CreateWeaponGisItem("Sword 03 Oriental", ItemType::Sword, {2, 3, 4});
    CreateWeaponGisItem("Sword 04 Oriental", ItemType::Sword, {5, 6, 7});
    CreateWeaponGisItem("Sword 00 Undead", ItemType::Sword, {4, 5, 6});
    CreateWeaponGisItem("Sword 01 Undead", ItemType::Sword, {5, 6});
    CreateWeaponGisItem("Sword 02 Undead", ItemType::Sword, {6, 7});
    CreateWeaponGisItem("Sword 03 Undead", ItemType::Sword, {3, 4, 5});
    CreateWeaponGisItem("Sword 00 Elemental", ItemType::Sword, {6, 7});
    // Together with the entries around it this makes level 7 mostly swords: eight of its ten
    // entries, the other two being axes.
    CreateWeaponGisItem("Sword 01 Elemental", ItemType::Sword, {7});
    CreateWeaponGisItem("Sword 02 Elemental", ItemType::Sword, {7});
    CreateWeaponGisItem("Sword 03 Elemental", ItemType::Sword, {7});
    CreateWeaponGisItem("Sword 05 Elemental", ItemType::Sword, {7});
    CreateWeaponGisItem("Axe 00", ItemType::Axe, {1, 2});
    CreateWeaponGisItem("Axe 01", ItemType::Axe, {3, 4, 5});
    CreateWeaponGisItem("Axe 02", ItemType::Axe, {6, 7});
    // The two undead axes are the only weapons with overrides: leather for the first colour, where
    // a weapon otherwise has metal, and high-level metal for the second.
    CreateWeaponGisItem("Axe 00 Undead", L::Leather, L::HighLevelMetal, ItemType::Axe, {4, 5, 6});
    CreateWeaponGisItem("Axe 01 Undead", L::Leather, L::HighLevelMetal, ItemType::Axe, {5, 6, 7});
    // Scythes serve levels 1 to 4 only.
    CreateWeaponGisItem("Scythe 00 Oriental", ItemType::Scythe, {1, 2, 3});
    CreateWeaponGisItem("Scythe 01 Oriental", ItemType::Scythe, {3, 4});
    CreateWeaponGisItem("Scythe 02 Oriental", ItemType::Scythe, {2, 3});
}

void GraphicalItemsFactory::CreateChestGis() {
    CreateChestGisItem("Fantasy 01", {1, 2});
    CreateChestGisItem("Fantasy 02", {1, 2});
    CreateChestGisItem("Fantasy 03", {2, 3});
    CreateChestGisItem("Fantasy 04", {2, 3});
    // The override replaces the first colour alone. Below the mid-level threshold it changes
    // nothing, since the default there is the same leather palette drawn with the same number;
    // from the threshold up it puts leather where metal would be.
    CreateChestGisItem("Fantasy 05", L::Leather, {3, 4});
    CreateChestGisItem("Fantasy 06", L::Leather, {5, 6});
    CreateChestGisItem("Fantasy 07", {5, 6});
    CreateChestGisItem("Fantasy 08", {4, 5});
    CreateChestGisItem("Fantasy 09", {7});
    CreateChestGisItem("Fantasy 10", {7});
    CreateChestGisItem("Fantasy Set 01", {7});
    CreateChestGisItem("Fantasy Set 03", L::Leather, {3, 4});
    CreateChestGisItem("Fantasy Set 05", {5, 6});
    CreateChestGisItem("Oriental 05", {2, 3});
    CreateChestGisItem("Oriental Set 03", {2, 3});
    CreateChestGisItem("Oriental Set 04", {5, 6});
    // The only chest for level 0. Boots, gloves, helmets and legs have a single level 0 entry as
    // well, so there the seed varies just the colours.
    CreateChestGisItem("Undead 00", {0});
}

void GraphicalItemsFactory::CreateBootsGis() {
    // The pick counts positions among the entries of one level, not in the whole list. Level 1
    // boots choose from five: "Fantasy 00", "Fantasy 01", "Fantasy 02", "Oriental 00" and
    // "Oriental Set 01". A new entry for level 7 would leave that choice alone, while one for
    // level 1 changes it wherever it is put, because the number of candidates grows.
    CreateBootsGisItem("Fantasy 00", {1});
    CreateBootsGisItem("Fantasy 01", {1, 2});
    CreateBootsGisItem("Fantasy 02", {1, 2});
    CreateBootsGisItem("Fantasy 03", {2, 3});
    CreateBootsGisItem("Fantasy 04", {2, 3});
    CreateBootsGisItem("Fantasy 05", L::Leather, {3, 4});
    CreateBootsGisItem("Fantasy 06", L::Leather, {3, 4});
    CreateBootsGisItem("Fantasy 07", L::Leather, {4, 5});
    CreateBootsGisItem("Fantasy 09", {7});
    CreateBootsGisItem("Fantasy 10", {7});
    CreateBootsGisItem("Fantasy Set 01", {5, 6});
    CreateBootsGisItem("Fantasy Set 02", {5, 6});
    CreateBootsGisItem("Fantasy Set 03", L::Leather, {4, 5});
    CreateBootsGisItem("Fantasy Set 04", L::Leather, {5, 6});
    CreateBootsGisItem("Fantasy Set 05", {6, 7});
    CreateBootsGisItem("Oriental 00", {1});
    CreateBootsGisItem("Oriental Set 01", {1});
    CreateBootsGisItem("Oriental Set 02", L::Leather, {3, 4});
    CreateBootsGisItem("Oriental Set 03", {4, 5});
    CreateBootsGisItem("Oriental Set 04", {6, 7});
    CreateBootsGisItem("Oriental Set 05", L::Leather, {3, 4});
    CreateBootsGisItem("Undead 00", {0});
}

void GraphicalItemsFactory::CreateGlovesGis() {
    CreateGlovesGisItem("Fantasy 00", {1});
    CreateGlovesGisItem("Fantasy 01", {1});
    CreateGlovesGisItem("Fantasy 02", {1});
    CreateGlovesGisItem("Fantasy 03", {2, 3});
    CreateGlovesGisItem("Fantasy 05", L::Leather, {3, 4});
    CreateGlovesGisItem("Fantasy 06", {4, 5});
    CreateGlovesGisItem("Fantasy 07", {6, 7});
    CreateGlovesGisItem("Fantasy 08", {7});
    CreateGlovesGisItem("Fantasy 09", {6, 7});
    CreateGlovesGisItem("Fantasy 10", {7});
    CreateGlovesGisItem("Fantasy Set 01", {5, 6});
    CreateGlovesGisItem("Fantasy Set 02", L::Leather, {3, 4});
    CreateGlovesGisItem("Fantasy Set 03", {2, 3});
    CreateGlovesGisItem("Fantasy Set 04", L::Leather, {3, 4});
    CreateGlovesGisItem("Fantasy Set 05", {4, 5});
    CreateGlovesGisItem("Oriental 01", {2, 3});
    CreateGlovesGisItem("Oriental 02", {2, 3});
    CreateGlovesGisItem("Oriental 04", {2});
    CreateGlovesGisItem("Oriental 05", L::Leather, {4, 5});
    CreateGlovesGisItem("Oriental Set 01", {2});
    CreateGlovesGisItem("Oriental Set 02", {4, 5});
    CreateGlovesGisItem("Oriental Set 03", {4, 5});
    CreateGlovesGisItem("Oriental Set 04", {5, 6});
    CreateGlovesGisItem("Oriental Set 05", {5, 6});
    CreateGlovesGisItem("Undead 00", {0});
    // Last of the seven entries for level 2, so a new level 2 entry placed anywhere above would
    // move it.
    CreateGlovesGisItem("Undead 04", {2});
}

void GraphicalItemsFactory::CreateHelmetGis() {
    CreateHelmetGisItem("Fantasy 00", {1});
    CreateHelmetGisItem("Fantasy 01", {1});
    // Here the override works below the threshold: a helmet would otherwise take leather as its
    // first colour there, and this keeps it metal, as it does for the level 0 helmet at the end of
    // the list.
    CreateHelmetGisItem("Fantasy 10", L::MidLevelArmorMetal, {2, 3});
    CreateHelmetGisItem("Fantasy 11", L::MidLevelArmorMetal, {3, 4});
    CreateHelmetGisItem("Fantasy 12", {6, 7});
    CreateHelmetGisItem("Fantasy 13", {5, 6});
    CreateHelmetGisItem("Fantasy 14", L::MidLevelArmorMetal, {3});
    CreateHelmetGisItem("Fantasy 15", {6, 7});
    CreateHelmetGisItem("Fantasy 16", {4, 5});
    CreateHelmetGisItem("Fantasy 17", {6, 7});
    CreateHelmetGisItem("Fantasy 18", {6, 7});
    CreateHelmetGisItem("Fantasy 19", {4, 5});
    CreateHelmetGisItem("Fantasy 21", {7});
    CreateHelmetGisItem("Fantasy Set 01", {7});
    CreateHelmetGisItem("Fantasy Set 02 Male", {4, 5});
    CreateHelmetGisItem("Undead 02", {1, 2});
    CreateHelmetGisItem("Undead 04", L::MidLevelArmorMetal, {0});
}

void GraphicalItemsFactory::CreateLegsGis() {
    CreateLegsGisItem("Fantasy 00", {1});
    CreateLegsGisItem("Fantasy 02", L::Leather, {3, 4});
    CreateLegsGisItem("Fantasy 03", {1, 2});
    CreateLegsGisItem("Fantasy 04", L::Leather, {3, 4});
    CreateLegsGisItem("Fantasy 05", L::Leather, {3, 4});
    // All four entries that serve level 6 carry the leather override, so legs of that level have a
    // leather first colour even when they are epic.
    CreateLegsGisItem("Fantasy 06", L::Leather, {6, 7});
    CreateLegsGisItem("Fantasy 07", L::Leather, {6, 7});
    CreateLegsGisItem("Fantasy 08", L::Leather, {5, 6});
    CreateLegsGisItem("Fantasy 10", L::Leather, {5, 6});
    CreateLegsGisItem("Fantasy Set 01", {7});
    CreateLegsGisItem("Fantasy Set 03", {1, 2});
    CreateLegsGisItem("Fantasy Set 04", {2, 3});
    CreateLegsGisItem("Fantasy Set 05", {4, 5});
    CreateLegsGisItem("Oriental 00", {2, 3});
    CreateLegsGisItem("Oriental 02", {1});
    CreateLegsGisItem("Oriental 03", {2});
    CreateLegsGisItem("Oriental 05", {2});
    CreateLegsGisItem("Oriental Set 03", {3});
    CreateLegsGisItem("Oriental Set 04", L::Leather, {4, 5});
    CreateLegsGisItem("Oriental Set 05", L::Leather, {4, 5});
    CreateLegsGisItem("Undead 01", {0});
}

void GraphicalItemsFactory::CreateShieldGis() {
    // The level 7 shields stand first, which does no harm: a list need not be sorted by level, as
    // only the order among entries of one level counts.
    CreateShieldGisItem("Shield 00 Elemental", {7});
    CreateShieldGisItem("Shield 01 Elemental", {7});
    CreateShieldGisItem("Shield 02 Elemental", {7});
    CreateShieldGisItem("Shield 00", {0, 1, 2, 3});
    CreateShieldGisItem("Shield 00_2", {0, 1, 2});
    CreateShieldGisItem("Shield 00_3", {0, 1, 2});
    CreateShieldGisItem("Shield 00_4", {0, 1, 2});
    CreateShieldGisItem("Shield 01", L::Leather, {3, 4});
    CreateShieldGisItem("Shield 01_1", L::Leather, {3, 4});
    CreateShieldGisItem("Shield 01_2", L::Leather, {3, 4});
    CreateShieldGisItem("Shield 01_3", L::Leather, {3, 4});
    CreateShieldGisItem("Shield 02", {5, 6});
    CreateShieldGisItem("Shield 02_1", {5, 6});
    CreateShieldGisItem("Shield 02_2", {5, 6});
    CreateShieldGisItem("Shield 02_3", {5, 6});
    CreateShieldGisItem("Shield 02_4", {5, 6});
}

void GraphicalItemsFactory::CreateRingGis() {
    // Levels 1 to 4 have three rings each, level 5 has two, and levels 6 and 7 have one, so all
    // level 6 rings share "Ring_15". No entry lists level 0, and a ring of that level gets an
    // empty part name.
    CreateRingGisItem("Ring_1", {1});
    CreateRingGisItem("Ring_2", {1});
    CreateRingGisItem("Ring_3", {1});
    CreateRingGisItem("Ring_4", {2});
    CreateRingGisItem("Ring_5", {2});
    CreateRingGisItem("Ring_6", {2});
    CreateRingGisItem("Ring_7", {3});
    CreateRingGisItem("Ring_8", {3});
    CreateRingGisItem("Ring_9", {3});
    CreateRingGisItem("Ring_10", {4});
    CreateRingGisItem("Ring_11", {4});
    CreateRingGisItem("Ring_12", {4});
    CreateRingGisItem("Ring_13", {5});
    CreateRingGisItem("Ring_14", {5});
    CreateRingGisItem("Ring_15", {6});
    CreateRingGisItem("Ring_16", {7});
}

void GraphicalItemsFactory::CreateAmuletGis() {
    // Numbers and levels run exactly as in the ring list, so an amulet and a ring with the same
    // level and seed get the same number.
    CreateAmuletGisItem("Amulet_1", {1});
    CreateAmuletGisItem("Amulet_2", {1});
    CreateAmuletGisItem("Amulet_3", {1});
    CreateAmuletGisItem("Amulet_4", {2});
    CreateAmuletGisItem("Amulet_5", {2});
    CreateAmuletGisItem("Amulet_6", {2});
    CreateAmuletGisItem("Amulet_7", {3});
    CreateAmuletGisItem("Amulet_8", {3});
    CreateAmuletGisItem("Amulet_9", {3});
    CreateAmuletGisItem("Amulet_10", {4});
    CreateAmuletGisItem("Amulet_11", {4});
    CreateAmuletGisItem("Amulet_12", {4});
    CreateAmuletGisItem("Amulet_13", {5});
    CreateAmuletGisItem("Amulet_14", {5});
    CreateAmuletGisItem("Amulet_15", {6});
    CreateAmuletGisItem("Amulet_16", {7});
}
// The palettes; their order is part of every item's look too.
const std::vector<engine::Color32> ItemsColorFactory::LeatherList = {
    {111, 63, 63}, {106, 92, 70}, {88, 66, 33}, {84, 67, 60}, {80, 38, 15}, {107, 71, 18}};
// Like the other palettes this is filled during static initialisation, so static initialisers in
// other files must not draw colours.
const std::vector<engine::Color32> ItemsColorFactory::BleakList = {{90, 79, 79}, {90, 90, 79}, {79, 90, 79},
                                                                   {79, 90, 90}, {80, 79, 90}, {90, 79, 90}};
const std::vector<engine::Color32> ItemsColorFactory::FabricList = {
    {175, 46, 46},  {111, 63, 63}, {209, 115, 50}, {130, 86, 47}, {206, 184, 125}, {212, 168, 55},
    {126, 145, 90}, {61, 94, 46},  {63, 109, 137}, {69, 75, 109}, {81, 73, 102},   {104, 64, 85}};
const std::vector<engine::Color32> ItemsColorFactory::LowLevelMetal = {
    {111, 65, 34}, {93, 93, 93}, {185, 185, 185}, {130, 115, 115}};
// As long as LowLevelMetal, so one seed picks the same position in both but mostly another colour:
// the first entry is {111, 65, 34} there and {185, 185, 185} here.
const std::vector<engine::Color32> ItemsColorFactory::HighLevelMetal = {
    {185, 185, 185}, {120, 120, 120}, {93, 93, 93}, {175, 186, 207}};
const std::vector<engine::Color32> ItemsColorFactory::MidLevelArmorMetal = {
    {158, 158, 158}, {130, 130, 130}, {85, 85, 85}, {60, 60, 60},    {185, 185, 185},
    {93, 93, 93},    {111, 65, 34},   {67, 49, 37}, {216, 201, 183}, {175, 186, 207}};
const std::vector<engine::Color32> ItemsColorFactory::FireMetal = {
    {141, 119, 37}, {128, 64, 64}, {148, 117, 85}, {166, 193, 139}, {184, 153, 123}, {216, 201, 183}};
const std::vector<engine::Color32> ItemsColorFactory::RareMetalColors = {
    {56, 56, 56}, {30, 30, 30}, {131, 95, 16}, {88, 51, 51}, {255, 191, 127}, {178, 152, 5}, {109, 112, 149}};

// None has no palette and answers null, which the caller skips.
const std::vector<engine::Color32>* ItemsColorFactory::GetListFromColorFactoryList(
    ItemColorFactoryList list) {
    switch (list) {
        case L::Leather:
            return &LeatherList;
        case L::Bleak:
            return &BleakList;
        case L::Fabric:
            return &FabricList;
        case L::LowLevelMetal:
            return &LowLevelMetal;
        case L::MidLevelArmorMetal:
            return &MidLevelArmorMetal;
        case L::HighLevelMetal:
            return &HighLevelMetal;
        case L::FireMetal:
            return &FireMetal;
        case L::RareMetalColors:
            return &RareMetalColors;
        default:
            return nullptr;
    }
}

// Joins the named palettes in the order given and lets seed plus colorIndex pick one colour. The
// offset gives each colour of an item its own draw: seed 100 uses 101, 102 and 103. A longer
// palette weighs more: Leather, Bleak and Fabric join to 6 + 6 + 12 = 24 colours, half of them
// fabric. Changing the order or length of a palette therefore recolours existing items.
engine::Color ItemsColorFactory::GetRandomColor(const Item& item, int colorIndex,
                                                std::initializer_list<ItemColorFactoryList> itemColors) {
    // One buffer for every draw: joining is done for each colour of each item.
    static std::vector<engine::Color32> joined;
    // Clearing drops the colours of the previous draw but keeps the memory. As all calls share the
    // buffer, drawing has to stay on one thread.
    joined.clear();
    for (ItemColorFactoryList list : itemColors) {
        if (const auto* palette = GetListFromColorFactoryList(list)) {
            joined.insert(joined.end(), palette->begin(), palette->end());
        }
    }
    // Reached when none of the named lists has a palette; the item then gets the clear colour
    // instead of a pick from an empty list.
    if (joined.empty()) {
        engine::Log::Error("No colors available for item. Somethingis wrong");
        return engine::Color::Clear();
    }
    return ExtensionMethods::GetRandomFromList(joined, item.Seed + colorIndex).ToColor();
}

namespace {

void SetColors(Item& item, engine::Color c1, engine::Color c2, engine::Color c3) {
    // Back to bytes by rounding: every palette byte survives the trip through byte / 255.
    item.SetColorPreset(engine::Color32::FromColor(c1), engine::Color32::FromColor(c2),
                        engine::Color32::FromColor(c3));
}

}  // namespace

void ItemsColorFactory::SetArmorColor(Item& item) {
    using C = ItemsColorFactory;
    // The level is tested before the rarity, so below the threshold an epic piece looks as plain
    // as a common one: leather, leather, fabric. An item exactly at the threshold already counts
    // as above it.
    if (item.ItemLevel < GameBalancer::MidLevelThresHold) {
        SetColors(item, C::GetRandomColor(item, 1, {L::Leather}), C::GetRandomColor(item, 2, {L::Leather}),
                  C::GetRandomColor(item, 3, {L::Fabric}));
    } else if (item.ItemRarity == ItemRarity::Epic) {
        // Both colours come from one palette and differ only by their draw number, 1 and 2, so
        // they may turn out equal.
        SetColors(item, C::GetRandomColor(item, 1, {L::RareMetalColors}),
                  C::GetRandomColor(item, 2, {L::RareMetalColors}), C::GetRandomColor(item, 3, {L::Fabric}));
    } else if (item.ItemRarity == ItemRarity::Rare) {
        SetColors(item, C::GetRandomColor(item, 1, {L::RareMetalColors}),
                  C::GetRandomColor(item, 2, {L::MidLevelArmorMetal, L::Bleak}),
                  C::GetRandomColor(item, 3, {L::Leather, L::Bleak, L::Fabric}));
    } else {
        // Takes common items and any rarity not named above. The second colour has 6 + 6 + 10 = 22
        // candidates and the third 6 + 6 + 12 + 10 = 34.
        SetColors(item, C::GetRandomColor(item, 1, {L::MidLevelArmorMetal}),
                  C::GetRandomColor(item, 2, {L::Leather, L::Bleak, L::MidLevelArmorMetal}),
                  C::GetRandomColor(item, 3, {L::Leather, L::Bleak, L::Fabric, L::MidLevelArmorMetal}));
    }
}

// Rarity comes first here, unlike for armour, so a rare or epic weapon has its special metal at
// any level. A rarity outside the three branches leaves the colours as they were.
void ItemsColorFactory::SetWeaponColor(Item& item) {
    using C = ItemsColorFactory;
    if (item.ItemRarity == ItemRarity::Epic) {
        SetColors(item, C::GetRandomColor(item, 1, {L::RareMetalColors}),
                  C::GetRandomColor(item, 2, {L::RareMetalColors}), C::GetRandomColor(item, 3, {L::Fabric}));
    } else if (item.ItemRarity == ItemRarity::Rare) {
        SetColors(item, C::GetRandomColor(item, 1, {L::RareMetalColors}),
                  C::GetRandomColor(item, 2, {L::Leather, L::Bleak}),
                  C::GetRandomColor(item, 3, {L::Leather, L::Bleak, L::Fabric}));
    } else if (item.ItemRarity == ItemRarity::Common) {
        // For weapons the level matters only here, and only for the first colour of a common one.
        const L metal =
            item.ItemLevel < GameBalancer::MidLevelThresHold ? L::LowLevelMetal : L::HighLevelMetal;
        SetColors(item, C::GetRandomColor(item, 1, {metal}),
                  C::GetRandomColor(item, 2, {L::Leather, L::Bleak}),
                  C::GetRandomColor(item, 3, {L::Leather, L::Bleak, L::Fabric}));
    }
}

// Sets the default colours first and then overwrites those the chosen entry overrides; the other
// way round the defaults would wipe out the overrides. Each draw depends only on the seed and its
// own colour number, so replacing one colour leaves the others as they are. The third is never
// overridden.
void ItemsColorFactory::SetItemColor(Item& item, const GraphicalItemSetup& gis,
                                     const GraphicalWeaponItemSetup& weaponGis) {
    switch (item.ItemCategory) {
        case ItemCategory::Chest:
        case ItemCategory::Helmet:
        case ItemCategory::Legs:
        case ItemCategory::Boots:
        case ItemCategory::Gloves:
        case ItemCategory::Shield:
            SetArmorColor(item);
            break;
        case ItemCategory::Weapon:
        case ItemCategory::Cape:
            SetWeaponColor(item);
            break;
        // Rings and amulets end here and keep the colours they have.
        default:
            break;
    }
    // An armour override goes before a weapon one, but ChooseGraphicalTypeForItem fills only one
    // of the two setups, so they do not compete.
    if (gis.OverrideDefaultColor1 != L::None) {
        item.SetColorPresetColor1(
            engine::Color32::FromColor(GetRandomColor(item, 1, {gis.OverrideDefaultColor1})));
    } else if (weaponGis.OverrideDefaultColor1 != L::None) {
        item.SetColorPresetColor1(
            engine::Color32::FromColor(GetRandomColor(item, 1, {weaponGis.OverrideDefaultColor1})));
    }
    // Only weapon entries can override the second colour. For "Axe 00 Undead" with seed 40 the
    // first colour is drawn from Leather with 41 and the second from HighLevelMetal with 42, while
    // the third stays as the rarity set it.
    if (weaponGis.OverrideDefaultColor2 != L::None) {
        item.SetColorPresetColor2(
            engine::Color32::FromColor(GetRandomColor(item, 2, {weaponGis.OverrideDefaultColor2})));
    }
}

}  // namespace game

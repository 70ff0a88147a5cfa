#pragma once
// The looks of generated items: per category a catalogue of rig part names with the item levels at
// which each may appear, and the eight colour palettes with the rules that pick an item's three
// colours. Every pick is seeded from the item's seed, so an item rebuilt from its seed looks the
// same again. Set pieces and capes have fixed looks of their own.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/balancing/ItemEnums.h"

namespace game {

class Item;

// One catalogue entry of a category other than weapons. A default entry (the result of a pick
// from nothing) has no part name and the override palette 0, Leather.
struct GraphicalItemSetup {
    std::string PrefabString;
    std::vector<int> AvailableLevels;
    ItemColorFactoryList OverrideDefaultColor1{};

    GraphicalItemSetup() = default;
    GraphicalItemSetup(std::string prefab, std::vector<int> levels, ItemColorFactoryList override1)
        : PrefabString(std::move(prefab)),
          AvailableLevels(std::move(levels)),
          OverrideDefaultColor1(override1) {}
    bool operator==(const GraphicalItemSetup&) const = default;
};

struct GraphicalWeaponItemSetup {
    std::string PrefabString;
    game::ItemType ItemType{};
    std::vector<int> AvailableLevels;
    ItemColorFactoryList OverrideDefaultColor1{};
    ItemColorFactoryList OverrideDefaultColor2{};

    GraphicalWeaponItemSetup() = default;
    GraphicalWeaponItemSetup(std::string prefab, game::ItemType type, std::vector<int> levels,
                             ItemColorFactoryList override1, ItemColorFactoryList override2)
        : PrefabString(std::move(prefab)),
          ItemType(type),
          AvailableLevels(std::move(levels)),
          OverrideDefaultColor1(override1),
          OverrideDefaultColor2(override2) {}
    bool operator==(const GraphicalWeaponItemSetup&) const = default;
};

class GraphicalItemsFactory {
public:
    static inline std::vector<GraphicalWeaponItemSetup> gisWeapons;
    static inline std::vector<GraphicalItemSetup> gisChests;
    static inline std::vector<GraphicalItemSetup> gisBoots;
    static inline std::vector<GraphicalItemSetup> gisGloves;
    static inline std::vector<GraphicalItemSetup> gisHelmets;
    static inline std::vector<GraphicalItemSetup> gisLegs;
    static inline std::vector<GraphicalItemSetup> gisShield;
    static inline std::vector<GraphicalItemSetup> gisRing;
    static inline std::vector<GraphicalItemSetup> gisAmulet;

    // Fills the nine catalogues once; a second call changes nothing (appended duplicates would
    // change every pick).
    static void Init();
    static bool IsInitialised() { return !gisWeapons.empty(); }

    // Sets the item's part name, weapon type and colours from its seed, category, level and
    // rarity.
    static void ChooseGraphicalTypeForItem(Item& item);

    // The entries of a category that may appear at a level, in catalogue order. A level above
    // the whole catalogue takes the entries of the highest level the catalogue lists.
    static std::vector<GraphicalItemSetup> GetAvailable(ItemCategory category, int itemLevel);
    static std::vector<GraphicalWeaponItemSetup> GetAvailableWeapons(int itemLevel);

    static void CreateWeaponGisItem(std::string partName, game::ItemType itemType, std::vector<int> levels);
    static void CreateWeaponGisItem(std::string partName, ItemColorFactoryList override1,
                                    ItemColorFactoryList override2, game::ItemType itemType,
                                    std::vector<int> levels);
    static void CreateChestGisItem(std::string partName, std::vector<int> levels);
    static void CreateChestGisItem(std::string partName, ItemColorFactoryList override1,
                                   std::vector<int> levels);
    static void CreateBootsGisItem(std::string partName, std::vector<int> levels);
    static void CreateBootsGisItem(std::string partName, ItemColorFactoryList override1,
                                   std::vector<int> levels);
    static void CreateGlovesGisItem(std::string partName, std::vector<int> levels);
    static void CreateGlovesGisItem(std::string partName, ItemColorFactoryList override1,
                                    std::vector<int> levels);
    static void CreateHelmetGisItem(std::string partName, std::vector<int> levels);
    static void CreateHelmetGisItem(std::string partName, ItemColorFactoryList override1,
                                    std::vector<int> levels);
    static void CreateLegsGisItem(std::string partName, std::vector<int> levels);
    static void CreateLegsGisItem(std::string partName, ItemColorFactoryList override1,
                                  std::vector<int> levels);
    static void CreateShieldGisItem(std::string partName, std::vector<int> levels);
    static void CreateShieldGisItem(std::string partName, ItemColorFactoryList override1,
                                    std::vector<int> levels);
    static void CreateRingGisItem(std::string partName, std::vector<int> levels);
    static void CreateAmuletGisItem(std::string partName, std::vector<int> levels);

private:
    static void CreateWeaponGis();
    static void CreateChestGis();
    static void CreateBootsGis();
    static void CreateGlovesGis();
    static void CreateHelmetGis();
    static void CreateLegsGis();
    static void CreateShieldGis();
    static void CreateRingGis();
    static void CreateAmuletGis();
};

class ItemsColorFactory {
public:
    static const std::vector<engine::Color32> LeatherList;
    static const std::vector<engine::Color32> BleakList;
    static const std::vector<engine::Color32> FabricList;
    static const std::vector<engine::Color32> LowLevelMetal;
    static const std::vector<engine::Color32> HighLevelMetal;
    static const std::vector<engine::Color32> MidLevelArmorMetal;
    static const std::vector<engine::Color32> FireMetal;
    static const std::vector<engine::Color32> RareMetalColors;

    // Base colours by category, then the overrides of the chosen entry.
    static void SetItemColor(Item& item, const GraphicalItemSetup& gis,
                             const GraphicalWeaponItemSetup& weaponGis);
    static void SetArmorColor(Item& item);
    static void SetWeaponColor(Item& item);
    // One seeded pick (seed = item seed + colorIndex) from the palettes joined in order.
    static engine::Color GetRandomColor(const Item& item, int colorIndex,
                                        std::initializer_list<ItemColorFactoryList> itemColors);
    // The palette of that name; null for None and unknown values.
    static const std::vector<engine::Color32>* GetListFromColorFactoryList(ItemColorFactoryList list);
};

}  // namespace game

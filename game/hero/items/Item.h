#pragma once
// One piece of equipment: weapon, armor, shield, ring, amulet, cape or set piece. An item is
// identified by its seed, which fixes its stats and look through the generator; its name is drawn
// once and kept by its position in the name table.
//
// Items are shared: the owned list, the slots, the shop and the set and cape catalogues hold the
// same object. Everything outside the factories sees them as `ItemPtr` (const), so a catalogue
// piece cannot be changed through one holder behind the others' backs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/audio/AudioClipID.h"
#include "game/balancing/ItemEnums.h"

namespace game {

class ItemBonus;

// The three colours of an item's rig part.
struct ColorPresets {
    engine::Color32 Color1;
    engine::Color32 Color2;
    engine::Color32 Color3;

    constexpr ColorPresets() = default;
    constexpr ColorPresets(engine::Color32 c1, engine::Color32 c2, engine::Color32 c3)
        : Color1(c1), Color2(c2), Color3(c3) {}
    constexpr bool operator==(const ColorPresets&) const = default;
};

class Item {
public:
    explicit Item(int seed) : Seed(seed) {}
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Fields in the order of the item record. Cost, the name text and the bonus values are
    // rebuilt at load; everything else is stored.
    int Seed = 0;
    int Cost = 0;
    int IndexNameFile = 0;
    std::string name;
    int MinDamage = 0;
    int MaxDamage = 0;
    int Armor = 0;
    int ItemLevel = 0;
    game::ItemRarity ItemRarity = game::ItemRarity::Common;
    std::string PrefabPartName;
    ColorPresets colorPreset;
    game::SetType SetType = game::SetType::None;
    game::ItemCategory ItemCategory = game::ItemCategory::None;
    game::ItemType ItemType = game::ItemType::Generic;
    // In the order added, at most one per bonus type.
    std::vector<std::shared_ptr<ItemBonus>> itemBonuses;

    void SetName(std::string itemname, int indexNameFile) {
        name = std::move(itemname);
        IndexNameFile = indexNameFile;
    }
    void SetIndexNameFile(int indexNameFile) { IndexNameFile = indexNameFile; }
    void SetPreFabPartName(std::string partName) { PrefabPartName = std::move(partName); }
    void SetItemType(game::ItemType itemType) { ItemType = itemType; }
    void SetColorPreset(engine::Color32 color1, engine::Color32 color2, engine::Color32 color3) {
        colorPreset = ColorPresets(color1, color2, color3);
    }
    void SetColorPresetColor1(engine::Color32 color1) { colorPreset.Color1 = color1; }
    void SetColorPresetColor2(engine::Color32 color2) { colorPreset.Color2 = color2; }

    // The seed, name, part name and category, for log lines.
    virtual std::string ToString() const;
    // The name in its rarity colour.
    virtual std::string GetName() const;
    const std::string& GetRawName() const { return name; }
    const std::string& GetPreFabPartNameWithoutGender() const { return PrefabPartName; }
    // The rig part for the body type (chest and legs parts exist per body).
    std::string GetPrePartName(bool isMale) const;

    int GetGetMinAndMaxDamage() const { return MinDamage + MaxDamage; }
    bool IsStartingGear() const { return ItemLevel == 0; }
    // A fifth of the price, in single precision, truncated.
    int GetSellValue() const;
    AudioClipID GetEquipSound() const;
    AudioClipID GetDeEquipSound() const;

    // The armor the set adds to this piece: -1 asks the hero's equipment (0 unless this very object
    // is worn), any other value previews that many further pieces.
    int GetSetArmor(int forceSetLevel) const;
    // This item's bonus of the type with its set part; 0 without one.
    float GetBonusValue(ItemBonusType itemBonusType) const;
    // The bonus count plus the levels the bonuses were raised above the item's level.
    float GetItemBonusCountForCost() const;
    const ItemBonus* FindBonus(ItemBonusType itemBonusType) const;

    // Texts of the item views.
    std::string GetCategoryName() const;
    static std::string PrintCompareValue(float value, float compareValue, bool printIfEqual);
    static std::string PrintValue(float value, float compareValue);
    static std::string GetGreenString(float value, float compareValue);
    static std::string GetRedString(float value, float compareValue);
    static std::string AddSetInidicator(std::string s, bool useSetIndicator);
    std::string GetMinAndMaxDamageString(const Item* compareItem, bool showzeroIfNoCompare) const;
    std::string GetArmor(const Item* compareItem, bool showzeroIfNoCompare, int forceSetLevel,
                         bool onlyShowCompare) const;
    std::string GetDescription(int nameSize, bool showSellValue, const Item* compareItem,
                               bool showzeroIfNoCompare, int forceSetLevel,
                               bool forceShowItemAsEquipped) const;
    std::string GetItemBonusString(int forceSetBonus) const;
    // Where the inventory picture lives among the sprites (the item sprite generator draws it).
    std::string GetSpritePath() const;
};

// A cape: named by its seed, without a rarity colour.
class CapeItem : public Item {
public:
    explicit CapeItem(int seed) : Item(seed) {}
    std::string GetName() const override;
};

}  // namespace game

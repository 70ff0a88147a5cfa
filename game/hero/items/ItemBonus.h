#pragma once
// Item bonuses: up to one of each of twelve kinds per item. A bonus has a level; its value comes
// from the fixed table of its kind (levels 1 to 10, 0 outside). Set pieces add a set part that
// grows with the number of pieces of their set worn.
#include <array>
#include <memory>
#include <string>

#include "game/balancing/ItemEnums.h"

namespace game {

class Item;
class Character;

class ItemBonus {
public:
    static constexpr int kMaxLevel = 10;
    // Values for the levels 1 to 10.
    using ValueTable = std::array<float, kMaxLevel>;

    virtual ~ItemBonus() = default;

    // The value format with one placeholder {0}.
    virtual std::string GetValueStringForDescription() const { return {}; }
    // The table value at a level; 0 for every level outside 1..10.
    virtual float GetValueFromBalancing(int itemLevel) const;
    virtual void SetBonusType() {}
    // The translated description, a format whose {0} receives the formatted value.
    virtual std::string GetDescriptionText() const { return {}; }

    void SetValue() { value = GetValueFromBalancing(itemBonusLevel); }
    void UpgradeItemBonus() {
        ++itemBonusLevel;
        SetValue();
    }
    void UpgradeItemBonus(int newLevel) {
        itemBonusLevel = newLevel;
        SetValue();
    }
    float GetValue() const { return value; }
    ItemBonusType GetItemBonusType() const { return itemBonusType; }
    int GetItemBonusLevel() const { return itemBonusLevel; }
    int GetItemSeed() const { return itemSeed; }

    // The set part of this bonus on the item: -1 asks the hero's equipment, any other value
    // previews that many further pieces.
    float GetSetValue(const Item* item, int forceSetBonus) const;
    float GetValueAndSetValue(const Item* item, int forceSet) const {
        return value + GetSetValue(item, forceSet);
    }

    static std::string GetPlusString();
    static std::string GetMinusString();

    // A new bonus of the kind for the item, at the item's level.
    static std::shared_ptr<ItemBonus> Create(ItemBonusType type, const Item& item);
    static const ValueTable& TableOf(ItemBonusType type);

protected:
    // The kind hands its table to the base, so the value is right from construction on: a virtual
    // call from this constructor would reach the base version and give 0.
    ItemBonus(const Item& item, ItemBonusType type, const ValueTable& table);

    ItemBonusType itemBonusType = ItemBonusType::MaxHP;
    float value = 0.0f;
    int itemBonusLevel = 0;
    int itemSeed = 0;

private:
    const ValueTable* table_;
};

// The twelve kinds.
#define ASHROAD_DECLARE_ITEM_BONUS(Kind)                           \
    class Kind final : public ItemBonus {                          \
    public:                                                        \
        explicit Kind(const Item& item);                           \
        std::string GetValueStringForDescription() const override; \
        float GetValueFromBalancing(int itemLevel) const override; \
        std::string GetDescriptionText() const override;           \
    };
ASHROAD_DECLARE_ITEM_BONUS(MaxHPItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(MeleeDodgeChanceItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(RangedDodgeChanceItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(CriticalChanceItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(GoldDropRateItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(RageToXpItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(IncreasedRareChanceItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(IncreasedEpicChanceItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(ExtraRageChanceItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(CriticalDamageItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(ReduceMissedAttacksItemBonus)
ASHROAD_DECLARE_ITEM_BONUS(RunFasterItemBonus)
#undef ASHROAD_DECLARE_ITEM_BONUS

// Sums one bonus kind over a character's worn items; computed afresh on every call.
class ItemBonusManager {
public:
    float GetItemBonusValue(ItemBonusType bonusType, const Character& character) const;
};

}  // namespace game

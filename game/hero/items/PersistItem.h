#pragma once
// The saved forms of items: an owned item with its bonus levels, and a shop or black-market offer
// that is rebuilt from its seed. Field names are the saved names; the save format writes these
// records as they are.
//
// An owned item comes back with `PersistItem::LoadItem` on an item built with the saved seed (set
// pieces come from their catalogue instead, see `Character::LoadItems`); an offer with
// `ItemsFactory::CreateItemFromSavedItem`. Before applying a loaded record, `UnknownKind` tells
// whether it names something this build cannot make (the save then drops that one record) and
// `Validate` whether it is damaged.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/balancing/ItemEnums.h"

namespace game {

class Item;
class ItemBonus;

// A saved record that cannot be turned into an item.
class ItemRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PersistItemBonus {
    ItemBonusType type = ItemBonusType::MaxHP;
    int ItemBonusLevel = 0;

    PersistItemBonus() = default;
    PersistItemBonus(ItemBonusType t, int level) : type(t), ItemBonusLevel(level) {}
    bool operator==(const PersistItemBonus&) const = default;
};

struct PersistItem {
    int Seed = 0;
    int Armor = 0;
    int IndexNameFile = 0;
    int MinDamage = 0;
    int MaxDamage = 0;
    int ItemLevel = 0;
    engine::Color32 Color1;
    engine::Color32 Color2;
    engine::Color32 Color3;
    std::string PrefabPartName;
    game::ItemCategory ItemCategory = game::ItemCategory::None;
    game::ItemType ItemType = game::ItemType::Generic;
    game::ItemRarity ItemRarity = game::ItemRarity::Common;
    std::vector<PersistItemBonus> itembonuses;

    PersistItem() = default;
    explicit PersistItem(const Item& item);
    bool operator==(const PersistItem&) const = default;

    // Why no item of this build can be made from the record (a category, rarity or weapon kind
    // outside its list, a cape, a weapon without a kind, a set piece of no known seed), or nothing.
    std::optional<std::string> UnknownKind() const;
    // Takes out bonuses of a kind outside the twelve and second bonuses of one kind; answers a
    // line for each.
    std::vector<std::string> DropUnknownBonuses();
    // Damage that leaves the record meaningless (a negative item level, a bonus kind outside the
    // twelve, a second bonus of one kind), or nothing. A level past the last "itemsdata" row loads
    // with the values of the last row.
    std::optional<std::string> Validate() const;

    // Fills an item already built with the saved seed: stored fields, bonuses rebuilt at their
    // saved levels, the name looked up again by its index and the price recomputed. Throws
    // ItemRecordError ("Did not find item bonus tpye") for a bonus kind outside the twelve; other
    // out-of-range values are logged and brought into range.
    void LoadItem(Item& item) const;

    // A new bonus of the kind for the item; ItemRecordError for an unknown kind.
    static std::shared_ptr<ItemBonus> GetItemBonusFromType(ItemBonusType type, const Item& item);
};

// A shop or black-market offer. An empty black-market slot is stored with Seed 0 and every other
// field at its start value.
struct PersistStoreItem {
    int Seed = 0;
    game::ItemCategory ItemCategory = game::ItemCategory::None;
    int ItemLevel = 0;
    int IndexFileName = 0;
    game::ItemRarity ItemRarity = game::ItemRarity::Common;

    PersistStoreItem() = default;
    explicit PersistStoreItem(const Item& item);
    bool operator==(const PersistStoreItem&) const = default;

    // As PersistItem's, for an offer; a record with Seed 0 is an empty slot and always fine. An
    // offer of a weapon whose level has no look cannot be made either.
    bool IsEmptySlot() const { return Seed == 0 && ItemCategory == game::ItemCategory::None; }
    std::optional<std::string> UnknownKind() const;
    std::optional<std::string> Validate() const;
};

}  // namespace game

// The texts of the item views and the path of an item's inventory picture.
#include <algorithm>
#include <vector>

#include "engine/core/Format.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemSeedController.h"

namespace game {
namespace {

std::string Translate(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Set counts in this file come from the hero's equipment, whoever holds the item. The reference
// points into the party's own data and is meant for use at once, not for keeping.
const CharacterEquipment& HeroEquipment() {
    return Party::Instance().GetHeroCharacter().equipment;
}

}  // namespace

std::string Item::GetName() const {
    return ExtensionMethods::ItemRarityToColorString(ItemRarity, name);
}

// The seed alone decides the name of a cape; the stored name and the rarity play no part. A seed
// other than the three gives an empty text.
std::string CapeItem::GetName() const {
    switch (Seed) {
        case ItemSeedController::Cape1:
            return Translate("Cape.FullFillment.Name");
        case ItemSeedController::Cape2:
            return Translate("Cape.Fever.Name");
        case ItemSeedController::Cape3:
            return Translate("Cape.Champion.Name");
        default:
            return {};
    }
}

std::string Item::GetCategoryName() const {
    // The cases are written with game:: because inside the class the member ItemCategory hides the
    // enum of the same name. A category without a case, such as Cape, gives an empty text.
    switch (ItemCategory) {
        case game::ItemCategory::Chest:
            return Translate("ViewItem.Chest");
        case game::ItemCategory::Helmet:
            return Translate("ViewItem.Helmet");
        case game::ItemCategory::Legs:
            return Translate("ViewItem.Legs");
        case game::ItemCategory::Boots:
            return Translate("ViewItem.Boots");
        case game::ItemCategory::Gloves:
            return Translate("ViewItem.Gloves");
        case game::ItemCategory::Weapon:
            return Translate("ViewItem.Weapon");
        case game::ItemCategory::Shield:
            return Translate("ViewItem.Shield");
        case game::ItemCategory::Ring:
            return Translate("ViewItem.Ring");
        case game::ItemCategory::Amulet:
            return Translate("ViewItem.Amulet");
        default:
            return {};
    }
}

// Meant for a value above compareValue, because the plus sign is fixed text: 12 against 10 shows a
// gain of 2.
std::string Item::GetGreenString(float value, float compareValue) {
    return "<color=green> (+" + engine::FormatFloat(value - compareValue) + ")</color>";
}

// Writes no sign of its own, since the difference is already negative: 3 against 5 gives minus 2.
std::string Item::GetRedString(float value, float compareValue) {
    return "<color=red> (" + engine::FormatFloat(value - compareValue) + ")</color>";
}

// Equal values give an empty text, which is how callers suppress the comparison: they pass the
// value as its own compareValue.
std::string Item::PrintCompareValue(float value, float compareValue, bool /*printIfEqual*/) {
    if (value > compareValue) return GetGreenString(value, compareValue);
    if (value < compareValue) return GetRedString(value, compareValue);
    return {};
}

std::string Item::PrintValue(float value, float compareValue) {
    return PrintCompareValue(value, compareValue, false);
}

// The colour goes around whatever text comes in, so an empty text with the indicator on becomes an
// empty pair of colour tags.
std::string Item::AddSetInidicator(std::string s, bool useSetIndicator) {
    if (!useSetIndicator) return s;
    return std::string("<color=") + Colors::SETCOLOR + ">" + s + "</color>";
}

std::string Item::GetMinAndMaxDamageString(const Item* compareItem, bool showzeroIfNoCompare) const {
    // Damage is compared by the sum of both ends: 3 to 5 against 2 to 4 is 8 against 6, a gain of
    // 2. Without another item the sum starts out compared with itself, which shows no difference.
    const int sum = MinDamage + MaxDamage;
    int compare = sum;
    if (compareItem != nullptr) {
        compare = compareItem->MinDamage + compareItem->MaxDamage;
    } else if (showzeroIfNoCompare) {
        compare = 1;
    }
    return engine::Format(Translate("General.SimpleMinMax"), MinDamage, MaxDamage) +
           PrintValue(static_cast<float>(sum), static_cast<float>(compare));
}

std::string Item::GetArmor(const Item* compareItem, bool showzeroIfNoCompare, int forceSetLevel,
                           bool onlyShowCompare) const {
    // The set part counts towards the total, and the compared item gets its own set part by the -1
    // level. With 10 armor and 2 from the set against 9 and 0, the text is 12 followed by a gain
    // of 3. Comparing with 0 shows the whole total as a gain.
    const int s = GetSetArmor(forceSetLevel);
    const int total = Armor + s;
    int compare = total;
    if (compareItem != nullptr) {
        compare = compareItem->Armor + compareItem->GetSetArmor(-1);
    } else if (showzeroIfNoCompare) {
        compare = 0;
    }
    std::string text = onlyShowCompare ? std::string() : std::to_string(total);
    text += PrintValue(static_cast<float>(total), static_cast<float>(compare));
    // The set colour covers the number and the comparison together, and only when the set adds
    // armor.
    return AddSetInidicator(std::move(text), s > 0);
}

std::string Item::GetDescription(int nameSize, bool /*showSellValue*/, const Item* compareItem,
                                 bool showzeroIfNoCompare, int forceSetLevel,
                                 bool forceShowItemAsEquipped) const {
    std::string text = "<size=" + std::to_string(nameSize) + "><b>" + GetName() + "</b></size>";
    // Integer division: a name size of 35 gives the rarity a size of 17.
    text += " <size=" + std::to_string(nameSize / 2) + ">" +
            ExtensionMethods::GetItemRarityColoredString(ItemRarity) + "</size>\n";
    // Replaces the level the caller passed by the number of pieces of this set the hero wears, so
    // it must come before GetSetArmor reads it. Items outside a set keep the passed value.
    if (forceShowItemAsEquipped && SetType != game::SetType::None) {
        forceSetLevel = HeroEquipment().GetNumberOfItemsInSet(SetType);
    }
    if (ExtensionMethods::IsArmor(ItemCategory)) {
        const int s = GetSetArmor(forceSetLevel);
        const int total = Armor + s;
        int compare = total;
        if (compareItem != nullptr) {
            compare = compareItem->Armor;
        } else if (showzeroIfNoCompare) {
            compare = 0;
        }
        const std::string comparison =
            AddSetInidicator(PrintValue(static_cast<float>(total), static_cast<float>(compare)), s > 0);
        text += std::string("<size=") + "28" + "><b>Armor: " + comparison + "</b></size>";
    }
    text += "\n\n";
    return text;
}

std::string Item::GetItemBonusString(int forceSetBonus) const {
    int n = 0;
    // n is the number of set pieces handed to each bonus, and -1 asks for the hero's real state. A
    // worn item does not count itself, so three worn pieces give 2; an item that is not worn gets
    // 0. Any other argument is used as it stands, and items outside a set keep 0.
    if (SetType != game::SetType::None) {
        if (forceSetBonus == -1) {
            const CharacterEquipment& equipment = HeroEquipment();
            n = equipment.IsItemEquipped(this) ? equipment.GetNumberOfItemsInSet(SetType) - 1 : 0;
        } else {
            n = forceSetBonus;
        }
    }
    // Sorts plain pointers for display only. The item keeps both the ownership and the order of
    // its bonuses, and the pointers are good only while that list is unchanged. The stable sort
    // leaves bonuses of the same kind in their existing order.
    std::vector<const ItemBonus*> sorted;
    for (const auto& bonus : itemBonuses) sorted.push_back(bonus.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const ItemBonus* a, const ItemBonus* b) {
        return static_cast<int>(a->GetItemBonusType()) < static_cast<int>(b->GetItemBonusType());
    });
    std::string text;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const ItemBonus& bonus = *sorted[i];
        // The set part is added before formatting, so the reader sees one sum, coloured when the
        // set contributes. That text then fills the placeholder of the description, which makes
        // two formatting steps.
        const float setPart = bonus.GetSetValue(this, n);
        const float v = bonus.GetValue() + setPart;
        const std::string valueText =
            AddSetInidicator(engine::Format(bonus.GetValueStringForDescription(), v), setPart > 0.0f);
        if (i > 0) text += "\n";
        text += engine::Format(bonus.GetDescriptionText(), valueText);
    }
    return text;
}

std::string Item::GetSpritePath() const {
    // Rings and amulets are decided before the set test, so one that belongs to a set still takes
    // its path from its part name.
    if (ItemCategory == game::ItemCategory::Ring) return "Rings/" + PrefabPartName;
    if (ItemCategory == game::ItemCategory::Amulet) return "Amulets/" + PrefabPartName;
    if (SetType != game::SetType::None) {
        return "SetItems/" + engine::EnumToString(SetType) + "_" + engine::EnumToString(ItemCategory);
    }
    if (ItemCategory == game::ItemCategory::Cape) {
        const Party& party = Party::Instance();
        switch (Seed) {
            case ItemSeedController::Cape1:
                return "Cape/CapeOfFullfillment";
            case ItemSeedController::Cape2:
                // The choices are asked in order and the first one held wins; the fourth picture
                // is the fallback. The path of this cape therefore depends on the party's state
                // and can change while the item stays the same.
                if (party.HasChoice(InGameChoices::ChooseRuler1)) return "Cape/FeverDreamCape1";
                if (party.HasChoice(InGameChoices::ChooseRuler2)) return "Cape/FeverDreamCape2";
                if (party.HasChoice(InGameChoices::ChooseRuler3)) return "Cape/FeverDreamCape3";
                return "Cape/FeverDreamCape4";
            case ItemSeedController::Cape3:
                return "Cape/ChampionsCape";
            default:
                return "Cape/";
        }
    }
    // Only the first colour enters the path. The part name may contain spaces itself, as in "Sword
    // 01", so the three numbers can be told apart only from the end. to_string writes the channels
    // as decimal numbers, not as characters.
    const engine::Color32 c = colorPreset.Color1;
    return engine::EnumToString(ItemCategory) + "/" + PrefabPartName + " " + std::to_string(c.r) + " " +
           std::to_string(c.g) + " " + std::to_string(c.b);
}

}  // namespace game

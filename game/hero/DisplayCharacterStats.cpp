/*
 * Copies a character's base stats and the hero's item bonus totals into plain fields, and turns
 * those fields into panel texts. UpdateStats has to run again after a change of level or
 * equipment, because the text methods read only the stored fields. The in-fight comparisons in the
 * header pass a stored value and a current one to printIfDif, which picks the colour and leaves
 * the number to ShowOneDecimal.
 */
#include "game/hero/DisplayCharacterStats.h"

#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "game/common/Colors.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"

namespace game {
namespace {

std::string Translate(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

}  // namespace

void DisplayCharacterStats::UpdateStats(const Character& character) {
    minDamage = character.equipment.GetMinDamage();
    maxDamage = character.equipment.GetMaxDamage();
    maxHp = character.GetMaxHPBase();
    maxarmor = character.equipment.GetTotalArmorValue();
    criticalChance = character.GetCriticalHitChanceBase();
    criticalDamage = character.GetCriticalHitDamageModifer();
    dodgeChanceMelee = character.GetDodgeChanceMeleeBase();
    dodgeChanceRanged = character.GetDodgeChanceRangedBase();

    // The bonus totals come from the party's hero, whichever character was passed in; the values
    // above come from the argument. The two sets describe the same person only when the hero
    // himself is passed.
    const Character& hero = Party::Instance().GetHeroCharacter();
    const ItemBonusManager& bonuses = hero.itemBonusManager;
    ExtraRage = bonuses.GetItemBonusValue(ItemBonusType::ExtraRageChance, hero);
    GoldDropRate = bonuses.GetItemBonusValue(ItemBonusType::EnemyGoldDropRate, hero);
    IncreasedEpicChance = bonuses.GetItemBonusValue(ItemBonusType::IncreasedEpicChance, hero);
    IncreasedRareChance = bonuses.GetItemBonusValue(ItemBonusType::IncreasedRareChance, hero);
    RageToXpBonus = bonuses.GetItemBonusValue(ItemBonusType::RageToXP, hero);
    ReducedMissedAttackBonus = bonuses.GetItemBonusValue(ItemBonusType::ReduceMissedAttack, hero);
    RunFasterBonus = bonuses.GetItemBonusValue(ItemBonusType::RunFaster, hero);
}

std::string DisplayCharacterStats::GetMinMaxDmg() const {
    return engine::Format(Translate("General.SimpleMinMax"), minDamage, maxDamage);
}

std::string DisplayCharacterStats::GetCriticalChance() const {
    return engine::Format(Translate("General.SimpleValuePercentage"), criticalChance);
}

std::string DisplayCharacterStats::GetCriticalDamage() const {
    return engine::Format(Translate("General.SimpleValueX"), criticalDamage);
}

// Unlike the critical texts, the dodge texts use no translated pattern: the number is followed by
// a literal percent sign.
std::string DisplayCharacterStats::GetDodgeMelee() const {
    return engine::FormatFloat(dodgeChanceMelee) + "%";
}

std::string DisplayCharacterStats::GetDodgeRanged() const {
    return engine::FormatFloat(dodgeChanceRanged) + "%";
}

std::vector<std::string> DisplayCharacterStats::GetMiscItemBonuses() const {
    const std::string plus = HelperMethods::GetPlusString();
    const std::string minus = HelperMethods::GetMinusString();
    // The order of this table is the order of the lines on the panel. The sign pointers refer to
    // the two local strings above, so the table must not outlive this call.
    const std::pair<float, std::pair<const char*, const std::string*>> totals[] = {
        {ExtraRage, {"Itembonus.ExtraRageChance", &plus}},
        {GoldDropRate, {"Itembonus.GoldDropChance", &plus}},
        {IncreasedRareChance, {"Itembonus.RareSkillChance", &plus}},
        {IncreasedEpicChance, {"Itembonus.EpicSkillChance", &plus}},
        {RageToXpBonus, {"Itembonus.XpBonus", &plus}},
        {ReducedMissedAttackBonus, {"Itembonus.MissedAttack", &minus}},
        {RunFasterBonus, {"Itembonus.RunSpeed", &plus}},
    };
    std::vector<std::string> lines;
    for (const auto& [value, text] : totals) {
        if (value <= 0.0f) continue;
        const auto& [key, sign] = text;
        // Formatting runs twice: the value goes into the plus or minus pattern first, and that
        // result fills the translated line. A missed-attack reduction is therefore stored as a
        // positive number and gets its minus only here.
        lines.push_back(engine::Format(Translate(key), engine::Format(*sign, value)) + "\n");
    }
    return lines;
}

std::string DisplayCharacterStats::ShowOneDecimal(float value) {
    // A remainder of 0 after dividing by 1 marks a whole number: 12 takes "#", 12.5 takes "#.#".
    return engine::FormatNumber(value, std::fmod(value, 1.0f) == 0.0f ? "#" : "#.#");
}

std::string DisplayCharacterStats::printIfDif(float start, float current, const std::string& unit) {
    // The colour is decided on the raw floats, not on the shown text, so a difference too small
    // for one decimal still colours the value. Equal values come back without a tag.
    const std::string text = ShowOneDecimal(current) + unit;
    if (start > current) return "<color=red>" + text + "</color>";
    if (start < current) return std::string("<color=") + Colors::GREENUI + ">" + text + "</color>";
    return text;
}

}  // namespace game

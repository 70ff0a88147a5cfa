#pragma once
// A snapshot of the hero's base stats out of a fight and the texts of the stats panels: the
// inventory's panel, and the in-fight character panel that colours each current battle value
// against the snapshot (green when the fight raised it, red when it lowered it).
#include <string>
#include <vector>

namespace game {

class Character;

class DisplayCharacterStats {
public:
    explicit DisplayCharacterStats(const Character& character) { UpdateStats(character); }
    void UpdateStats(const Character& character);

    // Texts of the inventory's stats panel.
    std::string GetMinMaxDmg() const;
    std::string GetCriticalChance() const;
    std::string GetCriticalDamage() const;
    std::string GetMaxHP() const { return std::to_string(maxHp); }
    std::string GetMaxArmor() const { return std::to_string(maxarmor); }
    std::string GetDodgeMelee() const;
    std::string GetDodgeRanged() const;
    // One line ending in "\n" per misc total above 0.
    std::vector<std::string> GetMiscItemBonuses() const;

    // The in-fight panel: the battle character's current values against the snapshot.
    template <class BattleCharacter>
    std::string GetComparableDamage(const BattleCharacter& battleCharacter) const {
        return printIfDif(static_cast<float>(minDamage), static_cast<float>(battleCharacter.GetMinDamage()),
                          "") +
               "-" +
               printIfDif(static_cast<float>(maxDamage), static_cast<float>(battleCharacter.GetMaxDamage()),
                          "");
    }
    template <class BattleCharacter>
    std::string GetComparableCritChance(const BattleCharacter& battleCharacter) const {
        return printIfDif(criticalChance, static_cast<float>(battleCharacter.GetCriticalHitChance(nullptr)),
                          "%");
    }
    template <class BattleCharacter>
    std::string GetComparableCritDamage(const BattleCharacter& battleCharacter) const {
        return printIfDif(criticalDamage,
                          static_cast<float>(battleCharacter.GetCriticalDamageModifer(nullptr)), "x");
    }
    template <class BattleCharacter>
    std::string GetComparableMaxHP(const BattleCharacter& battleCharacter) const {
        return printIfDif(static_cast<float>(maxHp), static_cast<float>(battleCharacter.GetMaxHP()), "");
    }
    template <class BattleCharacter>
    std::string GetComparableMaxArmor(const BattleCharacter& battleCharacter) const {
        return printIfDif(static_cast<float>(maxarmor), static_cast<float>(battleCharacter.GetMaxArmor()),
                          "");
    }
    template <class BattleCharacter>
    std::string GetComparableMelee(const BattleCharacter& battleCharacter) const {
        return printIfDif(dodgeChanceMelee, static_cast<float>(battleCharacter.GetMeleeDodgeChance()), "%");
    }
    template <class BattleCharacter>
    std::string GetComparableRanged(const BattleCharacter& battleCharacter) const {
        return printIfDif(dodgeChanceRanged, static_cast<float>(battleCharacter.GetRangedDodgeChance()), "%");
    }

    // The current value with one decimal at most and its unit, red below the snapshot value and
    // green above it.
    static std::string printIfDif(float start, float current, const std::string& unit);
    // "#" for whole values, else "#.#": 0 prints nothing and 0.5 prints ".5".
    static std::string ShowOneDecimal(float value);

    int minDamage = 0;
    int maxDamage = 0;
    int maxHp = 0;
    int maxarmor = 0;
    float criticalChance = 0;
    float criticalDamage = 0;
    float dodgeChanceMelee = 0;
    float dodgeChanceRanged = 0;
    float ExtraRage = 0;
    float GoldDropRate = 0;
    float IncreasedEpicChance = 0;
    float IncreasedRareChance = 0;
    float RageToXpBonus = 0;
    float ReducedMissedAttackBonus = 0;
    float RunFasterBonus = 0;
};

}  // namespace game

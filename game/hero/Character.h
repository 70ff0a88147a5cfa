#pragma once
// The hero as the account keeps him between runs: items and equipment slots, potion slots,
// finished levels, tried skills and card upgrades, held contracts, experience and level, the day
// of his last treasure run and his looks. In a fight a separate battle character reads his base
// values from here.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "game/balancing/LocationID.h"
#include "game/hero/Party.h"
#include "game/hero/items/CharacterEquipment.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/Achievements.h"
#include "game/balancing/SkillID.h"

namespace game {

class Achievement;
class PotionSlot;
struct PersistItem;

class Character {
public:
    static constexpr int kPotionSlotCount = 5;

    Character();
    ~Character();
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // --- Set-up -----------------------------------------------------------------------------
    // Stores the type, gives the equipment its slots (once) and adds the five potion slots.
    void Init(CharacterType ct);
    // A new game: starting weapon, chest and legs worn, level 1.
    void SetupNewCharacter();
    void SetCharacterApperance(bool isMale, std::string hairStyle, engine::Color hairColor, std::string eyes,
                               std::string nose, std::string eyebrow, std::string mouth,
                               engine::Color skinColor);

    // --- Experience and level ---------------------------------------------------------------
    // Several levels can be gained in one call; one analytics event per level when asked.
    void AddXP(int amount, bool shouldTriggerAnalytics);
    static bool ShouldLevelUp(int currentXP, int currentLevel);
    void ResetLevel() { Level = 1; }

    // --- Finished levels (type Mission only, no duplicates) ----------------------------------
    void AddFisihedMission(LocationID id);
    void RemoveFinishedMission(LocationID id);
    bool HasFinishedMission(LocationID id) const;
    std::vector<int> GetFinishedMissionsForSave() const;
    // Appends every id in order, as saved.
    void LoadFinishedMissions(const std::vector<int>& ids);
    const std::vector<LocationID>& GetFinishedMissions() const { return finishedMissions; }

    // --- Skills and cards -------------------------------------------------------------------
    bool HasTriedSkill(SkillID id) const { return skillIdsTried.contains(id); }
    void TryAddSkillData(SkillID id);
    std::set<SkillID>& GetSkillsTried() { return skillIdsTried; }
    void LoadSkillsTriedData(const std::set<SkillID>& set);
    int GetUpgradedSkillsLevel(SkillID id) const;
    void UpgradeSkill(SkillID id) { ++skillsUpgrades[id]; }
    std::map<SkillID, int>& GetAllSkillsUpgrades() { return skillsUpgrades; }
    void LoadSkillsUpgrades(std::map<SkillID, int> map) { skillsUpgrades = std::move(map); }

    // --- Contracts (the achievement records of the meta progression) -------------------------
    std::vector<std::shared_ptr<Achievement>> GetContracts(AchievementType type) const;
    bool HasActiveContract(int id) const;
    // Pays a reached, uncollected reward of every held contract of the type, clears them and takes
    // the new ones instead; contracts of the other types stay.
    void WriteOverContracts(const std::vector<std::shared_ptr<Achievement>>& newContracts,
                            AchievementType type);

    // --- Items (the save loader) ------------------------------------------------------------
    // Rebuilds the owned items (set pieces are the catalogue's objects) and puts the saved seeds
    // back into their slots; a seed no owned item has leaves its slot empty (logged).
    void LoadItems(const std::vector<PersistItem>& items, const std::map<ItemSlot, int>& equippedToSlot);
    void LoadEquippedItem(const std::map<ItemSlot, int>& map, ItemSlot slot);

    // --- Base stats, computed afresh --------------------------------------------------------
    float GetDodgeChanceMeleeBase() const;
    float GetDodgeChanceRangedBase() const;
    float GetCriticalHitChanceBase() const;
    float GetCriticalHitDamageModifer() const;
    int GetMaxHPBase() const;

    // --- Potions ----------------------------------------------------------------------------
    // The first N of the five slots, N = the potion slots bought in the unlock tree.
    std::vector<std::shared_ptr<PotionSlot>> GetUnlockedPotionSlots() const;

    // --- Looks ------------------------------------------------------------------------------
    CharacterType GetCharacterType() const { return characterType; }

    // Fields, read and written directly by their users.
    CharacterEquipment equipment;
    ItemBonusManager itemBonusManager;
    std::vector<std::shared_ptr<PotionSlot>> potionSlots;
    int XP = 0;
    int Level = 0;
    int RageLevelUpsWithOnlyCommon = 0;
    engine::DateTime DayOfLastTryTreasureGuards;
    bool IsMale = false;
    std::string HairStyle;
    engine::Color HairColor;
    std::string Eyes;
    std::string Nose;
    std::string Eyebrows;
    std::string Mouth;
    engine::Color SkinColor;

private:
    std::vector<LocationID> finishedMissions;
    std::set<SkillID> skillIdsTried;
    std::map<SkillID, int> skillsUpgrades;
    std::vector<std::shared_ptr<Achievement>> contracts;
    CharacterType characterType = CharacterType::Hero;
};

}  // namespace game

#pragma once
// What the balancing rules read of the game above them: the profile, the hero and his worn items,
// the account's unlock tree, the running fight's level and skills, and the item factories the
// chest rules draw from. The start-up implements it from the owners and installs it; a rule asked
// before that fails, naming it.
#include "game/balancing/ChestViewChestType.h"
#include "game/balancing/ItemEnums.h"
#include "game/balancing/LevelLocationType.h"
#include "game/balancing/LevelUnlock.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/SkillID.h"
#include "game/common/Installed.h"

namespace game {

class BalancingFacts : public InstalledInterface<BalancingFacts> {
public:
    static constexpr const char* kInterfaceName = "BalancingFacts";
    virtual ~BalancingFacts() = default;

    // --- The profile ---
    // 1 while the profile plays the location (None: the profile's switch) in hard mode, else 0.
    virtual int CurrentHardMode(LocationID location) = 0;
    // How many stops of the type the profile ever met.
    virtual int LevelLocationCount(LevelLocationType type) = 0;
    virtual int TimesOpenedChest(ChestViewChestType type) = 0;
    // GetHashCode of the profile's creation date.
    virtual int ProfileCreateDateHash() = 0;
    virtual int NumberOfTriesLevel(LocationID location) = 0;
    virtual int Trophies() = 0;

    // --- The hero ---
    virtual bool HasFinishedMission(LocationID location) = 0;
    // The sum over his worn items, in percent.
    virtual float HeroItemBonus(ItemBonusType type) = 0;
    virtual int HeroTotalArmorValue() = 0;
    // The highest level among his items of the category; -1 without one.
    virtual int HighestHeroItemLevel(ItemCategory category) = 0;

    // --- The account's unlock tree ---
    virtual bool IsUnlocked(LevelUnlockID id) = 0;
    // Its value when bought, else 0.
    virtual float UnlockValue(LevelUnlockID id) = 0;
    virtual bool HasUnlockedAnyPotion() = 0;

    // --- The running fight ---
    // The fight's level; null outside a fight.
    virtual const LevelKind* ActiveLevel() = 0;
    virtual bool HasSkill(SkillID id) = 0;
    // The skill's value, 0 when the hero has not taken it.
    virtual float SkillValue(SkillID id) = 0;

    // --- The item factories ---
    // A new item that ends at `level` (the factory's own raise of rare and epic items undone),
    // of the category and rarity, from the chest's seed.
    virtual ItemPtr CreateChestItem(int level, ItemCategory category, ItemRarity rarity, int seed) = 0;
    // A set piece the hero does not own yet; null when he owns every one.
    virtual ItemPtr RandomNonOwnedSetItem(int seed) = 0;
    virtual ItemCategory CategoryOf(const ItemPtr& item) = 0;
    // The highest base level the factory makes items at.
    virtual int MaxBaseLevelForItems() = 0;
};

}  // namespace game

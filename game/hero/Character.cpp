/*
 * Keeps the hero's lasting state and derives his base stats from it. Init comes first, since it
 * gives the equipment its slots; then SetupNewCharacter dresses a new hero, or the Load methods
 * refill the collections from a save. Loading missions and tried skills writes straight to the
 * collections, without the reports that AddFisihedMission and TryAddSkillData send through
 * HeroServices. The stat getters add item bonuses to the starting values of GameBalancer, and
 * maximum health also takes in the unlock tree.
 */
#include "game/hero/Character.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/HeroServices.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/PersistItem.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/hero/CharacterLevelUpManager.h"

namespace game {
namespace {

// The unlock tree entries MaxHP1 to MaxHP21 (9, 10, 11, 30 to 33, 37 to 40, 65, 70 to 77, 145).
constexpr std::array<LevelUnlockID, 21> kMaxHPUnlocks = {
    LevelUnlockID::MaxHP1,  LevelUnlockID::MaxHP2,  LevelUnlockID::MaxHP3,  LevelUnlockID::MaxHP4,
    LevelUnlockID::MaxHP5,  LevelUnlockID::MaxHP6,  LevelUnlockID::MaxHP7,  LevelUnlockID::MaxHP8,
    LevelUnlockID::MaxHP9,  LevelUnlockID::MaxHP10, LevelUnlockID::MaxHP11, LevelUnlockID::MaxHP12,
    LevelUnlockID::MaxHP13, LevelUnlockID::MaxHP14, LevelUnlockID::MaxHP15, LevelUnlockID::MaxHP16,
    LevelUnlockID::MaxHP17, LevelUnlockID::MaxHP18, LevelUnlockID::MaxHP19, LevelUnlockID::MaxHP20,
    LevelUnlockID::MaxHP21};

bool IsMission(LocationID id) {
    return GameBalancer::GetLevelType(id) == LevelType::Mission;
}

}  // namespace

Character::Character() = default;
Character::~Character() = default;

// Call once per hero: the slots are appended, so a second call would add more. A slot the service
// can't create is skipped, so the list may hold fewer than five but never a null.
void Character::Init(CharacterType ct) {
    characterType = ct;
    equipment.Init(this);
    HeroServices& services = HeroServices::Get();
    for (int i = 0; i < kPotionSlotCount; ++i) {
        if (auto slot = services.CreatePotionSlot()) potionSlots.push_back(std::move(slot));
    }
}

// Needs the equipment slots from Init. The fixed seeds give each new hero the same three starting
// pieces.
void Character::SetupNewCharacter() {
    equipment.AddAndEquipItem(ItemsFactory::CreateNewItem(0, ItemCategory::Weapon, ItemRarity::Common,
                                                          ItemSeedController::StartingWeaponSeed),
                              ItemSlot::Weapon);
    equipment.AddAndEquipItem(ItemsFactory::CreateNewItem(0, ItemCategory::Chest, ItemRarity::Common,
                                                          ItemSeedController::StartingChestSeed),
                              ItemSlot::Chest);
    equipment.AddAndEquipItem(ItemsFactory::CreateNewItem(0, ItemCategory::Legs, ItemRarity::Common,
                                                          ItemSeedController::StartingLegsSeed),
                              ItemSlot::Legs);
    Level = 1;
    DayOfLastTryTreasureGuards = engine::DateTime::MinValue();
    Party::Instance().LastTimeBoughtCardOffer = engine::DateTime::MinValue();
}

void Character::SetCharacterApperance(bool isMale, std::string hairStyle, engine::Color hairColor,
                                      std::string eyes, std::string nose, std::string eyebrow,
                                      std::string mouth, engine::Color skinColor) {
    IsMale = isMale;
    HairStyle = std::move(hairStyle);
    HairColor = hairColor;
    Eyes = std::move(eyes);
    Nose = std::move(nose);
    Eyebrows = std::move(eyebrow);
    Mouth = std::move(mouth);
    SkinColor = skinColor;
}

// Experience is a running total that level-ups don't spend. If level 1 asks for 100 and level 2
// for 250, a hero at level 1 who reaches 260 passes both tests and stops at level 3, provided that
// level asks for more than 260. A negative amount lowers XP but takes no level back.
void Character::AddXP(int amount, bool shouldTriggerAnalytics) {
    XP += amount;
    while (ShouldLevelUp(XP, Level)) {
        // Past the table every level asks the same requirement, so experience that meets it (only a
        // damaged or edited save holds that much) would climb forever.
        if (GameBalancer::GetNextLevelXPRequirement(Level) == GameBalancer::RequirementPastCurve) break;
        ++Level;
        if (shouldTriggerAnalytics) HeroServices::Get().LevelUp(Level);
    }
}

bool Character::ShouldLevelUp(int currentXP, int currentLevel) {
    return currentXP >= GameBalancer::GetNextLevelXPRequirement(currentLevel);
}

void Character::AddFisihedMission(LocationID id) {
    if (!IsMission(id)) return;
    // Sent before the duplicate test, so finishing this level again sends the stats again.
    if (id == LocationID::Fight_6_5) HeroServices::Get().SendFinishGameStats();
    if (!HasFinishedMission(id)) finishedMissions.push_back(id);
}

void Character::RemoveFinishedMission(LocationID id) {
    if (!IsMission(id)) return;
    auto it = std::find(finishedMissions.begin(), finishedMissions.end(), id);
    if (it != finishedMissions.end()) finishedMissions.erase(it);
}

bool Character::HasFinishedMission(LocationID id) const {
    return std::find(finishedMissions.begin(), finishedMissions.end(), id) != finishedMissions.end();
}

std::vector<int> Character::GetFinishedMissionsForSave() const {
    std::vector<int> ids;
    ids.reserve(finishedMissions.size());
    for (LocationID id : finishedMissions) ids.push_back(static_cast<int>(id));
    return ids;
}

// Neither the level type nor duplicates are checked here, so the list should be empty before a
// load; loading twice would enter each level twice, and RemoveFinishedMission erases just the
// first match.
void Character::LoadFinishedMissions(const std::vector<int>& ids) {
    for (int id : ids) finishedMissions.push_back(static_cast<LocationID>(id));
}

void Character::TryAddSkillData(SkillID id) {
    // The second member of insert's result is true only when the id was new, so a skill counts
    // towards the progress once, however often it is tried.
    if (skillIdsTried.insert(id).second)
        HeroServices::Get().AddTryDifferentSkillsProgress();
}

void Character::LoadSkillsTriedData(const std::set<SkillID>& set) {
    skillIdsTried.insert(set.begin(), set.end());
}

// Looks up with find, as indexing the map would add a zero entry for each skill asked about and
// isn't allowed in a const method.
int Character::GetUpgradedSkillsLevel(SkillID id) const {
    auto it = skillsUpgrades.find(id);
    return it == skillsUpgrades.end() ? 0 : it->second;
}

void Character::LoadItems(const std::vector<PersistItem>& items,
                          const std::map<ItemSlot, int>& equippedToSlot) {
    for (const PersistItem& record : items) {
        if (record.ItemRarity == ItemRarity::Set) {
            // A set record needs only its seed, which picks the piece; the record's other fields
            // are read for ordinary items alone.
            equipment.AddItem(SetItemsFactory::GetSetItem(record.Seed, true));
            continue;
        }
        auto item = std::make_shared<Item>(ItemSeedController::CreateSeed(record.Seed));
        record.LoadItem(*item);
        equipment.AddItem(std::move(item));
    }
    // Equipping waits until all items are added, because LoadEquippedItem looks the saved seeds up
    // in the inventory.
    for (ItemSlot slot : CharacterEquipment::kSlotScanOrder) LoadEquippedItem(equippedToSlot, slot);
}

void Character::LoadEquippedItem(const std::map<ItemSlot, int>& map, ItemSlot slot) {
    auto it = map.find(slot);
    if (it == map.end()) return;
    // A cape is not looked up among the owned items: its saved number goes to CapeFactory, and a
    // number without a cape leaves the slot as it was, with no log entry.
    if (slot == ItemSlot::Cape) {
        if (ItemPtr cape = CapeFactory::GetCape(it->second)) equipment.EquipItem(cape, ItemSlot::Cape);
        return;
    }
    ItemPtr item = equipment.GetItem(it->second);
    if (!item) {
        engine::Log::Error("Could not find the item in inventory that is supposed to be equipped at load " +
                           engine::EnumToString(slot));
        return;
    }
    equipment.EquipItem(item, slot);
}

// The sum is not clamped, here or in the other chance getters, so a caller that needs a bounded
// chance has to limit it.
float Character::GetDodgeChanceMeleeBase() const {
    return static_cast<float>(GameBalancer::GetStartingDodgeChanceMelee()) +
           itemBonusManager.GetItemBonusValue(ItemBonusType::MeleeDodgeChance, *this);
}

float Character::GetDodgeChanceRangedBase() const {
    return static_cast<float>(GameBalancer::GetStartingDodgeChanceRanged()) +
           itemBonusManager.GetItemBonusValue(ItemBonusType::RangedDodgeChance, *this);
}

float Character::GetCriticalHitChanceBase() const {
    return static_cast<float>(GameBalancer::GetStartingCritChance()) +
           itemBonusManager.GetItemBonusValue(ItemBonusType::CriticalChance, *this);
}

float Character::GetCriticalHitDamageModifer() const {
    return GameBalancer::CriticalHitBaseModifer +
           itemBonusManager.GetItemBonusValue(ItemBonusType::CriticalDamage, *this);
}

// Each share is cut to a whole number before it is added: an item bonus of 12.7 and an unlock
// value of 5.5 give 12 + 5 = 17, not 18. Summing first and casting once would change the hero's
// health.
int Character::GetMaxHPBase() const {
    int hp = GameBalancer::StartingHP;
    hp += static_cast<int>(itemBonusManager.GetItemBonusValue(ItemBonusType::MaxHP, *this));
    for (LevelUnlockID id : kMaxHPUnlocks) hp += static_cast<int>(CharacterLevelUpManager::GetValue(id, 0));
    return hp;
}

std::vector<std::shared_ptr<PotionSlot>> Character::GetUnlockedPotionSlots() const {
    const int unlocked = HeroServices::Get().GetPotionUnlockCount();
    // Bounded by the slots that really exist, so the end iterator below can't run past the list: 4
    // unlocked with 3 slots created gives 3, and a negative count gives none. The result shares
    // the slot objects with the hero, so a change to one shows in both.
    const int count =
        std::clamp(unlocked, 0, std::min(kPotionSlotCount, static_cast<int>(potionSlots.size())));
    return {potionSlots.begin(), potionSlots.begin() + count};
}

}  // namespace game

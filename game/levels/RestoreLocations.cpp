/*
 * Runs the stops that heal, give rage, grant a skill or repair armor. For the fountains and the
 * smith, Init works out the amount from rank, random draws or unlocks, and InteractWithLocation
 * spends it later, so Init has to come first. Skills the hero owns can change that amount or add a
 * second effect, and the order of these steps decides which amount each of them sees. The results
 * go out through the stop helpers, the loot manager or the stop services, and every interaction
 * ends by hiding the idle effect.
 */
#include "game/levels/RestoreLocations.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/common/RandomHelper.h"
#include "game/levels/LootManager.h"
#include "game/levels/StopHelpers.h"
#include "game/levels/StopServices.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillsManager.h"

namespace game {
namespace {

StopServices& Services() { return StopServices::Get(); }

// The gold and repair skills every fountain calls with its amount.
void FountainGoldAndRepairHooks(LevelLocation& fountain, int amount) {
    // Each skill gets its own context, and only the gold one is told which fountain it came from.
    BattleContext gold;
    gold.IntData = amount;
    gold.levelLocation = &fountain;
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::FountainsAlsoGiveGold, gold);
    BattleContext repair;
    repair.IntData = amount;
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::FountainsRepair, repair);
}

}  // namespace

// ---- FountainLocation ----

void FountainLocation::TriggerOnCharacterEnterBehaviour() {
    LevelLocation::TriggerOnCharacterEnterBehaviour();
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::TurnNextFountainIntoaCamp);
}

void FountainLocation::ShowUsed() {
    // Without a renderer or a sprite name the picture stays as it is, but the idle effect is
    // hidden all the same.
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get(); renderer != nullptr && !emptySprite.empty()) {
        renderer->SetSprite(emptySprite);
    }
    HideFx();
}

// ---- HealLocation ----

bool HealLocation::HealBand(int rank, int& low, int& high) {
    static constexpr std::array<int, 14> kLow{1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    static constexpr std::array<int, 14> kHigh{2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10};
    // Any other rank returns before the outputs are written, so the caller's values stay. Rank 5
    // reads index 4 and gives 2 to 5.
    if (rank < 1 || rank > 14) return false;
    low = kLow[static_cast<std::size_t>(rank - 1)];
    high = kHigh[static_cast<std::size_t>(rank - 1)];
    return true;
}

void HealLocation::Init() {
    Type = LevelLocationType::Heal;
    // This bonus goes into the draw itself, unlike the later unlocks: at rank 5 a bonus of 2 would
    // narrow the draw from 2 to 5 down to 4 to 5.
    const int base = stops::Unlocked(LevelUnlockID::HealingFountain1) ? stops::UnlockInt(LevelUnlockID::HealingFountain1) : 0;
    int low = 0, high = 0;
    // The first unlock raises only the lower bound; past the upper one the draw gives the lower.
    if (HealBand(Rank, low, high)) healAmount = RandomHelper::RangeRandom(base + low, high);
    // These unlocks are added after the draw, so they raise both ends of the range. They also
    // count when the rank has no band and healAmount kept its earlier value.
    for (LevelUnlockID id : {LevelUnlockID::HealingFountain2, LevelUnlockID::HealingFountain3,
                             LevelUnlockID::HealingFountain4, LevelUnlockID::HealingFountain5,
                             LevelUnlockID::HealingFountain6, LevelUnlockID::HealingFountain7,
                             LevelUnlockID::HealingFountain8, LevelUnlockID::HealingFountain9,
                             LevelUnlockID::HealingFountain10}) {
        if (stops::Unlocked(id)) healAmount += stops::UnlockInt(id);
    }
    LevelLocation::Init();
}

void HealLocation::InteractWithLocation() {
    // The act is a local copy, so skills change heal.Amount while healAmount keeps the value from
    // Init.
    Heal heal(healAmount, false);
    if (SkillChecker::HasSkill(SkillID::BetterFountains)) {
        heal.AddSkillsAffecting(SkillID::BetterFountains);
        heal.Amount += static_cast<float>(healAmount);
    }
    if (SkillChecker::HasSkill(SkillID::HealFountainsGiveRage)) {
        // The rage follows the plain healAmount: with 4 and BetterFountains the hero is healed for
        // 8 but gets 4 here.
        if (LootManager* loot = stops::Loot()) loot->GenerateXpInScene(healAmount, transform().position());
    }
    battlefx::Sound(AudioClipID::HealingFountain, 1.0f);
    BattleContext maxHP;
    // The skill gets a pointer to the local act, so this must happen before the act is moved into
    // HealHero. The gold and repair hooks come afterwards and read heal.Amount as it stands then.
    maxHP.battleAct = &heal;
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::FountainsIncreasesMaxHP, maxHP);
    FountainGoldAndRepairHooks(*this, static_cast<int>(heal.Amount));
    stops::HealHero(std::move(heal));
    ShowUsed();
}

// ---- RageLocation ----

void RageLocation::Init() {
    Type = LevelLocationType::Rage;
    // This draw stands only for ranks outside 1 to 14. For the others a second draw replaces it,
    // for example 4 to 8 at rank 4.
    rageAmount = RandomHelper::RangeRandom(5, 15);
    if (Rank >= 1 && Rank <= 14) rageAmount = RandomHelper::RangeRandom(Rank, 2 * Rank);
    LevelLocation::Init();
}

void RageLocation::InteractWithLocation() {
    // Unlike the healing fountain, this doubles the member itself, so the heal, the rage, the
    // hooks and the label below all use the doubled amount.
    if (SkillChecker::HasSkill(SkillID::BetterFountains)) rageAmount *= 2;
    if (SkillChecker::HasSkill(SkillID::RageFountainsHeal)) stops::HealHero(rageAmount, SkillID::RageFountainsHeal);
    battlefx::Sound(AudioClipID::ReceiveRage, 0.5f);
    // With a loot manager the rage is sent into the scene as pickups; without one it is added
    // directly, so it is not lost.
    if (LootManager* loot = stops::Loot()) {
        loot->GenerateXpInScene(rageAmount, transform().position());
    } else {
        Services().AddRage(rageAmount, SkillID::None);
    }
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ReachingFountainWithFullArmorHealsFully);
    FountainGoldAndRepairHooks(*this, rageAmount);
    if (Being* hero = stops::Hero()) Services().ShowRageFountainLabel(*hero, rageAmount);
    ShowUsed();
}

// ---- GainSkillLocation ----

void GainSkillLocation::Init() {
    Type = LevelLocationType::GainSkill;
    LevelLocation::Init();
}

float GainSkillLocation::ExtraRareChance() {
    float chance = 0.0f;
    // Unlock values are percentages and the roll takes fractions, so a value of 15 becomes 0.15.
    if (stops::Unlocked(LevelUnlockID::UpgradeSkillShrine1)) chance = stops::UnlockValue(LevelUnlockID::UpgradeSkillShrine1) / 100.0f;
    if (stops::Unlocked(LevelUnlockID::UpgradeSkillShrine2)) chance = stops::UnlockValue(LevelUnlockID::UpgradeSkillShrine2) / 100.0f;
    return chance;
}

float GainSkillLocation::ExtraEpicChance() {
    float chance = 0.0f;
    if (stops::Unlocked(LevelUnlockID::UpgradeSkillShrineEpic1)) {
        chance = stops::UnlockValue(LevelUnlockID::UpgradeSkillShrineEpic1) / 100.0f;
    }
    if (stops::Unlocked(LevelUnlockID::UpgradeSkillShrineEpic2)) {
        chance = stops::UnlockValue(LevelUnlockID::UpgradeSkillShrineEpic2) / 100.0f;
    }
    return chance;
}

void GainSkillLocation::InteractWithLocation() {
    SkillsManager* manager = SkillsManagerBackend::BoundManager();
    // The roll must not offer skills that are already waiting for a level-up, nor those the
    // manager lists as only for level-up.
    std::vector<Skill*> excluded = SkillsManager::GetSkillsPendingLevelUp();
    if (manager != nullptr) {
        const std::vector<Skill*> levelUpOnly = manager->GetSkillsOnlyForLevelUp();
        excluded.insert(excluded.end(), levelUpOnly.begin(), levelUpOnly.end());
    }
    const float extraRare = ExtraRareChance();
    const float extraEpic = ExtraEpicChance();
    // This runs before the roll and does not depend on it, so the skill takes effect even when no
    // new skill is found.
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::SkillLocationFullyHealAndRepair);

    std::vector<Skill*> rolled;
    if (manager != nullptr) {
        // Here the rarity is drawn first with both extra chances at 0, so the shrine upgrades
        // count only in the other branch.
        if (SkillChecker::HasSkill(SkillID::NoMoreCommonSkills)) {
            const SkillRarity rarity = GameBalancer::GetRandomSkillRarity(true, 0.0f, 0.0f);
            rolled = manager->RollForSkill(1, excluded, rarity);
        } else {
            rolled = manager->RollForRarityAndSkill(1, excluded, extraRare, extraEpic);
        }
    }
    // A missing manager also ends here, because `rolled` is then still empty.
    if (rolled.empty() || rolled.front() == nullptr) {
        engine::Log::Error(kNoSkillFound);
    } else {
        Services().ActivateSkill(*rolled.front(), false);
    }
    HideFx();
}

// ---- SmithLocation ----

void SmithLocation::Init() {
    Type = LevelLocationType::Smith;
    // Starting again from the base keeps the unlock bonuses from adding up if Init runs more than
    // once.
    repairAmount = kBaseRepair;
    for (LevelUnlockID id : {LevelUnlockID::SmithUpgrade1, LevelUnlockID::SmithUpgrade2, LevelUnlockID::SmithUpgrade3,
                             LevelUnlockID::SmithUpgrade4, LevelUnlockID::SmithUpgrade5, LevelUnlockID::SmithUpgrade6,
                             LevelUnlockID::SmithUpgrade7}) {
        if (stops::Unlocked(id)) repairAmount += stops::UnlockInt(id);
    }
    LevelLocation::Init();
}

void SmithLocation::InteractWithLocation() {
    Repair repair(repairAmount);
    if (SkillChecker::HasSkill(SkillID::SmithRepairsMore)) {
        // The factor changes only this repair act; repairAmount stays as Init left it.
        repair.Amount *= static_cast<float>(SkillChecker::GetSkillValueAsInt(SkillID::SmithRepairsMore, &repair, 1.0f));
    }
    stops::RepairHero(std::move(repair));
    // The heal is twice the plain repairAmount, without the SmithRepairsMore factor: a base repair
    // of 8 heals 16 either way.
    if (SkillChecker::HasSkill(SkillID::SmithLocationsHeal)) stops::HealHero(2 * repairAmount, SkillID::SmithLocationsHeal);
    HideFx();
}

}  // namespace game

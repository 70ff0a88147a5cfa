/*
 * Runs the stops that grant a one-off reward: chests, the angel, the shrines, the statue and the
 * cauldron. Where a reward can be fixed early, Init stores it in a member and InteractWithLocation
 * pays it out later; the rest is worked out on arrival from the hero's current state. Most Init
 * methods end in LevelLocation::Init, while the treasure chest has its own setup and shares only
 * the loot chest's interaction. The instant level-up is the one stop that pays through a delayed
 * call.
 */
#include "game/levels/RewardLocations.h"

#include <array>

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/common/Colors.h"
#include "game/common/RandomHelper.h"
#include "game/common/SceneHandOver.h"
#include "game/levels/LootManager.h"
#include "game/levels/StopHelpers.h"
#include "game/levels/StopServices.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

StopServices& Services() { return StopServices::Get(); }

}  // namespace

// ---- LootLocation ----

void LootLocation::GoldBand(int rank, int& min, int& max) {
    if (rank >= 1 && rank <= 9) {
        min = rank + 1;
        // Rank 5 gives 6 to 13 and rank 9 gives 10 to 21. Rank 10 has its own case because this
        // formula would give it an upper end of 23, not 22.
        max = 2 * rank + 3;
    } else if (rank == 10) {
        min = 11;
        max = 22;
    } else {
        min = 12;
        max = 23;
    }
}

int LootLocation::RubyBand(int draw, int& min, int& max) {
    static constexpr std::array<std::array<int, 2>, 5> kBands{{{2, 4}, {4, 6}, {6, 8}, {8, 14}, {15, 20}}};
    if (draw < 96 || draw > 100) {
        min = max = 0;
        return 0;
    }
    min = kBands[static_cast<std::size_t>(draw - 96)][0];
    max = kBands[static_cast<std::size_t>(draw - 96)][1];
    // The upper bound doubles as the answer whether there are rubies at all, since it is above 0
    // in every band. A draw of 96 gives 2 to 4 and a draw of 100 gives 15 to 20.
    return max;
}

void LootLocation::Init() {
    Type = LevelLocationType::Loot;
    SetGold();
    SetRubies();
    LevelLocation::Init();
}

void LootLocation::SetGold() {
    int min = 0, max = 0;
    GoldBand(Rank, min, max);
    gold = RandomHelper::RangeRandom(min, max);
    // The fortune is six times the plain draw, taken before the upgrade is added below. Level 1001
    // skips the roll altogether.
    if (SceneHandOver::Level != 1001 && RandomHelper::Roll(10)) specialLootChestGold = gold * 6;
    const float upgrade =
        (stops::UnlockValue(LevelUnlockID::MoreGoldLootChests1) + stops::UnlockValue(LevelUnlockID::MoreGoldLootChests2)) /
        100.0f * static_cast<float>(gold);
    // With a draw of 10, upgrades worth 25 and the fortune fired, the upgrade is 2.5 and rounds to
    // the even 2, so the chest holds 10 + 2 + 60 = 72.
    gold += static_cast<int>(engine::mathf::RoundHalfEven(upgrade));
    gold += specialLootChestGold;
    extraFortuneAdded = specialLootChestGold > 0;
}

void LootLocation::SetRubies() {
    rubies = 0;
    // Without the unlock the chest holds no rubies and neither of the two draws below takes place.
    if (!stops::Unlocked(LevelUnlockID::LootChestContainsRubies)) return;
    int min = 0, max = 0;
    if (RubyBand(RandomHelper::RangeRandom(0, 100), min, max) > 0) rubies = RandomHelper::RangeRandom(min, max);
}

void LootLocation::InteractWithLocation() {
    battlefx::Sound(AudioClipID::OpenChest, 0.6f);
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get(); renderer != nullptr && !openSprite.empty()) {
        renderer->SetSprite(openSprite);
    }
    const engine::Vec3 at = transform().position();
    LootManager* loot = stops::Loot();
    // The amount already contains the extra fortune, so the announcement further down pays nothing
    // more.
    if (loot != nullptr) loot->GenerateGoldInScene(gold, true, at.x, at.y);

    BattleContext context;
    // The skill is given the full gold, with upgrades and fortune included.
    context.IntData = gold;
    context.levelLocation = this;
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::LootChestsWillHealAndGiveRage, context);

    // A treasure chest's template may carry a bonus it never adds; only a bonus paid is shown.
    if (specialLootChestGold > 0 && extraFortuneAdded) {
        Services().ShowMiscHappeningText(gameObject(), stops::T("Fight.ExtraFortune"),
                             Colors::GOLDUICOLOR.ToColor(), 6.0f);
        battlefx::Sound(AudioClipID::BuyItem, 0.25f);
    }
    if (rubies > 0 && loot != nullptr) loot->GenerateGoldRubyInScene(rubies, true, at.x, at.y);
    HideFx();
}

// ---- TreasureLevelChest ----

void TreasureLevelChest::GoldBand(int rank, int& min, int& max) {
    static constexpr std::array<std::array<int, 2>, 6> kBands{
        {{50, 150}, {75, 175}, {100, 200}, {150, 250}, {175, 275}, {200, 300}}};
    // Three ranks share one band through the integer division: ranks 7 to 9 give index 2, which is
    // 100 to 200. Ranks outside 1 to 18 take the fallback of 50 to 100.
    if (rank >= 1 && rank <= 18) {
        min = kBands[static_cast<std::size_t>((rank - 1) / 3)][0];
        max = kBands[static_cast<std::size_t>((rank - 1) / 3)][1];
    } else {
        min = 50;
        max = 100;
    }
}

void TreasureLevelChest::Init() {
    Type = LevelLocationType::TreasureLevelChest;
    int min = 0, max = 0;
    GoldBand(Rank, min, max);
    gold = RandomHelper::RangeRandom(min, max);
    // LootLocation::Init is not called, so SetGold and SetRubies do not run here. Clearing the
    // flag stops the inherited interaction from announcing a fortune that is not part of this
    // gold.
    extraFortuneAdded = false;
    DeActivateVisableObjects();
}

// ---- AngelOfDeathLocation ----

void AngelOfDeathLocation::Init() {
    Type = LevelLocationType::AngelOfDeath;
    if (engine::GameObject* hands = emptyHandsSprite.Get()) hands->SetActive(false);
    LevelLocation::Init();
}

std::string AngelOfDeathLocation::HudMessageText(bool doubled) {
    std::string title = stops::T("Fight.AngelOfDeath");
    // Doubling changes only the title here; the percentage in the description comes from
    // GameBalancer in both cases.
    if (doubled) title += " x2";
    // A float sum such as 0.25 + 0.1 prints in the general format ("35"), never with a tail.
    const float percent = GameBalancer::GetAngelOfDeathHealPercentage() * 100.0f;
    const std::string description = engine::Format(stops::T("Fight.AngelOfDeathDescription"), percent);
    return "<size=85%><color=#654B3A><b>" + title + "</b></color></size>\n" + description;
}

void AngelOfDeathLocation::InteractWithLocation() {
    // The buff is added before the banner text is built, so the percentage is read with the buff
    // already in place.
    Services().AddAngelOfDeathBuff();
    if (engine::GameObject* hands = emptyHandsSprite.Get()) hands->SetActive(true);
    Services().AddHudMessage(HudMessageText(SkillChecker::HasSkill(SkillID::ExtraAngelOfDeath)),
                         std::string("LevelUpIcon_AngelOfDeath"));
    battlefx::Sound(AudioClipID::AoDGain, 1.0f);
    battlefx::ParticleOnHero(ParticleType::AngelOfDeath);
}

// ---- FullRestorationLocation ----

void FullRestorationLocation::Init() {
    Type = LevelLocationType::FullRestore;
    LevelLocation::Init();
}

void FullRestorationLocation::InteractWithLocation() {
    // The amount is the full maximum, not the missing health, so it is enough from any current
    // value.
    stops::HealHero(stops::HeroMaxHP());
    if (stops::Unlocked(LevelUnlockID::FullRestoriationShrineRepairs)) stops::RepairHero(Repair(stops::HeroMaxArmor()));
    HideFx();
}

// ---- InstantLevelUpLocation ----

InstantLevelUpLocation::InstantLevelUpLocation() { RegisterMethod("DoLevelUp", [this] { DoLevelUp(); }); }

void InstantLevelUpLocation::Init() {
    Type = LevelLocationType::InstantLevelup;
    LevelLocation::Init();
}

void InstantLevelUpLocation::InteractWithLocation() { Invoke("DoLevelUp", 0.2f); }

void InstantLevelUpLocation::DoLevelUp() {
    const int level = Services().GetBattleLevel();
    // This is the whole step between two requirements, whatever rage the hero has already
    // gathered: requirements of 100 and 160 would give 60.
    const int rage = GameBalancer::GetNextRageXPRequirement(level) - GameBalancer::GetNextRageXPRequirement(level - 1);
    Services().AddRage(rage, SkillID::None);
    // The first unlock opens the heal, and the values of all four are then added into one
    // percentage. The result is cut to a whole number: 25 percent of 50 gives 12. The maximum
    // health is read after the rage has been added.
    if (stops::Unlocked(LevelUnlockID::InstantLevelUpHeals1)) {
        const float percent = stops::UnlockValue(LevelUnlockID::InstantLevelUpHeals1) +
                              stops::UnlockValue(LevelUnlockID::InstantLevelUpHeals2) +
                              stops::UnlockValue(LevelUnlockID::InstantLevelUpHeals3) +
                              stops::UnlockValue(LevelUnlockID::InstantLevelUpHeals4);
        stops::HealHero(static_cast<int>(percent / 100.0f * static_cast<float>(stops::HeroMaxHP())));
    }
    HideFx();
}

// ---- RageToXPLocation ----

void RageToXPLocation::Init() {
    Type = LevelLocationType::RageToXp;
    // The sum replaces the member's default of 100 instead of adding to it.
    statueBonus = stops::UnlockValue(LevelUnlockID::RageToXpLocation) +
                  stops::UnlockValue(LevelUnlockID::IncreaseBonusFromExperinceShrines);
    LevelLocation::Init();
}

void RageToXPLocation::InteractWithLocation() {
    Services().AddStatueXpBonus(statueBonus);
    battlefx::Sound(AudioClipID::RageBonus, 0.6f);
    HideFx();
}

// ---- RefillPotionLocation ----

void RefillPotionLocation::Init() {
    Type = LevelLocationType::RefillPotion;
    if (stops::Unlocked(LevelUnlockID::CauldronHealIfPotionsFull)) {
        // The value is a percentage of the present heal, so 200 turns the default 5 into 10.
        const int upgraded = static_cast<int>(stops::UnlockValue(LevelUnlockID::CauldronHealIfPotionsFull) / 100.0f *
                                              static_cast<float>(healIfAllPotionsAreFull));
        // The upgrade scales the heal; a table value below 100 must not make a bought upgrade cost heal.
        healIfAllPotionsAreFull = std::max(healIfAllPotionsAreFull, upgraded);
    }
    LevelLocation::Init();
}

void RefillPotionLocation::InteractWithLocation() {
    // Counted once before any refill, so the choice of branch rests on the potions as the hero
    // arrived.
    const int used = Services().CountUsedPotions();
    const bool upgrade = stops::Unlocked(LevelUnlockID::CauldronUpgradesPotion);
    if (used == 0) {
        // With no potion used there is nothing to fill up, but the upgrade is still granted, along
        // with the heal.
        if (upgrade) Services().RefillRandomPotion(SkillList{}, true);
        stops::HealHero(healIfAllPotionsAreFull);
    } else {
        // Only this first refill passes on the upgrade flag. The two extra refills pass false, so
        // one visit asks for at most one upgrade however many refills are unlocked.
        Services().RefillRandomPotion(SkillList{}, upgrade);
        if (stops::Unlocked(LevelUnlockID::PotionRefillLocationUpgrade1)) {
            Services().RefillRandomPotion(SkillList{}, false);
        }
        if (stops::Unlocked(LevelUnlockID::PotionRefillLocationUpgrade2)) {
            Services().RefillRandomPotion(SkillList{}, false);
        }
    }
    HideFx();
}

}  // namespace game

/*
 * Checks the skill table and the level-up table row by row and gathers each finding as a line of
 * text, so one run lists the problems together. Both entry points read a row through the game's
 * own ReadRow functions, test its numbers and, after the loop, look for ids that no row supplied.
 * The skill check loads each row into a newly generated skill object and recomputes that object
 * for the card levels, so descriptions are formatted by the real skill classes. The id sets choose
 * which number rules a skill gets, and the text checks always use English.
 */
#include "game/skills/SkillTablesCheck.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/common/TextExtensions.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/skills/SkillFactory.h"
#include "platform/translation/Translations.h"

namespace game::SkillTablesCheck {
namespace {

using S = SkillID;

// Card levels run from 0, the plain base numbers, up to and including this one, so
// CheckSkillNumbers makes six passes per skill. If cards can go higher, this has to be raised with
// them, or the numbers of the added levels go unchecked.
constexpr int kHighestCardTier = 5;

// Skills whose chance is a percent roll.
const std::set<SkillID> kRolledChance = {S::HitCarriesToNext,
                                         S::EarlyFury,
                                         S::EachHitCanHitNextEnemy,
                                         S::RiposteAfterAttack,
                                         S::RiposteOnLowLifeEnemies,
                                         S::RiposteFirstAttack,
                                         S::AttackHitsAllOthersInstead,
                                         S::MassiveBlow,
                                         S::CriticalPotionRefill,
                                         S::CriticalHitInstaKill,
                                         S::CriticalHitHasChanceToExplodeEnemy,
                                         S::CriticalHitsCanIncreaseMaxHp,
                                         S::IfAttackKillsItCanHitEnemyInstead,
                                         S::KillingRefillsPotion,
                                         S::OnDyingHasChanceToExplodeEnemy,
                                         S::DodgingPotionRefill,
                                         S::DodgeCanExplodeEnemy,
                                         S::ArmorCanDeflectRanged,
                                         S::ArmorCanDeflectMelee,
                                         S::ChanceToReflectRanged,
                                         S::BlindArchers,
                                         S::HealingArrow,
                                         S::ReturnArrowHittingAll,
                                         S::DyingOnSight,
                                         S::ThornsOnSight,
                                         S::OnsightCanStun,
                                         S::OnSightHasChanceToExplodeEnemy,
                                         S::OnSightCanMarkEnemyForExplosion,
                                         S::MeleeHitSelfOnSight,
                                         S::KeepPotionAfterDrinking,
                                         S::AngelOfDeathChance,
                                         S::DamageDrainsFromRandomInBack};

// Skills that cut or round their value to a whole count, a number of seconds or an amount.
const std::set<SkillID> kWholeValue = {S::HitDoesSmallDamageToBehind,
                                       S::MagicalArrowWhenReachingOpponent,
                                       S::HittingEnemyBeforeTheyAttackHeals,
                                       S::AttacksWitoutMissingWillDoThorns,
                                       S::Brawn,
                                       S::IncreaseMaxDMG2,
                                       S::IncreaseMaxDMG3,
                                       S::HavingArmorIncreasesDamage,
                                       S::NoArmorIncreaseDmg,
                                       S::StunInTheBack,
                                       S::AttackAfterCritIsHigherCritChance,
                                       S::MagicalArrowWhenCritical,
                                       S::CriticalHitHealsArmor,
                                       S::CriticalHitStuns,
                                       S::NextHitsAreCritical,
                                       S::CriticalHitsStunAllEnemies,
                                       S::CriticalHitsCanIncreaseMaxHp,
                                       S::MissEnemyRepairs,
                                       S::KillHeal,
                                       S::FastHealingKill,
                                       S::KillingRepairsArmor,
                                       S::KillingEnemyBehindHeals,
                                       S::HealFullySoon,
                                       S::RepairFullySoon,
                                       S::DoExtraDamageAndHeal,
                                       S::EachKillStunsRangedEnemy,
                                       S::DeflectAfterKill,
                                       S::TwoEnemiesInBackTakeDmgWhenKill,
                                       S::EnemyInBackDiesWillAttackEnemyInFront,
                                       S::CritKillsIncreasesMaxHp,
                                       S::StunEnemyWhenKillingEnemyInfrontOfit,
                                       S::EachKillStunsAllRangedEnemy,
                                       S::KillingEnemyInBackFiresArrows,
                                       S::DodgeSeveralTimesWillHeal,
                                       S::DodgeHeal,
                                       S::HighDodgeWhenLowHP,
                                       S::DodgeNextAttacks,
                                       S::HavingArmorIncreasesDodge,
                                       S::MagicalArrorWhenDodge,
                                       S::DodgeStuns,
                                       S::HavingNoArmorRaisesDodge,
                                       S::DodgingRangedRepairs,
                                       S::EveryxDodgeIncreasesDmg,
                                       S::HealHPWhenArmorDepletes,
                                       S::HavingOneHpRepairs,
                                       S::ArchersTakeDmg,
                                       S::FireArrowHeals,
                                       S::ArrowFiredHeals,
                                       S::ArchersScaredOnSight,
                                       S::HittingArcherWillHaveThemFire,
                                       S::HittingArcherWillHaveThemFireAll,
                                       S::OnsightCanStun,
                                       S::StunAndMarkOnSight,
                                       S::MaxHP,
                                       S::FullyHealedRepairsArmor,
                                       S::StunningPotion,
                                       S::DrinkingPotionIncreasesdmg,
                                       S::DrinkingPotionWillDeflect,
                                       S::MaxHpForOwnedSkills,
                                       S::HealingThorns,
                                       S::DoubleMaxHpAndArmor,
                                       S::HealAtLevelUp,
                                       S::IncreaseMaxHPAtLevelUp,
                                       S::RepairArmorLevelUpLight,
                                       S::RepairArmorLevelUp,
                                       S::InstaKillAtLevelUp,
                                       S::KillTwoRandomWhenLevelUp,
                                       S::LevelUpIncreasesDmg,
                                       S::LevelUpStunsEnemies,
                                       S::ReRollLevelUps,
                                       S::IncreaseMaxHpWithEachRareSkill,
                                       S::IncreaseMaxArmorWithEachCommonSkill,
                                       S::LevelUpIncreasesMaxArmor,
                                       S::DeflectAfterLevelUp,
                                       S::Muscle,
                                       S::DealDamageToAllEnemiesInSightNow,
                                       S::StunAllMeleeNow,
                                       S::StunAllRangeNow,
                                       S::GetGold,
                                       S::FireMagicArrowsNow,
                                       S::BurstOfArrows,
                                       S::MarkSeveralForExplode,
                                       S::Mark2EnemiesForExplosionNow,
                                       S::RaiseMaxDmgAtCamp,
                                       S::StoppingHeals,
                                       S::StoppingRepairs,
                                       S::SmithRepairsMore,
                                       S::FountainsAlsoGiveGold,
                                       S::GiveDmgIfArmorAtCamp,
                                       S::MoreThanHalfArmorAtCampGiveDmg,
                                       S::HealWhenRunning,
                                       S::HealMoreWhenRunning,
                                       S::RepairArmorWhenRunning,
                                       S::GoldDropHeals,
                                       S::GoldDropHurts,
                                       S::DrainHPEveryXSecond};

// Skills whose chance is a whole number of hits, seconds, arrows or skills.
const std::set<SkillID> kWholeChance = {S::ExtraDamageAfterPotion,
                                        S::IncreaseDmgAfterKillingEnemy,
                                        S::KillingEnemyInBackFiresArrows,
                                        S::FireMagicArrowsNow,
                                        S::HealWhenRunning,
                                        S::HealMoreWhenRunning,
                                        S::RepairArmorWhenRunning,
                                        S::HavingSkillsGiveDoubleMaxHP};

// Magic arrows deal 2 up to the cut value, the archers' scare 1 up to it.
const std::map<SkillID, float> kLeastValue = {{S::MagicalArrowWhenReachingOpponent, 2.0f},
                                              {S::MagicalArrowWhenCritical, 2.0f},
                                              {S::MagicalArrorWhenDodge, 2.0f},
                                              {S::KillingEnemyInBackFiresArrows, 2.0f},
                                              {S::BurstOfArrows, 2.0f},
                                              {S::FireMagicArrowsNow, 2.0f},
                                              {S::ArchersScaredOnSight, 1.0f}};

// Compares as float without a cast to an integer, so a number too large for an int is still judged
// correctly. 12.0 passes, while 12.5 is cut to 12 and fails. NaN fails as well, because it equals
// nothing, not even itself.
bool IsWhole(float value) {
    return std::trunc(value) == value;
}

// The name of the enumerator goes into the messages and also into the translation keys that
// CheckSkillTexts builds, so renaming a SkillID changes the keys it looks up.
std::string Name(SkillID id) {
    return std::string(engine::EnumName(id));
}

// Names the language outright, so the lookup asks for English whatever language the player would
// see. An empty result means the key has no text, which the callers turn into a problem line.
std::optional<std::string> English(const std::string& key) {
    platform::Translations::LookupOptions options;
    options.language = "English";
    options.fixRightToLeft = false;
    return platform::Translations::Shared().TryGetTranslation(key, options);
}

// Placeholders other than the allowed ones, and markup tags the colouring does not know.
void CheckText(const std::string& where, const std::string& text, const std::set<std::string>& allowed,
               std::vector<std::string>& problems) {
    // Matches a pair of braces with whatever stands between them, and the match must equal an
    // allowed entry character for character. With {0} allowed, {0} passes, while {1}, {} and
    // {0:F1} are reported, once for each time they occur.
    static const std::regex placeholder(R"(\{[^}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it) {
        if (!allowed.contains(it->str()))
            problems.push_back(where + ": placeholder " + it->str() + " is not used");
    }
    // Searches the text after colouring, because before it the known tags would match too. Only
    // the first leftover tag of a text is reported, so correcting it can bring the next one to
    // light. Lower-case tags and tags with attributes do not match the pattern.
    static const std::regex tag(R"(</?[A-Z]+>)");
    const std::string coloured = ExtensionMethods::ToColorString(text);
    std::smatch match;
    if (std::regex_search(coloured, match, tag))
        problems.push_back(where + ": unknown or unclosed tag " + match.str());
}

// Three or more digits after the point count as unclean; they typically come from a step such as
// 0.1 that a float cannot hold exactly. 12.25 passes, 12.125 and 7.3000002 do not.
bool PrintsCleanly(const std::string& number) {
    static const std::regex tooManyDecimals(R"(\.\d{3,})");
    return !std::regex_search(number, tooManyDecimals);
}

// Overwrites Value and Chance of the skill it is given and leaves them at the highest card level
// on return, so it must get an object that no fight is using. The base and upgrade numbers are
// only read.
void CheckSkillNumbers(Skill& skill, std::vector<std::string>& problems) {
    const std::string name = Name(skill.ID);
    // Stops at the first negative number, so a skill gets at most one such line. The checks for
    // each card level still run afterwards.
    for (float number : {skill.BaseValue, skill.BaseChance, skill.UpgradeValue, skill.UpgradeChance}) {
        if (number < 0.0f) {
            problems.push_back(name + ": numbers must not be negative");
            break;
        }
    }
    // Each level adds the upgrade amount once more. Base 10 with upgrade 2.5 gives 10, 12.5, 15,
    // 17.5, 20 and 22.5, so a skill that needs whole values is reported for levels 1, 3 and 5.
    // Testing only the two ends would not do: an upgrade of 0.2 is whole at levels 0 and 5 and at
    // none between.
    for (int tier = 0; tier <= kHighestCardTier; ++tier) {
        skill.Value = skill.BaseValue + skill.UpgradeValue * static_cast<float>(tier);
        skill.Chance = skill.BaseChance + skill.UpgradeChance * static_cast<float>(tier);
        const std::string at = name + " at card level " + std::to_string(tier) + ": ";
        // The tests from here on are independent, because a skill can be in several sets.
        // CriticalHitsCanIncreaseMaxHp, for one, needs a whole value and also a chance that works
        // as a percentage.
        if (kWholeValue.contains(skill.ID) && !IsWhole(skill.Value))
            problems.push_back(at + "the value must be whole");
        if (kWholeChance.contains(skill.ID) && !IsWhole(skill.Chance)) {
            problems.push_back(at + "the chance must be whole");
        }
        // Zero is refused along with negative chances, since such a roll could not succeed. Base
        // 80 with upgrade 5 reaches 100 at level 4, which passes, and 105 at level 5, which is
        // reported.
        if (kRolledChance.contains(skill.ID) && (skill.Chance <= 0.0f || skill.Chance > 100.0f)) {
            problems.push_back(at + "the chance must lie above 0 and at most 100");
        }
        // Skills without an entry in kLeastValue are passed over. For an arrow the value is the
        // upper end of a damage range that starts at 2, so a value of 1 would put the maximum
        // below the minimum.
        if (auto least = kLeastValue.find(skill.ID);
            least != kLeastValue.end() && skill.Value < least->second) {
            problems.push_back(at + "the value must be at least " + engine::FormatFloat(least->second));
        }
        // The skill formats its own numbers, so it has to be asked while Value and Chance hold the
        // amounts of this card level. A long fraction may appear at one level and not at another.
        for (const std::string& shown : {skill.GetValueForDescription(), skill.GetChanceForDescription()}) {
            if (!PrintsCleanly(shown)) problems.push_back(at + "the description would show " + shown);
        }
    }
    // The gain text shows the chance, the effect adds the value.
    if (skill.ID == S::IncreaseGoldDrop &&
        (skill.BaseValue != skill.BaseChance || skill.UpgradeValue != skill.UpgradeChance)) {
        // Both pairs have to match. Equal bases with different upgrades would agree at card level
        // 0 and drift apart from level 1 on, so the text would promise a gain other than the one
        // the effect adds.
        problems.push_back(name + ": value and chance must be alike, the gain text shows the chance");
    }
}

// A missing name is reported and the check goes on; a missing description ends it, as there is no
// text left to examine. It relies on the row's numbers already being in the skill, because they
// decide which placeholders may appear.
void CheckSkillTexts(const Skill& skill, std::vector<std::string>& problems) {
    const std::string name = Name(skill.ID);
    if (!English("Skills.Name." + name))
        problems.push_back(name + ": no English name (Skills.Name." + name + ")");
    auto description = English("Skills.Description." + name);
    if (!description) {
        problems.push_back(name + ": no English description (Skills.Description." + name + ")");
        return;
    }
    // Only the base numbers count here, not the upgrades. A skill with base value 0 and an upgrade
    // of 5 may still not use {0}, while one with base value 3 and base chance 0 may use {0} but
    // not {1}.
    std::set<std::string> allowed;
    if (skill.BaseValue > 0.0f) allowed.insert("{0}");
    if (skill.BaseChance > 0.0f) allowed.insert("{1}");
    CheckText(name + " description", *description, allowed, problems);
}

// The seeds of the category; none for a category without a range.
std::pair<int, int> SeedRange(ItemCategory category) {
    // The exception is turned into a range that runs from 1 down to 0 and so holds no number. Any
    // seed is either below 1 or above 0, so the caller's ordinary range test rejects it without a
    // special case.
    try {
        return ItemSeedController::GetSeedRange(category);
    } catch (const std::exception&) {
        return {1, 0};
    }
}

// Decides which of two opposite cost rules CheckLevelUpData applies: these ids must cost nothing,
// the other entries must cost something. An unlock that is to open by level has to be added here,
// or its cost of 0 is reported.
bool IsLevelTied(LevelUnlockID id) {
    return id == LevelUnlockID::BetterBrewingPotion1 || id == LevelUnlockID::BetterBrewingPotion2 ||
           id == LevelUnlockID::BetterBrewingPotion3;
}

}  // namespace

// Problems come out in table order, followed by the skills without a row in SkillID order, because
// the map of classes is sorted by its key.
std::vector<std::string> CheckSkillsData(const BalancingTable& rows) {
    std::vector<std::string> problems;
    std::map<SkillID, std::unique_ptr<Skill>> classes;
    // The map owns the generated skills for the length of this call, so the checks may overwrite
    // their numbers freely.
    for (auto& skill : SkillFactory::GenerateBaseSkills()) classes.emplace(skill->ID, std::move(skill));

    std::set<SkillID> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SkillRow read;
        try {
            // Rows are numbered from 1 in the messages. An unreadable row never reaches the seen
            // set, so its skill is also listed at the end as having no row, unless another row
            // supplies it. Exceptions of other types are not caught here and end the whole check.
            read = SkillFactory::ReadRow(rows[i], i + 1);
        } catch (const SkillTableError& e) {
            problems.push_back(e.what());
            continue;
        }
        auto it = classes.find(read.ID);
        if (it == classes.end()) {
            problems.push_back("row " + std::to_string(i + 1) + ": \"" + rows[i].GetString("ID") +
                               "\" names no skill");
            continue;
        }
        // The insert fails when the ID is already there. The first row remains the one that was
        // checked, and a later one is reported and skipped before its numbers can replace those in
        // the skill.
        if (!seen.insert(read.ID).second) {
            problems.push_back("row " + std::to_string(i + 1) + ": a second row for " + Name(read.ID));
            continue;
        }
        Skill& skill = *it->second;
        // The row has to be in the skill before the two checks, since they take their numbers from
        // the skill and not from the row.
        skill.SetValue(read.Value, read.Chance, read.UpgradeValueAmount, read.UpgradeChanceAmount);
        skill.Rarity = read.Rarity;
        CheckSkillNumbers(skill, problems);
        CheckSkillTexts(skill, problems);
    }
    for (const auto& [id, skill] : classes) {
        if (!seen.contains(id)) problems.push_back(Name(id) + ": no row, so the skill can never be gained");
    }
    return problems;
}

namespace {
// The limits in this block are inclusive: a cost of 1000 passes and 1001 is reported. The cap on
// reward amounts does not apply to items, whose number is a seed and is held to the range of its
// category.
constexpr int kMaxHeroLevel = 100;
constexpr int kMaxCost = 1000;
constexpr int kMaxValue = 1000000;
constexpr int kMaxRewardAmount = 1000000;
}  // namespace

// Rows are of two kinds, told apart by their ID. Reward rows share one ID and are tracked by hero
// level; the others are unlock entries with one row per ID. The limits on value, level and cost
// hold for both, and then the paths split. A readable row is examined to the end of its path even
// after a finding, so it can produce several lines.
std::vector<std::string> CheckLevelUpData(const BalancingTable& rows) {
    std::vector<std::string> problems;
    std::set<LevelUnlockID> seen;
    // Starts with SkillPoint so that its texts are checked whatever the rows contain. As this is a
    // set, a resource name shared by several entries is looked up only once.
    std::set<std::string> resourceNames = {"SkillPoint"};
    std::set<int> rewardedLevels;
    std::set<int> seeds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = "row " + std::to_string(i + 1) + ": ";
        LevelUpRow read;
        try {
            read = CharacterLevelUpManager::ReadRow(rows[i], i + 1);
        } catch (const LevelUpTableError& e) {
            problems.push_back(e.what());
            continue;
        }
        if (read.Value < 0.0f) problems.push_back(row + "the value must not be negative");
        // Hero levels run to the cap; costs are skill points a player can gather.
        if (read.Level < 0 || read.Level > kMaxHeroLevel) {
            problems.push_back(row + "the level " + std::to_string(read.Level) + " lies outside 0 to " +
                               std::to_string(kMaxHeroLevel));
        }
        if (read.Cost < 0 || read.Cost > kMaxCost) {
            problems.push_back(row + "the cost " + std::to_string(read.Cost) + " lies outside 0 to " +
                               std::to_string(kMaxCost));
        }
        // The negated comparison also catches NaN, which is neither below 0 nor at most the cap.
        // It slips past the test for negative values above, and a plain "greater than" would let
        // it through here too.
        if (!(read.Value <= kMaxValue)) problems.push_back(row + "the value is above " + std::to_string(kMaxValue));
        if (read.ID != LevelUnlockID::Reward) {
            const std::string name(engine::EnumName(read.ID));
            if (read.ID == LevelUnlockID::SkillPoint)
                problems.push_back(row + "SkillPoint is no catalogue entry");
            if (!seen.insert(read.ID).second) problems.push_back(row + "a second row for " + name);
            if (read.ResourceName.empty()) problems.push_back(row + name + " has no resource name");
            resourceNames.insert(read.ResourceName);
            if (IsLevelTied(read.ID)) {
                // One line covers both conditions. Cost 0 with level 8 passes; cost 1 with level
                // 8, or cost 0 with level 1, is reported.
                if (read.Cost != 0 || read.Level < 2) {
                    problems.push_back(row + name + " opens by level: cost 0 and a level of at least 2");
                }
            } else if (read.Cost <= 0) {
                problems.push_back(row + name + " is bought in the skill tree and needs a cost");
            }
            continue;
        }
        // Recorded before the reward is judged, so a reward with a bad amount still counts for its
        // level and the search for gaps further down does not list that level as well.
        rewardedLevels.insert(read.Level);
        if (read.RewardData <= 0) problems.push_back(row + "a reward needs a positive amount or seed");
        // RewardData has two meanings. For an item it is a seed, tested below for range and
        // uniqueness; for other resources it is an amount, which has a cap and may repeat freely.
        if (read.RewardType != ResourceType::Item) {
            if (read.RewardData > kMaxRewardAmount) {
                problems.push_back(row + "a reward of " + std::to_string(read.RewardData) + " is above " +
                                   std::to_string(kMaxRewardAmount));
            }
            continue;
        }
        const auto [least, most] = SeedRange(read.RewardItemCategory);
        if (read.RewardData < least || read.RewardData > most) {
            problems.push_back(row + "seed " + std::to_string(read.RewardData) +
                               " lies outside the range of " +
                               std::string(engine::EnumName(read.RewardItemCategory)));
        }
        // Seeds are compared across all item categories together, not within each one. The first
        // use passes and every later use is reported.
        if (!seeds.insert(read.RewardData).second) {
            problems.push_back(row + "seed " + std::to_string(read.RewardData) + " is used twice");
        }
    }
    for (LevelUnlockID id : engine::EnumValues<LevelUnlockID>()) {
        // Reward rows never enter the seen set, so without this exception Reward would be reported
        // on every run; the loop over hero levels covers them instead.
        if (id == LevelUnlockID::Reward || id == LevelUnlockID::SkillPoint || seen.contains(id)) continue;
        problems.push_back(std::string(engine::EnumName(id)) + ": no row");
    }
    // Rewards are required only up to level 50, although rows up to kMaxHeroLevel are accepted.
    // Several rewards for one level are fine, as the set only notes that the level has one.
    for (int level = 2; level <= 50; ++level) {
        if (!rewardedLevels.contains(level))
            problems.push_back("hero level " + std::to_string(level) + ": no reward");
    }
    // Each resource name needs two texts; SkillPoint, for example, needs LevelUpHeader.SkillPoint
    // and LevelUp.SkillPoint. If one is missing it is reported and the other is still checked.
    for (const std::string& stem : resourceNames) {
        for (const std::string& key : {"LevelUpHeader." + stem, "LevelUp." + stem}) {
            auto text = English(key);
            if (!text) {
                problems.push_back("no English text for " + key);
                continue;
            }
            CheckText(key, *text, {"{0}"}, problems);
        }
    }
    return problems;
}

}  // namespace game::SkillTablesCheck

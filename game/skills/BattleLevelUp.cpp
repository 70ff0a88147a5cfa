/*
 * Builds the skill offer of one level-up while the object is being constructed. Both constructors
 * lead to FillOffer, which tries the fixed tutorial list first and otherwise rolls three skills
 * through the skills manager. A rolled offer updates a streak counter kept on the hero, and that
 * counter decides how later offers are rolled. The offer holds plain pointers to skills.
 */
#include "game/skills/BattleLevelUp.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"

namespace game {
namespace {

// One fixed offer, chosen when both the try and the battle level match.
struct TutorialOffer {
    int numberOfTries;
    int battleLevel;
    std::array<SkillID, 3> skills;
};

// The first try covers battle levels 1 to 3 and the second only 1 and 2, so level 3 of the second
// try is rolled like any other.
constexpr std::array<TutorialOffer, 5> kTutorialOffers{{
    {1, 1, {SkillID::FirstBlowCrit, SkillID::Muscle, SkillID::MeleeDodge}},
    {1,
     2,
     {SkillID::MeleeThorns, SkillID::ArchersFirstArrowFiredBackwards, SkillID::HitDoesSmallDamageToBehind}},
    {1, 3, {SkillID::CritHitsNextOpponent, SkillID::HealingCrits, SkillID::CounterAttack}},
    {2,
     1,
     {SkillID::DeflectEveryXAttack, SkillID::EachHitCanHitNextEnemy, SkillID::RangedEnemiesHitsAllyOnSight}},
    {2,
     2,
     {SkillID::HittingEnemyBeforeTheyAttackHeals, SkillID::KillingAttackHitsTwo,
      SkillID::Every10thHitHitsAll}},
}};

LocationID RunningLocation() { return GameBalancer::GetActiveLevelId(); }

// Compares addresses and not ids: a copy of a skill with the same id does not match.
bool Contains(const std::vector<Skill*>& list, const Skill* skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

}  // namespace

BattleLevelUp::BattleLevelUp(int levelUpTo, const std::vector<Skill*>& skillsToExclude, SkillRarity forced)
    : LevelUpTo(levelUpTo), forcedRarity(forced) {
    SkillsManager* manager = SkillsManagerBackend::BoundManager();
    // The object stays usable with an empty offer; GetAvailableSkill(0) would then throw.
    if (!manager) {
        engine::Log::Error("Level-up offer outside a running fight: no skills to offer");
        return;
    }
    FillOffer(*manager, skillsToExclude);
}

BattleLevelUp::BattleLevelUp(SkillsManager& manager, int levelUpTo,
                             const std::vector<Skill*>& skillsToExclude, SkillRarity forced)
    : LevelUpTo(levelUpTo), forcedRarity(forced) {
    FillOffer(manager, skillsToExclude);
}

Skill* BattleLevelUp::GetAvailableSkill(int index) const {
    // Negative values are caught before the cast, which would turn them into huge positions. The
    // bound is the real size because an offer can hold fewer than three skills.
    if (index < 0 || index >= static_cast<int>(availableSkills.size())) {
        throw std::out_of_range("No offered skill at index " + std::to_string(index));
    }
    return availableSkills[static_cast<std::size_t>(index)];
}

std::vector<SkillID> BattleLevelUp::GetTutorialSkills(int numberOfTries, int battleLevel) {
    for (const TutorialOffer& offer : kTutorialOffers) {
        if (offer.numberOfTries == numberOfTries && offer.battleLevel == battleLevel) {
            return {offer.skills.begin(), offer.skills.end()};
        }
    }
    return {};
}

// Returns true once a list applies, even if replacements ran out and the offer is short. On false
// the offer is untouched and FillOffer goes on to roll.
bool BattleLevelUp::TryTutorialOffer(SkillsManager& manager, const std::vector<Skill*>& skillsToExclude) {
    const LocationID location = RunningLocation();
    if (static_cast<int>(location) != kTutorialLocation) return false;
    const std::vector<SkillID> ids =
        GetTutorialSkills(Party::Instance().GetNumberOfTriesLevel(location), LevelUpTo);
    if (ids.empty()) return false;

    // The whole list goes in before any skill is checked, so a replacement cannot repeat a listed
    // skill further down.
    for (SkillID id : ids) availableSkills.push_back(&SkillFactory::GetSkill(id));
    // A listed skill the hero already has, or one waiting in another offer, would be gained twice:
    // a drawn skill takes its place.
    for (Skill*& skill : availableSkills) {
        if (!manager.HasSkill(skill->ID) && !Contains(skillsToExclude, skill)) continue;
        // Built anew each round to include earlier replacements. With A, B, C listed and B and C
        // owned, the first draw avoids A, B, C and gives D, and the second avoids A, D, C.
        std::vector<Skill*> exclude = skillsToExclude;
        exclude.insert(exclude.end(), availableSkills.begin(), availableSkills.end());
        const std::vector<Skill*> drawn = manager.RollForRarityAndSkill(1, exclude, 0.0f, 0.0f);
        skill = drawn.empty() ? nullptr : drawn.front();
    }
    // Empty places are removed only now, as erasing inside the loop would break its iteration.
    std::erase(availableSkills, nullptr);
    return true;
}

void BattleLevelUp::FillOffer(SkillsManager& manager, const std::vector<Skill*>& skillsToExclude) {
    // The tutorial lists leave the common streak as it is.
    if (TryTutorialOffer(manager, skillsToExclude)) return;

    Character& hero = Party::Instance().GetHeroCharacter();
    // A forced rarity goes before the streak rule below.
    if (forcedRarity != SkillRarity::Common) {
        availableSkills = manager.RollForSkill(3, skillsToExclude, forcedRarity);
    } else if (manager.HasSkill(SkillID::NoMoreCommonSkills) ||
               hero.RageLevelUpsWithOnlyCommon > GameBalancer::MaxNumberOfCommonSkillsInARow) {
        // The limit itself is still allowed: with a maximum of 2, a streak of 2 rolls freely and a
        // streak of 3 comes here. One rarity is drawn for the whole roll.
        availableSkills =
            manager.RollForSkill(3, skillsToExclude, GameBalancer::GetRandomSkillRarity(true, 0, 0));
    } else {
        availableSkills = manager.RollForRarityAndSkill(3, skillsToExclude, 0.0f, 0.0f);
    }

    // An empty offer also counts as only common, since all_of is true for an empty range.
    const bool onlyCommon =
        std::all_of(availableSkills.begin(), availableSkills.end(),
                    [](const Skill* skill) { return skill->Rarity == SkillRarity::Common; });
    // Forced offers count too. One skill above Common sets a streak of 3 back to 0; without one it
    // becomes 4.
    hero.RageLevelUpsWithOnlyCommon = onlyCommon ? hero.RageLevelUpsWithOnlyCommon + 1 : 0;
}

}  // namespace game

/*
 * Chooses the cards one purchase will raise, working from the skill catalogue on each call and
 * keeping no state of its own. The choice runs in up to three passes over the same catalogue, and
 * a pass widens the search just for the places the earlier ones left open. Levels and pieces are
 * read by others from the returned pointers; nothing is paid or raised here.
 */
#include "game/meta/CardUpgradeManager.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/core/Hash.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/HelperMethods.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"

namespace game {
namespace {

void LogAdded(std::string_view heading, const std::vector<Skill*>& added) {
    HelperMethods::PrintSafe(heading, "Skills");
    for (const Skill* skill : added) HelperMethods::PrintSafe(engine::EnumToString(skill->ID), "Skills");
}

bool Contains(const std::vector<Skill*>& list, const Skill* skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

}  // namespace

int CardUpgradeManager::GetCurrentTier() { return SkillFactory::GetCurrentCardTier(); }

bool CardUpgradeManager::HasUpgradedAnyCards() {
    const auto skills = SkillFactory::GetAllSkills();
    // The search stops at the first raised card; an empty catalogue gives false.
    return std::any_of(skills.begin(), skills.end(), [](const Skill* s) { return s->GetLevel() > 0; });
}

int32_t CardUpgradeManager::SeedOf(std::string_view playerId) {
    const int32_t seed = engine::StableHash(playerId);
    return seed == 0 ? 1 : seed;
}

std::vector<Skill*> CardUpgradeManager::GetCardsForUpgrade(int numberOfCards) {
    const int tier = GetCurrentTier();
    const Character& hero = Party::Instance().GetHeroCharacter();
    const std::vector<Skill*> catalogue = SkillFactory::GetAllSkills();
    std::vector<Skill*> first;
    for (Skill* skill : catalogue) {
        // The tier is the lowest level in the catalogue, so with levels 2, 2 and 3 the tier is 2
        // and the card at 3 stays out of the first two passes.
        if (hero.HasTriedSkill(skill->ID) && skill->GetLevel() == tier) first.push_back(skill);
    }
    const int32_t seed = SeedOf(Party::Instance().GetPvPPlayerId());
    std::vector<Skill*> picks = ExtensionMethods::GetSeveralRandomFromListRemoveUsed(first, numberOfCards, seed);

    // Picks are captured by reference, so each call counts what is still open after the latest
    // insert.
    const auto missing = [&picks, numberOfCards] { return numberOfCards - static_cast<int>(picks.size()); };
    if (missing() > 0) {
        std::vector<Skill*> second;
        for (Skill* skill : catalogue) {
            // Cards of the first pass match this level test too; without Contains one could be
            // picked twice and so paid for twice.
            if (!Contains(picks, skill) && skill->GetLevel() == tier) second.push_back(skill);
        }
        const auto added = ExtensionMethods::GetSeveralRandomFromListRemoveUsed(second, missing(), seed);
        LogAdded("Not enough unlocked cards. Adding From all list:", added);
        picks.insert(picks.end(), added.begin(), added.end());
    }
    if (missing() > 0) {
        std::vector<Skill*> third;
        for (Skill* skill : catalogue) {
            // No level test here, so cards above the tier can come in.
            if (!Contains(picks, skill)) third.push_back(skill);
        }
        const auto added = ExtensionMethods::GetSeveralRandomFromListRemoveUsed(third, missing(), 0);
        LogAdded("Not enough unlocked cards in right tier. Adding From all list:", added);
        picks.insert(picks.end(), added.begin(), added.end());
    }
    return picks;
}

}  // namespace game

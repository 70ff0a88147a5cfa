// The hero's held contracts. They are records of the achievement catalogue, so this part of the
// hero lives beside the achievement records it works on.
#include <algorithm>

#include "game/hero/Character.h"
#include "game/hero/Achievements.h"

namespace game {

std::vector<std::shared_ptr<Achievement>> Character::GetContracts(AchievementType type) const {
    std::vector<std::shared_ptr<Achievement>> held;
    for (const auto& contract : contracts) {
        if (contract && contract->Type == type) held.push_back(contract);
    }
    return held;
}

bool Character::HasActiveContract(int id) const {
    return std::any_of(contracts.begin(), contracts.end(),
                       [id](const std::shared_ptr<Achievement>& contract) {
                           return contract && static_cast<int>(contract->ID) == id;
                       });
}

void Character::WriteOverContracts(const std::vector<std::shared_ptr<Achievement>>& newContracts,
                                   AchievementType type) {
    for (const auto& contract : GetContracts(type)) {
        // A reached goal the player never collected is paid before the contract goes.
        if (contract->ProgressGoalReached() && !contract->RewardCollected) contract->CollectReward();
        contract->IsActiveInUI = false;
        contract->ResetCurrentProgress();
    }
    std::erase_if(contracts, [type](const std::shared_ptr<Achievement>& contract) {
        return !contract || contract->Type == type;
    });
    contracts.insert(contracts.end(), newContracts.begin(), newContracts.end());
}

}  // namespace game

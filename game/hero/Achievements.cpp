#include "game/hero/Achievements.h"

#include "game/hero/Party.h"

namespace game {

void Achievement::CollectReward() {
    if (RewardCollected) return;
    RewardCollected = true;
    Party::Instance().AddRuby(RubyReward, true);
}

}  // namespace game

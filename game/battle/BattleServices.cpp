/*
 * Holds one shared table, built on first use and reset in place.
 */
#include "game/battle/BattleServices.h"

namespace game {

BattleServices& BattleServices::Get() {
    static BattleServices services;
    return services;
}

void BattleServices::Reset() {
    Get() = BattleServices{};
}

}  // namespace game

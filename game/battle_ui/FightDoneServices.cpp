#include "game/battle_ui/FightDoneServices.h"

namespace game {

FightDoneServices& FightDoneServices::Get() {
    static FightDoneServices services;
    return services;
}

void FightDoneServices::Reset() {
    Get() = FightDoneServices{};
}

}  // namespace game

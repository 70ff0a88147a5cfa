/*
 * Records a finished run on the shared party: first the location id, then, if a fight hero exists,
 * its x position as the best distance.
 */
#include "game/levels/Level.h"

#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"

namespace game {

void Level::SetIsFinished() {
    Party& party = Party::Instance();
    // The hero counts mission-type locations only.
    party.GetHeroCharacter().AddFisihedMission(locationdID);
    if (const Being* hero = battlefx::Hero()) {
        party.TryAddPersonalBest(locationdID, hero->transform().position().x);
    }
}

}  // namespace game

/*
 * Gives two BattleCharacter methods empty bodies, so calling them does nothing.
 */
#include "game/battle/BattleCharacter.h"
namespace game {
void BattleCharacter::DoLevelUp() {}
void BattleCharacter::InstallServices() {}
}

#pragma once
// Installs, into the interfaces the lower floors own, the implementations that live for the whole
// process: the start-up's services, the achievement catalogue, analytics, adverts, the fight-done view's scene loading and
// start funnel, the skills' answers to the hero battle character. The start-up calls it first;
// test programs call it before their first test, as a start-up would. The fight scene installs
// the fight's own (game/fight/FightSeams) when it is built.
namespace game {

void InstallSeams();
// The start-up's own implementations (the balancing rules' facts, the clock's, the ambience's,
// the hero's, the offers' and the inventory's services), installed by InstallSeams.
void InstallStartupServices();

}  // namespace game

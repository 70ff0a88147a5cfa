#pragma once
// Installs, into the interfaces the lower floors own, the implementations that live for the whole
// process (the achievement catalogue, analytics). The start-up calls it first; test programs call
// it before their first test, as a start-up would. Scene parts (the fight's interface, the world
// HUD) install their own when their scene builds them.
namespace game {

void InstallSeams();

}  // namespace game

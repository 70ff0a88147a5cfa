#pragma once
// The effect templates of the fight, one per particle type and named after it, drawn as
// procedural particle systems in the colours of their family (heals green, blood red, buffs in
// their stat's colour).
namespace game::BattleParticleTemplates {

// Registers every type's template that is not registered yet.
void Register();

}  // namespace game::BattleParticleTemplates

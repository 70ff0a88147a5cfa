#pragma once
// The fight's own pictures, drawn from code: the arrow, blood splashes and the healing potions
// (by the names the potions use, "healingpotion_small" and the others).
namespace game::BattleSprites {

inline constexpr const char* kArrow = "Battle/Arrow";
inline constexpr const char* kBlood = "Battle/Blood";
inline constexpr const char* kCriticalBlood = "Battle/CriticalBlood";

// Registers the generators; safe to call more than once.
void Register();

}  // namespace game::BattleSprites

#pragma once
// The pictures of the intro scene, drawn in code: the creation screen's dusk landscape and the
// body-type symbols, the intro's night sky over the sea, the throne, and the seven lords dressed
// on the character rig from their fight templates. World units of the scene are logical pixels
// (its camera's orthographic size is 360).
#include <array>

#include "engine/render/Sprite.h"
#include "game/balancing/EnemyPrefab.h"

namespace game::IntroSprites {

inline constexpr const char* kCreateBackground = "Intro/CreateBackground";
inline constexpr const char* kNightSky = "Intro/NightSky";
inline constexpr const char* kThrone = "Intro/Throne";
// The symbols of the body-type buttons: pressable, and chosen.
inline constexpr const char* kMaleSymbol = "Intro/MaleSymbol";
inline constexpr const char* kMaleSymbolChosen = "Intro/MaleSymbolChosen";
inline constexpr const char* kFemaleSymbol = "Intro/FemaleSymbol";
inline constexpr const char* kFemaleSymbolChosen = "Intro/FemaleSymbolChosen";

// The night sky's extent in world units, from its bottom edge (the sea) to its top.
inline constexpr float kSkyBottom = -420.0f;
inline constexpr float kSkyHeight = 1740.0f;
// The horizon of the sea, in world units.
inline constexpr float kHorizon = -170.0f;

// The seven lords of the intro, in the order they appear.
inline constexpr std::array<EnemyPrefab, 7> kLords = {
    EnemyPrefab::WorldBoss_Thorn,   EnemyPrefab::WorldBoss_Hvespa, EnemyPrefab::WorldBoss_WitchCanibales,
    EnemyPrefab::WorldBoss_Gorlak,  EnemyPrefab::WorldBoss_Madstone, EnemyPrefab::WorldBoss_Ulfgar,
    EnemyPrefab::WorldBoss_Ashen};

// Registers the "Intro/" pictures with the sprite library (once).
void Register();
// A lord's figure as its fight template dresses it, standing on its pivot, `height` world units
// tall for a figure of the hero's size (the template's scale makes it larger).
engine::Sprite Lord(EnemyPrefab kind, float height);

}  // namespace game::IntroSprites

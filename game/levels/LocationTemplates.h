#pragma once
// The object templates of the road's stops and events by name, and the end chest's. Until each
// stop kind has its own behaviour, its template is the base stop with its type and picture: it
// stands on the road as a marker the hero runs past.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/balancing/LevelLocationType.h"

namespace game {

namespace LocationTemplates {

// Every stop and event template the level builder makes by name, and the fixed stops a level
// template holds (camps, the end chest, the closing stops).
const std::vector<std::string>& Names();
// The stop type a template's stop carries (None for the closing stops and unknown names).
LevelLocationType TypeOf(std::string_view templateName);
// The pictures of the end chest, closed ("EndChest") and open ("EndChestOpen").
std::optional<engine::Sprite> MakeEndChestSprite(std::string_view name);
// Registers every name above that no other part has registered yet.
void RegisterTemplates();

}  // namespace LocationTemplates
}  // namespace game

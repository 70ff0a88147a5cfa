#pragma once
// The pictures of the road's stops, drawn from code under the prefix "Stop/": the chests (loot,
// treasure, bounty, secret; closed and open), the healing and rage fountains (full and used), the
// angel of death (with its gift and with empty hands), the shrines, the experience statue, the
// cauldron, the smith's anvil and the camp. Each is 1.5 world units wide and stands on its
// bottom edge.
#include <string>
#include <string_view>
#include <vector>

namespace game::StopSprites {

inline constexpr std::string_view kPrefix = "Stop/";
inline constexpr float kWorldSize = 1.5f;

// Makes the library draw them; safe to call again.
void Register();
// Every name the generator draws.
const std::vector<std::string>& Names();

}  // namespace game::StopSprites

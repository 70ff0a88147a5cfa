#pragma once
// The developer tools of a desktop build made with ASHROAD_DEV_TOOLS (`ashroad --devtool NAME`):
//   screenshots  the game as always, with the screenshot keys in the world scene;
//   skilltext    the skill-text page: three level-up cards per page, every description checked
//                against English (arrows page, Q back to the first);
//   colors       every named interface colour on a label;
//   icons        the item icon export over the palettes (F1).
// A tool run never touches the player's own profile: it works on a copy of the data folder in a
// fresh temporary folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::DevTools {

const std::vector<std::string_view>& ToolNames();
bool IsTool(std::string_view name);

// Copies the data folder into a fresh temporary folder and makes the copy this process's data
// folder. Call before anything reads or writes the data folder. The copy's path, or nothing
// (and why in `error`).
std::optional<std::filesystem::path> UseProfileCopy(std::string& error);

// Registers the tools' scenes; with "screenshots" every world scene gets its helper.
void Install(std::string_view tool);
// The scene the tool opens in place of the start-up; empty for "screenshots".
std::string SceneOf(std::string_view tool);

}  // namespace game::DevTools

/*
 * Keeps each category's text in one inline constant, so every file including the header shares a
 * single definition and callers pass a checked name instead of typing the text.
 */
#pragma once
// The categories of the game's diagnostic lines (HelperMethods::PrintSafe).
namespace game::ConsoleFilter {

inline constexpr const char* Ad = "Ad";
inline constexpr const char* IAP = "IAP";
inline constexpr const char* Cloud = "Cloud";
inline constexpr const char* Auth = "Auth";
inline constexpr const char* Analytics = "Analytics";
inline constexpr const char* Battle = "Battle";
inline constexpr const char* PvP = "PvP";
inline constexpr const char* Saving = "Saving";
inline constexpr const char* Backend = "Backend";
inline constexpr const char* Skills = "Skills";

}  // namespace game::ConsoleFilter

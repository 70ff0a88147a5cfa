/*
 * Turns a league into its translated name in colour tags and into the name of its chest picture.
 * Both use Number, so text key and picture agree.
 */
#include "game/pvp/PvPTexts.h"

#include <cstdio>

#include "engine/core/Math.h"
#include "game/common/LocalizationManager.h"
#include "game/pvp/PvPSprites.h"

namespace game::ExtensionMethods {

namespace {
// Counts from 1: value 2 gives 3, while -1 or 8 falls back to 1.
int Number(PvPLeagueType league) {
    const int n = static_cast<int>(league);
    return n >= 0 && n <= 7 ? n + 1 : 1;
}
}  // namespace

std::string ToColorString(PvPLeagueType league) {
    const engine::Color32 c = engine::Color32::FromColor(PvPSprites::LeagueColor(league));
    // Six hex digits and the closing zero need seven bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
    return "<color=#" + std::string(hex) + ">" +
           LocalizationManager::Instance().GetTranslation("PvP.League" + std::to_string(Number(league))) + "</color>";
}

std::string ToChestString(PvPLeagueType league, bool closed) {
    return "PVPChest_" + std::to_string(Number(league)) + (closed ? "" : "_Open");
}

}  // namespace game::ExtensionMethods

#pragma once
// Skill cards: every skill of the catalogue is a card the player levels up with card pieces. The
// lowest card level over the whole catalogue is his tier (Warden 1 .. Obsidian 5). This decides
// which cards a purchase upgrades; the card view charges the pieces and its reveal applies the
// levels.
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class Skill;

class CardUpgradeManager {
public:
    static constexpr int MaxTier = 5;

    // The lowest card level of the catalogue, 0 to 5.
    static int GetCurrentTier();
    // Up to `numberOfCards` cards for one purchase, in pick order: tried cards at the tier's
    // level first, then any at that level (both drawn with the player's own seed, so a player
    // gets the same picks on every device), then any card at all (unseeded). It may hold cards
    // at MaxTier, which the purchase skips.
    static std::vector<Skill*> GetCardsForUpgrade(int numberOfCards);
    // Some card has a level above 0.
    static bool HasUpgradedAnyCards();
    // The seed of the player's picks: the 32-bit FNV-1a hash of his PvP player id (never 0,
    // which would draw unseeded).
    static int32_t SeedOf(std::string_view playerId);
};

}  // namespace game

#pragma once
// The checks of the offers' and adverts' data the game cannot make while it runs: every "iapdata"
// row converts in a leap year and in a common one, its ID comes back as written and is a valid
// store id, no ID is used twice, every paid offer is sold by the store's catalogue, a rotation
// offer names a segment from 1 to 8, every item seed names a set item, no offer grants more than
// the five contents a card shows, and no row's days make it one that never shows; "adsdata" has one row per placement with no negative limit.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/CSVReader.h"

namespace game::OfferTablesCheck {

// `storeProducts`: the ids of the store's catalogue. Set items must be built already.
std::vector<std::string> CheckIapData(std::string_view csvText, const std::vector<std::string>& storeProducts);
std::vector<std::string> CheckAdsData(const BalancingTable& rows);

}  // namespace game::OfferTablesCheck

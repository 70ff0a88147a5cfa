/*
 * Tests the offer and advert tables and returns the problems as readable lines, going on after a
 * bad row so that one run reports as much as possible. An empty result means that no check failed.
 * Rows are numbered from 0 in the messages. Offers are converted with IAP::FromRow before their
 * values are judged, while adverts are read straight from the table's columns.
 */
#include "game/monetisation/OfferTablesCheck.h"

#include <algorithm>
#include <set>

#include "game/balancing/AdPlacement.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPManager.h"
#include "platform/store/Receipt.h"

namespace game::OfferTablesCheck {

std::vector<std::string> CheckIapData(std::string_view csvText, const std::vector<std::string>& storeProducts) {
    std::vector<std::string> problems;
    const BalancingTable rows = CSVReader::ReadFromString(csvText);
    // The IDs as written in the text, matched to the parsed rows by index, show whether reading
    // the table changed one.
    const std::vector<std::string> rawIds = IAPManager::RawIdColumn(csvText);
    if (rows.empty()) problems.push_back("the table has no rows");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i);
        std::optional<IAP> iap;
        // 2027 is a common year and 2028 a leap year, so a date such as 29 February is tried in
        // both. The first failure ends the row; otherwise the checks below judge the 2028
        // conversion.
        for (int year : {2027, 2028}) {
            std::string why;
            iap = IAP::FromRow(rows[i], year, &why);
            if (!iap) {
                problems.push_back(where + " does not convert in " + std::to_string(year) + ": " + why);
                break;
            }
        }
        if (!iap) continue;
        const std::string& id = iap->ID;
        if (i < rawIds.size() && rawIds[i] != id) problems.push_back(where + ": the ID " + rawIds[i] + " reads as " + id);
        if (!platform::Receipt::IsValidId(id)) problems.push_back(where + ": " + id + " is no valid store id");
        if (!seen.insert(id).second) problems.push_back(where + ": " + id + " is used twice");
        if (iap->Category != IAPCategory::Free &&
            std::find(storeProducts.begin(), storeProducts.end(), id) == storeProducts.end())
            problems.push_back(where + ": the store does not sell " + id);
        if (iap->Category == IAPCategory::Rotation && (iap->Segment < 1 || iap->Segment > 8))
            problems.push_back(where + ": " + id + " is a rotation offer of no segment from 1 to 8");
        // Only the days of the year are compared: 350 to 10 is reported, while the same day for
        // both passes.
        if (iap->validFromDate.DayOfYear() > iap->validToDate.DayOfYear())
            problems.push_back(where + ": " + id + " starts after it ends and never shows");
        // A free offer may cost 0 but not less; the others must cost more than 0.
        if (iap->EstimatedDollarCost < 0 || (iap->Category != IAPCategory::Free && iap->EstimatedDollarCost <= 0))
            problems.push_back(where + ": " + id + " has no price");
        // Each currency or key kind counts once whatever its amount, and each seed counts
        // separately. Gold, rubies, two seeds, rare keys and epic keys make 6, which is reported.
        const int contents = (iap->GetGoldAmount() > 0 ? 1 : 0) + (iap->rubyAmount > 0 ? 1 : 0) +
                             static_cast<int>(iap->itemSeeds.size()) + (iap->commonKeys > 0 ? 1 : 0) +
                             (iap->rareKeys > 0 ? 1 : 0) + (iap->epicKeys > 0 ? 1 : 0) + (iap->setKeys > 0 ? 1 : 0);
        if (contents > 5) problems.push_back(where + ": " + id + " grants more than the five contents a card shows");
        for (int seed : iap->itemSeeds)
            if (!SetItemsFactory::GetSetItem(seed, true))
                problems.push_back(where + ": " + id + " grants the seed " + std::to_string(seed) + ", no set item");
    }
    return problems;
}

std::vector<std::string> CheckAdsData(const BalancingTable& rows) {
    std::vector<std::string> problems;
    std::set<AdPlacement> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i);
        const auto placement = engine::EnumParse<AdPlacement>(rows[i].GetString("ID"));
        if (!placement) {
            problems.push_back(where + ": " + rows[i].GetString("ID") + " names no placement");
            // The skipped row is not added to the placements seen, so a misspelt ID usually leads
            // to a second message below, for the placement left without a row.
            continue;
        }
        if (!seen.insert(*placement).second) problems.push_back(where + ": a second row for " + rows[i].GetString("ID"));
        for (const char* column : {"AllowedDailyViewCount", "CoolDownSeconds", "BaseRollChance", "LevelRequirement"}) {
            const auto value = rows[i].TryGetInt(column);
            if (!value || *value < 0) problems.push_back(where + ": " + column + " is no whole number of 0 or more");
        }
    }
    // Walks the enum rather than the table, so a newly added placement is reported until it has a
    // row.
    for (AdPlacement placement : engine::EnumValues<AdPlacement>())
        if (!seen.contains(placement)) problems.push_back("no row for " + std::string(engine::EnumName(placement)));
    return problems;
}

}  // namespace game::OfferTablesCheck

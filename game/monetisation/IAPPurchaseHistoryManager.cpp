/*
 * Appends a record for each purchase it is given and answers questions by scanning the whole list.
 * Nothing is cached, so a freshly loaded history is reflected at once, and an empty one gives no
 * matches, a count of 0 and a total of 0.0.
 */
#include "game/monetisation/IAPPurchaseHistoryManager.h"

#include <algorithm>

#include "game/monetisation/IAP.h"
#include "game/monetisation/MonetisationClock.h"

namespace game {

// Copies the id and cost, so the record does not depend on the offer afterwards.
IAPPurchaseHistory::IAPPurchaseHistory(const IAP& iapPurchased)
    : ID(iapPurchased.ID), purchaseDate(MonetisationClock::ServerNow()), estimatedDollarCost(iapPurchased.EstimatedDollarCost) {}

void IAPPurchaseHistoryManager::AddIapPurchase(const IAP& iapPurchased) { purchaseHistory.emplace_back(iapPurchased); }

std::vector<IAPPurchaseHistory> IAPPurchaseHistoryManager::GetPurchaseHistory(engine::DateTime lookBackUntilDate) const {
    std::vector<IAPPurchaseHistory> found;
    for (const IAPPurchaseHistory& record : purchaseHistory)
        if (record.purchaseDate > lookBackUntilDate) found.push_back(record);
    return found;
}

bool IAPPurchaseHistoryManager::AnyPurchasesBetweenDates(std::string_view id, engine::DateTime after,
                                                         engine::DateTime before) const {
    // Both ends are excluded: with bounds 10:00 and 12:00, a purchase at exactly 10:00 or 12:00
    // does not count, while one at 11:00 does.
    return std::any_of(purchaseHistory.begin(), purchaseHistory.end(), [&](const IAPPurchaseHistory& record) {
        return record.ID == id && after < record.purchaseDate && record.purchaseDate < before;
    });
}

int IAPPurchaseHistoryManager::NumberOfPurchasesOfType(std::string_view id) const {
    return static_cast<int>(std::count_if(purchaseHistory.begin(), purchaseHistory.end(),
                                          [id](const IAPPurchaseHistory& record) { return record.ID == id; }));
}

double IAPPurchaseHistoryManager::GetTotalEstimatedValuePurchased() const {
    double total = 0.0;
    for (const IAPPurchaseHistory& record : purchaseHistory) total += record.estimatedDollarCost;
    return total;
}

}  // namespace game

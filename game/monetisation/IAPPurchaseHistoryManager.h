#pragma once
// Every completed store purchase: which offer, when, and its estimated dollar value. Saved with
// the game; it only grows.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/Singleton.h"
#include "game/pvp/PurchasedValue.h"

namespace game {

struct IAPPurchaseHistory {
    // The offer's store product id.
    std::string ID;
    // Game clock time when the purchase was recorded.
    engine::DateTime purchaseDate;
    double estimatedDollarCost = 0.0;

    bool operator==(const IAPPurchaseHistory&) const = default;
};

class IAPPurchaseHistoryManager : public Singleton<IAPPurchaseHistoryManager>, public PurchasedValue {
public:
    // In the order of recording; empty for a new player.
    std::vector<IAPPurchaseHistory> purchaseHistory;

    const std::vector<IAPPurchaseHistory>& GetPurchaseHistory() const { return purchaseHistory; }
    void LoadHistory(std::vector<IAPPurchaseHistory> historyToLoad) {
        purchaseHistory = std::move(historyToLoad);
    }

    // The sum of the estimated dollar costs.
    double GetTotalEstimatedValuePurchased() const override {
        double total = 0.0;
        for (const auto& purchase : purchaseHistory) total += purchase.estimatedDollarCost;
        return total;
    }

    void ResetForTests() { purchaseHistory.clear(); }

private:
    friend class Singleton<IAPPurchaseHistoryManager>;
    IAPPurchaseHistoryManager() = default;
};

}  // namespace game

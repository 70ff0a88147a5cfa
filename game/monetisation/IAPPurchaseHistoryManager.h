#pragma once
// Every completed store purchase: which offer, when, and its estimated dollar value. Saved with
// the game (a save written before the history existed loads as an empty one); it only grows. It
// drives the offers' purchase limits, the spending segment and the once-per-window rule of the
// rotation, and the total spent that the game server receives with every PvP result.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/Singleton.h"
#include "game/pvp/PurchasedValue.h"

namespace game {

class IAP;

struct IAPPurchaseHistory {
    IAPPurchaseHistory() = default;
    IAPPurchaseHistory(std::string id, engine::DateTime date, double cost)
        : ID(std::move(id)), purchaseDate(date), estimatedDollarCost(cost) {}
    // The offer, stamped with the game clock's server time now.
    explicit IAPPurchaseHistory(const IAP& iapPurchased);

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

    void AddIapPurchase(const IAP& iapPurchased);
    const std::vector<IAPPurchaseHistory>& GetPurchaseHistory() const { return purchaseHistory; }
    // The records dated strictly after the moment, in recorded order.
    std::vector<IAPPurchaseHistory> GetPurchaseHistory(engine::DateTime lookBackUntilDate) const;
    // A record of the offer dated strictly between the two moments.
    bool AnyPurchasesBetweenDates(std::string_view id, engine::DateTime after, engine::DateTime before) const;
    int NumberOfPurchasesOfType(std::string_view id) const;
    int NumberOfPurchasesTotal() const { return static_cast<int>(purchaseHistory.size()); }
    // The sum of the estimated dollar costs (sent with every league result).
    double GetTotalEstimatedValuePurchased() const override;
    void LoadHistory(std::vector<IAPPurchaseHistory> historyToLoad) { purchaseHistory = std::move(historyToLoad); }

    void ResetForTests() { purchaseHistory.clear(); }

private:
    friend class Singleton<IAPPurchaseHistoryManager>;
    IAPPurchaseHistoryManager() = default;
};

}  // namespace game

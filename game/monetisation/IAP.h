#pragma once
// One in-app offer: a store product sold for real money (gold, rubies, set items and chest keys
// in any mix) or the free daily gift of gold. Every offer is one row of the balancing table
// "iapdata"; the purchase manager owns them for the whole process. An offer answers whether it
// may show now (ShouldShow: eight rules in a fixed order, the first that fails decides), how long
// it stays on sale, its name and its gold; it starts its purchase and grants its contents.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/CSVReader.h"

namespace game {

#define ASHROAD_IAP_CATEGORY_LIST(X) X(Free, 0) X(Static) X(Rotation) X(Season)
ASHROAD_ENUM(IAPCategory, int, ASHROAD_IAP_CATEGORY_LIST)
#undef ASHROAD_IAP_CATEGORY_LIST

// The offer shop's tab.
#define ASHROAD_IAP_VIEW_CATEGORY_LIST(X) X(CurrencyTab, 0) X(BundleTab) X(SeasonTab)
ASHROAD_ENUM(IAPViewCategory, int, ASHROAD_IAP_VIEW_CATEGORY_LIST)
#undef ASHROAD_IAP_VIEW_CATEGORY_LIST

#define ASHROAD_IAP_GROUP_LIST(X) X(None, 0) X(SinglePlayerProgress) X(FirstPurchase)
ASHROAD_ENUM(IAPGroup, int, ASHROAD_IAP_GROUP_LIST)
#undef ASHROAD_IAP_GROUP_LIST

class IAP {
public:
    // The store product id; the display name is the translation of "IAP." + ID.
    std::string ID;
    IAPCategory Category = IAPCategory::Free;
    IAPViewCategory ViewCategory = IAPViewCategory::CurrencyTab;
    game::IAPGroup IAPGroup = game::IAPGroup::None;
    // Whole dollars, as the table states them.
    double EstimatedDollarCost = 0.0;
    int goldAmount = 0;
    int rubyAmount = 0;
    // One set item per seed.
    std::vector<int> itemSeeds;
    // The spending segment (1 to 8) a rotation offer is meant for.
    int Segment = 0;
    // Location ids: at least one finished (when not empty) / none finished.
    std::vector<int> unlockableMissions;
    std::vector<int> disqualifingMissions;
    // Only their days of the year count: first day 00:00:01, last day 23:59:59.
    engine::DateTime validFromDate;
    engine::DateTime validToDate;
    // -1: no limit.
    int numberOfPurchasesAllowed = 0;
    int numberOfPurchasesAllowedAllPurchases = 0;
    int commonKeys = 0;
    int rareKeys = 0;
    int epicKeys = 0;
    int setKeys = 0;
    // Registered with the purchase service.
    bool IsInitilized = false;
    int OrderInUI = 0;
    // A packaged sprite for the card and panel; empty keeps the template's.
    std::string IAPBackground;
    // The card or panel through which the offer was last bought; hidden when its grant is done.
    // Weak: a card destroyed before the grant is left alone.
    engine::Ref<engine::GameObject> activeButton;

    // One "iapdata" row; nothing when it does not convert (missing column, an integer cell that
    // is no 32-bit integer, a list piece or date that does not read, an "ID" that would not come
    // back as written). `year` is the local year of the validity days.
    static std::optional<IAP> FromRow(const BalancingRow& row, int year, std::string* why = nullptr);

    std::string GetDisplayName() const;
    // Paid offers their gold; the free gift half the world advert's gold at the hero's level.
    int GetGoldAmount() const;
    void SetGoldAmount(int gold) { goldAmount = gold; }
    // The end of sale for countdowns: the rotation window's end, the season's last day, else
    // the minimum date-time.
    engine::DateTime GetAvailableUntil() const;

    // Whether the offer may show now. `otherIapsShowing`: the offers of the cards already placed
    // in this pass and shown (the group limit counts them), or none.
    bool ShouldShow(const std::vector<const IAP*>* otherIapsShowing) const;
    static int MaxAllowedForGroup(game::IAPGroup group);

    bool IsWithinValidTime() const;
    bool HasFinihedRequiredMission() const;
    bool HasFinishedDisqualifingMission() const;
    bool HasAllowedPurchasesLeft() const;
    bool HasReachedMaxAllowedPurchasesTotal() const;
    bool HasReachedMaxForThisGroup(const std::vector<const IAP*>& otherIapsShowing) const;

    // Buys the offer through the tapped card or panel: a paid offer starts its store purchase
    // (granted when the store delivers it), the free gift is granted now.
    void Purchase(engine::GameObject* button);
    // Grants the contents, saves, hides the card and tells the player.
    void OnCompletePurchase();
    // The message of a completed purchase, before its markup turns into colours.
    std::string CompletedMessageText(const std::vector<std::string>& itemLines) const;
};

}  // namespace game

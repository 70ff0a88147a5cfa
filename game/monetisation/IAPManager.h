#pragma once
// The offers and the purchase service. It holds every offer of "iapdata", registers each as a
// store product, starts purchases, and turns every purchase the store delivers into a grant:
// history, bought rubies, the contents with their save, the report to the game server, the shop's
// refresh and the purchase-done listeners. It keeps the date of the last free gift and chooses the
// offers of the start-up pop-up.
//
// A delivery grants the offer of its own product id, whatever the player is buying now (a
// purchase left over from an earlier run, a restore, two purchases under way). Each transaction
// grants once: its id is saved with the grant, in the grant's one save, and a delivery of a
// transaction already granted is answered complete and grants nothing. Deliveries that arrive
// before the profile is final (the save loaded, or the new hero made) wait for it.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/CSVReader.h"
#include "game/common/Singleton.h"
#include "game/monetisation/IAP.h"
#include "platform/common/Subscription.h"
#include "platform/store/Purchasing.h"

namespace game {

class IAPManager : public Singleton<IAPManager>, public platform::IStoreListener {
public:
    // Every offer, in table order.
    std::vector<std::unique_ptr<IAP>> iaps;
    // When the free gift was last collected (game clock); the minimum date-time when never. Saved.
    engine::DateTime CollectionDateFreeIAP = engine::DateTime::MinValue();
    platform::IStoreController* controller = nullptr;
    platform::IExtensionProvider* extensions = nullptr;
    // The offer of the purchase started last; cleared when a purchase is granted. No grant reads it.
    IAP* iapBeingPurchased = nullptr;
    // The purchase service reported its initialisation.
    bool IsInitilzed = false;

    // The "iapdata" rows, in order. `rawIds`, when given, are the "ID" fields as written (one per
    // row): an ID whose number would not come back as written fails its row. A row that fails is
    // logged ("Failed to parse data for IAP " + its index) and skipped; the others load.
    void FetchLocalIAPConfig(const BalancingTable& data, const std::vector<std::string>* rawIds = nullptr);
    // The same from the table's text.
    void FetchLocalIAPConfigText(std::string_view csvText);
    // The "ID" fields of the table's text as written, one per row the table reader makes.
    static std::vector<std::string> RawIdColumn(std::string_view csvText);
    // Registers every offer and initialises the purchase service.
    void SetupStore();

    void OnInitialized(platform::IStoreController& controller, platform::IExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason error) override;
    void OnInitializeFailed(platform::InitializationFailureReason error, std::string_view message) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEvent& e) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const platform::Product& product,
                          const platform::PurchaseFailureDescription& description) override;

    // Starts the store purchase of the offer; nothing without a store.
    void PurchaseProduct(IAP& iap);
    bool DoesProductExist(std::string_view s) const;
    IAP* FindIAP(std::string_view id) const;
    // The store's product (its price); null without a store or for an unknown id.
    const platform::Product* GetProduct(std::string_view id) const;
    // Delivers again what the store still holds unconfirmed.
    void RestorePurchases();
    // Called after every granted purchase, in registration order, for as long as the returned
    // subscription lives (a display of an earlier scene is never called).
    [[nodiscard]] platform::Subscription AddListener(std::function<void()> action);
    // A listener for the life of the process; a second registration of the name replaces the first.
    void AddListener(std::string name, std::function<void()> action);
    std::size_t ListenerCount() const { return onPurchaseDone.size(); }
    bool CanCollectFreeIAP() const;
    void SetCollectionDateFree();
    void LoadCollectionDateFreeIAP(engine::DateTime dateTime) { CollectionDateFreeIAP = dateTime; }

    std::vector<IAP*> GetAllIaps() const;
    // The offers of the shop tab, in table order, through the rotation filter.
    std::vector<IAP*> GetIAP(IAPViewCategory viewCategory) const;
    std::vector<IAP*> GetActiveSeasonIAPS() const;
    // None, one or two offers for the start-up pop-up.
    std::vector<IAP*> GetIapForStartUpView() const;

    // The profile is final (the save is loaded, or the new hero made): deliveries that waited for
    // it are granted now. Until then every delivery waits.
    void SetProfileReady();
    bool IsProfileReady() const { return profileReady; }
    // The scene's offer shop fills its tab again; nothing in a scene without one.
    void RefreshOfferShop();

    // The transactions granted so far; saved with the grants.
    const std::set<std::string>& GetGrantedTransactions() const { return grantedTransactions; }
    void LoadGrantedTransactions(const std::vector<std::string>& ids);

    void ResetForTests();

private:
    friend class Singleton<IAPManager>;
    IAPManager() = default;

    struct PurchaseListener {
        std::string name;  // empty for a subscription
        std::function<void()> action;
    };
    std::vector<std::shared_ptr<PurchaseListener>> onPurchaseDone;
    // Subscriptions outliving a reset of the list leave the new one alone.
    std::shared_ptr<int> listenersAlive = std::make_shared<int>(0);
    std::set<std::string> grantedTransactions;
    bool profileReady = false;
    std::vector<platform::PurchaseEvent> waitingForProfile;
};

}  // namespace game

/*
 * Turns table rows into offers, registers them with the store and answers the store's callbacks.
 * Offers must be loaded before SetupStore, which registers those present and passes this object as
 * the listener; OnInitialized then supplies the controller that purchases go through. Deliveries
 * reach ProcessPurchase, which parks them until SetProfileReady sends them down the same path. The
 * lookups hand out raw pointers to offers that iaps owns, so these are valid only while the list
 * is kept.
 */
#include "game/monetisation/IAPManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/ProcessReset.h"
#include "game/common/StartupFlags.h"
#include "game/hero/Party.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/IAPView.h"
#include "game/monetisation/MonetisationClock.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/store/LocalStore.h"

namespace game {
namespace {

[[maybe_unused]] const bool kResetStore = ProcessReset::Register("LocalStore", [] { platform::LocalStore::ResetForTests(); });

std::string T(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

void Diagnostic(const std::string& text) { HelperMethods::PrintSafe(text, ConsoleFilter::IAP); }

void ShowFailure(const std::string& detail) {
    DialogBoxHelper::CreateOkDialogue(T("IAP.PurchaseFailed") + "\n" + detail, T("General.OkCapital"), nullptr,
                                      DialogBoxExtra::None, 0);
}

// Sorted by OrderInUI, equal ones in list order.
std::vector<IAP*> ByOrder(std::vector<IAP*> offers) {
    std::stable_sort(offers.begin(), offers.end(), [](const IAP* a, const IAP* b) { return a->OrderInUI < b->OrderInUI; });
    return offers;
}

}  // namespace


void IAPManager::FetchLocalIAPConfig(const BalancingTable& data, const std::vector<std::string>* rawIds) {
    const int year = MonetisationClock::LocalNow().Year();
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::string why;
        std::optional<IAP> iap = IAP::FromRow(data[i], year, &why);
        // Compares the id as written with the id as parsed, at the same index. A field written 007
        // whose number reads as 7 differs, so the row is dropped and the log shows both spellings.
        if (iap && rawIds && i < rawIds->size() && (*rawIds)[i] != iap->ID) {
            // A number written with leading zeros or too many digits would be sold under another id.
            why = "its ID " + (*rawIds)[i] + " reads as " + iap->ID;
            iap.reset();
        }
        if (!iap) {
            engine::Log::Error("Failed to parse data for IAP " + std::to_string(i) + ": " + why);
            continue;
        }
        // Each offer is its own heap object, so pointers from FindIAP and the list getters survive
        // growth of the vector.
        iaps.push_back(std::make_unique<IAP>(std::move(*iap)));
    }
}

// Reads the text again because parsed cells no longer show how an id was written. Results are
// matched to rows by index, so this must skip the same lines as the table reader.
std::vector<std::string> IAPManager::RawIdColumn(std::string_view csvText) {
    // As the reader makes its rows: the header names the columns, lines whose first field is
    // empty are no rows; a field loses its outer quotes and every backslash.
    std::vector<std::string> rawIds;
    std::size_t idColumn = 0;
    bool header = true;
    for (std::string_view line : CSVReader::SplitLines(csvText)) {
        if (line.empty()) continue;
        const auto fields = CSVReader::SplitFields(line);
        if (header) {
            header = false;
            const auto it = std::find_if(fields.begin(), fields.end(), [](std::string_view f) {
                return BalancingCellToString(CSVReader::ParseCell(f)) == "ID";
            });
            // With no ID column this is the header's field count, so a row no longer than the
            // header yields an empty id.
            idColumn = static_cast<std::size_t>(it - fields.begin());
            continue;
        }
        if (fields.empty() || BalancingCellToString(CSVReader::ParseCell(fields[0])).empty()) continue;
        // Pushed even when the row is too short to reach the ID column, which keeps one entry per
        // row.
        std::string id;
        if (idColumn < fields.size()) {
            std::string_view field = fields[idColumn];
            if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
            for (char c : field)
                if (c != '\\') id.push_back(c);
        }
        rawIds.push_back(std::move(id));
    }
    return rawIds;
}

void IAPManager::FetchLocalIAPConfigText(std::string_view csvText) {
    const BalancingTable rows = CSVReader::ReadFromString(csvText);
    const std::vector<std::string> rawIds = RawIdColumn(csvText);
    // With unequal counts, index i could mean different rows in the two lists, so the spelling
    // check is skipped rather than run against the wrong ids.
    FetchLocalIAPConfig(rows, rawIds.size() == rows.size() ? &rawIds : nullptr);
}

// Every product must be in the builder before Initialize receives it. All are consumables, so the
// same offer can be bought again.
void IAPManager::SetupStore() {
    platform::ConfigurationBuilder builder;
    for (const auto& iap : iaps) {
        builder.AddProduct(iap->ID, platform::ProductType::Consumable);
        iap->IsInitilized = true;
    }
    platform::LocalStore::Initialize(*this, builder);
}

void IAPManager::OnInitialized(platform::IStoreController& storeController, platform::IExtensionProvider& provider) {
    controller = &storeController;
    extensions = &provider;
    IsInitilzed = true;
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason error) {
    engine::Log::Error("Failed to init IAP: " + std::string(engine::EnumName(error)));
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason error, std::string_view message) {
    engine::Log::Error("Failed to init IAP: " + std::string(engine::EnumName(error)) + " " + std::string(message));
}

// Complete tells the store the purchase is settled, so it is returned only when the offer was
// granted just now or its transaction was granted earlier. A missing product, an unready profile
// and an unknown offer all return Pending.
platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::PurchaseEvent& e) {
    using platform::PurchaseProcessingResult;
    if (!e.purchasedProduct) {
        engine::Log::Error("A purchase was delivered without its product: left unanswered");
        return PurchaseProcessingResult::Pending;
    }
    const platform::Product& product = *e.purchasedProduct;
    if (!profileReady) {
        // Granted now, the save's load would overwrite the grant, or the grant's save the device copy.
        Diagnostic("A purchase of " + product.definition.id + " waits for the profile");
        waitingForProfile.push_back(e);
        return PurchaseProcessingResult::Pending;
    }
    IAP* offer = FindIAP(product.definition.id);
    if (!offer) {
        engine::Log::Error("A purchase of the unknown product " + product.definition.id + " is left unanswered");
        return PurchaseProcessingResult::Pending;
    }
    const std::string& transaction = product.transactionID;
    // An empty id is neither looked up nor stored; otherwise the first purchase without one would
    // make later ones look already granted.
    if (!transaction.empty() && grantedTransactions.contains(transaction)) {
        engine::Log::Info("The purchase " + transaction + " of " + offer->ID + " was granted before: answered");
        return PurchaseProcessingResult::Complete;
    }

    IAPPurchaseHistoryManager::Instance().AddIapPurchase(*offer);
    const double cost = offer->EstimatedDollarCost;
    // Both before the grant, so the grant's one save holds them.
    Party::Instance().AddPurchasedPremiumCurrency(offer->rubyAmount);
    if (!transaction.empty()) grantedTransactions.insert(transaction);
    offer->OnCompletePurchase();

    float price = 0.0f;
    std::string currency;
    std::string storeId;
    if (product.metadata) {
        price = static_cast<float>(product.metadata->localizedPrice);
        currency = product.metadata->isoCurrencyCode;
        storeId = product.definition.storeSpecificId;
    }
    // The client checks nothing of the purchase; the game server judges its signed receipt.
    MonetisationServices::Get().AddPurchaseHistory(cost, false, price, currency, storeId, product.receipt);

    iapBeingPurchased = nullptr;
    RefreshOfferShop();
    // Iterates over a copy of weak pointers, because a listener may add or remove listeners while
    // it runs. One added during the round is first called for the next purchase, and the locked
    // pointer keeps the running one alive even if it ends its own subscription.
    for (const std::weak_ptr<PurchaseListener> weak : std::vector<std::weak_ptr<PurchaseListener>>(
             onPurchaseDone.begin(), onPurchaseDone.end())) {
        // One ended by an earlier listener of this round is not called.
        const std::shared_ptr<PurchaseListener> listener = weak.lock();
        if (!listener || std::find(onPurchaseDone.begin(), onPurchaseDone.end(), listener) == onPurchaseDone.end())
            continue;
        // The grant is already done, so a std::exception from a listener must not keep the
        // purchase from being answered Complete. Listeners after the failing one are not called
        // for this purchase.
        try {
            if (listener->action) listener->action();
        } catch (const std::exception& error) {
            engine::Log::Error("A purchase listener failed (" + listener->name + "): " + error.what());
            break;
        }
    }
    return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const platform::Product&, platform::PurchaseFailureReason reason) {
    ShowFailure(std::string(engine::EnumName(reason)));
}

void IAPManager::OnPurchaseFailed(const platform::Product&, const platform::PurchaseFailureDescription& description) {
    ShowFailure(description.message);
}

// Only starts the purchase; the grant comes through ProcessPurchase. The pointer is set before the
// call, so if the store delivers at once, the grant's clearing of it is not overwritten.
void IAPManager::PurchaseProduct(IAP& iap) {
    if (!controller) return;
    iapBeingPurchased = &iap;
    controller->InitiatePurchase(iap.ID);
}

bool IAPManager::DoesProductExist(std::string_view s) const { return FindIAP(s) != nullptr; }

IAP* IAPManager::FindIAP(std::string_view id) const {
    for (const auto& iap : iaps)
        if (iap->ID == id) return iap.get();
    return nullptr;
}

const platform::Product* IAPManager::GetProduct(std::string_view id) const {
    return controller ? controller->WithID(id) : nullptr;
}

void IAPManager::RestorePurchases() {
    if (!extensions) return;
    extensions->GetAppleExtensions().RestoreTransactions([](bool, const std::string&) {});
}

platform::Subscription IAPManager::AddListener(std::function<void()> action) {
    auto entry = std::make_shared<PurchaseListener>(PurchaseListener{{}, std::move(action)});
    onPurchaseDone.push_back(entry);
    std::weak_ptr<int> alive = listenersAlive;
    std::weak_ptr<PurchaseListener> weak = entry;
    return platform::Subscription([this, alive, weak] {
        // The token dies with the manager or with ResetForTests, so a subscription that outlives
        // either returns before touching the list.
        if (alive.expired()) return;
        if (auto listener = weak.lock()) std::erase(onPurchaseDone, listener);
    });
}

void IAPManager::AddListener(std::string name, std::function<void()> action) {
    // Subscriptions have empty names, so an empty name must match nothing or it would erase them
    // all. A replaced listener moves to the end of the calling order.
    std::erase_if(onPurchaseDone, [&name](const auto& entry) { return !name.empty() && entry->name == name; });
    onPurchaseDone.push_back(std::make_shared<PurchaseListener>(PurchaseListener{std::move(name), std::move(action)}));
}

// Both this check and SetCollectionDateFree use server time, so the two dates come from one clock.
// Offline mode refuses before the date is looked at.
bool IAPManager::CanCollectFreeIAP() const {
    if (StartupFlags::OfflineMode) return false;
    return HelperMethods::IsDaysAfter(MonetisationClock::ServerNow(), CollectionDateFreeIAP);
}

void IAPManager::SetCollectionDateFree() { CollectionDateFreeIAP = MonetisationClock::ServerNow(); }

std::vector<IAP*> IAPManager::GetAllIaps() const {
    std::vector<IAP*> all;
    for (const auto& iap : iaps) all.push_back(iap.get());
    return all;
}

std::vector<IAP*> IAPManager::GetIAP(IAPViewCategory viewCategory) const {
    std::vector<IAP*> tab;
    for (const auto& iap : iaps)
        if (iap->ViewCategory == viewCategory) tab.push_back(iap.get());
    return IAPRotationManager::Instance().FilterRotationIAPS(tab);
}

std::vector<IAP*> IAPManager::GetActiveSeasonIAPS() const {
    std::vector<IAP*> seasons;
    for (const auto& iap : iaps)
        if (iap->Category == IAPCategory::Season && iap->IsWithinValidTime()) seasons.push_back(iap.get());
    return seasons;
}

// Narrows the candidates to those that should show, sorts them by OrderInUI, then picks: one
// season offer alone if there is any, else a pair when several rotation offers remain, else the
// first offer or none.
std::vector<IAP*> IAPManager::GetIapForStartUpView() const {
    std::vector<IAP*> candidates;
    for (const auto& iap : iaps)
        if (iap->Category == IAPCategory::Rotation || iap->IAPGroup == IAPGroup::FirstPurchase)
            candidates.push_back(iap.get());
    candidates = IAPRotationManager::Instance().FilterRotationIAPS(candidates);
    // Added after the rotation filter has run, so the filter cannot drop an active season offer.
    for (IAP* season : GetActiveSeasonIAPS()) candidates.push_back(season);
    std::vector<IAP*> eligible;
    for (IAP* iap : candidates)
        if (iap->ShouldShow(nullptr)) eligible.push_back(iap);
    eligible = ByOrder(std::move(eligible));

    const auto season = std::find_if(eligible.begin(), eligible.end(),
                                     [](const IAP* iap) { return iap->Category == IAPCategory::Season; });
    if (season != eligible.end()) return {*season};
    const auto rotations = std::count_if(eligible.begin(), eligible.end(),
                                         [](const IAP* iap) { return iap->Category == IAPCategory::Rotation; });
    // The count only decides that two are returned; the pair is the first two in order, of either
    // kind. A first-purchase offer at 1 with rotations at 2 and 3 gives the offers at 1 and 2.
    if (rotations > 1) return {eligible[0], eligible[1]};
    if (eligible.empty()) return {};
    return {eligible[0]};
}

void IAPManager::SetProfileReady() {
    if (profileReady) return;
    // Set before the loop, or ProcessPurchase would queue each delivery again. The exchange
    // empties the queue first, so the loop walks a list that nothing else changes.
    profileReady = true;
    for (const platform::PurchaseEvent& e : std::exchange(waitingForProfile, {})) {
        // These deliveries were answered Pending on arrival, so a Complete now has to reach the
        // store as an explicit confirmation.
        if (ProcessPurchase(e) == platform::PurchaseProcessingResult::Complete && controller && e.purchasedProduct)
            controller->ConfirmPendingPurchase(*e.purchasedProduct);
    }
}

void IAPManager::RefreshOfferShop() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (auto* shop = views ? views->GetView<IAPView>(ViewType::IAP) : nullptr) shop->ResetCurrentView();
}

// Replaces the set, so it belongs before SetProfileReady: waiting deliveries are judged against
// the saved ids, and ids granted since would be lost.
void IAPManager::LoadGrantedTransactions(const std::vector<std::string>& ids) {
    grantedTransactions = std::set<std::string>(ids.begin(), ids.end());
}

void IAPManager::ResetForTests() {
    iaps.clear();
    CollectionDateFreeIAP = engine::DateTime::MinValue();
    controller = nullptr;
    extensions = nullptr;
    iapBeingPurchased = nullptr;
    IsInitilzed = false;
    onPurchaseDone.clear();
    // Replacing the token expires the old one, which makes subscriptions from before the reset
    // inert.
    listenersAlive = std::make_shared<int>(0);
    grantedTransactions.clear();
    profileReady = false;
    waitingForProfile.clear();
}

}  // namespace game

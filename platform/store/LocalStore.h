#pragma once
// The desktop's purchase service. Its catalogue is the "products" list of the setting
// assets/config/store.json (id, title, price and its text, currency): the same ids as the game's
// offers. A purchase opens the store's drawn sheet (the product, its price, Buy and Cancel; no
// money is ever taken). Buy completes the purchase with a fresh transaction id and a signed
// receipt (Receipt.h) and writes it to the store's ledger ("store/ledger.json" in the data
// folder) before delivering it; the entry stays there until the game answers the delivery
// complete (or confirms it later), and every entry still there is delivered again at the next
// initialisation and on a restore. Cancel reports the reason UserCancelled.
//
// Everything is answered on the main thread. Tests and a developer trying the other paths
// switch the outcomes with SetControl: scripted answers instead of the sheet, delays, a second
// delivery of one purchase, a game that dies before its answer reaches the store, and online
// services or an initialisation that fail, throw or never end.
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/common/AnswerControl.h"
#include "platform/common/Task.h"
#include "platform/store/Purchasing.h"

namespace platform {

class LocalStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PurchaseOutcome {
    Sheet,    // the drawn sheet asks the player
    Succeed,  // completes at once (after deliveryDelaySeconds)
    Cancel,   // the player cancelled: reason UserCancelled
    Fail,     // failed with failureReason
};

struct LocalStoreControl {
    // The online services the store needs first.
    AnswerControl onlineServices{AnswerMode::Succeed, 0.3, "Online services unavailable (simulated)"};
    bool onlineServicesThrow = false;
    // The store's own initialisation.
    AnswerControl initialize{AnswerMode::Succeed, 0.2, "Store unavailable (simulated)"};
    InitializationFailureReason initializeFailure = InitializationFailureReason::PurchasingUnavailable;
    // A failed initialisation also reports its message (the listener's second form).
    bool initializeFailureWithMessage = true;

    PurchaseOutcome purchase = PurchaseOutcome::Sheet;
    PurchaseFailureReason failureReason = PurchaseFailureReason::PaymentDeclined;
    // A failure comes with its description (message) instead of the reason alone.
    bool failureWithDescription = false;
    // Seconds on engine::Clock's steady time from the purchase (or Buy) to its delivery.
    double deliveryDelaySeconds = 0.0;
    // The same purchase is delivered twice.
    bool deliverTwice = false;
    // The store never hears the game's answers, as when the game is killed before it answers:
    // every delivered purchase stays in the ledger.
    bool forgetAnswers = false;
};

struct LedgerEntry {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

class LocalStore {
public:
    // Starts the online services (environment "production"); the task ends on the main thread.
    // Throws LocalStoreError when the control says starting them fails.
    static Task<std::monostate> InitializeOnlineServices(std::string_view environmentName);
    // Registers the products and initialises; the listener hears the outcome on the main thread
    // and is kept until ResetForTests (the game's listener lives for the whole process).
    static void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder);
    static bool IsInitialized();

    // The purchases the store still holds unanswered.
    static std::vector<LedgerEntry> Ledger();
    // The catalogue's products (the setting), in its order.
    static std::vector<Product> Catalogue();
    // Whether a purchase sheet is on screen, and how many wait behind it.
    static bool IsSheetOpen();
    // The sheet on screen (its "Sheet/BuyButton" and "Sheet/CancelButton"), or null.
    static engine::GameObject* Sheet();
    static int SheetsWaiting();

    static void SetControl(const LocalStoreControl& control);
    static LocalStoreControl Control();
    // Forgets the listener, the registered products and any open sheet; the control and the
    // ledger file stay, like the store of a phone across restarts of the game.
    static void ResetForTests();
};

}  // namespace platform

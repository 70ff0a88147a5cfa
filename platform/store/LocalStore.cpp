/*
 * Runs purchases against one shared State and a ledger file. A purchase request is answered by the
 * sheet or by the scripted control, and then either fails or gets a signed receipt and a ledger
 * entry. Deliveries and failures are posted, not called directly, and pass through Deliver and
 * Fail to the listener, whose Complete answer removes the entry. Initialize has to come first,
 * because it sets the listener and the registered products that a purchase is checked against. A
 * reset raises the generation, which cuts off whatever was posted under the old one.
 */
#include "platform/store/LocalStore.h"

#include <openssl/rand.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "platform/common/Overlay.h"
#include "platform/common/Settings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/store/Receipt.h"

namespace platform {
namespace {

constexpr const char* kSettingsFile = "store.json";
constexpr engine::Color kBuyColor{0.25f, 0.62f, 0.3f, 1.0f};
constexpr engine::Color kCancelColor{0.7f, 0.25f, 0.22f, 1.0f};

class StoreSheet;

struct State {
    LocalStoreControl control;
    // Not owned. Null before Initialize and after a reset, so every posted callback checks it
    // before use.
    IStoreListener* listener = nullptr;
    bool initialized = false;
    std::vector<Product> registered;
    // Empty until the first load. A list that was read but holds nothing still counts as loaded,
    // so it is not read again before a reset.
    std::optional<std::vector<Product>> catalogue;
    // Purchases waiting for the sheet, the first one on screen.
    std::deque<std::string> sheetQueue;
    engine::Ref<engine::GameObject> sheet;
    // Bumped by every reset, so answers posted before it are dropped.
    int generation = 0;
};

State& S() {
    static State* state = new State();
    return *state;
}

std::filesystem::path LedgerFile() { return DataFolder::SubFolder("store") / "ledger.json"; }

// A missing, unreadable or malformed ledger gives an empty list instead of an exception, and one
// bad entry costs only itself. Callers get their own copy, so they may change the file while
// walking the result.
std::vector<LedgerEntry> ReadLedger() {
    std::vector<LedgerEntry> entries;
    try {
        const auto text = AtomicFile::Read(LedgerFile());
        if (!text) return entries;
        // With exceptions turned off, malformed text parses to a discarded value. That is no
        // array, so it ends in the damaged branch below.
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_array()) {
            engine::Log::Error("The store's ledger is damaged: " + LedgerFile().string());
            return entries;
        }
        for (const auto& e : json) {
            // The presence checks must come before the type checks: indexing a const JSON object
            // with a key it lacks is undefined.
            if (!e.is_object() || !e.contains("productId") || !e.contains("transactionId") || !e.contains("receipt") ||
                !e["productId"].is_string() || !e["transactionId"].is_string() || !e["receipt"].is_string()) {
                engine::Log::Error("A damaged entry of the store's ledger is skipped");
                continue;
            }
            entries.push_back({e["productId"], e["transactionId"], e["receipt"]});
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The store's ledger could not be read: ") + e.what());
    }
    return entries;
}

// Replaces the whole file with the given entries. Failure comes back as false, not as an
// exception, so that Complete can refuse the purchase before anything is delivered.
bool WriteLedger(const std::vector<LedgerEntry>& entries) {
    auto json = nlohmann::json::array();
    for (const LedgerEntry& e : entries)
        json.push_back({{"productId", e.productId}, {"transactionId", e.transactionId}, {"receipt", e.receipt}});
    try {
        AtomicFile::Write(LedgerFile(), json.dump(2));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The store's ledger could not be written: ") + e.what());
        return false;
    }
}

// Matches on the transaction id, not the product, so two purchases of one product are settled
// separately. An id that is already gone leaves the file untouched, as when both deliveries of a
// doubled purchase are answered Complete.
void RemoveFromLedger(std::string_view transactionId) {
    if (S().control.forgetAnswers) return;
    auto entries = ReadLedger();
    const auto before = entries.size();
    std::erase_if(entries, [&](const LedgerEntry& e) { return e.transactionId == transactionId; });
    if (entries.size() != before) WriteLedger(entries);
}

// The returned reference is valid only until ResetForTests drops the catalogue.
const std::vector<Product>& LoadCatalogue() {
    State& s = S();
    if (s.catalogue) return *s.catalogue;
    // Set before the file is read, so a missing or broken setting logs its error once and leaves
    // an empty catalogue instead of being tried again on each call.
    s.catalogue.emplace();
    const auto settings = Settings::Read(kSettingsFile);
    if (!settings || !settings->contains("products") || !(*settings)["products"].is_array()) {
        engine::Log::Error("The store has no product list in config/store.json");
        return *s.catalogue;
    }
    for (const auto& p : (*settings)["products"]) {
        // A missing field reads as JSON null, which fails its type test, so absent and mistyped
        // fields are rejected alike.
        if (!p.is_object() || !p.value("id", nlohmann::json()).is_string() ||
            !p.value("price", nlohmann::json()).is_number() || !p.value("priceText", nlohmann::json()).is_string()) {
            engine::Log::Error("A product of config/store.json lacks its id, price or price text: skipped");
            continue;
        }
        Product product;
        product.definition.id = p["id"];
        // Only id, price and price text are required. The store id and the title fall back to the
        // id, the currency to USD.
        product.definition.storeSpecificId = p.value("storeSpecificId", product.definition.id);
        product.metadata = ProductMetadata{p["priceText"], p["price"].get<double>(), p.value("currency", "USD"),
                                           p.value("title", product.definition.id)};
        s.catalogue->push_back(std::move(product));
    }
    return *s.catalogue;
}

// The store's own record of a product, whether or not the game registered it.
Product ProductFor(std::string_view id) {
    for (const Product& p : LoadCatalogue())
        if (p.definition.id == id) return p;
    // Reached for instance by a ledger entry whose product has since left the catalogue. The
    // metadata stays empty, so readers must check it before use.
    Product unknown;
    unknown.definition.id = std::string(id);
    unknown.definition.storeSpecificId = std::string(id);
    return unknown;
}

// Sixteen random bytes written as 32 lowercase hex digits. Throws when the random generator fails,
// so no purchase ever gets a predictable id.
std::string NewTransactionId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw LocalStoreError("No random bytes for a transaction id");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xAF gives index 10, 'a', and then index 15, 'f'.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 15]);
    }
    return id;
}

// On the main thread after `delay`, unless the store was reset in between.
void Later(double delay, std::function<void()> work) { PostUnlessReset(S().generation, delay, std::move(work)); }

void Deliver(const LedgerEntry& entry) {
    State& s = S();
    // Without a listener nothing is lost: the entry is still in the ledger for a later
    // initialisation.
    if (!s.listener) return;
    Product product = ProductFor(entry.productId);
    product.receipt = entry.receipt;
    product.transactionID = entry.transactionId;
    try {
        const PurchaseProcessingResult answer = s.listener->ProcessPurchase(PurchaseEvent{product});
        // Pending leaves the entry in place until ConfirmPendingPurchase removes it.
        if (answer == PurchaseProcessingResult::Complete) RemoveFromLedger(entry.transactionId);
    } catch (const std::exception& e) {
        // Unanswered: the purchase stays in the ledger and comes again.
        engine::Log::Error(std::string("Processing a purchase failed: ") + e.what());
    }
}

// Posted even with no delay, so the game is not called back from inside its own InitiatePurchase.
// withDescription picks which of the listener's two OnPurchaseFailed forms hears of it.
void Fail(const std::string& productId, PurchaseFailureReason reason, std::string message, bool withDescription) {
    Later(0.0, [productId, reason, message = std::move(message), withDescription] {
        State& s = S();
        if (!s.listener) return;
        const Product product = ProductFor(productId);
        if (withDescription) {
            s.listener->OnPurchaseFailed(product, PurchaseFailureDescription{productId, reason, message});
        } else {
            s.listener->OnPurchaseFailed(product, reason);
        }
    });
}

// A completed purchase: signed, written to the ledger, then delivered.
void Complete(const std::string& productId) {
    State& s = S();
    const auto key = Receipt::ReadReceiptKey();
    std::optional<std::string> receipt;
    std::string transactionId;
    try {
        transactionId = NewTransactionId();
        if (key) receipt = Receipt::Sign(productId, transactionId, *key);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    // One exit for three causes: no receipt key, no random bytes, or signing that threw.
    if (!receipt) {
        Fail(productId, PurchaseFailureReason::SignatureInvalid, "The store could not sign the receipt", true);
        return;
    }
    LedgerEntry entry{productId, transactionId, *receipt};
    auto ledger = ReadLedger();
    ledger.push_back(entry);
    // The entry must be on disk before the delivery is posted. If the game dies in between, the
    // next initialisation finds it and delivers it; if the write fails, the purchase is reported
    // as failed and never delivered.
    if (!WriteLedger(ledger)) {
        Fail(productId, PurchaseFailureReason::Unknown, "The store could not record the purchase", true);
        return;
    }
    Later(s.control.deliveryDelaySeconds, [entry] { Deliver(entry); });
    // Both deliveries carry the same transaction id, which is how a listener can tell the repeat
    // from a second purchase.
    if (s.control.deliverTwice) Later(s.control.deliveryDelaySeconds, [entry] { Deliver(entry); });
}

void ShowNextSheet();

// The purchase sheet: the product, its price, Buy and Cancel (Return and Escape).
class StoreSheet : public engine::Component {
public:
    // Filled in by ShowNextSheet right after the component is added.
    std::string productId;
    bool answered = false;

    void Update() override {
        // If both keys go down in the same frame, Return wins because it is tested first.
        if (engine::Input::GetKeyDown(engine::Key::Return)) Answer(true);
        else if (engine::Input::GetKeyDown(engine::Key::Escape)) Answer(false);
    }
    void OnDestroy() override {
        // A sheet that goes without an answer (the game shut down under it) cancels nothing on
        // its own: the purchase simply never happened.
        if (!answered && S().sheet.Get() == &gameObject()) S().sheet = nullptr;
    }

    // The keys, both buttons and the overlay's own escape callback all end here, and several may
    // fire for one sheet. The flag lets the first one decide, so a purchase is never both
    // completed and cancelled.
    void Answer(bool buy) {
        if (answered) return;
        answered = true;
        State& s = S();
        // The front entry is the product on screen. It has to go, and the sheet reference has to
        // be cleared, before ShowNextSheet runs, or that would show the same product again or
        // return at once.
        if (!s.sheetQueue.empty()) s.sheetQueue.pop_front();
        s.sheet = nullptr;
        Overlay::Close(&gameObject());
        if (buy) {
            Complete(productId);
        } else {
            Fail(productId, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase", false);
        }
        // Posted, so the next sheet is not built from inside this one's answer. A reset in between
        // drops it.
        Later(0.0, [] { ShowNextSheet(); });
    }
};

// May be called at any time: it does nothing while a sheet is open or the queue is empty. The
// product shown stays at the front of the queue until Answer removes it.
void ShowNextSheet() {
    State& s = S();
    if (s.sheet.Get() || s.sheetQueue.empty()) return;
    const Product product = ProductFor(s.sheetQueue.front());
    // Overlay::Open needs the escape callback before the StoreSheet exists. The callback therefore
    // shares this slot, which is filled once the component has been added.
    auto escape = std::make_shared<engine::Ref<StoreSheet>>();
    engine::GameObject* root = Overlay::Open("StoreSheet", [escape] {
        if (auto* sheet = escape->Get()) sheet->Answer(false);
    });
    auto* sheet = root->AddComponent<StoreSheet>();
    *escape = engine::Ref<StoreSheet>(sheet);
    sheet->productId = product.definition.id;
    s.sheet = engine::Ref<engine::GameObject>(root);

    engine::GameObject* panel = Overlay::Panel(*root, "Sheet", {620.0f, 400.0f});
    Overlay::Text(*panel, "StoreName", "Store", {560.0f, 50.0f}, {0.0f, 150.0f}, 40.0f, {0.95f, 0.8f, 0.35f, 1.0f})
        ->SetBold(true);
    const std::string title = product.metadata ? product.metadata->localizedTitle : product.definition.id;
    Overlay::Text(*panel, "Product", title, {560.0f, 50.0f}, {0.0f, 85.0f}, 34.0f);
    const std::string price = product.metadata ? product.metadata->localizedPriceString : std::string("-");
    Overlay::Text(*panel, "Price", price, {560.0f, 50.0f}, {0.0f, 30.0f}, 40.0f)->SetBold(true);
    Overlay::Text(*panel, "Note", "A test purchase: no money is taken.", {560.0f, 40.0f}, {0.0f, -30.0f}, 24.0f,
                  {0.75f, 0.77f, 0.82f, 1.0f});
    engine::Button* buy = Overlay::TextButton(*panel, "BuyButton", "Buy (Enter)", {240.0f, 70.0f}, {-135.0f, -120.0f},
                                              kBuyColor);
    engine::Button* cancel = Overlay::TextButton(*panel, "CancelButton", "Cancel (Esc)", {240.0f, 70.0f},
                                                 {135.0f, -120.0f}, kCancelColor);
    // The button handlers hold a checked reference instead of the raw pointer, so a click that
    // finds the sheet gone does nothing.
    engine::Ref<StoreSheet> ref(sheet);
    buy->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->Answer(true);
    });
    cancel->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->Answer(false);
    });
}

class Controller final : public IStoreController {
public:
    // The pointer leads into the registered list, so another Initialize or a reset invalidates it.
    const Product* WithID(std::string_view id) const override {
        for (const Product& p : S().registered)
            if (p.definition.id == id) return &p;
        return nullptr;
    }
    std::vector<Product> All() const override { return S().registered; }

    void InitiatePurchase(std::string_view id) override {
        State& s = S();
        const std::string productId(id);
        // Tested against the registered products, not the catalogue: a product the store sells but
        // the game did not register is refused as well.
        if (!WithID(productId)) {
            Fail(productId, PurchaseFailureReason::ProductUnavailable, "The store does not sell this product", false);
            return;
        }
        switch (s.control.purchase) {
            case PurchaseOutcome::Sheet:
                // While a sheet is open the call below returns at once and the purchase simply
                // waits its turn.
                s.sheetQueue.push_back(productId);
                ShowNextSheet();
                break;
            case PurchaseOutcome::Succeed:
                Complete(productId);
                break;
            case PurchaseOutcome::Cancel:
                Fail(productId, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase", false);
                break;
            case PurchaseOutcome::Fail:
                Fail(productId, s.control.failureReason, "The payment was declined (simulated)",
                     s.control.failureWithDescription);
                break;
        }
    }

    // Needs the product as ProcessPurchase received it. Those from WithID and All carry no
    // transaction id and so do not identify a purchase.
    void ConfirmPendingPurchase(const Product& product) override { RemoveFromLedger(product.transactionID); }
};

class AppleExtensions final : public IAppleExtensions {
public:
    // The callback comes after every delivery has been made and always reports success, even when
    // the ledger was empty or the listener answered Pending.
    void RestoreTransactions(std::function<void(bool, std::string)> done) override {
        Later(0.0, [done = std::move(done)] {
            for (const LedgerEntry& entry : ReadLedger()) Deliver(entry);
            if (done) done(true, "");
        });
    }
};

class Extensions final : public IExtensionProvider {
public:
    IAppleExtensions& GetAppleExtensions() override { return apple; }
    AppleExtensions apple;
};

// Never deleted, so the reference handed to the listener stays valid for the whole process. The
// controller has no state of its own and works on the shared State.
Controller& TheController() {
    static auto* controller = new Controller();
    return *controller;
}

Extensions& TheExtensions() {
    static auto* extensions = new Extensions();
    return *extensions;
}

}  // namespace

// Failure has two forms: onlineServicesThrow throws before there is a task, while a failed answer
// ends the task with an error. The environment name is only logged. Unlike the store's
// initialisation, this answer is not tied to the generation, so a reset does not stop it.
Task<std::monostate> LocalStore::InitializeOnlineServices(std::string_view environmentName) {
    const LocalStoreControl control = Control();
    if (control.onlineServicesThrow) throw LocalStoreError("The online services could not be started (simulated)");
    TaskSource<std::monostate> source;
    engine::Log::Info("Online services starting in " + std::string(environmentName));
    PostAnswer(control.onlineServices, [source](bool ok, const std::string& error) {
        if (ok) {
            source.SetResult(std::monostate{});
        } else {
            source.SetError(error);
        }
    });
    return source.GetTask();
}

void LocalStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    State& s = S();
    s.listener = &listener;
    s.registered.clear();
    // Keeps the products found on both sides, in the builder's order: registering A and B against
    // a catalogue of B and C leaves only B. Price and title come from the catalogue, the type from
    // the game.
    for (const ProductDefinition& definition : builder.products) {
        for (const Product& p : LoadCatalogue()) {
            if (p.definition.id == definition.id) {
                Product product = p;
                product.definition.type = definition.type;
                s.registered.push_back(product);
            }
        }
    }
    // Copied now, so a SetControl made while the answer is pending does not change this
    // initialisation.
    const LocalStoreControl control = s.control;
    const int generation = s.generation;
    PostAnswer(control.initialize, [control, generation](bool ok, const std::string& error) {
        State& s = S();
        // The listener check alone is not enough. If a reset moves the generation from 0 to 1 and
        // a new Initialize sets a listener, the old answer must still be dropped, or that listener
        // would hear two outcomes.
        if (s.generation != generation || !s.listener) return;
        if (!ok) {
            if (control.initializeFailureWithMessage) {
                s.listener->OnInitializeFailed(control.initializeFailure, error);
            } else {
                s.listener->OnInitializeFailed(control.initializeFailure);
            }
            return;
        }
        if (s.registered.empty()) {
            s.listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                           "None of the registered products is sold");
            return;
        }
        // Set before the call, so a listener that asks IsInitialized from OnInitialized gets true.
        // The ledger follows afterwards, so the listener already has its controller when old
        // purchases arrive.
        s.initialized = true;
        s.listener->OnInitialized(TheController(), TheExtensions());
        // What the game left unanswered in an earlier run comes again now.
        for (const LedgerEntry& entry : ReadLedger()) Deliver(entry);
    });
}

bool LocalStore::IsInitialized() { return S().initialized; }

std::vector<LedgerEntry> LocalStore::Ledger() { return ReadLedger(); }

std::vector<Product> LocalStore::Catalogue() { return LoadCatalogue(); }

bool LocalStore::IsSheetOpen() { return S().sheet.Get() != nullptr; }

engine::GameObject* LocalStore::Sheet() { return S().sheet.Get(); }

// The sheet on screen still has its entry in the queue, so it is taken off: three queued with one
// showing gives 2. Between two sheets none is showing and the full count is returned.
int LocalStore::SheetsWaiting() {
    const State& s = S();
    const int queued = static_cast<int>(s.sheetQueue.size());
    return s.sheet.Get() ? queued - 1 : queued;
}

// Purchases read the control as they go, so a change also reaches one under way: forgetAnswers
// counts when the answer arrives, the delivery delay when the purchase completes.
void LocalStore::SetControl(const LocalStoreControl& control) { S().control = control; }

LocalStoreControl LocalStore::Control() { return S().control; }

void LocalStore::ResetForTests() {
    State& s = S();
    if (auto* sheet = s.sheet.Get()) Overlay::Close(sheet);
    s.sheet = nullptr;
    s.sheetQueue.clear();
    s.listener = nullptr;
    s.initialized = false;
    s.registered.clear();
    s.catalogue.reset();
    // Deliveries, failures and sheets posted under the old number are now dropped, as is an
    // initialisation answer still pending.
    ++s.generation;
}

}  // namespace platform

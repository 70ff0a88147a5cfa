// The desktop's purchase service: its catalogue, the drawn sheet, signed receipts, the ledger that
// keeps every unanswered delivery for the next start, and the outcomes its control scripts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "platform/common/Overlay.h"
#include "platform/store/LocalStore.h"
#include "platform/store/Receipt.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using namespace platform;

// Records each callback as one line of text, in order, so a test can compare a whole sequence at
// once. Both failure callbacks have two overloads, and the ": message" at the end of a line shows
// that the longer one was called.
class Listener final : public IStoreListener {
public:
    // Null until OnInitialized has run, and null again after Restart. The listener does not own
    // what these two point to.
    IStoreController* controller = nullptr;
    IExtensionProvider* extensions = nullptr;
    std::vector<std::string> calls;
    std::vector<Product> delivered;
    // Returned for each delivery. Complete clears the purchase from the ledger; Pending leaves it
    // there to be delivered again.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized(IStoreController& c, IExtensionProvider& e) override {
        controller = &c;
        extensions = &e;
        calls.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason error) override {
        calls.push_back("init failed " + std::string(engine::EnumName(error)));
    }
    void OnInitializeFailed(InitializationFailureReason error, std::string_view message) override {
        calls.push_back("init failed " + std::string(engine::EnumName(error)) + ": " + std::string(message));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) override {
        // Kept as a copy, so the product can still be looked at after the event is over.
        delivered.push_back(*e.purchasedProduct);
        calls.push_back("delivered " + e.purchasedProduct->definition.id);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
        calls.push_back("failed " + p.definition.id + " " + std::string(engine::EnumName(reason)));
    }
    void OnPurchaseFailed(const Product& p, const PurchaseFailureDescription& d) override {
        calls.push_back("failed " + p.definition.id + " " + std::string(engine::EnumName(d.reason)) + ": " + d.message);
    }
};

class LocalStoreTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        // Runs first because the store keeps its files in the data folder that this sets up.
        PlatformTest::SetUp();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        engine::EventSystem::Install();
        LocalStore::ResetForTests();
        // With no delays, a few frames are enough to see an answer, and the Succeed outcome below
        // settles purchases without opening the sheet.
        control.onlineServices.delaySeconds = 0.0;
        control.initialize.delaySeconds = 0.0;
        control.purchase = PurchaseOutcome::Succeed;
        LocalStore::SetControl(control);
    }
    void TearDown() override {
        LocalStore::ResetForTests();
        // ResetForTests leaves the control as it is, so the defaults have to be put back
        // separately or the next test would inherit this script.
        LocalStore::SetControl({});
        Overlay::ResetForTests();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        PlatformTest::TearDown();
    }
    // Changes to the control field reach the store only through this call.
    void Apply() { LocalStore::SetControl(control); }
    // A frame of the game: the main thread's queue, the sheet's keys and buttons.
    static void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine::Application::Step(1.0 / 60.0);
    }
    // Registers two products the store sells and one it does not. rubies_vault is left out on
    // purpose, for the tests of a product that is sold but not registered.
    void Start() {
        ConfigurationBuilder builder;
        builder.AddProduct("rubies_pouch", ProductType::Consumable)
            .AddProduct("rubies_sack", ProductType::Consumable)
            .AddProduct("not_sold_here", ProductType::Consumable);
        LocalStore::Initialize(listener, builder);
        Frames();
    }
    // Acts as a new start of the game: the store's state in memory goes, while its files, and so
    // the ledger, stay. The script in force stays too.
    void Restart() {
        LocalStore::ResetForTests();
        // Assigns into the same object, so its address holds. Calls, deliveries and both pointers
        // are cleared, and the answer goes back to Complete.
        listener = Listener{};
        Start();
    }

    LocalStoreControl control;
    Listener listener;
};

TEST_F(LocalStoreTest, RegisteredProductsTheStoreSellsComeWithTheirPrices) {
    Start();
    // A registered product the store does not sell is left out and does not make the
    // initialisation fail.
    ASSERT_EQ(listener.calls, std::vector<std::string>{"initialized"});
    ASSERT_NE(listener.controller, nullptr);
    const Product* pouch = listener.controller->WithID("rubies_pouch");
    ASSERT_NE(pouch, nullptr);
    ASSERT_TRUE(pouch->metadata);
    EXPECT_EQ(pouch->metadata->localizedPriceString, "$0.99");
    EXPECT_DOUBLE_EQ(pouch->metadata->localizedPrice, 0.99);
    EXPECT_EQ(pouch->metadata->isoCurrencyCode, "USD");
    EXPECT_EQ(listener.controller->WithID("not_sold_here"), nullptr);
    EXPECT_EQ(listener.controller->WithID("rubies_vault"), nullptr) << "sold, but not registered";
}

TEST_F(LocalStoreTest, APurchaseIsSignedLedgeredDeliveredAndForgottenOnceAnswered) {
    Start();
    listener.controller->InitiatePurchase("rubies_sack");
    // Checked before any frame has run: the entry exists as soon as InitiatePurchase returns, so a
    // game that stops before the delivery does not lose the purchase.
    ASSERT_EQ(LocalStore::Ledger().size(), 1u) << "written before the delivery";
    Frames();
    ASSERT_EQ(listener.delivered.size(), 1u);
    // Copied, because the second delivery may make the vector move its elements.
    const Product product = listener.delivered[0];
    EXPECT_EQ(product.definition.id, "rubies_sack");
    EXPECT_EQ(product.transactionID.size(), 32u);
    // The receipt has to verify for this product's id, and it carries the same transaction id as
    // the product itself.
    EXPECT_TRUE(Receipt::Verify(product.receipt, *Receipt::ReadReceiptKey(), std::string_view("rubies_sack")));
    EXPECT_EQ(Receipt::Parse(product.receipt)->transactionId, product.transactionID);
    EXPECT_TRUE(LocalStore::Ledger().empty());

    listener.controller->InitiatePurchase("rubies_sack");
    Frames();
    ASSERT_EQ(listener.delivered.size(), 2u);
    // Buying the same product twice makes two separate transactions.
    EXPECT_NE(listener.delivered[1].transactionID, product.transactionID);
}

TEST_F(LocalStoreTest, AnUnansweredDeliveryComesAgainAtTheNextStartAndOnRestoreUntilConfirmed) {
    Start();
    listener.answer = PurchaseProcessingResult::Pending;
    listener.controller->InitiatePurchase("rubies_pouch");
    Frames();
    ASSERT_EQ(LocalStore::Ledger().size(), 1u);
    // Kept in a local because Restart clears the listener.
    const std::string transaction = listener.delivered.at(0).transactionID;

    Restart();
    // The delivery comes with the start alone, with no new purchase, and under the old transaction
    // id. Restart has set the answer back to Complete, so this time the ledger empties.
    ASSERT_EQ(listener.calls, (std::vector<std::string>{"initialized", "delivered rubies_pouch"}));
    EXPECT_EQ(listener.delivered.at(0).transactionID, transaction);
    EXPECT_TRUE(LocalStore::Ledger().empty()) << "answered complete this time";

    listener.answer = PurchaseProcessingResult::Pending;
    listener.controller->InitiatePurchase("rubies_sack");
    Frames();
    bool restored = false;
    // Restoring delivers again what is still pending. Since the restart the list holds the pouch,
    // the sack and the sack once more, the last two with one transaction id.
    listener.extensions->GetAppleExtensions().RestoreTransactions([&](bool ok, std::string) { restored = ok; });
    Frames();
    EXPECT_TRUE(restored);
    ASSERT_EQ(listener.delivered.size(), 3u);
    EXPECT_EQ(listener.delivered[2].transactionID, listener.delivered[1].transactionID);
    // Confirming later has the same effect as answering Complete: the entry goes, and the next
    // start delivers nothing.
    listener.controller->ConfirmPendingPurchase(listener.delivered[2]);
    EXPECT_TRUE(LocalStore::Ledger().empty());
    Restart();
    EXPECT_TRUE(listener.delivered.empty());
}

TEST_F(LocalStoreTest, ScriptedOutcomes) {
    struct Case {
        const char* name;
        PurchaseOutcome outcome;
        bool withDescription, twice, forget;
        std::vector<std::string> calls;
        std::size_t ledger;
    };
    // A cancelled or declined purchase leaves no ledger entry. Two deliveries of one purchase are
    // both answered Complete and leave none either. With forgetAnswers the listener's answer is
    // not taken into account, so one entry stays behind as if the game had been killed.
    const Case cases[] = {
        {"cancel", PurchaseOutcome::Cancel, false, false, false, {"failed rubies_pouch UserCancelled"}, 0},
        {"failure", PurchaseOutcome::Fail, false, false, false, {"failed rubies_pouch PaymentDeclined"}, 0},
        {"failure described", PurchaseOutcome::Fail, true, false, false,
         {"failed rubies_pouch PaymentDeclined: The payment was declined (simulated)"}, 0},
        {"two deliveries", PurchaseOutcome::Succeed, false, true, false,
         {"delivered rubies_pouch", "delivered rubies_pouch"}, 0},
        {"a game killed before it answers", PurchaseOutcome::Succeed, false, false, true, {"delivered rubies_pouch"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is reset before its files are removed, so neither memory nor disk carries a
        // purchase over from the case before.
        LocalStore::ResetForTests();
        std::filesystem::remove_all(DataFolder::SubFolder("store"));
        control.purchase = c.outcome;
        control.failureWithDescription = c.withDescription;
        control.deliverTwice = c.twice;
        control.forgetAnswers = c.forget;
        Apply();
        listener = Listener{};
        Start();
        // Drops the "initialized" line, so the comparison covers the purchase alone.
        listener.calls.clear();
        listener.controller->InitiatePurchase("rubies_pouch");
        Frames();
        EXPECT_EQ(listener.calls, c.calls);
        EXPECT_EQ(LocalStore::Ledger().size(), c.ledger);
    }
    control = {};
    Apply();
    Start();
    // The last case left an entry in the ledger, so whatever the start reported is cleared before
    // the purchase under test.
    listener.calls.clear();
    listener.controller->InitiatePurchase("rubies_vault");
    Frames();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"failed rubies_vault ProductUnavailable"});
}

TEST_F(LocalStoreTest, ADeliveryWaitsForItsDelay) {
    control.deliveryDelaySeconds = 2.0;
    Apply();
    Start();
    // The delay is two seconds: after one there is no delivery, after 2.5 there is exactly one.
    listener.controller->InitiatePurchase("rubies_pouch");
    Advance(1.0);
    EXPECT_TRUE(listener.delivered.empty());
    Advance(1.5);
    EXPECT_EQ(listener.delivered.size(), 1u);
}

TEST_F(LocalStoreTest, InitialisationsThatFailThrowOrNeverEnd) {
    control.initialize.mode = AnswerMode::Fail;
    Apply();
    Start();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"init failed PurchasingUnavailable: Store unavailable (simulated)"});
    // Without a message the store calls the shorter overload, so the recorded line ends after the
    // reason.
    control.initializeFailureWithMessage = false;
    Apply();
    Restart();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"init failed PurchasingUnavailable"});
    EXPECT_FALSE(LocalStore::IsInitialized());

    control = {};
    control.onlineServicesThrow = true;
    Apply();
    // Here the call itself throws. In the two cases after it the call returns a task that either
    // stays open or ends faulted.
    EXPECT_THROW(LocalStore::InitializeOnlineServices("production"), LocalStoreError);
    control.onlineServicesThrow = false;
    control.onlineServices.mode = AnswerMode::NeverAnswer;
    Apply();
    auto never = LocalStore::InitializeOnlineServices("production");
    Advance(60.0);
    EXPECT_FALSE(never.IsCompleted());
    // The values are the mode, a delay of zero and the error text.
    control.onlineServices = {AnswerMode::Fail, 0.0, "down"};
    Apply();
    auto failed = LocalStore::InitializeOnlineServices("production");
    Advance(0.1);
    EXPECT_TRUE(failed.IsFaulted());
}

TEST_F(LocalStoreTest, TheSheetAsksThePlayerOnePurchaseAtATime) {
    control.purchase = PurchaseOutcome::Sheet;
    Apply();
    Start();
    listener.controller->InitiatePurchase("rubies_pouch");
    listener.controller->InitiatePurchase("rubies_sack");
    Frames();
    ASSERT_TRUE(LocalStore::IsSheetOpen());
    // The first purchase has its sheet open already, so only the second is counted as waiting.
    EXPECT_EQ(LocalStore::SheetsWaiting(), 1);
    EXPECT_TRUE(Overlay::IsAnyOpen());
    EXPECT_TRUE(listener.delivered.empty()) << "nothing without the player's answer";

    // The path starts at the sheet's root object and has to follow its layout; the check below
    // catches a renamed button before it is used.
    engine::Transform* buy = LocalStore::Sheet()->transform().Find("Sheet/BuyButton");
    ASSERT_NE(buy, nullptr);
    engine::UiTestDriver::Click(buy->gameObject());
    Frames();
    ASSERT_EQ(listener.delivered.size(), 1u);
    EXPECT_EQ(listener.delivered[0].definition.id, "rubies_pouch");

    // The second sheet: Escape cancels it.
    ASSERT_TRUE(LocalStore::IsSheetOpen());
    // Nobody opened this sheet by hand: the next purchase in line took over once the first was
    // answered.
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    Frames();
    EXPECT_FALSE(LocalStore::IsSheetOpen());
    EXPECT_EQ(listener.calls.back(), "failed rubies_sack UserCancelled");
    EXPECT_EQ(listener.delivered.size(), 1u);
    Frames();
    EXPECT_FALSE(Overlay::IsAnyOpen());
}

}  // namespace

// Purchases through the local store: every delivery grants the offer of its own product, once per
// transaction, into the profile the save holds; failures say why; nothing is granted before the
// profile is final.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Party.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "tests/support/FakeStartupServices.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/store/LocalStore.h"
#include "platform/store/Receipt.h"
#include "tests/game/hero/saving/SavingFixture.h"
#include "tests/support/Store.h"

namespace {

using game::IAPManager;
using platform::LocalStore;

// Buys packaged offers through the simulated local store and follows each purchase through
// delivery, grant, save and the answer that clears it from the store's ledger. `control` sets how
// the store behaves and is handed over again with SetControl after each change; Pump lets the
// waiting work run. Some tests restart the process on the same disk and ledger, to show that the
// saved transactions stop a second grant. Each report the game would send to the server is kept as
// a Report for the checks.
struct Report {
    double dollars;
    bool validated;
    float price;
    std::string currency, storeId, receipt;
};

class PurchaseFlowTest : public savingtest::SavingTest {
protected:
    // The control is set before the store starts, so that its first answers already come at once,
    // and the message box exists before anything can be delivered.
    void SetUp() override {
        SavingTest::SetUp();
        control = testsupport::InstantStore();
        LocalStore::SetControl(control);
        BuildMessageBox();
        StartProcess(true);
    }
    void TearDown() override {
        // The store's control outlives the test, so it is put back to the default.
        LocalStore::SetControl({});
        SavingTest::TearDown();
    }

    // The offers read, the store up, and (when `ready`) the profile final.
    void StartProcess(bool ready) {
        IAPManager& manager = IAPManager::Instance();
        manager.FetchLocalIAPConfigText(*engine::Assets::TryLoadText("tables/iapdata.csv"));
        testsupport::OfferAnswers().on.AddPurchaseHistory =
            [this](double dollars, bool validated, float price, std::string_view currency, std::string_view storeId,
                   std::string_view receipt) {
                // The texts arrive as views, so they are copied to outlast the call.
                reports.push_back({dollars, validated, price, std::string(currency), std::string(storeId),
                                   std::string(receipt)});
            };
        manager.SetupStore();
        Pump();
        ASSERT_TRUE(manager.IsInitilzed);
        // The profile is declared final only after the store is up. Deliveries that came in during
        // the first Pump wait for this, and the second Pump lets them finish.
        if (ready) manager.SetProfileReady();
        Pump();
    }
    // A new process on the same data folder and the same store: the save loaded from the disk.
    void RestartProcess(bool ready = true) {
        // Saves are written in the background. Without the wait the new process could load a save
        // older than the purchase under test.
        ASSERT_TRUE(game::SaveHandler::Instance().WaitForWrites());
        LocalStore::ResetForTests();
        Restart();
        BuildMessageBox();
        // Loaded before the store starts, so that the granted transactions are known when the
        // ledger's open purchases are delivered again.
        ASSERT_TRUE(game::SaveHandler::Instance().LoadLocalData());
        StartProcess(ready);
    }
    void BuildMessageBox() {
        engine::Canvas* canvas = engine::Canvas::Create("Views", engine::RenderMode::ScreenSpaceOverlay, 100);
        box = game::DialogBoxView::Create(canvas->gameObject());
        canvas->gameObject().AddComponent<game::ViewManagerWorld>();
    }
    // The ID must be in the table, since the found offer is used unchecked. With a delivery delay
    // set, the purchase is still open when this returns.
    void Buy(const std::string& id) {
        IAPManager::Instance().PurchaseProduct(*IAPManager::Instance().FindIAP(id));
        Pump();
    }
    static int Rubies() { return game::Party::Instance().GetRubys(); }
    // Reads the file on the disk, not the running profile, so a check on it proves that the data
    // was really written.
    static game::SaveData Saved() {
        EXPECT_TRUE(game::SaveHandler::Instance().WaitForWrites());
        return game::SaveDataSerilizing::LoadLocal();
    }
    // Empty when there is no box or it is closed, so a message left from earlier does not count.
    std::string BoxText() const { return box && box->IsShowing ? box->mainText->text() : std::string(); }

    platform::LocalStoreControl control;
    std::vector<Report> reports;
    game::DialogBoxView* box = nullptr;
};

TEST_F(PurchaseFlowTest, ACompletedPurchaseIsRecordedGrantedSavedReportedAndAnswered) {
    int refreshes = 0;
    IAPManager::Instance().AddListener("labels", [&refreshes] { ++refreshes; });
    // Listeners are kept by name. A count of 10 shows that the second took the first one's place
    // and ran once; both running would give 11.
    IAPManager::Instance().AddListener("labels", [&refreshes] { refreshes += 10; });  // replaces the first
    const int rubies = Rubies();
    Buy("rubies_sack");
    EXPECT_EQ(Rubies(), rubies + 550);
    EXPECT_EQ(game::Party::Instance().GetPurchasedPremiumCurrency(), 550);
    ASSERT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesOfType("rubies_sack"), 1);
    EXPECT_EQ(IAPManager::Instance().iapBeingPurchased, nullptr);
    EXPECT_EQ(refreshes, 10);
    EXPECT_TRUE(LocalStore::Ledger().empty()) << "answered complete";
    EXPECT_NE(BoxText().find(game::LocalizationManager::Instance().GetTranslation("IAP.PurchaseComplete")),
              std::string::npos);

    // One save holds the grant, its transaction and the bought rubies.
    const game::SaveData saved = Saved();
    EXPECT_EQ(saved.rubies, rubies + 550);
    EXPECT_EQ(saved.purchasedPremiumCurrency, 550);
    // The transaction is saved together with the rubies. If one were saved without the other, a
    // stop in between would lose the purchase or grant it twice.
    ASSERT_EQ(saved.grantedPurchaseTransactions.size(), 1u);
    ASSERT_EQ(saved.purchaseHistory.size(), 1u);

    ASSERT_EQ(reports.size(), 1u);
    // The 5 dollars are the table's whole-number estimate, while the 4.99 below is the store's
    // price.
    EXPECT_EQ(reports[0].dollars, 5.0);
    EXPECT_FALSE(reports[0].validated) << "the client checks nothing; the server judges the receipt";
    EXPECT_FLOAT_EQ(reports[0].price, 4.99f);
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_EQ(reports[0].storeId, "rubies_sack");
    EXPECT_TRUE(platform::Receipt::Verify(reports[0].receipt, *platform::Receipt::ReadReceiptKey(),
                                          std::string_view("rubies_sack")));
}

TEST_F(PurchaseFlowTest, CancelsAndFailuresSayWhyAndChangeNothing) {
    const int rubies = Rubies();
    const auto& t = game::LocalizationManager::Instance();
    // Without a description the message shows the name of the reason; with one, the description
    // takes its place.
    for (const auto& [outcome, described, text] : std::vector<std::tuple<platform::PurchaseOutcome, bool, std::string>>{
             {platform::PurchaseOutcome::Cancel, false, "UserCancelled"},
             {platform::PurchaseOutcome::Fail, false, "PaymentDeclined"},
             {platform::PurchaseOutcome::Fail, true, "The payment was declined (simulated)"}}) {
        control.purchase = outcome;
        control.failureWithDescription = described;
        LocalStore::SetControl(control);
        Buy("rubies_pouch");
        EXPECT_EQ(BoxText(), t.GetTranslation("IAP.PurchaseFailed") + "\n" + text);
        EXPECT_EQ(IAPManager::Instance().iapBeingPurchased, IAPManager::Instance().FindIAP("rubies_pouch"))
            << "a failure leaves it";
        // Closed after each round, so that the next text read belongs to the next failure.
        box->OnPressOK();
    }
    EXPECT_EQ(Rubies(), rubies);
    EXPECT_TRUE(game::IAPPurchaseHistoryManager::Instance().purchaseHistory.empty());
}

// The clock stands still during both calls to Buy, so both purchases are open when the second
// replaces iapBeingPurchased. Granting by that field instead of by the delivered product would
// give the gold twice and the rubies never.
TEST_F(PurchaseFlowTest, EachDeliveryGrantsItsOwnProductWhateverIsBeingBought) {
    control.deliveryDelaySeconds = 1.0;
    LocalStore::SetControl(control);
    const int rubies = Rubies();
    const int gold = game::Party::Instance().GetGold();
    Buy("rubies_sack");
    Buy("gold_purse");  // started before the first came back
    EXPECT_EQ(IAPManager::Instance().iapBeingPurchased, IAPManager::Instance().FindIAP("gold_purse"));
    engine::Clock::Advance(1.5);
    Pump();
    EXPECT_EQ(Rubies(), rubies + 550);
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 5000);
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesOfType("rubies_sack"), 1);
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesOfType("gold_purse"), 1);
    EXPECT_TRUE(LocalStore::Ledger().empty());
}

TEST_F(PurchaseFlowTest, ARepeatedDeliveryGrantsOnceAndIsAnsweredComplete) {
    // The same transaction arrives twice. The second is known by its transaction and grants
    // nothing, but is still answered, so the ledger ends empty.
    control.deliverTwice = true;
    LocalStore::SetControl(control);
    const int rubies = Rubies();
    Buy("rubies_pouch");
    EXPECT_EQ(Rubies(), rubies + 100);
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesTotal(), 1);
    EXPECT_TRUE(LocalStore::Ledger().empty());
}

TEST_F(PurchaseFlowTest, AKillBetweenTheGrantsSaveAndItsAnswerGrantsNothingAtTheNextStartOrOnRestore) {
    control.forgetAnswers = true;  // the process dies before its answer reaches the store
    LocalStore::SetControl(control);
    const int rubies = Rubies();
    Buy("rubies_chest");
    EXPECT_EQ(Rubies(), rubies + 1200);
    // The entry left in the ledger is what makes the store deliver the purchase again after the
    // restart.
    ASSERT_EQ(LocalStore::Ledger().size(), 1u);

    control.forgetAnswers = false;
    LocalStore::SetControl(control);
    RestartProcess();
    EXPECT_EQ(Rubies(), rubies + 1200) << "delivered again at the start: answered, not granted";
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesTotal(), 1);
    EXPECT_TRUE(LocalStore::Ledger().empty());

    // The same again through a restore.
    control.forgetAnswers = true;
    LocalStore::SetControl(control);
    Buy("rubies_pouch");
    control.forgetAnswers = false;
    LocalStore::SetControl(control);
    // Here the process keeps running and the restore brings the delivery again. 1200 + 100 = 1300;
    // a second grant would make it 1400.
    IAPManager::Instance().RestorePurchases();
    Pump();
    EXPECT_EQ(Rubies(), rubies + 1300);
    EXPECT_TRUE(LocalStore::Ledger().empty());
}

TEST_F(PurchaseFlowTest, ADeliveryBeforeTheProfileIsFinalWaitsForIt) {
    control.forgetAnswers = true;
    LocalStore::SetControl(control);
    Buy("rubies_pouch");
    const int rubies = Rubies();
    // A purchase made, then the save of it lost (an older device copy), the ledger kept.
    ASSERT_TRUE(game::SaveHandler::Instance().WaitForWrites());
    // With the transaction forgotten and the 100 rubies taken back, the save looks as if the
    // purchase never happened, while the ledger still holds it. If the transaction were kept, the
    // delivery would be answered without a grant.
    game::IAPManager::Instance().LoadGrantedTransactions({});
    game::Party::Instance().RemoveRubys("Test", "Test", 100);
    ASSERT_TRUE(SaveAndWait(false));

    control.forgetAnswers = false;
    LocalStore::SetControl(control);
    RestartProcess(false);
    // `rubies` was read after the purchase, so the profile is 100 short until the waiting delivery
    // is granted.
    EXPECT_EQ(Rubies(), rubies - 100) << "delivered during the start, not granted yet";
    EXPECT_EQ(LocalStore::Ledger().size(), 1u);
    IAPManager::Instance().SetProfileReady();
    Pump();
    EXPECT_EQ(Rubies(), rubies);
    EXPECT_TRUE(LocalStore::Ledger().empty()) << "confirmed once granted";
}

TEST_F(PurchaseFlowTest, AnUnknownProductIsLoggedAndLeftUnanswered) {
    // An offer the table no longer holds: the store still sells it.
    control.forgetAnswers = true;
    LocalStore::SetControl(control);
    Buy("rubies_pouch");
    control.forgetAnswers = false;
    LocalStore::SetControl(control);
    ASSERT_TRUE(game::SaveHandler::Instance().WaitForWrites());
    LocalStore::ResetForTests();
    Restart();
    ASSERT_TRUE(game::SaveHandler::Instance().LoadLocalData());
    // Forgotten so that the delivery is not recognised as granted, and has to be looked up in the
    // table.
    game::IAPManager::Instance().LoadGrantedTransactions({});
    engine::LogCapture log;
    IAPManager& manager = IAPManager::Instance();
    std::string table = *engine::Assets::TryLoadText("tables/iapdata.csv");
    // The 13 characters include the comma, so the whole ID is replaced and not the start of a
    // longer one. The restart is written out here because RestartProcess would load the unchanged
    // table.
    table.replace(table.find("rubies_pouch,"), 13, "rubies_pouch_old,");
    manager.FetchLocalIAPConfigText(table);
    manager.SetupStore();
    manager.SetProfileReady();
    Pump();
    EXPECT_TRUE(log.Contains("A purchase of the unknown product rubies_pouch is left unanswered"));
    // The entry stays open, so a later start whose table has the offer can still grant it.
    EXPECT_EQ(LocalStore::Ledger().size(), 1u);
}

TEST_F(PurchaseFlowTest, AThrowingListenerEndsTheCallsAndACardGoneBeforeTheGrantIsLeftAlone) {
    int later = 0;
    // Listeners run in the order they were added. The exception is caught and logged with the
    // listener's name; those after it are skipped, but the purchase still completes.
    IAPManager::Instance().AddListener("throws", [] { throw std::runtime_error("label gone"); });
    IAPManager::Instance().AddListener("later", [&later] { ++later; });
    // The delay leaves time for the card to be destroyed between the purchase and its delivery.
    control.deliveryDelaySeconds = 1.0;
    LocalStore::SetControl(control);
    engine::GameObject* card = engine::GameObject::Create("Card");
    game::IAP& offer = *IAPManager::Instance().FindIAP("rubies_pouch");
    offer.Purchase(card);
    engine::GameObject::Destroy(card);
    engine::Application::Step(1.0 / 60.0);  // the card is gone at the end of the frame
    engine::LogCapture log;
    engine::Clock::Advance(1.5);
    Pump();
    EXPECT_TRUE(log.Contains("A purchase listener failed (throws): label gone"));
    EXPECT_EQ(later, 0);
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesTotal(), 1) << "still completed";
}

}  // namespace

// The offer shop and the start-up pop-up as the player uses them: which cards a tab holds, their
// labels and countdowns, the pop-up's taps and closes, and purchases made through them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/hero/Party.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/IAPView.h"
#include "game/monetisation/StartUpIAPView.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/game/monetisation/OffersFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::IAPManager;

using offerstest::SetNow;

// Opens the offer shop and the start-up pop-up in a scene, clicks their buttons and reads back
// cards, labels and the party's holdings. Start builds the scene from an offer table, either the
// default one or the test's own, and the scripted store decides how purchases end. Changes to that
// script take effect through Apply, and a set date must be in place before the offers are chosen.
// A Frame after opening or buying lets the views and the store's answers catch up before anything
// is checked.
class OfferViewsTest : public offerstest::OffersSceneTest {
protected:
    // Lists the offer ids in the order the shop holds them. With shownOnly false it includes cards
    // that are in the list but hidden, which is how a test tells a hidden card from one that was
    // left out.
    std::vector<std::string> Cards(bool shownOnly = true) const {
        std::vector<std::string> ids;
        for (const game::IAPUI* card : shop->iapsUIShowing)
            if (!shownOnly || card->IsShown()) ids.push_back(card->iapViewed->ID);
        return ids;
    }
};

// Rows must give their values in this order. In the gone_b row, 5 is the dollar cost, 10 the gold,
// both -1 values the purchase limits and the last 2 the place in the tab.
constexpr const char* kHeader =
    "ID,Category,ViewCategory,IAPGroup,EstimatedDollarCost,GoldAmount,PremiumAmount,Segment,UnlockableMissions,"
    "DisqualifingMissions,ItemSeed,ValidFrom,ValidTo,NumberOfPurchasesAllowed,NumberOfPurchasesAllowedAllPurchases,"
    "CommonKeys,RareKeys,EpicKeys,SetKeys,OrderInUI,StartUpImage\n";

TEST_F(OfferViewsTest, AShopTabOpensOnBundlesSortedAndAnUnsellableCardHoldsNothingBack) {
    // Two progress packs the store does not sell come first; the sold one after them still shows.
    Start(std::string(kHeader) +
          "gone_b,Static,BundleTab,SinglePlayerProgress,5,10,0,0,,,,01-01,12-31,-1,-1,0,0,0,0,2,\n"
          "gone_a,Static,BundleTab,SinglePlayerProgress,5,10,0,0,,,,01-01,12-31,-1,-1,0,0,0,0,1,\n"
          "adventurer_pack_1,Static,BundleTab,SinglePlayerProgress,5,10,0,0,,,,01-01,12-31,-1,-1,0,0,0,0,3,\n"
          "adventurer_pack_2,Static,BundleTab,SinglePlayerProgress,5,10,0,0,,,,01-01,12-31,-1,-1,0,0,0,0,4,\n"
          "adventurer_pack_3,Static,BundleTab,SinglePlayerProgress,5,10,0,0,,,,01-01,12-31,-1,-1,0,0,0,0,5,\n"
          "key_bundle,Static,BundleTab,None,5,0,0,0,,,,01-01,12-31,-1,-1,1,0,0,0,6,\n"
          "rubies_pouch,Static,CurrencyTab,None,1,0,100,0,,,,01-01,12-31,-1,-1,0,0,0,0,1,\n");
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Frame();
    EXPECT_EQ(shop->currentlyViewing, game::IAPViewCategory::BundleTab);
    // The rows are sorted by OrderInUI, so gone_a with 1 precedes gone_b with 2. The third
    // adventurer pack is absent even here: the limit of two counts progress packs that show, so
    // the two hidden ones use up no place, and key_bundle belongs to no group and is not limited.
    EXPECT_EQ(Cards(false), (std::vector<std::string>{"gone_a", "gone_b", "adventurer_pack_1", "adventurer_pack_2",
                                                      "key_bundle"}))
        << "hidden cards stay in the list; two shown progress packs hold the third back";
    EXPECT_EQ(Cards(), (std::vector<std::string>{"adventurer_pack_1", "adventurer_pack_2", "key_bundle"}));
    // The open tab's own button is disabled, and choosing another tab enables it again.
    EXPECT_FALSE(shop->bundlesButton->interactable());

    engine::UiTestDriver::Click(*shop->currencyButton);
    EXPECT_EQ(Cards(), std::vector<std::string>{"rubies_pouch"});
    EXPECT_FALSE(shop->currencyButton->interactable());
    EXPECT_TRUE(shop->bundlesButton->interactable());
    // No row in the table belongs to this tab, so the cards of the previous tab must be cleared
    // and the empty label shown in their place.
    engine::UiTestDriver::Click(*shop->seasonButton);
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(shop->emptyLabel->gameObject().activeSelf()) << "an empty tab says so";
}

TEST_F(OfferViewsTest, CardLabelsAndCountdowns) {
    Start();
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Frame();
    game::IAPUI* rotation = Card("rotation_s1");
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->SpecialText->text(), "Limited");
    EXPECT_TRUE(rotation->timerBackground->activeSelf());
    EXPECT_EQ(rotation->Timer->text(), "1d 2h") << "to Thursday 12:00:01";
    game::IAPUI* keys = Card("key_bundle");
    // This offer has no countdown to show, so the timer's background is hidden and its text empty,
    // and with no special label the badge is hidden too.
    EXPECT_FALSE(keys->timerBackground->activeSelf());
    EXPECT_FALSE(keys->freelabel->activeSelf());
    EXPECT_EQ(keys->Timer->text(), "");

    // The window ends at 12:00:01, so 59 minutes and one second remain at this time.
    SetNow(2026, 3, 12, 11, 1, 0);  // 59 minutes left
    for (int i = 0; i < 70; ++i) Frame();  // the countdowns tick once a second
    // Searching backwards from position 0 tests only the start of the text. The exact minute and
    // seconds depend on when the last tick ran, so just the red tag and the first minute digit are
    // fixed.
    EXPECT_EQ(rotation->Timer->text().rfind("<color=red>00:5", 0), 0u) << rotation->Timer->text();

    engine::UiTestDriver::Click(*shop->currencyButton);
    game::IAPUI* gift = Card("free_gold");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->CostLabel->text(), "Free");
    EXPECT_EQ(gift->SpecialText->text(), "Free");
}

TEST_F(OfferViewsTest, TheGiftFromTheShopIsGrantedAndItsCardGoes) {
    Start();
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Frame();
    engine::UiTestDriver::Click(*shop->currencyButton);
    // Read before the click so that the check is on the gain of 50 and not on the party's starting
    // gold.
    const int gold = game::Party::Instance().GetGold();
    engine::UiTestDriver::Click(*Card("free_gold")->buyButton);
    // No frame runs in between: the gift is granted and the tab refilled inside the click. The
    // card is therefore looked up again and not kept from before.
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 50);
    EXPECT_EQ(Card("free_gold"), nullptr) << "the tab was filled again without it";
}

TEST_F(OfferViewsTest, APaidCardGoesOnceItsOfferIsSoldOut) {
    Start();
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Frame();
    ASSERT_NE(Card("starter_pack"), nullptr);
    engine::UiTestDriver::Click(*Card("starter_pack")->buyButton);
    // A paid purchase goes through the store, so a frame passes before the keys and the refilled
    // tab are checked.
    Frame();
    EXPECT_EQ(Card("starter_pack"), nullptr) << "bought its one time: the refill leaves it out";
    EXPECT_EQ(game::Party::Instance().GetChestKeyCount(game::ChestViewChestType::Rare), 2);
}

TEST_F(OfferViewsTest, OneOfferClosesAtTheFirstTapEvenWhenThePurchaseIsCancelled) {
    // The date is set before Start so that the rotation offers are out of their window and one
    // offer is left, which selects the single panel.
    SetNow(2026, 3, 10, 18, 0);  // Tuesday evening: no rotation window
    Start();
    store.purchase = platform::PurchaseOutcome::Cancel;
    Apply();
    bool closed = false;
    // Taken before the pop-up opens and with no frame in between, so the stored splash time can be
    // compared for equality.
    const engine::DateTime opened = engine::DateTime::Now();
    ASSERT_TRUE(game::StartUpIAPView::OpenStartupIAP([&closed] { closed = true; }));
    Frame();
    EXPECT_TRUE(popUp->IsShowing);
    EXPECT_EQ(popUp->offersShowing, 1);
    EXPECT_EQ(popUp->singleOffer->currentIAP->ID, "starter_pack");
    EXPECT_EQ(popUp->singleOffer->Cost->text(), "$2.99");
    EXPECT_EQ(game::Party::Instance().LastTimeShowedIAPSplash, opened);

    engine::UiTestDriver::Click(*popUp->singleOffer->buyButton);
    // Checked before the next frame: with one offer the tap itself closes the pop-up and runs the
    // closing callback, without waiting for the store.
    EXPECT_FALSE(popUp->IsShowing);
    EXPECT_TRUE(closed);
    Frame();
    EXPECT_FALSE(popUp->IsShowing) << "the cancel does not bring it back";
}

TEST_F(OfferViewsTest, APairClosesAtTheSecondTapAndACompletedPurchaseHidesItsPanel) {
    Start();
    // The delay keeps the first purchase open for five seconds, which separates what the tap does
    // from what the delivery does.
    store.deliveryDelaySeconds = 5.0;
    Apply();
    ASSERT_TRUE(game::StartUpIAPView::OpenStartupIAP(nullptr));
    Frame();
    ASSERT_EQ(popUp->offersShowing, 2);
    // Cheapest first: the segment-1 deal ($2), then the first-purchase pack ($3).
    EXPECT_EQ(popUp->doubleOffer1->currentIAP->ID, "rotation_s1");
    EXPECT_EQ(popUp->doubleOffer2->currentIAP->ID, "starter_pack");
    EXPECT_EQ(popUp->doubleOffer2->SpecialLabel->text(), "Offer");

    engine::UiTestDriver::Click(*popUp->doubleOffer1->buyButton);
    // One of two offers has been tapped, so the pop-up stays open for the other.
    EXPECT_TRUE(popUp->IsShowing);
    // Six seconds pass the five-second delivery delay, and the frame after it lets the purchase
    // arrive.
    engine::Clock::Advance(6.0);
    Frame();
    EXPECT_FALSE(popUp->doubleOffer1->gameObject().activeSelf()) << "its purchase came: the panel goes";
    EXPECT_TRUE(popUp->doubleOffer2->gameObject().activeSelf());
    // The purchase's message box comes first.
    auto* box = game::ViewManagerWorld::Instance()->GetView<game::DialogBoxView>(game::ViewType::DialogBox);
    // The pop-up stays open behind this box, which must be answered before the second offer can be
    // tapped.
    ASSERT_TRUE(box->IsShowing);
    engine::UiTestDriver::Click(*box->OkButton);
    EXPECT_TRUE(popUp->IsShowing);

    engine::UiTestDriver::Click(*popUp->doubleOffer2->buyButton);
    // The second tap closes the pop-up at once, although this purchase is also delayed and has not
    // been delivered.
    EXPECT_FALSE(popUp->IsShowing);
    EXPECT_FALSE(popUp->doubleOffer2->IsInvoking(game::IapOfferPartView::kSetTimeLeft)) << "its countdown stopped";
}

TEST_F(OfferViewsTest, NoPopUpWithoutAStoreOrWithoutOffers) {
    // Set and applied before Start, because the store is started there; a failure scripted later
    // would come too late.
    store.initialize.mode = platform::AnswerMode::Fail;
    Apply();
    Start();
    EXPECT_FALSE(IAPManager::Instance().IsInitilzed);
    EXPECT_FALSE(game::StartUpIAPView::OpenStartupIAP(nullptr));
    EXPECT_FALSE(popUp->IsShowing);
    // Without a product the card of a paid offer hides.
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Frame();
    // Only shown cards are counted, so this holds whether a card is hidden or was never added.
    EXPECT_TRUE(Cards().empty());
}

}  // namespace

// A purchase as a player makes it in the running game: the offer shop opened in the world, a
// card's buy button, the store's sheet and its Buy; then the game killed before the store heard
// its answer, and the next start, which must not grant the purchase a second time. The shop and
// the sheet are drawn off-screen and looked at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiTestDriver.h"
#include "game/gear/ViewItemView.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/monetisation/IAPView.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/store/LocalStore.h"
#include "server/Database.h"
#include "tests/game/startup/StartupFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"

namespace startuptest {
namespace {

class PurchaseAcrossStarts : public testsupport::WithOffscreenRenderer<StartupTest> {
protected:
    // The process dies: nothing of it survives but the data folder (the save and the store's ledger).
    void KillAndStartAgain() {
        platform::Worker::WaitIdle(5.0);
        engine::MainThread::Clear();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        ResetProcessState();
        game::Scenes::RegisterAll();
    }
    static game::IAPView* Shop() {
        auto* views = game::ViewManagerWorld::Instance();
        return views ? views->GetView<game::IAPView>(game::ViewType::IAP) : nullptr;
    }
    static game::IAPUI* Card(const std::string& id) {
        for (game::IAPUI* card : Shop()->iapsUIShowing)
            if (card->iapViewed && card->iapViewed->ID == id) return card;
        return nullptr;
    }
    std::filesystem::path Shoot(const std::string& name) {
        const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR");
        const std::filesystem::path path = (dir ? std::filesystem::path(dir) : dir_.Path()) / (name + ".png");
        engine::Application::Step(1.0 / 60.0);
        EXPECT_TRUE(renderer_->SaveScreenshot(path));
        return path;
    }
    // The game server's verdicts on the purchase reports it received, oldest first.
    std::vector<std::string> ServerVerdicts() {
        platform::Worker::WaitIdle(5.0);
        std::vector<std::string> verdicts;
        const auto rows = server_->Store().Db().Acquire()->Run(
            "SELECT verdict, package_name, client_validated FROM purchases ORDER BY received_ms");
        for (const auto& row : rows.rows)
            verdicts.push_back(server::AsText(row[0]) + " " + server::AsText(row[1]) + " " +
                               std::to_string(server::AsInt(row[2])));
        return verdicts;
    }
    static engine::Color32 At(const engine::Pixmap& picture, const engine::GameObject& widget) {
        const engine::Rect box = widget.GetComponent<engine::RectTransform>()->ScreenRect();
        return picture.At(static_cast<int>(box.x + box.width / 2.0f), static_cast<int>(box.y + 6.0f));
    }
};

TEST_F(PurchaseAcrossStarts, APurchaseThroughTheSheetGrantsOnceAcrossAKilledGame) {
    WriteDeviceSave(3);
    platform::LocalStoreControl store = testsupport::InstantStore(platform::PurchaseOutcome::Sheet);
    store.forgetAnswers = true;  // the game dies before its answer reaches the store
    platform::LocalStore::SetControl(store);
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("WorldScene", 60.0));
    const int rubies = game::Party::Instance().GetRubys();
    // The server files reports under the player's id (the start-up gives a new player one).
    game::Party::Instance().SetPvPPlayerId("4f1c2b3a-5d6e-4f70-8a9b-0c1d2e3f4a5b");

    ASSERT_NE(Shop(), nullptr);
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Run(kFrame);
    engine::UiTestDriver::Click(*Shop()->currencyButton);
    game::IAPUI* pouch = Card("rubies_pouch");
    ASSERT_NE(pouch, nullptr);
    ASSERT_TRUE(pouch->IsShown()) << "the store knows its price";
    EXPECT_EQ(pouch->CostLabel->text(), "$0.99");

    const auto shop = testsupport::ReadPng(Shoot("offer_shop_currency"));
    ASSERT_TRUE(shop.has_value());
    EXPECT_EQ(shop->width, 1280);
    // The buy button is green, the title gold.
    const engine::Color32 buy = At(*shop, pouch->buyButton->gameObject());
    EXPECT_GT(buy.g, buy.r);
    EXPECT_GT(buy.g, buy.b);

    engine::UiTestDriver::Click(*pouch->buyButton);
    Run(kFrame);
    ASSERT_TRUE(platform::LocalStore::IsSheetOpen());
    const auto sheet = testsupport::ReadPng(Shoot("store_sheet"));
    ASSERT_TRUE(sheet.has_value());
    engine::GameObject& sheetBuy = platform::LocalStore::Sheet()->transform().Find("Sheet/BuyButton")->gameObject();
    const engine::Color32 green = At(*sheet, sheetBuy);
    EXPECT_GT(green.g, green.r);
    // The shop is dimmed under the sheet: its panel's corner is darker than before.
    const engine::Color32 before = shop->At(60, 40), after = sheet->At(60, 40);
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b);

    EXPECT_EQ(game::Party::Instance().GetRubys(), rubies) << "nothing before Buy";
    engine::UiTestDriver::Click(sheetBuy);
    Run(kFrame);
    EXPECT_EQ(game::Party::Instance().GetRubys(), rubies + 100);
    ASSERT_TRUE(game::SaveHandler::Instance().WaitForWrites());
    EXPECT_EQ(game::SaveDataSerilizing::LoadLocal().rubies, rubies + 100);
    ASSERT_EQ(platform::LocalStore::Ledger().size(), 1u) << "the answer never reached the store";
    // The game server heard of it with the signed receipt, judged it itself, and the client claimed nothing.
    Run(0.5);
    EXPECT_EQ(ServerVerdicts(), std::vector<std::string>{"valid rubies_pouch 0"});

    KillAndStartAgain();
    store.forgetAnswers = false;
    platform::LocalStore::SetControl(store);
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("WorldScene", 60.0));
    Run(1.0);
    EXPECT_EQ(game::Party::Instance().GetRubys(), rubies + 100) << "delivered again, granted once";
    EXPECT_EQ(game::IAPPurchaseHistoryManager::Instance().NumberOfPurchasesTotal(), 1);
    EXPECT_TRUE(platform::LocalStore::Ledger().empty()) << "answered this time";
    EXPECT_EQ(ServerVerdicts().size(), 1u) << "a delivery granted before is not reported again";
}

TEST_F(PurchaseAcrossStarts, AnOfferCardShowsItsSetItemInTheItemView) {
    WriteDeviceSave(3);
    platform::LocalStore::SetControl(testsupport::InstantStore());
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("WorldScene", 60.0));
    game::Party::Instance().GetHeroCharacter().AddFisihedMission(game::LocationID::Fight_1_2);  // the starter pack's mission
    game::ViewManagerWorld* views = game::ViewManagerWorld::Instance();
    // The start queue's offer pop-up comes up a moment after the map; closed with Escape.
    Run(2.0);
    ASSERT_TRUE(views->IsActive(game::ViewType::StartUpIAP));
    engine::UiTestDriver::PressKey(engine::Key::Escape);
    Run(kFrame);
    ASSERT_FALSE(views->AnyViewActive());
    views->OpenView(game::ViewType::IAP, nullptr);
    Run(kFrame);
    engine::UiTestDriver::Click(*Shop()->bundlesButton);
    game::IAPUI* withItem = nullptr;
    for (game::IAPUI* card : Shop()->iapsUIShowing)
        if (!withItem && card->IsShown() && card->viewItemButton->activeSelf()) withItem = card;
    ASSERT_NE(withItem, nullptr) << "a bundle with a set item";
    const engine::Vec2 at = engine::UiTestDriver::ScreenCenter(*withItem->viewItemButton);
    ASSERT_TRUE(at.x > 0.0f && at.x < 1280.0f && at.y > 0.0f && at.y < 720.0f) << at.x << "," << at.y;
    engine::UiTestDriver::Click(*withItem->viewItemButton);
    Run(kFrame);
    auto* itemView = views->GetView<game::ViewItemView>(game::ViewType::ViewItem);
    ASSERT_NE(itemView, nullptr);
    EXPECT_TRUE(itemView->IsShowing);
    ASSERT_NE(itemView->activeItem, nullptr);
    EXPECT_EQ(itemView->activeItem->Seed, withItem->iapViewed->itemSeeds.front());
}

}  // namespace
}  // namespace startuptest

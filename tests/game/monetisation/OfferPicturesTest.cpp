// The offer screens and an advert as the SDL renderer draws them off-screen at 1280x720: the shop's
// bundles tab with a four-entry bundle, the start-up pop-up with a pair of offers and with one,
// and the advert card's countdown. A few pixels are checked; set ASHROAD_SCREENSHOT_DIR to keep
// the pictures.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/render/SdlRenderer.h"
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
#include "platform/adverts/AdNetworks.h"
#include "platform/adverts/AdvertCard.h"
#include "tests/game/monetisation/OffersFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"
#include "tests/support/Store.h"

namespace {

using game::IAPManager;

class OfferPictures : public testsupport::WithOffscreenRenderer<offerstest::OffersSceneTest> {
protected:
    void SetUp() override {
        WithOffscreenRenderer::SetUp();
        Start();
    }
    std::optional<engine::Pixmap> Shoot(const std::string& name) {
        const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR");
        const std::filesystem::path path = (dir ? std::filesystem::path(dir) : dir_.Path()) / (name + ".png");
        Frame();
        EXPECT_TRUE(renderer_->SaveScreenshot(path));
        return testsupport::ReadPng(path);
    }
    // Near the left edge, clear of the widget's text.
    static engine::Color32 Centre(const engine::Pixmap& picture, const engine::Component& widget) {
        const engine::Rect box = widget.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        return picture.At(static_cast<int>(box.x + 14.0f), static_cast<int>(box.y + box.height / 2.0f));
    }
};

TEST_F(OfferPictures, TheBundlesTab) {
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::IAP, nullptr);
    Frame();
    game::IAPUI* keys = Card("key_bundle");
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->IsShown());
    // Four kinds of key: the four-entry layout, the fifth label hidden.
    EXPECT_TRUE(keys->contents.labels[3]->gameObject().activeSelf());
    EXPECT_FALSE(keys->contents.labels[4]->gameObject().activeSelf());
    game::IAPUI* starter = Card("starter_pack");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->SpecialText->text(), "Offer");
    EXPECT_TRUE(starter->viewItemButton->activeSelf());

    const auto picture = Shoot("offer_shop_bundles");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
    // The chosen tab is gold, the buy buttons green, the badge red.
    const engine::Color32 tab = Centre(*picture, *shop->bundlesButton);
    EXPECT_GT(tab.r, 150);
    EXPECT_GT(tab.r, tab.b + 60);
    const engine::Color32 buy = Centre(*picture, *starter->buyButton);
    EXPECT_GT(buy.g, buy.r + 40);
    const engine::Color32 badge = Centre(*picture, *starter->freelabel->GetComponent<engine::RectTransform>());
    EXPECT_GT(badge.r, badge.g + 60);
}

TEST_F(OfferPictures, TheStartUpPopUpWithAPairAndWithOne) {
    auto& manager = IAPManager::Instance();
    popUp->OpenView();
    popUp->Init(*manager.FindIAP("rotation_s1"), manager.FindIAP("rotation_s2"));
    Frame();
    EXPECT_EQ(popUp->offersShowing, 2);
    EXPECT_TRUE(popUp->doubleOffer1->gameObject().activeSelf());
    EXPECT_FALSE(popUp->singleOffer->gameObject().activeSelf());
    EXPECT_EQ(popUp->doubleOffer1->SpecialLabel->text(), "Limited");
    EXPECT_FALSE(popUp->doubleOffer1->TimeLeft->text().empty()) << "counts down to the window's end";
    const auto pair = Shoot("startup_offer_pair");
    ASSERT_TRUE(pair.has_value());
    const engine::Color32 buy = Centre(*pair, *popUp->doubleOffer2->buyButton);
    EXPECT_GT(buy.g, buy.r + 40);

    // The same pop-up again with one offer: its panel shows every entry it needs.
    popUp->CloseView(false, true);
    popUp->OpenView();
    popUp->Init(*manager.FindIAP("adventurer_pack_2"), nullptr);
    Frame();
    EXPECT_EQ(popUp->offersShowing, 1);
    EXPECT_FALSE(popUp->doubleOffer1->gameObject().activeSelf());
    int shown = 0;
    for (engine::Label* label : popUp->singleOffer->contents.labels) shown += label->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5) << "gold, rubies, two items and epic keys";
    const auto one = Shoot("startup_offer_single");
    ASSERT_TRUE(one.has_value());
    const engine::Color32 buy1 = Centre(*one, *popUp->singleOffer->buyButton);
    EXPECT_GT(buy1.g, buy1.r + 40);

    // Contents past the fifth are left out, and said so.
    game::IAP crowded = *manager.FindIAP("adventurer_pack_2");
    crowded.commonKeys = 1;
    crowded.setKeys = 2;
    engine::LogCapture log;
    EXPECT_EQ(popUp->singleOffer->contentDisplayer->DisplayContent(crowded, popUp->singleOffer->contents, true), 5);
    EXPECT_EQ(log.Count("has more contents than five"), 2);
}

TEST_F(OfferPictures, TheAdvertCardCountsDown) {
    platform::AdvertCard* card = platform::AdvertCard::Show("Primary advert network", "Rewarded_Android_WorldGold", 5.0,
                                                            nullptr, nullptr);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(card->countdown->text(), "Reward in 4 s");
    const auto picture = Shoot("advert_card");
    ASSERT_TRUE(picture.has_value());
    // The film's blue stage in the middle, the dimmed game around it.
    const engine::Color32 stage = picture->At(640, 300);
    EXPECT_GT(stage.b, stage.r + 60);
    const engine::Color32 corner = picture->At(20, 20);
    EXPECT_LT(corner.r + corner.g + corner.b, 120);
    card->Close();
    Frame();
    EXPECT_EQ(platform::AdvertCard::Current(), nullptr);
}

}  // namespace

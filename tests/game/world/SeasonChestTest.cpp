// The weekly season in the world scene: a week's turn on the manual clock settles the season with
// the league's chest, the reveal leaves it on the HUD, a click claims it (saved at once) and the
// opening view shows the rewards until the player taps; drawn off-screen and read back.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/Label.h"
#include "game/hero/SaveHandler.h"
#include "game/pvp/OpenChestView.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/world/PvPSeasonChestUI.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/game/world/WorldPicture.h"

namespace {

using game::PvPLeagueType;
using game::PvPSeasonChest;

class SeasonChest : public worldtest::WorldTest {
protected:
    engine::Pixmap Draw(const std::string& name) { return worldtest::DrawPicture(scene, "season-" + name); }
};

TEST_F(SeasonChest, AWeeksTurnRevealsTheChestAndItsClaimIsSavedBeforeTheOpeningViewPlays) {
    ASSERT_TRUE(scene.DrawOffscreen());
    // A Silver season that started on the device's clock a moment ago; then a week and a day pass.
    ASSERT_TRUE(StartWorld([](game::Party& party) {
        party.AddTrophies(150);
        PvPSeasonChest::Instance().SetDateTimeLastChest(engine::DateTime::Now());
        engine::Clock::Advance(8 * 86400.0);
    }));
    auto* panel = dynamic_cast<game::PvPSeasonChestUI*>(game::SeasonChestPanel::Current());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(scene.RunUntil([&] { return panel->IsChestShown(); }, 20.0)) << "the reveal ends on the HUD's chest";
    EXPECT_EQ(PvPSeasonChest::Instance().ChestTypeToGive, PvPLeagueType::Silver);
    EXPECT_EQ(PvPSeasonChest::Instance().trophiesGainedThisSeason, 150);
    scene.StepSeconds(5.0);

    const int gold = game::Party::Instance().GetGold();
    Tap(*panel->chest);
    EXPECT_TRUE(Showing(game::ViewType::OpenChest));
    // Paid and saved with the click, before the view has shown anything.
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 4000);
    EXPECT_EQ(game::Party::Instance().GetTrophies(), 70);
    game::SaveHandler::Instance().WaitForWrites();
    auto* view = Views()->GetView<game::OpenChestView>(game::ViewType::OpenChest);
    ASSERT_TRUE(scene.RunUntil([&] { return view->canClick; }, 5.0));
    const engine::Pixmap png = Draw("opening");
    ASSERT_EQ(png.width, 1280);
    // The open chest in the middle: its gold glow; the dimmer darkens the screen's corner.
    const engine::Color32 corner = png.At(20, 700);
    EXPECT_LT(corner.r + corner.g + corner.b, 120);
    ASSERT_EQ(view->badges.size(), 4u);
    for (game::ChestRewardUI* badge : view->badges) {
        EXPECT_TRUE(badge->gameObject().activeSelf()) << badge->amountLabel->text();
    }
    EXPECT_EQ(view->badges[0]->amountLabel->text(), "4000");
    EXPECT_EQ(view->badges[2]->amountLabel->text(), "60");

    scene.PressKey(engine::Key::Return);
    ASSERT_TRUE(scene.RunUntil([&] { return !Showing(game::ViewType::OpenChest); }, 5.0));
    EXPECT_FALSE(panel->IsChestShown());
    EXPECT_FALSE(PvPSeasonChest::Instance().IsNewWeekForChest(false)) << "the season is closed";
}

TEST_F(SeasonChest, AWoodenChestShowsOnlyItsGoldAndRubies) {
    ASSERT_TRUE(StartWorld([](game::Party& party) {
        party.GetNumberOfTries()[game::LocationID::PvPLevel1] = 2;
        PvPSeasonChest::Instance().SetDateTimeLastChest(engine::DateTime::Now());
        engine::Clock::Advance(8 * 86400.0);
    }));
    auto* panel = dynamic_cast<game::PvPSeasonChestUI*>(game::SeasonChestPanel::Current());
    ASSERT_TRUE(scene.RunUntil([&] { return panel->IsChestShown(); }, 20.0));
    scene.StepSeconds(5.0);
    Tap(*panel->chest);
    auto* view = Views()->GetView<game::OpenChestView>(game::ViewType::OpenChest);
    ASSERT_TRUE(scene.RunUntil([&] { return view->canClick; }, 5.0));
    ASSERT_EQ(view->badges.size(), 4u);
    EXPECT_TRUE(view->badges[0]->gameObject().activeSelf());
    EXPECT_FALSE(view->badges[1]->gameObject().activeSelf()) << "no trophies";
    EXPECT_TRUE(view->badges[2]->gameObject().activeSelf());
    EXPECT_FALSE(view->badges[3]->gameObject().activeSelf()) << "no card pieces";

    // A second click on a claimed chest claims nothing and hides it.
    scene.PressKey(engine::Key::Return);
    ASSERT_TRUE(scene.RunUntil([&] { return !Showing(game::ViewType::OpenChest); }, 5.0));
    const int gold = game::Party::Instance().GetGold();
    panel->OnClick();
    EXPECT_EQ(game::Party::Instance().GetGold(), gold);
    EXPECT_TRUE(scene.Log().Contains("Showing chest when it can\u00B4t be opened"));
}

}  // namespace

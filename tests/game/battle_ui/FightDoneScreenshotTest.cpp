// The fight-done view drawn by the SDL renderer off-screen at 1280x720: the counted result, a
// level's details over it, and the next levels folded out. Set ASHROAD_SCREENSHOT_DIR to keep
// the pictures.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "game/hero/HeroRules.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "tests/support/Adverts.h"
#include "tests/game/battle_ui/FightDoneFixture.h"
#include "tests/support/PngRead.h"

namespace fightdonetest {
namespace {

class FightDonePicture : public FightDonePictureTest {
protected:

    // The centre of a widget's rectangle on the picture.
    static engine::Color32 At(const engine::Pixmap& picture, const engine::Component& widget, float dx = 0.0f) {
        const engine::Rect box = widget.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        return picture.At(static_cast<int>(box.x + box.width / 2.0f + dx), static_cast<int>(box.y + box.height / 2.0f));
    }
};

TEST_F(FightDonePicture, TheCountedResultTheLevelDetailsAndTheNextLevels) {
    testsupport::OfferEveryAdvert();
    StartFight(game::LocationID::Fight_1_3, [](game::Party& party) {
        party.AddGold(1240, false);
        party.AddRuby(17, false);
        party.GetHeroCharacter().AddXP(380, false);  // level 3
    }, 1);
    game::FightDoneRun run;
    run.battleGold = 186;
    run.battleRuby = 4;
    run.rage = 140;
    run.cards = 3;
    run.statueXPBonus = 15.0f;
    run.didBeatLevel = true;
    EndRun(run);
    game::FightDoneView* view = View();

    // Mid-count: the rows and their bonus lines, the advert offer bobbing.
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->XPFromBattle) && view->goldInLoop == 0; }, 20.0));
    const auto counting = testsupport::ReadPng(Shoot("fight_done_counting"));
    ASSERT_TRUE(counting.has_value());
    EXPECT_EQ(counting->width, 1280);
    EXPECT_EQ(counting->height, 720);
    EXPECT_TRUE(Shown(view->adButton));
    // The advert offer is warm orange, apart from the green way onwards.
    const engine::Color32 advert = At(*counting, *view->adButton->GetComponent<engine::RectTransform>(), -190.0f);
    EXPECT_GT(advert.r, advert.b + 100);

    ASSERT_TRUE(FinishCount());
    const auto done = testsupport::ReadPng(Shoot("fight_done_result"));
    ASSERT_TRUE(done.has_value());
    const engine::Color32 onwards =
        At(*done, *view->toWorldButton2->GetComponent<engine::RectTransform>(), -120.0f);
    EXPECT_GT(onwards.g, onwards.r + 40);

    view->ShowLevelUpDetails(game::CharacterLevelUpManager::GetUnlocksForLevel(5), 5);
    fight.StepSeconds(0.6);
    const auto details = testsupport::ReadPng(Shoot("fight_done_level_details"));
    ASSERT_TRUE(details.has_value());
    view->PressCloseLevelUpDetails();

    view->OnPressShowMoreLevels();
    fight.StepSeconds(0.6);
    view->PressLevelUiDetail(view->levelUnlockNext2[0]);
    const auto more = testsupport::ReadPng(Shoot("fight_done_more_levels"));
    ASSERT_TRUE(more.has_value());
    // The fold-out's tiles lie below the hero card now, on screen.
    const engine::Rect tile =
        view->levelUnlockNext3[0]->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LT(tile.y + tile.height, 720.0f);
}

// A lost first try of the first fight: the explanation first, then the defeat with its retry;
// and the pop-up of a beaten boss level's skill points.
TEST_F(FightDonePicture, TheFirstDefeatItsRetryAndTheSkillPointPopUp) {
    StartFight(game::LocationID::Fight_1_1);
    game::FightDoneRun run;
    run.battleGold = 12;
    run.rage = 8;
    EndRun(run);
    game::FightDoneView* view = View();
    ASSERT_TRUE(Shown(view->firstDeathText));
    const auto explained = testsupport::ReadPng(Shoot("fight_done_first_defeat"));
    ASSERT_TRUE(explained.has_value());
    fight.PressKey(engine::Key::Return);
    ASSERT_TRUE(FinishCount());
    ASSERT_TRUE(Shown(view->retryButton));
    const auto lost = testsupport::ReadPng(Shoot("fight_done_defeat"));
    ASSERT_TRUE(lost.has_value());
    // The retry button stands out in red, where a won run shows its green way onwards.
    const engine::Color32 retry = At(*lost, *view->retryButton->GetComponent<engine::RectTransform>(), -120.0f);
    EXPECT_GT(retry.r, retry.g + 80);
}

TEST_F(FightDonePicture, ABeatenBossLevelShowsItsSkillPoints) {
    StartFight(game::LocationID::Fight_2_5);
    game::FightDoneRun run;
    run.didBeatLevel = true;
    run.battleGold = 40;
    EndRun(run);
    game::FightDoneView* view = View();
    ASSERT_TRUE(FinishCount());
    ASSERT_TRUE(Shown(view->ObsidianPopup));
    fight.StepSeconds(0.6);
    const auto popup = testsupport::ReadPng(Shoot("fight_done_skill_points"));
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(popup->width, 1280);
}

}  // namespace
}  // namespace fightdonetest

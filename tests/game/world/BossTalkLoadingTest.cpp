// The boss's talk before its fight (the typed line, the OK that waits for it, the red eyes of hard
// mode) and the loading view's picture, name and marks.
#include <gtest/gtest.h>

#include <string>

#include "game/battle_ui/LevelName.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/world/BossTalkView.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::EnemyPrefab;
using game::LocationID;

// Starts a world, shows the boss talk or the loading view, and reads the widgets back. Both views
// take their subject before they open: the talk through SetBoss, the loading view through the
// level handed to SceneHandOver. The talk then types its line as time is stepped, and its OK
// appears when the typing is done. Passing 1 to StartWorld selects hard mode, which changes
// colours, lines and marks.
class BossTalk : public worldtest::WorldTest {
protected:
    // Looked up on each call, so a test that starts a second world does not go on using a view
    // from the first.
    static game::BossTalkView* Talk() { return Views()->GetView<game::BossTalkView>(game::ViewType::BossTalk); }
    static bool OkShown() { return Talk()->okButton->gameObject().activeSelf(); }
    static std::string T(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }
    // Typing progress: the whole line is set at once and only the number of visible characters
    // grows.
    static int Visible() { return Talk()->talkText->maxVisibleCharacters(); }
};

TEST_F(BossTalk, ThornInHardModeHasRedEyesRedTextsItsFeverLineAndLeadsToTheHardCopy) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001, 4001}); }, 1));
    CloseStartQueue();
    Tap(*Location(4002));
    ASSERT_TRUE(Showing(game::ViewType::BossTalk));
    game::BossTalkView* talk = Talk();
    EXPECT_TRUE(talk->eyesFX->activeSelf());
    EXPECT_EQ(talk->eyesFX->transform().localPosition(), (engine::Vec3{-794.0f, -371.0f, 0.0f}));
    EXPECT_EQ(talk->talkText->color(), game::Colors::FEVERDREAMRED.ToColor());
    EXPECT_EQ(talk->bossName->color(), game::Colors::FEVERDREAMRED.ToColor());
    EXPECT_EQ(talk->bossName->text(), T("Boss.Name.Thorn"));
    // The view adds the quotation marks itself; the translation is compared without them.
    EXPECT_EQ(talk->talkText->text(), "\"" + T("BossView.Thorn.FeverDream") + "\"");

    // The text is already complete here, so OK must wait for the typing and not for the text. The
    // 30 seconds are a limit, not an expected duration.
    EXPECT_FALSE(OkShown());
    ASSERT_TRUE(scene.RunUntil([] { return OkShown(); }, 30.0));
    Tap(*talk->okButton);
    EXPECT_FALSE(Showing(game::ViewType::BossTalk));
    // OK passes the chosen location on through this static field.
    EXPECT_EQ(game::StartFightView::locationID, static_cast<LocationID>(4002));
    EXPECT_TRUE(PreFight()->FightStarted()) << "no potion yet: straight into the fight";
}

TEST_F(BossTalk, TheWitchHasNoEyesAndNormalModeIsWhite) {
    ASSERT_TRUE(StartWorld({}, 1));
    // The boss is set directly, without a tap on the map, and before the opening that fills the
    // view from it.
    Talk()->SetBoss(EnemyPrefab::WorldBoss_WitchCanibales, LocationID::Fight_3_4);
    Views()->OpenView(game::ViewType::BossTalk);
    EXPECT_FALSE(Talk()->eyesFX->activeSelf());
    // Red text follows the mode while the eyes depend on the boss as well, so one can appear
    // without the other.
    EXPECT_EQ(Talk()->bossName->color(), game::Colors::FEVERDREAMRED.ToColor());

    // A fresh scenario, so that the second world starts in normal mode without state from the hard
    // one.
    testsupport::FightScenario fresh;
    ASSERT_TRUE(StartWorld());
    Talk()->SetBoss(EnemyPrefab::ThroneBoss, LocationID::Fight_6_5);
    Views()->OpenView(game::ViewType::BossTalk);
    EXPECT_FALSE(Talk()->eyesFX->activeSelf());
    EXPECT_EQ(Talk()->bossName->color(), engine::Color::White());
    // This boss takes its name from a dialog key, not from a Boss.Name key as Thorn does.
    EXPECT_EQ(Talk()->bossName->text(), T("Dialog.Name.Astrum"));
    EXPECT_EQ(Talk()->talkText->text(), "\"" + T("BossView.Throne.Normal") + "\"");
    const engine::Sprite* portrait = Talk()->bossPortrait->sprite();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->name, "Portrait_Throne_Grey_feathered");
}

TEST_F(BossTalk, ATapHurriesTheTypingAndANewOpeningStopsTheOldOne) {
    ASSERT_TRUE(StartWorld());
    game::BossTalkView* talk = Talk();
    talk->SetBoss(EnemyPrefab::WorldBoss_Gorlak, LocationID::Fight_4_3);
    Views()->OpenView(game::ViewType::BossTalk);
    scene.StepSeconds(1.0);
    const int slow = Visible();
    EXPECT_GT(slow, 10);
    EXPECT_LT(slow, 30);
    talk->SpeedUp();
    scene.StepSeconds(1.0);
    // Counts only what the second second added. With 20 characters after the first, at least 60
    // must be visible now, so the line has to be at least three times as long as its slow part.
    EXPECT_GE(Visible() - slow, 2 * slow) << "sped up: at least twice as fast";

    // Opened again for another boss mid-line: only the new line types, from its start.
    talk->CloseView();
    talk->SetBoss(EnemyPrefab::WorldBoss_Madstone, LocationID::Fight_5_5);
    Views()->OpenView(game::ViewType::BossTalk);
    // No time is stepped after the opening, so the reset has to happen in the opening itself.
    EXPECT_EQ(Visible(), 0);
    EXPECT_FALSE(OkShown());
    // Were the flag kept, the new line would start at the hurried speed.
    EXPECT_FALSE(talk->textPrinter->SpeedUp);
    ASSERT_TRUE(scene.RunUntil([] { return OkShown(); }, 30.0));
    EXPECT_EQ(talk->talkText->text(), "\"" + T("BossView.Madstone.Normal") + "\"");
}

class Loading : public worldtest::WorldTest {
protected:
    static game::LoadingView* View() { return Views()->GetView<game::LoadingView>(game::ViewType::Loading); }
    static void OpenFor(int level) {
        // Must come before the opening, which reads the level. The view is not closed between
        // levels, so each opening has to reset what the previous one showed.
        game::SceneHandOver::SetData(level);
        Views()->OpenView(game::ViewType::Loading);
    }
    static bool NameShown() { return View()->levelName->banner->activeSelf(); }
    static bool PortraitShown() { return View()->enemyPortrait->gameObject().activeSelf(); }
};

TEST_F(Loading, TheThroneIsNarrowAndUnmarkedBossesInHardModeAreMarkedOtherLevelsPlain) {
    ASSERT_TRUE(StartWorld({}, 1));
    OpenFor(1025);
    EXPECT_TRUE(PortraitShown());
    const engine::Vec2 size = View()->enemyPortrait->rectTransform().sizeDelta();
    // Checks the proportion, not a fixed size: a height of 512 would need a width of 344.
    EXPECT_FLOAT_EQ(size.x, size.y * 0.671875f);
    EXPECT_FALSE(View()->hardModeFX->activeSelf()) << "the throne has no mark";
    EXPECT_TRUE(NameShown());
    const engine::Sprite* background = View()->backgroundImage->sprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name, game::SceneHandOver::GetBackground());

    OpenFor(1008);
    // The throne has just switched the mark off, so this also checks that it comes back. The
    // square portrait below likewise shows that the narrow width was not kept.
    EXPECT_TRUE(View()->hardModeFX->activeSelf());
    EXPECT_EQ(View()->hardModeFX->transform().localPosition(), (engine::Vec3{7.0f, 56.0f, 0.0f}));
    const engine::Vec2 hvespa = View()->enemyPortrait->rectTransform().sizeDelta();
    EXPECT_FLOAT_EQ(hvespa.x, hvespa.y);

    OpenFor(2000);
    EXPECT_FALSE(NameShown());
    EXPECT_FALSE(PortraitShown());
    // Checked as off here so that its appearance for 5001 is tied to that level.
    EXPECT_FALSE(View()->obsidianFist->activeSelf());
    OpenFor(3002);
    EXPECT_FALSE(NameShown());
    EXPECT_FALSE(PortraitShown());
    OpenFor(5001);
    EXPECT_TRUE(View()->obsidianFist->activeSelf());
    EXPECT_FALSE(View()->languageText->activeSelf()) << "English needs no note";
}

}  // namespace

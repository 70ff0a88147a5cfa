// The battle HUD: the "+N" sums of gold and rubies, the buff indicators, the continue button's
// place and key, the message banner's queue, the level name's colour, the scoreboard by level
// type, the potion hint and the player's pause.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/HudMessageLabel.h"
#include "game/battle_ui/LevelName.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "tests/support/FakeStartupServices.h"
#include "game/views/InstructionArrow.h"

namespace battleuitest {
namespace {

using game::HUD;

// Drives the battle HUD through its calls, keys and buttons, then checks the labels, visibility,
// positions and colours that result. The tests build a fight first, passing a location number
// where the level type matters, and step the game clock forward when a fade, a reset or a queue
// has to run its course. Pause state and the player's record live in PauseGame and Party, outside
// the HUD, so several tests set or read them there directly.
class Hud : public BattleUiTest {
protected:
    // Dereferences ui.hud without a check, so BuildFight has to run before the first H() in a
    // test.
    HUD& H() const { return *ui.hud; }
};

TEST_F(Hud, PickupsWithinThreeSecondsAddUpInOneLabel) {
    BuildFight();
    // Pickups come at 0 s, 1 s and 3.5 s. Each restarts the three-second wait, so the sum runs 5,
    // 12, 15; had the wait of the first pickup survived, the label would have been cleared at 3 s
    // and the last pickup would read "+3".
    H().AddGoldJustCollected(5);
    EXPECT_EQ(H().goldJustCollectedLabel->text(), "+5");
    StepSeconds(1.0);
    H().AddGoldJustCollected(7);
    EXPECT_EQ(H().goldJustCollectedLabel->text(), "+12");
    StepSeconds(2.5);  // the first reset was cancelled by the second pickup
    H().AddGoldJustCollected(3);
    EXPECT_EQ(H().goldJustCollectedLabel->text(), "+15");
    // The label was 2.5 s old when this pickup came, already past the start of its fade, so a full
    // alpha shows that a new pickup also undoes a fade in progress.
    EXPECT_FLOAT_EQ(H().goldJustCollectedLabel->color().a, 1.0f);
    // 2.6 s falls between the start of the fade at 2 s and the reset at 3 s; the next half second
    // makes 3.1 s and crosses the reset.
    StepSeconds(2.6);
    EXPECT_LT(H().goldJustCollectedLabel->color().a, 1.0f);  // fading from 2 s
    StepSeconds(0.5);
    EXPECT_EQ(H().goldJustCollectedLabel->text(), "");
    EXPECT_EQ(H().goldJustCollected, 0);
    // The sum has to restart from zero after the reset: "+2", not "+17".
    H().AddGoldJustCollected(2);
    EXPECT_EQ(H().goldJustCollectedLabel->text(), "+2");
}

TEST_F(Hud, NothingPickedUpChangesNothingAndRubiesShowWithTheFirst) {
    BuildFight();
    EXPECT_FALSE(H().RubiesParent->activeSelf());
    // An amount of 0 must return before it touches anything: no "+0" on the label, and the ruby
    // display stays hidden until a real ruby arrives.
    H().AddRubysJustCollected(0);
    H().AddGoldJustCollected(0);
    EXPECT_FALSE(H().RubiesParent->activeSelf());
    EXPECT_EQ(H().goldJustCollectedLabel->text(), "");
    H().AddRubysJustCollected(1);
    EXPECT_TRUE(H().RubiesParent->activeSelf());
    EXPECT_EQ(H().rubiessJustCollectedLabel->text(), "+1");
    H().SetGoldLabel(12345);
    EXPECT_EQ(H().goldLabel->text(), "12,345");
}

// The gold label starts at what the fight's hero has gathered, not at 0.
TEST_F(Hud, TheGoldLabelStartsAtTheHerosBattleGold) {
    BuildFight();
    EXPECT_EQ(H().goldLabel->text(), "0") << "no fighting hero: nothing gathered";
    engine::GameObject* object = engine::GameObject::Create("FightingHero");
    object->SetActive(false);  // only his numbers are read
    auto* fighter = object->AddComponent<game::BattleCharacter>();
    fighter->battleGold = 1234;
    controller->BattleCharacter.insert(controller->BattleCharacter.begin(), engine::Ref<game::BattleCharacter>(fighter));
    // The HUD was built before this hero existed, so Start is run again by hand to make it read
    // his gold.
    H().Start();
    EXPECT_EQ(H().goldLabel->text(), "1,234");
}

TEST_F(Hud, BuffIndicatorsAreOnePerBuff) {
    BuildFight();
    H().AddBattleHudIndicator(game::BuffType::AngelOfDeath);
    // The same buff added twice counts as two indicators, and one removal takes away one of them,
    // not both.
    H().AddBattleHudIndicator(game::BuffType::AngelOfDeath);
    EXPECT_EQ(H().battleHudIndicatorParent->transform().childCount(), 2);
    H().RemoveBattleHudIndicator(game::BuffType::AngelOfDeath);
    EXPECT_EQ(H().battleHudIndicators.size(), 1u);
    // The child count is read with no frame stepped in between, so a rebuild has to detach the old
    // indicators at once and not leave them for the end of the frame.
    EXPECT_EQ(H().battleHudIndicatorParent->transform().childCount(), 1);
    H().RemoveBattleHudIndicator(game::BuffType::AngelOfDeath);
    H().RemoveBattleHudIndicator(game::BuffType::AngelOfDeath);  // none left: only rebuilds
    EXPECT_EQ(H().battleHudIndicatorParent->transform().childCount(), 0);
}

TEST_F(Hud, TheContinueButtonSitsLowerWithFewerPotionSlots) {
    // Indexed by the number of unlocked slots: 0 to 2 give 90, 3 and 4 give 45, and 5 gives 0.
    const float offsets[] = {90, 90, 90, 45, 45, 0};
    for (int count = 0; count <= 5; ++count)
        EXPECT_FLOAT_EQ(game::ContinueButton::OffsetFor(count), offsets[count]);
    // The answer is set before BuildFight so that the HUD is laid out with three slots: 410 - 45 =
    // 365.
    testsupport::HeroAnswers().on.GetPotionUnlockCount = [] { return 3; };
    BuildFight();
    auto& rect = *H().InteractButtonHUD->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 410.0f - 45.0f);
}

TEST_F(Hud, SpacePressesTheContinueButtonOnceWhileItShows) {
    BuildFight();
    int pressed = 0;
    Press(engine::Key::Space);  // hidden at the start: nothing
    // The callback is held in the controller's InteractButtonAction. A press runs it, hides the
    // button and empties the action, which is why the second Space below finds nothing to run.
    H().ShowInteractButton([&pressed] { ++pressed; });
    EXPECT_TRUE(H().IsInteractButtonShown());
    Press(engine::Key::Space);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(H().IsInteractButtonShown());
    EXPECT_FALSE(static_cast<bool>(controller->InteractButtonAction));
    Press(engine::Key::Space);
    EXPECT_EQ(pressed, 1);
    // And by mouse.
    H().ShowInteractButton([&pressed] { ++pressed; });
    Tap(*H().InteractButtonHUD->GetComponent<engine::Button>());
    EXPECT_EQ(pressed, 2);
}

TEST_F(Hud, COpensTheSecretChestOnlyWhileItsButtonShows) {
    BuildFight();
    int opened = 0;
    // Set before the first key press, so that a call made while the button is still hidden would
    // be counted.
    H().OpenActiveChestEvent = [&opened] { ++opened; };
    Press(engine::Key::C);  // hidden at the start
    EXPECT_EQ(opened, 0);
    H().ShowChestButton({2.0f, 0.0f, 0.0f});
    Press(engine::Key::C);
    EXPECT_EQ(opened, 1);
    // Not while the player has paused the fight.
    Press(engine::Key::Escape);
    Press(engine::Key::C);
    EXPECT_EQ(opened, 1);
}

TEST_F(Hud, EscapePausesAndResumesTheFight) {
    BuildFight();
    Press(engine::Key::Escape);
    EXPECT_TRUE(game::PauseGame::IsPausedBy(game::PauseOwner::Player));
    EXPECT_TRUE(H().pauseScreen->activeSelf());
    // A pause slows time by PauseGameModifer instead of setting the scale to 0.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f / game::PauseGame::PauseGameModifer);
    // The continue key waits while the player has paused.
    int pressed = 0;
    // Showing the button during a pause is allowed; only the key is held back, so the callback
    // stays unused.
    H().ShowInteractButton([&pressed] { ++pressed; });
    Press(engine::Key::Space);
    EXPECT_EQ(pressed, 0);
    Press(engine::Key::Escape);
    EXPECT_FALSE(game::PauseGame::IsGamePaused);
    EXPECT_FALSE(H().pauseScreen->activeSelf());
    // The on-screen button leads to the same pause as Escape.
    Tap(*H().pauseButton);
    EXPECT_TRUE(game::PauseGame::IsGamePaused);
}

TEST_F(Hud, BannerMessagesWaitForEachOther) {
    BuildFight();
    game::HudMessageLabel& banner = *H().hudMessageLabel;
    // A message made from a skill shows the skill's rarity as coloured text in the image's place;
    // one made from a text and an icon path leaves that text empty.
    H().AddHudMessage(game::HudMessage(SkillID::Muscle));
    H().AddHudMessage(game::HudMessage("Second", "Icon/star"));
    EXPECT_TRUE(banner.banner->activeSelf());
    EXPECT_NE(banner.messageText->text().find(T("Fight.NewSkillGained")), std::string::npos);
    EXPECT_EQ(banner.imageText->text(),
              game::ExtensionMethods::ToColorString(game::SkillFactory::GetSkill(SkillID::Muscle).Rarity));
    StepSeconds(4.0);
    EXPECT_LT(banner.messageText->color().a, 1.0f);  // the first fades from 3.5 s
    // A message leaves the queue when it goes on show, so the one entry left is the second
    // message.
    EXPECT_EQ(banner.hudMessages.size(), 1u);
    // Now 5.1 s in: the first message has finished its run of about five seconds and the second
    // has taken over.
    StepSeconds(1.1);
    EXPECT_EQ(banner.messageText->text(), "Second");
    EXPECT_EQ(banner.imageText->text(), "");
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(banner.messageText->color().a, 1.0f);  // its own fade comes later
    // 10.3 s in all, just past two runs of about five seconds, so the queue is empty and the
    // banner closes.
    StepSeconds(4.2);
    EXPECT_FALSE(banner.banner->activeSelf());
    EXPECT_FALSE(banner.isPlayingMessage);
}

TEST_F(Hud, TheLevelNameShowsOnStoryLevelsInTheLevelsColour) {
    struct Case {
        int location;
        int hardMode;
        bool shown;
        engine::Color color;
    };
    // The two hidden levels come last on purpose: the banner is still up from 5001 when 2000 is
    // tried, so ShowName has to hide it and not merely leave it alone. The colour in those two
    // rows is not compared.
    const Case cases[] = {
        {1003, 0, true, engine::Color::White()},
        {1003, 1, true, game::Colors::FEVERDREAMRED.ToColor()},
        {5001, 0, true, game::Colors::LEAGUEOBSIDIANRGB.ToColor()},
        {2000, 0, false, engine::Color::White()},
        {3000, 0, false, engine::Color::White()},
    };
    BuildFight();
    for (const Case& c : cases) {
        game::Party::Instance().SetCurrentHardMode(c.hardMode);
        H().levelName->ShowName(c.location, false);
        EXPECT_EQ(H().levelName->banner->activeSelf(), c.shown) << c.location;
        if (c.shown) {
            EXPECT_EQ(H().levelName->levelName->color(), c.color) << c.location;
            EXPECT_EQ(H().levelName->levelName->text(),
                      game::GameBalancer::GetLocationName(static_cast<game::LocationID>(c.location)));
        }
    }
}

TEST_F(Hud, TheLevelNameFadesAwayOnItsOwnAtTheStart) {
    BuildFight(1003);
    EXPECT_TRUE(H().levelName->banner->activeSelf());
    // ShowName is not called here: building the fight has put the banner up, and its fade has to
    // end within 2.3 s.
    StepSeconds(2.3);
    EXPECT_FALSE(H().levelName->banner->activeSelf());
}

// The board stays up on a league level from its start; the race fills its rows.
TEST_F(Hud, TheScoreboardStaysShownOnALeagueLevelAndTheRaceFillsIt) {
    BuildFight(3000);
    EXPECT_TRUE(H().pvpScoreBoard->activeSelf());
    // With no action set, InitScoreBoard must skip the call, since invoking an empty std::function
    // throws, and still leave the board up.
    H().InitScoreBoardAction = nullptr;
    H().InitScoreBoard();
    EXPECT_TRUE(H().pvpScoreBoard->activeSelf());
    int filled = 0;
    H().InitScoreBoardAction = [&filled] { ++filled; };
    H().InitScoreBoard();
    EXPECT_TRUE(H().pvpScoreBoard->activeSelf());
    EXPECT_EQ(filled, 1);
}

TEST_F(Hud, TheScoreboardIsHiddenElsewhere) {
    BuildFight(1003);
    // An action is installed here, so the board stays hidden because of the level and not for want
    // of something to fill it.
    H().InitScoreBoardAction = [] {};
    H().InitScoreBoard();
    EXPECT_FALSE(H().pvpScoreBoard->activeSelf());
}

TEST_F(Hud, ThePotionHintShowsWhileAPotionWaitsUntried) {
    BuildFight();
    EXPECT_FALSE(H().ShowPotionTutorial());
    GivePotion(0, game::PotionType::SmallHealing);
    EXPECT_TRUE(H().ShowPotionTutorial());
    // The potion is still in its slot; the recorded choice alone turns the hint off.
    game::Party::Instance().AddInGameChoices(game::InGameChoices::HasTriedPotion);
    EXPECT_FALSE(H().ShowPotionTutorial());
}

TEST_F(Hud, ThePotionButtonsStandInTwoColumnsAtTheLeft) {
    BuildFight();
    ASSERT_EQ(H().potionButtons.size(), static_cast<size_t>(game::PotionManager::kButtons));
    for (const auto& button : H().potionButtons) {
        EXPECT_EQ(button->transform().parentObject(), H().PotionParent);
    }
    const engine::Rect first = H().potionButtons[0]->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect fifth = H().potionButtons[4]->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LT(first.x, 120.0f);
    EXPECT_GT(first.YMax(), 600.0f);
    // The fifth button starts where the first one ends, or further right, which puts it in the
    // second column. The one pixel of slack lets the columns touch.
    EXPECT_GT(fifth.x, first.XMax() - 1.0f);
    H().HidePotions();
    EXPECT_FALSE(H().PotionParent->activeSelf());
}

}  // namespace
}  // namespace battleuitest

// The level-up panel as a player meets it: offers queued and shown one at a time over a paused
// fight, picks by key and by tap, the two-pick offer, the free reroll, the redraw skill, and the
// rage bar's run through full.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LegendHandler.h"
#include "game/battle_ui/ToggleButtons.h"
#include "game/common/RemoteConfigValues.h"

#include <algorithm>
#include <cmath>

namespace battleuitest {
namespace {

using game::PauseGame;
using game::PauseOwner;

class LevelUpPanel : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        BuildFight();
    }
    void Offer(std::initializer_list<SkillID> ids) { Panel().ShowLevelUpUI(hero.Offer(ids)); }
    std::string CardName(int index) const { return Panel().Card(index)->Name->text(); }
};

TEST_F(LevelUpPanel, AnOfferPausesTheFightAndAPickByKeyGainsThatSkillOnce) {
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    ASSERT_TRUE(Panel().IsPanelOpen());
    EXPECT_TRUE(PauseGame::IsGamePaused);
    EXPECT_TRUE(PauseGame::IsPausedBy(PauseOwner::LevelUpPanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f / PauseGame::PauseGameModifer);
    EXPECT_EQ(CardName(1), game::SkillFactory::GetSkill(SkillID::Dodge).GetName(true));
    // The floating numbers and the hero's bar step aside while the offer is up.
    EXPECT_FALSE(Panel().DmgNumbersParent->activeSelf());
    EXPECT_TRUE(ui.hud->HpParent->activeSelf());

    Press(engine::Key::Num2);
    EXPECT_EQ(hero.activated, Ids({SkillID::Dodge}));
    ASSERT_EQ(hero.levelUpsDone.size(), 1u);
    EXPECT_EQ(hero.levelUpsDone[0], Ids({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}));
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_FALSE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Panel().DmgNumbersParent->activeSelf());
    EXPECT_FALSE(ui.hud->HpParent->activeSelf());

    // The closed panel ignores the keys.
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.activated.size(), 1u);
}

TEST_F(LevelUpPanel, APickByTapGoesThroughTheCardsButton) {
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    Tap(*Panel().LevelUpButton3);
    EXPECT_EQ(hero.activated, Ids({SkillID::MaxHP}));
    EXPECT_FALSE(Panel().IsPanelOpen());
}

TEST_F(LevelUpPanel, TwoLevelUpsAtOnceKeepTheFightPausedUntilTheSecondPick) {
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    Offer({SkillID::CritChance, SkillID::CritDamage, SkillID::AttackSpeed});
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::Muscle).GetName(true));
    // Both offers' skills are pending: the queued one first, then the one on the panel.
    EXPECT_EQ(Panel().GetSkillsPendingLevelUp().size(), 6u);
    EXPECT_EQ(Panel().GetSkillsPendingLevelUp().front()->ID, SkillID::CritChance);

    Press(engine::Key::Num1);
    ASSERT_TRUE(Panel().IsPanelOpen());
    EXPECT_TRUE(PauseGame::IsGamePaused);
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::CritChance).GetName(true));
    EXPECT_TRUE(CardShown(0) && CardShown(1) && CardShown(2));
    EXPECT_FALSE(Panel().DmgNumbersParent->activeSelf());

    Press(engine::Key::Num3);
    EXPECT_EQ(hero.activated, Ids({SkillID::Muscle, SkillID::AttackSpeed}));
    EXPECT_EQ(hero.levelUpsDone.size(), 2u);
    EXPECT_FALSE(PauseGame::IsGamePaused);
}

TEST_F(LevelUpPanel, ATwoPickOfferNeverBringsBackThePickedCardWhenAnotherOfferIsQueued) {
    hero.pending = {SkillID::PickTwoSkillsNextLevelUP};
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    EXPECT_EQ(Panel().skillInUseDuringLevelUpText->text(), T("Fight.PickTwo"));

    Press(engine::Key::Num1);
    EXPECT_EQ(hero.activated, Ids({SkillID::Muscle}));
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_FALSE(CardShown(0));
    EXPECT_TRUE(hero.levelUpsDone.empty());

    // A skill gained on the first pick brings a level-up while the panel is still open.
    Offer({SkillID::CritChance, SkillID::CritDamage, SkillID::AttackSpeed});
    EXPECT_FALSE(CardShown(0));
    EXPECT_TRUE(CardShown(1) && CardShown(2));
    Press(engine::Key::Num1);  // the card is gone: nothing happens
    Panel().GiveSkill(0);      // nor when asked directly
    EXPECT_EQ(hero.activated, Ids({SkillID::Muscle}));

    Press(engine::Key::Num2);
    EXPECT_EQ(hero.activated, Ids({SkillID::Muscle, SkillID::Dodge}));
    ASSERT_EQ(hero.levelUpsDone.size(), 1u);
    // The queued offer comes next, whole, with the fight still paused.
    ASSERT_TRUE(Panel().IsPanelOpen());
    EXPECT_TRUE(PauseGame::IsGamePaused);
    EXPECT_TRUE(CardShown(0) && CardShown(1) && CardShown(2));
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::CritChance).GetName(true));
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.levelUpsDone.size(), 2u);
    EXPECT_FALSE(PauseGame::IsGamePaused);
}

TEST_F(LevelUpPanel, GainAllThreeGainsEveryOfferedSkillOnce) {
    hero.pending = {SkillID::GainAllThreeNextOne};
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    EXPECT_EQ(Panel().skillInUseDuringLevelUpText->text(), T("Fight.GetAll3"));
    Press(engine::Key::Num2);
    EXPECT_EQ(hero.activated, Ids({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}));
    EXPECT_TRUE(hero.pending.empty());
    EXPECT_EQ(hero.levelUpsDone.size(), 1u);
}

// The free reroll of RerollEachLevelOnce against the hero's own two rerolls.
TEST_F(LevelUpPanel, TheFreeRerollIsGivenOncePerLevelUpAndNeverCarriesOver) {
    hero.owned = {SkillID::RerollEachLevelOnce};
    hero.rerolls = 2;

    // Picking without a reroll: shown 3, back to 2.
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    EXPECT_EQ(Panel().ReRollText->text(), T("Fight.Reroll") + " (3)");
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.rerolls, 2);

    // Rerolling, then picking: the redraw grants none and the pick takes none back.
    hero.nextOffers = {Ids({SkillID::CritChance, SkillID::CritDamage, SkillID::AttackSpeed})};
    Offer({SkillID::Brawn, SkillID::RangedDodge, SkillID::MeleeDodge});
    EXPECT_EQ(hero.rerolls, 3);
    Tap(*Panel().ReRollButton);
    EXPECT_EQ(hero.rerolls, 2);
    EXPECT_EQ(Panel().ReRollText->text(), T("Fight.Reroll") + " (2)");
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::CritChance).GetName(true));
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.rerolls, 2);

    // Picking the redraw skill: no skill, no level-up step, a new offer of the same level, and
    // the free reroll is taken back once the level-up ends.
    hero.nextOffers = {Ids({SkillID::KillHeal, SkillID::Frenzy, SkillID::HealNow})};
    Offer({SkillID::RerollThisOne, SkillID::FirstBlowCrit, SkillID::MassiveBlow});
    EXPECT_EQ(hero.rerolls, 3);
    const auto doneBefore = hero.levelUpsDone.size();
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.activated.size(), 2u);
    EXPECT_EQ(hero.levelUpsDone.size(), doneBefore);
    EXPECT_TRUE(game::Party::Instance().GetHeroCharacter().HasTriedSkill(SkillID::RerollThisOne));
    ASSERT_TRUE(Panel().IsPanelOpen());
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::KillHeal).GetName(true));
    EXPECT_EQ(hero.rerolls, 3);
    Press(engine::Key::Num2);
    EXPECT_EQ(hero.rerolls, 2);
    EXPECT_EQ(Panel().FreeRerollsOutstanding(), 0);
    EXPECT_FALSE(PauseGame::IsGamePaused);
}

TEST_F(LevelUpPanel, ARerollWithAnOfferQueuedShowsTheQueuedOfferFirst) {
    hero.rerolls = 1;
    hero.nextOffers = {Ids({SkillID::KillHeal, SkillID::Frenzy, SkillID::HealNow})};
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    Offer({SkillID::CritChance, SkillID::CritDamage, SkillID::AttackSpeed});
    Tap(*Panel().ReRollButton);
    EXPECT_EQ(hero.rerolls, 0);
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::CritChance).GetName(true));
    // No rerolls left: the button's row is hidden.
    EXPECT_FALSE(Panel().ReRollButton->gameObject().activeInHierarchy());
    Press(engine::Key::Num1);
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::KillHeal).GetName(true));
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.activated, Ids({SkillID::CritChance, SkillID::KillHeal}));
    EXPECT_FALSE(Panel().IsPanelOpen());
}

// Every button of the panel has its key, which acts only while the button shows.
TEST_F(LevelUpPanel, ThePanelsOtherButtonsWorkFromTheKeyboard) {
    auto& texts = game::LocalizationManager::Instance();
    texts.SetLanguage(game::LanguageGame::German);
    game::RemoteConfigValues::Instance().LanguageToShowForceEnglishFor = std::vector<std::string>{"German"};
    hero.rerolls = 1;
    hero.nextOffers = {Ids({SkillID::DamageToBehindTheLine, SkillID::Frenzy, SkillID::HealNow})};
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});

    // No keyword on offer: K does nothing.
    Press(engine::Key::K);
    EXPECT_FALSE(Panel().legends->LegendParent->activeSelf());
    Press(engine::Key::L);
    EXPECT_TRUE(Panel().isForcingEnglish);
    Press(engine::Key::X);
    EXPECT_EQ(hero.rerolls, 0);
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::DamageToBehindTheLine).GetName(true));
    // The reroll button is gone with the last reroll: X again changes nothing.
    Press(engine::Key::X);
    EXPECT_EQ(CardName(0), game::SkillFactory::GetSkill(SkillID::DamageToBehindTheLine).GetName(true));
    Press(engine::Key::K);
    EXPECT_TRUE(Panel().legends->LegendParent->activeSelf());
    Press(engine::Key::K);
    EXPECT_FALSE(Panel().legends->LegendParent->activeSelf());

    // Tab walks the pages round; the cards' keys pick only on the skills page.
    game::ToggleButtons& tabs = *Panel().tabs;
    Press(engine::Key::Tab);
    EXPECT_TRUE(tabs.PotionsUI->activeSelf());
    Press(engine::Key::Num1);
    EXPECT_TRUE(hero.activated.empty());
    Press(engine::Key::Tab);
    EXPECT_TRUE(tabs.StatsUI->activeSelf());
    Press(engine::Key::Tab);
    EXPECT_TRUE(tabs.SkillsUI->activeSelf());
    Press(engine::Key::Num1);
    EXPECT_EQ(hero.activated, Ids({SkillID::DamageToBehindTheLine}));
}

TEST_F(LevelUpPanel, TheLegendFollowsTheOfferOnThePanel) {
    // Plain skills first; the queued offer's keyword shows once it is on the panel.
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    EXPECT_FALSE(Panel().legends->LegendButton->activeSelf());
    Offer({SkillID::DamageToBehindTheLine, SkillID::Dodge, SkillID::MaxHP});
    EXPECT_FALSE(Panel().legends->LegendButton->activeSelf());
    Press(engine::Key::Num1);
    EXPECT_TRUE(Panel().legends->LegendButton->activeSelf());
    EXPECT_TRUE(Panel().legends->Legend1->isShowing);
    EXPECT_NE(Panel().legends->Legend1->text->text().find(T("Legend.Behind")), std::string::npos);
}

// Rage 8 at battle level 1 (requirements 3 and 10) shows 5/7; a gain of 5 passes level 2
// (requirement 24) and shows 3/14 at once while the bar runs to full, restarts and stops.
TEST_F(LevelUpPanel, TheRageBarRunsThroughFullAndStopsAtTheNewLevelsShare) {
    game::CharacterUI& p = Panel();
    p.UpdateRageSliderInstantly(5.0f, 7.0f);
    EXPECT_EQ(p.CurrentXP->text(), "5/7");
    EXPECT_NEAR(p.rageXpSlider->value(), 5.0f / 7.0f, 1e-5f);

    p.UpdateRageSliderInRoutine(3.0f, 14.0f);
    EXPECT_EQ(p.CurrentXP->text(), "3/14");
    EXPECT_TRUE(p.isRunningUpdateSlider);
    EXPECT_TRUE(p.RageSliderFX->IsBig());
    float highest = 0.0f;
    bool restarted = false;
    for (int frame = 0; frame < 300 && p.isRunningUpdateSlider; ++frame) {
        const float before = p.rageXpSlider->value();
        Step();
        highest = std::max(highest, before);
        if (p.rageXpSlider->value() < before) restarted = true;
    }
    EXPECT_FALSE(p.isRunningUpdateSlider);
    EXPECT_TRUE(restarted);
    EXPECT_GT(highest, 0.98f);
    EXPECT_NEAR(p.rageXpSlider->value(), 3.0f / 14.0f, 0.013f);
    EXPECT_FALSE(p.RageSliderFX->IsBig());
    EXPECT_EQ(p.fill->color(), engine::Color::White());
}

TEST_F(LevelUpPanel, DeathStopsTheRageBarAndTheDrainEndsAtTheStart) {
    game::CharacterUI& p = Panel();
    p.UpdateRageSliderInstantly(2.0f, 7.0f);
    p.SetRageLevel(4);
    p.UpdateRageSliderInRoutine(6.0f, 7.0f);
    Step();
    Step();
    hero.alive = false;
    Step();
    const float stoppedAt = p.rageXpSlider->value();
    Step();
    EXPECT_FALSE(p.isRunningUpdateSlider);
    EXPECT_FLOAT_EQ(p.rageXpSlider->value(), stoppedAt);

    p.ResetRage();
    EXPECT_FALSE(p.RageSliderFX->gameObject().activeSelf());
    for (int frame = 0; frame < 200 && p.rageXpSlider->value() > 0.0f; ++frame) Step();
    Step();
    EXPECT_FLOAT_EQ(p.rageXpSlider->value(), 0.0f);
    EXPECT_EQ(p.CurrentXP->text(), "0/3");
    EXPECT_EQ(p.RageLevel->text(), "0");
}

// Levels whose requirement does not grow (26, 29 and above) give a maximum of 0.
TEST_F(LevelUpPanel, ARageMaximumOfZeroShowsAFullBar) {
    Panel().UpdateRageSliderInstantly(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Panel().rageXpSlider->value(), 1.0f);
    EXPECT_EQ(Panel().CurrentXP->text(), "0/0");
    Panel().UpdateRageSliderInRoutine(5.0f, 0.0f);
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_FALSE(std::isnan(Panel().rageXpSlider->value()));
    EXPECT_FLOAT_EQ(Panel().rageXpSlider->value(), 1.0f);
}

// Reaching such a level from a half-full bar: one run to full, and there it stays.
TEST_F(LevelUpPanel, TheRageBarStopsFullWhenTheNewLevelNeedsNoRage) {
    game::CharacterUI& p = Panel();
    p.UpdateRageSliderInstantly(3.0f, 6.0f);
    p.UpdateRageSliderInRoutine(0.0f, 0.0f);
    float lowest = 1.0f;
    for (int frame = 0; frame < 600 && p.isRunningUpdateSlider; ++frame) {
        Step();
        lowest = std::min(lowest, p.rageXpSlider->value());
    }
    EXPECT_FALSE(p.isRunningUpdateSlider) << "the animation ends";
    EXPECT_GE(lowest, 0.5f) << "no restart from 0";
    EXPECT_FLOAT_EQ(p.rageXpSlider->value(), 1.0f);
    EXPECT_FALSE(p.RageSliderFX->IsBig());
}

TEST_F(LevelUpPanel, TheEnglishToggleShowsForListedLanguagesAndSwitchesTheDescriptions) {
    auto& texts = game::LocalizationManager::Instance();
    texts.SetLanguage(game::LanguageGame::German);
    game::RemoteConfigValues::Instance().LanguageToShowForceEnglishFor = std::vector<std::string>{"German"};
    Offer({SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP});
    ASSERT_TRUE(Panel().ToggleForcedEnglishButton->activeSelf());
    EXPECT_EQ(Panel().ToggleForcedEnglishButtonLabel->text(), T("General.English"));
    Tap(*Panel().ToggleForcedEnglishButton->GetComponent<engine::Button>());
    EXPECT_TRUE(Panel().isForcingEnglish);
    EXPECT_EQ(Panel().ToggleForcedEnglishButtonLabel->text(),
              game::LocalizationManager::GetTranslatedLanguageName(game::LanguageGame::German));
    EXPECT_EQ(Panel().Card(0)->Description->text(),
              game::SkillFactory::GetSkill(SkillID::Muscle).GetFormattedDescription(false, true, false));
    Press(engine::Key::Num1);

    // The next offer opens in the player's language again.
    Offer({SkillID::CritChance, SkillID::CritDamage, SkillID::AttackSpeed});
    EXPECT_FALSE(Panel().isForcingEnglish);
    EXPECT_EQ(Panel().ToggleForcedEnglishButtonLabel->text(), T("General.English"));
}

}  // namespace
}  // namespace battleuitest

// The end of a run: the run's gold, rubies and experience with their bonuses go into the profile
// and the save the moment the view opens, and the count then shows them arriving; victory and
// defeat, the ways out, and the first defeat of a new player.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/SceneLoader.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemSeedController.h"
#include "tests/game/battle_ui/FightDoneFixture.h"

namespace fightdonetest {
namespace {

using game::LocationID;

// A helmet whose only bonus turns 12 % of the rage into extra experience.
std::shared_ptr<game::Item> RageToXpHelmet() {
    auto item = std::make_shared<game::Item>(777001);
    item->ItemCategory = game::ItemCategory::Helmet;
    item->ItemLevel = 4;
    item->itemBonuses.push_back(game::ItemBonus::Create(game::ItemBonusType::RageToXP, *item));
    return item;
}

// Level 1 with 50 gold and 5 rubies, the helmet on, hard mode: every bonus has a share.
void Veteran(game::Party& party) {
    party.AddGold(50, false);
    party.AddRuby(5, false);
    party.GetHeroCharacter().equipment.AddAndEquipItem(RageToXpHelmet(), game::ItemSlot::Helmet);
}

game::FightDoneRun WonRun() {
    game::FightDoneRun run;
    run.battleGold = 240;
    run.battleRuby = 3;
    run.rage = 150;
    run.cards = 2;
    run.statueXPBonus = 10.0f;
    run.didBeatLevel = true;
    return run;
}

// 240 gold + 5 % fever dream (12); 150 rage + 12 % items (18) + 10 % statues (15) + 20 % fever
// dream (30) = 213 experience: level 2 (100), short of level 3 (365); level 2 brings the gloves.
constexpr int kGold = 50 + 240 + 12;
constexpr int kRubies = 5 + 3;
constexpr int kXP = 213;

class FightDoneCount : public FightDoneTest {};

TEST_F(FightDoneCount, TheWholeRunIsInTheProfileAndTheSaveTheMomentTheViewOpens) {
    StartFight(LocationID::Fight_1_3, Veteran, 1);
    EndRun(WonRun());
    game::FightDoneView* view = View();
    EXPECT_EQ(view->xpBonusFromItemBonus, 18);
    EXPECT_EQ(view->xpBonusFromStatue, 15);
    EXPECT_EQ(view->xpBonusFromFeverDream, 30);
    EXPECT_EQ(view->goldBonusFromFeverDream, 12);

    // Kill the sequence halfway through the gold.
    ASSERT_TRUE(fight.RunUntil([view] { return view->goldInLoop > 0 && view->goldInLoop < 200; }, 10.0));
    EXPECT_LT(view->ShownGold(), kGold);
    engine::GameObject::Destroy(&view->gameObject());
    fight.StepFrames(2);

    const game::Party& party = game::Party::Instance();
    const game::Character& heroCharacter = party.GetHeroCharacter();
    EXPECT_EQ(party.GetGold(), kGold);
    EXPECT_EQ(party.GetRubys(), kRubies);
    EXPECT_EQ(heroCharacter.XP, kXP);
    EXPECT_EQ(heroCharacter.Level, 2);
    EXPECT_TRUE(heroCharacter.equipment.HasItem(game::ItemSeedController::FirstGloveItemFromLevelUp));
    // The battle character's rubies went over with them, its card pieces were counted.
    EXPECT_EQ(Hero().battleRuby, 0);
    EXPECT_EQ(Hero().cards, 0);

    for (const char* key : {game::SaveDataSerilizing::name, game::SaveDataSerilizing::backUpName}) {
        SCOPED_TRACE(key);
        const game::SaveData saved = Saved(key);
        EXPECT_EQ(saved.gold, kGold);
        EXPECT_EQ(saved.rubies, kRubies);
        EXPECT_EQ(saved.xp, kXP);
        bool gloves = false;
        for (const auto& item : saved.inventoryItems)
            gloves = gloves || item.Seed == game::ItemSeedController::FirstGloveItemFromLevelUp;
        EXPECT_TRUE(gloves);
    }
}

TEST_F(FightDoneCount, TheCountShowsWhatWasPaidThenTheWayOnwards) {
    StartFight(LocationID::Fight_1_3, Veteran, 1);
    EndRun(WonRun());
    game::FightDoneView* view = View();
    EXPECT_TRUE(Shown(view->victoryObjects));
    EXPECT_FALSE(Shown(view->defeatObjects));
    EXPECT_TRUE(Shown(view->Cards));
    EXPECT_EQ(TextOf(view->CardsLabel), "+2");
    EXPECT_EQ(TextOf(view->goldBonus), "+12 gold from the fever dream \n");
    EXPECT_EQ(TextOf(view->XpBonus),
              "+18 XP from your items\n+15 XP from statues \n+30 XP from the fever dream \n");
    // The labels start where the profile stood before the run.
    EXPECT_EQ(view->ShownGold(), 50);
    EXPECT_EQ(TextOf(view->CurrentGoldParty), "50");
    EXPECT_EQ(TextOf(view->CurrentLevel), "1");
    EXPECT_EQ(TextOf(view->UnlockUIHeader), "Level 2");
    EXPECT_TRUE(Shown(view->speedUpButton));
    EXPECT_FALSE(Shown(view->retryButton));
    EXPECT_FALSE(Shown(view->toWorldButton2));

    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->ShownGold(), kGold);
    EXPECT_EQ(view->ShownRubies(), kRubies);
    EXPECT_EQ(view->ShownXP(), kXP);
    EXPECT_EQ(view->PresentedLevels(), std::vector<int>{2});
    EXPECT_EQ(TextOf(view->CurrentGoldParty), "302");
    EXPECT_EQ(TextOf(view->CurrentDimaondsParty), "8");
    EXPECT_EQ(TextOf(view->CurrentLevel), "2");
    EXPECT_EQ(TextOf(view->GoldFromBattleLabel), "0");
    EXPECT_EQ(TextOf(view->XPFromBattleLabel), "0");
    EXPECT_EQ(TextOf(view->UnlockUIHeader), "Level 3");
    // Beaten: onwards, no retry; the speed-up made way for the other buttons.
    EXPECT_TRUE(Shown(view->toWorldButton2));
    EXPECT_FALSE(Shown(view->retryButton));
    for (const engine::GameObject* shown :
         {view->toMapButton, view->shopButton, view->inventoryButton, view->settingsButton})
        EXPECT_TRUE(Shown(shown)) << shown->name();
    EXPECT_FALSE(Shown(view->speedUpButton));
    EXPECT_TRUE(Shown(&view->ShowMoreLevelsButton->gameObject()));
    // Nothing was paid twice, not even by opening the view again.
    game::ViewManagerWorld::Instance()->OpenView(game::ViewType::FightDone);
    fight.StepSeconds(1.0);
    EXPECT_EQ(game::Party::Instance().GetGold(), kGold);
    EXPECT_EQ(Saved().gold, kGold);
    EXPECT_EQ(view->ShownGold(), kGold);
}

TEST_F(FightDoneCount, TheSpeedUpCountsSeveralUnitsATickAndTheWorldButtonLeaves) {
    StartFight(LocationID::Fight_1_3);
    game::FightDoneRun run;
    run.battleGold = 90;  // not fast by itself
    run.didBeatLevel = true;
    EndRun(run);
    game::FightDoneView* view = View();
    ASSERT_TRUE(fight.RunUntil([view] { return view->goldInLoop > 0 && view->goldInLoop < 90; }, 10.0));
    fight.PressKey(engine::Key::Space);
    EXPECT_EQ(view->SpeedUpFactor, game::FightDoneView::kSpeedUpFactor);
    EXPECT_FALSE(Shown(view->speedUpButton));
    const int before = view->goldInLoop;
    fight.StepFrames(1);
    EXPECT_EQ(before - view->goldInLoop, 4);  // a fast tick: one unit and three more

    // World and retry keys do nothing while counting.
    fight.PressKey(engine::Key::W);
    fight.StepFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kFightScene);

    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->ShownGold(), 90);
    // What the world finds handed over as it loads (its start routine clears it afterwards).
    std::optional<bool> wonAtWorld;
    const int listener = engine::SceneManager::AddSceneLoadedListener([&wonAtWorld](const std::string& scene) {
        if (scene == game::SceneLoader::kWorldScene) wonAtWorld = game::SceneHandOver::DidBeatLevel;
    });
    fight.Tap(*view->toWorldButton2);
    fight.StepFrames(2);
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneLoader::kWorldScene);
    EXPECT_EQ(wonAtWorld, std::optional<bool>(true));
}

TEST_F(FightDoneCount, ADefeatStillPaysTheRunAndOffersTheRetry) {
    StartFight(LocationID::Fight_1_3);
    game::FightDoneRun run;
    run.battleGold = 35;
    run.battleRuby = 1;
    run.rage = 20;
    EndRun(run);
    game::FightDoneView* view = View();
    EXPECT_TRUE(Shown(view->defeatObjects));
    EXPECT_FALSE(Shown(view->victoryObjects));
    EXPECT_EQ(view->obsidianPoints, 0);
    EXPECT_EQ(game::Party::Instance().GetGold(), 35);
    EXPECT_EQ(Saved().xp, 20);

    ASSERT_TRUE(FinishCount());
    EXPECT_TRUE(Shown(view->retryButton));
    EXPECT_FALSE(Shown(view->toWorldButton2));
    EXPECT_TRUE(Shown(view->toMapButton));
    EXPECT_EQ(view->ShownGold(), 35);
    EXPECT_EQ(view->ShownRubies(), 1);
    EXPECT_EQ(view->ShownXP(), 20);

    // No potion unlocked: the retry starts the same fight at once.
    fight.PressKey(engine::Key::R);
    EXPECT_EQ(FightsLoaded(), std::vector<LocationID>{LocationID::Fight_1_3});
}

TEST_F(FightDoneCount, TheHerosDeathEndsTheRunInTheViewWithTheRunSaved) {
    StartFight(LocationID::Fight_1_3);
    Hero().battleGold = 25;
    Hero().rage = 10;
    game::Damage fatal(nullptr, game::DamageType::Normal, 100000.0f);
    fatal.IsUndodgeAble = true;
    fatal.IsArmorPiercing = true;
    Hero().TakeDamage(fatal);
    ASSERT_FALSE(Hero().IsAlive());
    ASSERT_TRUE(fight.RunUntil([] { return View() && View()->IsShowing; }, 5.0));
    EXPECT_TRUE(Shown(View()->defeatObjects));
    EXPECT_EQ(Saved().gold, 25);
    EXPECT_EQ(Saved().xp, 10);
    ASSERT_TRUE(FinishCount());
    EXPECT_TRUE(Shown(View()->retryButton));
}

TEST_F(FightDoneCount, AnEmptyRunShowsEveryRowAndEndsWithTheButtons) {
    StartFight(LocationID::Fight_1_3);
    EndRun({});
    game::FightDoneView* view = View();
    EXPECT_FALSE(Shown(view->goldFX));
    EXPECT_FALSE(Shown(view->rubyFX));
    EXPECT_FALSE(Shown(view->rageFX));
    EXPECT_FALSE(Shown(view->Cards));
    ASSERT_TRUE(FinishCount(10.0));
    for (const engine::GameObject* row : {view->GoldFromBattle, view->RubiesFromBattle, view->XPFromBattle})
        EXPECT_TRUE(Shown(row)) << row->name();
    EXPECT_TRUE(Shown(view->retryButton));
    EXPECT_FALSE(Shown(view->adButton));
}

TEST_F(FightDoneCount, TheFirstDefeatOfANewPlayerExplainsBeforeCounting) {
    StartFight(LocationID::Fight_1_1);  // the first try of the first fight
    game::FightDoneRun run;
    run.battleGold = 12;
    run.rage = 8;
    EndRun(run);
    game::FightDoneView* view = View();
    EXPECT_TRUE(Shown(view->firstDeathText));
    fight.StepSeconds(5.0);
    EXPECT_FALSE(view->runningLootRoutine);
    EXPECT_FALSE(Shown(view->GoldFromBattle));
    // Waiting or not, the run is the player's already.
    EXPECT_EQ(Saved().gold, 12);

    fight.PressKey(engine::Key::Return);
    EXPECT_FALSE(Shown(view->firstDeathText));
    EXPECT_TRUE(view->runningLootRoutine);
    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->ShownGold(), 12);
}

TEST_F(FightDoneCount, TheEndButtonsFollowTheLevelAndTheResult) {
    struct Case {
        LocationID location;
        bool beaten;
        int trophies;
        bool victory, retry, onwards;
    };
    const Case cases[] = {
        {LocationID::Fight_1_3, true, 0, true, false, true},
        {LocationID::Fight_1_3, false, 0, false, true, false},
        // The treasure level never offers the retry.
        {LocationID::TreasureLevel, false, 0, false, false, true},
        {LocationID::TreasureLevel, true, 0, true, false, true},
        // A league race is won by its trophies; the buttons still follow the level's end.
        {LocationID::PvPLevel1, false, 12, true, true, false},
        {LocationID::PvPLevel1, true, -5, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.location)) + (c.beaten ? " beaten" : " lost"));
        StartFight(c.location);
        game::SceneHandOver::PvPTrophyResult = c.trophies;
        game::FightDoneRun run;
        run.didBeatLevel = c.beaten;
        EndRun(run);
        game::FightDoneView* view = View();
        ASSERT_TRUE(FinishCount(15.0));
        EXPECT_EQ(Shown(view->victoryObjects), c.victory);
        EXPECT_EQ(Shown(view->defeatObjects), !c.victory);
        EXPECT_EQ(Shown(view->retryButton), c.retry);
        EXPECT_EQ(Shown(view->toWorldButton2), c.onwards);
        EXPECT_TRUE(Shown(view->toMapButton));
    }
}

TEST_F(FightDoneCount, ABeatenBossLevelAnnouncesItsSkillPointsOnce) {
    StartFight(LocationID::Fight_2_5);
    game::FightDoneRun run;
    run.didBeatLevel = true;
    run.battleGold = 40;
    EndRun(run);
    game::FightDoneView* view = View();
    EXPECT_EQ(view->obsidianPoints, game::GameBalancer::SkillPointsPerBossLevel);
    EXPECT_EQ(TextOf(view->ObsidianAmount), "+2");
    ASSERT_TRUE(FinishCount());
    EXPECT_TRUE(Shown(view->ObsidianPopup));
    EXPECT_FALSE(view->retryFx->activeSelf());
    EXPECT_EQ(view->obsidianPoints, 0);
    fight.PressKey(engine::Key::Space);
    EXPECT_FALSE(Shown(view->ObsidianPopup));
    EXPECT_TRUE(view->retryFx->activeSelf());
}

}  // namespace
}  // namespace fightdonetest

namespace fightdonetest {
namespace {

TEST_F(FightDoneCount, TheTutorialArrowPointsAtWhatANewPlayerShouldDoNext) {
    struct Case {
        LocationID location;
        int gold, rage;
        const char* text;  // empty: no arrow
    };
    const Case cases[] = {
        {LocationID::Fight_1_1, 0, 5, "experience"},
        {LocationID::Fight_1_3, 0, 120, "Equip"},  // the gloves of level 2
        {LocationID::Fight_1_3, 80, 0, "Buy new items!"},
        {LocationID::Fight_1_3, 20, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One profile goes through the cases: what the earlier runs paid is spent.
        StartFight(c.location, [](game::Party& party) { party.RemoveGold(party.GetGold()); });
        game::FightDoneRun run;
        run.battleGold = c.gold;
        run.rage = c.rage;
        run.didBeatLevel = true;
        EndRun(run);
        ASSERT_TRUE(FinishCount());
        game::InstructionArrow* arrow = View()->TutorialArrow.Get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->gameObject().activeSelf(), *c.text != '\0');
        if (*c.text != '\0') {
            EXPECT_NE(arrow->InstructionText->text().find(c.text), std::string::npos);
        }
        arrow->Hide();
    }
}

}  // namespace
}  // namespace fightdonetest

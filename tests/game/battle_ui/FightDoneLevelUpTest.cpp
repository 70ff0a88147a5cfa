// Hero levels at the end of a run: every level a tick passes is paid and presented, the details
// panel holds the count, the top level freezes it, and the previews of the next levels with
// their fold-out and the description of a pressed unlock.
#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/PvPLeagueType.h"
#include "game/common/SceneHandOver.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/HeroRules.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/world/LevelUpUnlocksPartialView.h"
#include "tests/game/battle_ui/FightDoneFixture.h"

namespace fightdonetest {
namespace {

using game::LocationID;

// An experience curve of the given requirements, the level table kept.
void Curve(const std::vector<int>& requirements) {
    game::HeroRules::SetLevelCurveForTests(requirements);
    if (auto rows = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*rows);
}

// Every level ten experience after the last, up to the top level.
std::vector<int> EvenCurve() {
    std::vector<int> curve;
    for (int level = 0; level < game::GameBalancer::MaxLevel; ++level) curve.push_back(10 * level);
    return curve;
}

class FightDoneLevels : public FightDoneTest {};

TEST_F(FightDoneLevels, ATickThatPassesSeveralLevelsPaysAndShowsEachOfThem) {
    StartFight(LocationID::Fight_1_3);
    // Levels 2, 3 and 4 lie within one fast tick (600 experience: 1 + 8 units a tick).
    Curve({0, 10, 12, 14, 5000});
    game::FightDoneRun run;
    run.rage = 600;
    EndRun(run);
    game::FightDoneView* view = View();

    // Paid at once: the gloves of level 2, 75 gold of level 3, 100 gold of level 4.
    const game::Party& party = game::Party::Instance();
    EXPECT_EQ(party.GetHeroCharacter().Level, 4);
    EXPECT_EQ(party.GetGold(), 175);
    EXPECT_TRUE(party.GetHeroCharacter().equipment.HasItem(game::ItemSeedController::FirstGloveItemFromLevelUp));
    EXPECT_EQ(Saved().gold, 175);

    // The second tick reaches 18 experience: the panel of level 2 opens and holds the count.
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->LevelUpDetailsParent); }, 20.0));
    EXPECT_EQ(view->ShownXP(), 18);
    EXPECT_EQ(TextOf(view->LevelUpDetailsHeader), "Level 2");
    EXPECT_EQ(TextOf(view->CurrentLevel), "2");
    // What level 2 brings: the gloves and the skill points, each with its description.
    ASSERT_GE(view->levelUnlockDetails.size(), 2u);
    EXPECT_TRUE(Shown(view->levelUnlockDetails[0]));
    EXPECT_TRUE(view->levelUnlockDetails[0]->levelUnlock.Item != nullptr);
    EXPECT_EQ(view->levelUnlockDetails[1]->levelUnlock.ID, game::LevelUnlockID::SkillPoint);
    EXPECT_FALSE(TextOf(view->levelUnlockDetails[1]->nameLabel).empty());
    EXPECT_FALSE(Shown(view->levelUnlockDetails[2]));
    const int waiting = view->rageTemp;
    fight.StepSeconds(5.0);
    EXPECT_EQ(view->rageTemp, waiting);
    EXPECT_EQ(view->PresentedLevels(), std::vector<int>{2});

    // Closing goes on to level 3, then 4, each with its gold arriving on the label.
    fight.PressKey(engine::Key::Space);
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->LevelUpDetailsParent); }, 20.0));
    EXPECT_EQ(TextOf(view->LevelUpDetailsHeader), "Level 3");
    EXPECT_EQ(view->ShownGold(), 75);
    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->PresentedLevels(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(view->ShownGold(), 175);
    EXPECT_EQ(view->ShownXP(), 600);
    EXPECT_EQ(TextOf(view->CurrentLevel), "4");
    EXPECT_EQ(TextOf(view->UnlockUIHeader), "Level 5");
    // Paid once, at the opening.
    EXPECT_EQ(party.GetGold(), 175);
}

TEST_F(FightDoneLevels, ReachingTheTopLevelPaysItsRewardsAndFreezesTheExperience) {
    StartFight(LocationID::Fight_1_3);
    Curve(EvenCurve());
    game::Party::Instance().GetHeroCharacter().AddXP(585, false);  // level 59, 5 short of 60
    ASSERT_EQ(game::Party::Instance().GetHeroCharacter().Level, 59);
    game::CharacterLevelUpManager::AddReward(game::GameBalancer::MaxLevel, game::Resource(game::ResourceType::Ruby, 9),
                                             true);
    game::FightDoneRun run;
    run.rage = 50;
    EndRun(run);
    game::FightDoneView* view = View();
    const game::Character& heroCharacter = game::Party::Instance().GetHeroCharacter();
    // Only the experience up to the top level is taken; its rubies are paid.
    EXPECT_EQ(heroCharacter.Level, game::GameBalancer::MaxLevel);
    EXPECT_EQ(heroCharacter.XP, 590);
    EXPECT_EQ(game::Party::Instance().GetRubys(), 9);

    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->LevelUpDetailsParent); }, 20.0));
    EXPECT_EQ(TextOf(view->LevelUpDetailsHeader), "Level 60");
    fight.PressKey(engine::Key::Space);
    EXPECT_TRUE(view->reachedMaxLevel);
    EXPECT_EQ(TextOf(view->XPFromBattleLabel), "-");
    EXPECT_EQ(view->rageTemp, 0);
    EXPECT_EQ(Hero().rage, 0);
    EXPECT_TRUE(view->XPSlider->IsAtMax());
    // The previews past the top are empty; their headers still count on.
    for (const auto* row : {&view->levelUnlock, &view->levelUnlockNext1, &view->levelUnlockNext2, &view->levelUnlockNext3})
        for (const game::UnlockAtLevelUI* widget : *row) EXPECT_FALSE(Shown(widget));
    EXPECT_EQ(TextOf(view->UnlockUIHeader), "Level 61");
    EXPECT_EQ(TextOf(view->UnlockUIHeaderNext3), "Level 64");

    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->ShownRubies(), 9);
    EXPECT_EQ(TextOf(view->XPFromBattleLabel), "-");
}

TEST_F(FightDoneLevels, AHeroAtTheTopLevelCountsNoExperience) {
    StartFight(LocationID::Fight_1_3);
    Curve(EvenCurve());
    game::Party::Instance().GetHeroCharacter().AddXP(1000, false);
    game::FightDoneRun run;
    run.rage = 80;
    run.battleGold = 20;
    EndRun(run);
    game::FightDoneView* view = View();
    EXPECT_EQ(Hero().rage, 0);
    EXPECT_EQ(view->xpFromAd, 0);
    EXPECT_EQ(TextOf(view->XPFromBattleLabel), "-");
    EXPECT_EQ(game::Party::Instance().GetHeroCharacter().XP, 1000);
    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->ShownXP(), 1000);
    EXPECT_TRUE(view->PresentedLevels().empty());
}

TEST_F(FightDoneLevels, PressedUnlocksTellAboutThemselvesAndTheFoldOutClearsTheChoice) {
    StartFight(LocationID::Fight_1_3);
    EndRun({});
    game::FightDoneView* view = View();
    ASSERT_TRUE(FinishCount());
    // Level 2 brings the gloves and the skill points.
    game::UnlockAtLevelUI* gloves = view->levelUnlock[0];
    game::UnlockAtLevelUI* points = view->levelUnlock[1];
    ASSERT_TRUE(Shown(gloves));
    ASSERT_TRUE(Shown(points));
    EXPECT_FALSE(Shown(view->levelUnlock[2]));

    fight.Tap(*gloves->button);
    EXPECT_EQ(view->pressedUnlocked, gloves);
    EXPECT_TRUE(Shown(view->descriptionBackground));
    EXPECT_EQ(TextOf(view->descriptionLabel), gloves->levelUnlock.GetColoredDescriptionWithValues());
    EXPECT_FALSE(gloves->button->interactable());
    fight.Tap(*points->button);
    EXPECT_EQ(view->pressedUnlocked, points);
    EXPECT_TRUE(gloves->button->interactable());
    EXPECT_EQ(TextOf(view->descriptionLabel), points->levelUnlock.GetColoredDescriptionWithValues());
    // The same one again clears it.
    view->PressLevelUiDetail(points);
    EXPECT_EQ(view->pressedUnlocked, nullptr);
    EXPECT_TRUE(TextOf(view->descriptionLabel).empty());
    EXPECT_TRUE(points->button->interactable());

    // The arrow keys walk through the unlocks on screen.
    fight.PressKey(engine::Key::Right);
    EXPECT_EQ(view->pressedUnlocked, gloves);
    fight.PressKey(engine::Key::Right);
    EXPECT_EQ(view->pressedUnlocked, points);
    fight.PressKey(engine::Key::Right);
    EXPECT_EQ(view->pressedUnlocked, gloves);
    fight.PressKey(engine::Key::Left);
    EXPECT_EQ(view->pressedUnlocked, points);
    view->DeSelectLevelUI();

    // The next levels fold out below and back in; folding in clears the choice.
    fight.PressKey(engine::Key::L);
    EXPECT_TRUE(Shown(view->MoreLevels));
    EXPECT_FALSE(view->ShowMoreLevelsButton->interactable());
    fight.StepSeconds(0.6);
    EXPECT_TRUE(view->ShowMoreLevelsButton->interactable());
    EXPECT_NEAR(view->MoreLevels->transform().localPosition().y, game::FightDoneView::kMoreLevelsShownY, 0.01f);
    EXPECT_EQ(view->ShowMoreLevelsButton->transform().localScale().y, -1.0f);
    EXPECT_EQ(TextOf(view->UnlockUIHeaderNext1), "Level 3");
    ASSERT_TRUE(Shown(view->levelUnlockNext1[0]));
    fight.Tap(*view->levelUnlockNext1[0]->button);
    EXPECT_EQ(view->pressedUnlocked, view->levelUnlockNext1[0]);
    fight.Tap(*view->ShowMoreLevelsButton);
    EXPECT_EQ(view->pressedUnlocked, nullptr);
    fight.StepSeconds(0.6);
    EXPECT_FALSE(Shown(view->MoreLevels));
    EXPECT_TRUE(view->ShowMoreLevelsButton->interactable());
}

// The fight scene holds the inventory: a pressed unlock is selected here and told about in the
// inventory's list of unlocks as well.
TEST_F(FightDoneLevels, APressedUnlockReachesTheInventorysUnlockList) {
    StartFight(LocationID::Fight_1_3);
    EndRun({});
    game::FightDoneView* view = View();
    ASSERT_TRUE(FinishCount());
    game::UnlockAtLevelUI* points = view->levelUnlock[1];
    points->OnPress();
    EXPECT_EQ(view->pressedUnlocked, points);
    auto* views = game::ViewManagerWorld::Instance();
    game::View* inventory = views->GetView(game::ViewType::Inventory);
    ASSERT_NE(inventory, nullptr);
    auto* list = inventory->GetComponentInChildren<game::LevelUpUnlocksPartialView>(true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TextOf(list->nameLabel), points->levelUnlock.GetName());
    EXPECT_EQ(list->infoImage->levelUnlock.ID, game::LevelUnlockID::SkillPoint);
}

TEST_F(FightDoneLevels, TheRetryGoesThroughTheStartFightViewAndCountsTowardsTheOffer) {
    StartFight(LocationID::Fight_1_3, [](game::Party& party) {
        party.UnlockTreeSkill(game::LevelUnlockID::Potion1);
        party.GetHeroCharacter().AddFisihedMission(LocationID::Fight_2_1);
    });
    game::RemoteConfigValues::Instance().ShowIAPScreenEveryXFight = 2;
    game::FightDoneView::RetriesThisSessionWithoutIapScreen = 0;
    EndRun({});
    game::FightDoneView* view = View();
    ASSERT_TRUE(FinishCount());

    // Without a start-fight view in the scene (the scene's own set aside) the fight starts again
    // at once.
    auto* views = game::ViewManagerWorld::Instance();
    std::erase_if(views->views, [](const engine::Ref<game::View>& v) {
        return v && v->ViewType == game::ViewType::StartFightView;
    });
    view->PressRetry();
    EXPECT_EQ(FightsLoaded().size(), 1u);
    EXPECT_EQ(game::FightDoneView::RetriesThisSessionWithoutIapScreen, 0);

    auto* start = engine::GameObject::Create("StartFightView", &views->gameObject())->AddComponent<game::View>();
    start->ViewType = game::ViewType::StartFightView;
    views->views.emplace_back(start);
    view->PressRetry();
    EXPECT_TRUE(start->IsShowing);
    EXPECT_FALSE(Shown(view->retryButton));
    EXPECT_EQ(game::FightDoneView::RetriesThisSessionWithoutIapScreen, 1);
    EXPECT_EQ(OffersOpened(), 0);
    EXPECT_EQ(game::SceneHandOver::StartFightViewLocation, 1003) << "the view starts the level retried";
    start->CloseView();
    // A league level's retry hands the view the league the trophies reach now.
    game::SceneHandOver::Level = 3000;
    game::Party::Instance().AddTrophies(game::PvPGameBalancer::RequiredTrophiesCopper);
    view->PressRetry();
    EXPECT_EQ(game::SceneHandOver::StartFightViewLocation,
              static_cast<int>(game::LocationID::PvPLevel1) + static_cast<int>(game::PvPLeagueType::Copper));
    EXPECT_EQ(OffersOpened(), 1);
    EXPECT_EQ(game::FightDoneView::RetriesThisSessionWithoutIapScreen, 0);
    EXPECT_EQ(FightsLoaded().size(), 1u);
}

}  // namespace
}  // namespace fightdonetest

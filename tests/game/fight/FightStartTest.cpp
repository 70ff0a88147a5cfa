// The start of a fight: the level template by location, its background, and what happens when a
// location has no level.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/fight/FightController.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightInitialization.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/HeroSkills.h"
#include "game/battle_ui/BattleUIScene.h"
#include "game/battle_ui/FightDoneServices.h"
#include "game/fight/FightSeams.h"
#include "game/levels/LevelController.h"
#include "game/levels/StopServices.h"
#include "game/skills/HeroSkillAnswers.h"
#include "game/skills/SkillServices.h"
#include "tests/support/ScopedInstall.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "game/battle/SkillChecker.h"
#include "game/levels/EnemyFactory.h"
#include "game/levels/Level.h"
#include "game/hero/DataBetweenScenes.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/support/FightScenario.h"

namespace {

using game::FightInitialization;
using game::LocationID;
using game::SkillID;
using testsupport::FightOptions;

// A bare level template under the given name.
void RegisterLevelTemplate(const std::string& name) {
    // The root gets a Level and nothing else, so a test can follow which template was loaded, and
    // what was set on its level, without depending on the enemies or scenery of the real one.
    engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<game::Level>(); });
}

// Only the name is derived here; no fight is started and no template has to exist.
TEST(LevelTemplateName, FollowsTheLocationIdSoHardModeCopiesUseTheirNormalLevel) {
    struct Case {
        int location;
        const char* name;
    };
    // Ids from the 4000s go down by 3000, so 4034 gives 1034, and 6002 goes down by 1000 to 5002.
    // The others, such as 2000 and 3003, name their own template.
    for (const Case& c : {Case{1001, "Level_1001"}, Case{1005, "Level_1005"}, Case{4005, "Level_1005"},
                          Case{4034, "Level_1034"}, Case{5002, "Level_5002"}, Case{6002, "Level_5002"},
                          Case{2000, "Level_2000"}, Case{3003, "Level_3003"}}) {
        EXPECT_EQ(FightInitialization::LevelTemplateName(static_cast<LocationID>(c.location)), c.name)
            << c.location;
    }
}

// Adds nothing to the base fixture, whose "fight" member starts the fights and gives access to
// their parts; it only groups these tests under a name of their own.
class FightStart : public testsupport::FightScenarioTest {};

// A story level with ranged enemies and a league level: once the fight started, everything the
// battle, the skills and the stops ask is answered by the fight's own parts, not by the fakes
// tests start with, and the level knows its ranged enemies for the skill offers.
TEST_F(FightStart, EveryInterfaceAFightAsksIsAnsweredByTheFightsOwnParts) {
    // The same checks run for both kinds of level, because each start has to leave the same
    // interfaces installed.
    for (int location : {1005, static_cast<int>(LocationID::PvPLevel1)}) {
        FightOptions options;
        options.location = static_cast<LocationID>(location);
        ASSERT_TRUE(fight.Start(options)) << location;
        // Addresses are compared, so another object that merely answers alike would fail.
        EXPECT_EQ(game::BattleInterface::Current(), &game::BattleUIScene::Interface()) << location;
        EXPECT_EQ(game::SkillServices::Current(), &game::FightSeams::Skills()) << location;
        EXPECT_EQ(game::StopServices::Current(), &game::FightSeams::Stops()) << location;
        EXPECT_EQ(game::HeroSkills::Current(), &game::HeroSkillAnswers::Get()) << location;
        EXPECT_EQ(game::EnemyRegistry::Current(), game::LevelController::Instance()) << location;
        // The comparison above would also hold if both sides were null, so a missing registry is
        // ruled out separately.
        EXPECT_NE(game::EnemyRegistry::Current(), nullptr) << location;
        EXPECT_FALSE(fight.Log().Contains("Nothing installed for")) << location;
    }
    // 1005 places archers: the skill offers may hold the skills against ranged enemies.
    FightOptions story;
    // The loop ended on the league level, so the story level is started once more before its
    // enemies are asked about.
    story.location = static_cast<LocationID>(1005);
    ASSERT_TRUE(fight.Start(story));
    EXPECT_TRUE(game::SkillServices::Get().LevelHasRangedEnemies());
    // And the fight's own draws offer them: over many level-up draws of every rarity, some card
    // is a skill against ranged enemies.
    game::SkillsManager* manager = game::SkillsManagerBackend::BoundManager();
    // The draws below go through the manager bound to this fight, so its absence has to end the
    // test here.
    ASSERT_NE(manager, nullptr);
    int rangedOffered = 0;
    // Draws are random, so one of them proves little. Thirty rounds over three rarities with three
    // cards asked for each make up to 270 cards, and a single ranged one among them is enough.
    for (int draw = 0; draw < 30; ++draw) {
        for (game::SkillRarity rarity : {game::SkillRarity::Common, game::SkillRarity::Rare, game::SkillRarity::Epic}) {
            // The flag adds 1 for a ranged skill and 0 for any other.
            for (game::Skill* skill : manager->RollForSkill(3, {}, rarity)) rangedOffered += skill->IsRangedRelated;
        }
    }
    EXPECT_GT(rangedOffered, 0);
}

TEST_F(FightStart, AFightWhoseInterfaceNobodyInstalledDoesNotStartAndNamesIt) {
    // Kept so that the same object can be installed again after the refused start.
    game::HeroSkills* skills = game::HeroSkills::Current();
    game::HeroSkills::Install(nullptr);
    const bool started = fight.Start(FightOptions{});
    // Put back before the checks, so the interface is missing only during the one call to Start.
    game::HeroSkills::Install(skills);
    EXPECT_FALSE(started);
    EXPECT_TRUE(fight.Log().Contains("The fight cannot start: Nothing installed for HeroSkills"));
}

TEST_F(FightStart, AHardModeCopyLoadsItsNormalTemplateAndKeepsItsOwnIdAndType) {
    // The template is registered under the normal level's name only; a fight that looked for one
    // named after the hard mode id would not find this one.
    RegisterLevelTemplate("Level_1005");
    for (int hardMode : {1, 0}) {  // the profile's flag does not decide the template
        FightOptions options;
        options.location = LocationID::Fight5Hard1;
        options.hardMode = hardMode;
        ASSERT_TRUE(fight.Start(options)) << hardMode;
        game::Level* level = fight.ActiveLevel();
        // The level keeps the id that was asked for, and its type follows from that id, while the
        // object's name tells which template it was made from. Mixing them up would treat the hard
        // copy as the normal level.
        EXPECT_EQ(level->locationdID, LocationID::Fight5Hard1);
        EXPECT_EQ(level->levelType, game::GameBalancer::GetLevelType(LocationID::Fight5Hard1));
        EXPECT_EQ(level->gameObject().name(), "Level_1005");
    }
}

TEST_F(FightStart, TheTreasureLevelStandsOnTheBackgroundOfTheAreaTheMapShows) {
    RegisterLevelTemplate("Level_2000");
    int made = 0;
    // Stands in for the real background and counts how often it is made, so that a second copy
    // laid over the first would be noticed.
    engine::Templates::Register("Background_Swamp", [&made](engine::GameObject&) { ++made; });
    // Has to be set before the start: the treasure level's id says nothing about an area, so its
    // background follows the current world, here the swamp for World3.
    game::DataBetweenScenes::SetCurrentWorld(game::WorldID::World3);
    FightOptions options;
    options.location = LocationID::TreasureLevel;
    ASSERT_TRUE(fight.Start(options));
    EXPECT_EQ(made, 1);
    engine::GameObject* parent = fight.Initialization()->levelParent.Get();
    ASSERT_NE(parent, nullptr);
    // The copy carries the template's name and hangs directly below the level's parent, so the
    // position checked next is relative to that parent.
    engine::Transform* copy = parent->transform().Find("Background_Swamp");
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->localPosition().x, -20.0f);
    EXPECT_FLOAT_EQ(copy->localPosition().y, 0.64f);
}

TEST_F(FightStart, ALocationWithoutALevelLogsAndOffersTheWayBackToTheWorld) {
    FightOptions options;
    // None has the value 0, which is why the messages below speak of Level_0 and location 0.
    options.location = LocationID::None;  // no level is ever made for it
    EXPECT_FALSE(fight.Start(options));
    EXPECT_TRUE(fight.Log().Contains("Could not load: Level_0"));
    // Two messages are expected: one for the template that could not be loaded and one for the
    // fight that is refused because of it.
    EXPECT_TRUE(fight.Log().Contains("The fight of location 0 has no level"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "FightScene") << "no crash, no empty road";
    // No half-made level may remain after the refusal.
    EXPECT_EQ(fight.ActiveLevel(), nullptr);

    auto* box = game::ViewManagerWorld::Instance()->GetView<game::DialogBoxView>(game::ViewType::DialogBox);
    ASSERT_NE(box, nullptr);
    // The dialog must really be showing, as its button is the player's way out of the fight scene.
    ASSERT_TRUE(box->IsShowing);
    fight.StepSeconds(1.0);
    fight.Tap(*box->OkButton);
    // The tap only asks for the change of scene; the frames after it carry it out.
    fight.StepFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "WorldScene");
}

// An enemy catalogue that lost its rows (an empty "enemydata") once gave a road with no enemy on
// it and a victory without a kill: the fight is refused, the hero stays put behind the message.
TEST_F(FightStart, ALevelWhoseEnemiesCannotBeBuiltIsRefusedWithTheWayBack) {
    // Empties the enemy catalogue after the fixture has filled it. Unlike the test above, the
    // level itself can be found here, and the start fails only at building its enemies.
    game::EnemyFactory::ResetForTests();
    FightOptions options;
    options.location = LocationID::Fight_1_2;
    EXPECT_FALSE(fight.Start(options));
    EXPECT_TRUE(fight.Log().Contains("The fight of location 1002 could not build the enemies of Level_1002"));
    ASSERT_TRUE(fight.Initialization()->FailedToStart());
    auto* box = game::ViewManagerWorld::Instance()->GetView<game::DialogBoxView>(game::ViewType::DialogBox);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShowing);
    const game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    // Remembered before time passes, so that any movement behind the dialog shows as a difference.
    const float startX = hero->transform().position().x;
    fight.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(hero->transform().position().x, startX) << "no road to run";
    // A road without enemies must not count as won either, however long the message stays open.
    EXPECT_FALSE(hero->didBeatLevel);
    fight.Tap(*box->OkButton);
    fight.StepFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "WorldScene");
}

TEST_F(FightStart, TheFirstFightBuildsItsRoadWithTheForcedSkillsOnTheHero) {
    FightOptions options;
    options.location = LocationID::Fight_1_1;
    // Handed to the hero at the start, without a level-up draw having to offer them.
    options.skills = {game::SkillID::KillHeal, game::SkillID::DodgeHeal};
    ASSERT_TRUE(fight.Start(options));
    EXPECT_EQ(fight.ActiveLevel()->locationdID, LocationID::Fight_1_1);
    const auto enemies = testsupport::FightScenario::Enemies();
    ASSERT_FALSE(enemies.empty());
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(i);
        // The order is counted from 1, so the enemy at index 0 has order 1, and the list must come
        // in that order without gaps or repeats.
        EXPECT_EQ(enemies[i]->OrderInLevel, static_cast<int>(i) + 1);
        // Checked besides the equality below, which an enemy with 0 of 0 would also pass.
        EXPECT_GT(enemies[i]->hp, 0) << "started full";
        EXPECT_EQ(enemies[i]->hp, enemies[i]->GetMaxHP());
    }
    EXPECT_TRUE(game::SkillChecker::HasSkill(game::SkillID::KillHeal));
    EXPECT_TRUE(game::SkillChecker::HasSkill(game::SkillID::DodgeHeal));
    // The counter-check: a skill that was not asked for must be absent, or a HasSkill that said
    // yes to everything would pass.
    EXPECT_FALSE(game::SkillChecker::HasSkill(game::SkillID::AllThorns));
    // Messages that point to a template, class or value missing while the road was built; none may
    // appear in a normal start.
    for (const char* fault : {"Could not load: Level_", "No enemy class", "HP IS 0", "Missing Feedbackscale"})
        EXPECT_EQ(fight.Log().Count(fault), 0) << fault;
}

TEST_F(FightStart, TheLowestCardLevelOfTheCatalogueGivesTheHeroAsManyRerolls) {
    struct Case {
        int everySkill;  // card level of every skill
        int oneSkill;    // and of the first skill
        int rerolls;
    };
    // The lowest level decides, not the average: with every skill at 3 and one at 1 the hero gets
    // 1 reroll. The last case shows the upper limit, where level 7 gives only 5.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 2, 2}, Case{3, 1, 1}, Case{7, 7, 5}}) {
        FightOptions options;
        // Changes the party's profile as part of the start. The case is captured by value, so the
        // callback does not depend on the loop variable.
        options.profile = [c](game::Party& party) {
            const std::vector<game::Skill*> all = game::SkillFactory::GetAllSkills();
            std::map<SkillID, int> levels;
            for (const game::Skill* skill : all) levels[skill->ID] = c.everySkill;
            // Written after the loop, so it replaces the common level the first skill has just
            // been given.
            levels[all.front()->ID] = c.oneSkill;
            party.GetHeroCharacter().LoadSkillsUpgrades(levels);
        };
        ASSERT_TRUE(fight.Start(options));
        EXPECT_EQ(game::BattleCharacter::Hero()->LevelUpRerolls, c.rerolls) << c.everySkill << " " << c.oneSkill;
    }
}

TEST_F(FightStart, TheFirstFightOfAnInstallationReportsItsFunnelStepAndLaterOnesTheSecond) {
    // Takes the place of the real services for this test. It notes every step that is tried and
    // answers true only the first time a step is seen, as if that step had now been reported for
    // this installation.
    struct Funnel final : game::FightDoneServices {
        void LoadFightScene(LocationID) override {}
        bool OpenStartupIAP(bool) override { return false; }
        bool TryTriggerStartFunnel(std::string_view step) override {
            tried.emplace_back(step);
            // The second part of the result of emplace tells whether the step was new to the set.
            return reported.emplace(step).second;
        }
        std::set<std::string> reported;
        std::vector<std::string> tried;
    } funnel;
    // Installed before the first start, because the steps are tried while a fight starts.
    testsupport::ScopedInstall<game::FightDoneServices> installed(funnel);
    std::vector<std::string>& tried = funnel.tried;
    for (int run = 0; run < 3; ++run) ASSERT_TRUE(fight.Start(FightOptions{}));
    // The first run tries the first step, gets true and stops there. The second gets false for it
    // and goes on to the second step, which is new. The third gets false for both, which makes 1 +
    // 2 + 2 = 5 tries.
    const std::vector<std::string> expected = {"StartFirstFight", "StartFirstFight", "StartSecondFight",
                                               "StartFirstFight", "StartSecondFight"};
    EXPECT_EQ(tried, expected);
}

TEST_F(FightStart, ALeagueLevelWithoutItsRaceDoesNotKeepTheHeroWaiting) {
    FightOptions options;
    options.location = LocationID::PvPLevel1;
    ASSERT_TRUE(fight.Start(options));
    // If the flag stayed set, the hero would stand waiting for an intro that never comes.
    EXPECT_FALSE(fight.Controller()->WaitingForPvPIntro);
    EXPECT_TRUE(fight.Log().Contains("Not built yet: InitPvp waits for the league race"));
    // The flag alone would not prove that he moves, so his position is compared before and after a
    // second of the fight.
    const double x = game::BattleCharacter::Hero()->transform().position().x;
    fight.StepSeconds(1.0);
    EXPECT_GT(game::BattleCharacter::Hero()->transform().position().x, x) << "he runs";
}

}  // namespace

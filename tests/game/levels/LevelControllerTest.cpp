// The registry of the fight's enemies: who is in sight, who stands behind the line, neighbours,
// random picks, bosses, and the card-enemy marks.
#include <gtest/gtest.h>

#include <set>

#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/Being.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/hero/Character.h"
#include "game/levels/Camp.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/meta/Shop.h"
#include "tests/game/levels/LevelsFixture.h"

namespace game {
namespace {

using levelstest::LevelsTest;

class LevelControllerTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        fight = engine::GameObject::Create("FightController")->AddComponent<FightController>();
        registry = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        hero = engine::GameObject::Create("Hero")->AddComponent<Being>();
        game::Battlefield::StandInHero = [this]() -> Being* { return hero; };
    }
    void TearDown() override {
        testsupport::InstallFakeFightSeams();
        LevelsTest::TearDown();
    }

    // An enemy at x, registered in level order; alive and standing in the line.
    Enemy* AddEnemy(float x, bool boss = false) {
        auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Enemy>();
        enemy->transform().SetPosition({x, -1.45f, 0.0f});
        enemy->hp = 10;
        enemy->IsBoss = boss;
        enemy->IsRegistredAliveForBehindEnemyLinesCheck = true;
        enemy->OrderInLevel = static_cast<int>(registry->enemies.size()) + 1;
        registry->AddEnemy(enemy);
        return enemy;
    }

    FightController* fight = nullptr;
    LevelController* registry = nullptr;
    Being* hero = nullptr;
};

using List = std::vector<Enemy*>;

TEST_F(LevelControllerTest, InSightIsAliveAndStrictlyCloserThanTheSight) {
    Enemy* near = AddEnemy(9.99f);
    Enemy* edge = AddEnemy(10.0f);
    Enemy* dead = AddEnemy(5.0f);
    Enemy* behind = AddEnemy(-9.0f);
    dead->hp = 0;
    EXPECT_EQ(registry->GetEnemiesWithinDistanceFromCharacter(), (List{near, behind}));
    EXPECT_EQ(registry->GetAllEnemiesAlive(), (List{near, edge, behind}));
    EXPECT_EQ(registry->GetNextEnemyWithinDistanceFromCharacter(), near);
    EXPECT_EQ(registry->GetNextEnemyBehindFrontline(), behind);
    // Without a hero nobody is in sight.
    game::Battlefield::StandInHero = nullptr;
    EXPECT_TRUE(registry->GetEnemiesWithinDistanceFromCharacter().empty());
    EXPECT_EQ(registry->GetAllEnemiesAlive().size(), 3u);
}

TEST_F(LevelControllerTest, BehindTheLineFollowsTheRegisteredFront) {
    Enemy* first = AddEnemy(2.0f);
    Enemy* second = AddEnemy(4.6f);
    Enemy* third = AddEnemy(30.0f);  // far out of sight: distance plays no part
    EXPECT_FALSE(registry->IsBehindTheLine(*first));
    EXPECT_TRUE(registry->IsBehindTheLine(*second));
    EXPECT_TRUE(registry->IsBehindTheLine(*third));
    // The first has fallen but still counts for its last moments; then the second is the front.
    first->hp = 0;
    EXPECT_TRUE(registry->IsBehindTheLine(*second));
    EXPECT_EQ(registry->GetEnemiesWithinDistanceFromCharacter(), (List{second}));
    first->SetRegistredAliveForBehindEnemyTo();
    EXPECT_FALSE(registry->IsBehindTheLine(*second));
    EXPECT_TRUE(registry->IsBehindTheLine(*third));
    // The battle engine asks through its seam; the hero is never behind the line.
    EXPECT_TRUE(third->IsBehindTheLine());
    EXPECT_FALSE(registry->IsBehindTheLine(*hero));
    EXPECT_FALSE(hero->IsBehindTheLine());
}

TEST_F(LevelControllerTest, NeighboursAreTheNextNumbersInSightOnly) {
    Enemy* a = AddEnemy(1.0f);
    Enemy* b = AddEnemy(3.6f);
    Enemy* c = AddEnemy(6.2f);
    AddEnemy(40.0f);
    EXPECT_EQ(registry->GetEnemyInFrontOfEnemy(c), b);
    EXPECT_EQ(registry->GetEnemyBehindEnemy(a), b);
    EXPECT_EQ(registry->GetEnemyBehindEnemy(c), nullptr);  // the next number is out of sight
    b->hp = 0;
    // A dead direct neighbour gives none, even with another enemy further ahead in sight.
    EXPECT_EQ(registry->GetEnemyInFrontOfEnemy(c), nullptr);
    EXPECT_EQ(registry->GetEnemyBehindEnemy(nullptr), nullptr);
    EXPECT_EQ(registry->GetEnemyInFrontOfEnemy(nullptr), nullptr);
}

TEST_F(LevelControllerTest, TheFightingOpponentAndTheBackAreLeftOutWhereAsked) {
    Enemy* front = AddEnemy(1.0f);
    Enemy* back1 = AddEnemy(3.6f);
    Enemy* back2 = AddEnemy(6.2f);
    fight->fightingOpponent = front;
    EXPECT_EQ(registry->GetEnemiesWithinDistanceFromCharactarNoAttacking(), (List{back1, back2}));
    EXPECT_EQ(registry->GetNextEnemiesWithinDistanceFromCharacterNotAttackingPlayer(1), (List{back1}));
    EXPECT_EQ(registry->GetNextEnemiesWithinDistanceFromCharacterNotAttackingPlayer(5), (List{back1, back2}));
    EXPECT_EQ(registry->GetEnemiesWithinDistanceInBehind(), (List{back1, back2}));
    for (int seed = 1; seed < 20; ++seed) {
        Seed(seed);
        Enemy* pick = registry->GetRandomEnemyWithinDistanceBehindFrontline();
        EXPECT_TRUE(pick == back1 || pick == back2);
        EXPECT_NE(registry->GetRandomEnemyWithinDistance({front, back1}), back1);
    }
    // More asked than there are: all of them, each once.
    const auto several = registry->GetRandomEnemiesWithinDistanceBehindFrontline(3);
    EXPECT_EQ(std::set<Enemy*>(several.begin(), several.end()), (std::set<Enemy*>{back1, back2}));
    EXPECT_EQ(registry->GetEnemiesWithinDistanceFromCharacter(2).size(), 2u);
}

TEST_F(LevelControllerTest, BossesCountDeadOnesToo) {
    AddEnemy(1.0f);
    Enemy* boss = AddEnemy(50.0f, true);
    boss->hp = 0;
    EXPECT_EQ(registry->GetBosses(), (List{boss}));
}

TEST_F(LevelControllerTest, RegisteringNothingIsAnError) {
    EXPECT_THROW(registry->AddEnemy(nullptr), LevelRegistryError);
    EXPECT_THROW(registry->AddCampLocation(nullptr), LevelRegistryError);
    try {
        registry->AddEnemy(nullptr);
    } catch (const LevelRegistryError& error) {
        EXPECT_STREQ(error.what(), "Enemy is null!");
    }
    EXPECT_TRUE(registry->enemies.empty());
    // An empty registry answers every question with nobody.
    registry->SetFirstEnemyBeCardEnemy();
    registry->SetOneRandomEnemyAsCardEnemy();
    EXPECT_EQ(registry->GetRandomEnemyWithinDistance(), nullptr);
    EXPECT_EQ(registry->GetNextEnemyBehindFrontline(), nullptr);
    EXPECT_TRUE(registry->GetBosses().empty());
    // The reset keeps the camps.
    registry->AddCampLocation(engine::GameObject::Create("Camp")->AddComponent<Camp>());
    AddEnemy(1.0f);
    registry->ResetLevelController();
    EXPECT_TRUE(registry->enemies.empty());
    EXPECT_EQ(registry->camps.size(), 1u);
}

TEST_F(LevelControllerTest, CardEnemiesAreRolledInAChainAndNeverBosses) {
    // Cards are open on a mission: the chance is min(n + 20, 80).
    Party::Instance().GetHeroCharacter().AddFisihedMission(LocationID::Fight_2_5);
    Level* level = engine::GameObject::Create("Level")->AddComponent<Level>();
    level->locationdID = LocationID::Fight_3_1;
    level->levelType = LevelType::Mission;
    fight->ActiveLevel = level;
    EXPECT_EQ(GameBalancer::ChanceForCardEnemy(10), 30);
    EXPECT_EQ(GameBalancer::ChanceForCardEnemy(71), 80);

    for (int i = 0; i < 8; ++i) AddEnemy(static_cast<float>(i), i % 2 == 0);
    std::set<int> counts;
    for (int seed = 1; seed <= 400; ++seed) {
        for (const auto& e : registry->enemies) e->IsCardEnemy = false;
        Seed(seed);
        registry->RollForCardEnemy(71);
        int marked = 0;
        for (const auto& e : registry->enemies) {
            if (!e->IsCardEnemy) continue;
            ++marked;
            EXPECT_FALSE(e->IsBoss);
        }
        counts.insert(marked);
    }
    // 80, 26 and 20 percent in a chain: none, one, two and three marks all come up.
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3}));

    // Only bosses and card enemies: a successful roll marks nobody.
    for (const auto& e : registry->enemies) e->IsCardEnemy = !e->IsBoss;
    registry->SetOneRandomEnemyAsCardEnemy();
    for (const auto& e : registry->enemies) EXPECT_EQ(e->IsCardEnemy, !e->IsBoss);
}

// The end chest's report of a won level: a finished mission, the hero's position as the personal
// best when it is longer, and a fresh shop stock after a tier-opening fight.
TEST_F(LevelControllerTest, AFinishedLevelCountsForTheHeroAndTheShop) {
    struct Case {
        LocationID id;
        bool recorded;
        bool shopCleared;
    };
    for (const Case c : {Case{LocationID::Fight_1_2, true, true}, Case{LocationID::Fight2Hard1, true, false},
                         Case{LocationID::Fight_1_3, true, false}, Case{LocationID::TreasureLevel, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.id));
        Shop::Instance().ResetForTests();
        Shop::Instance().CreateItemInStore(1, ItemCategory::Ring, ItemRarity::Common, 2);
        Level* level = engine::GameObject::Create("Level")->AddComponent<Level>();
        level->locationdID = c.id;
        hero->transform().SetPosition({42.5f, -1.45f, 0.0f});
        Party::Instance().TryAddPersonalBest(c.id, 50.0f);
        fight->ActiveLevel = level;
        fight->FinishActiveLevel();
        EXPECT_EQ(Party::Instance().GetHeroCharacter().HasFinishedMission(c.id), c.recorded);
        EXPECT_FLOAT_EQ(Party::Instance().GetPersonalBest(c.id), 50.0f);  // a shorter run keeps the best
        EXPECT_EQ(Shop::Instance().GetItemsInStore().empty(), c.shopCleared);
        hero->transform().SetPosition({61.0f, -1.45f, 0.0f});
        fight->FinishActiveLevel();
        EXPECT_FLOAT_EQ(Party::Instance().GetPersonalBest(c.id), 61.0f);
    }
}

}  // namespace
}  // namespace game

// In-fight loot: spills and bursts reach the run whole, however many pickups fly at once; the
// payouts count into the run at their pace; a kill drops gold, card pieces and rage by its rules.
#include "game/levels/MoveCoin.h"
#include "game/levels/ResourcePoolGenerator.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using testsupport::Pick;
using testsupport::PickIn;
using testsupport::ScriptDraws;

class LootTest : public StopsTest {
public:
    game::LootManager& Loot() { return *controller->lootManager.Get(); }
    static int Shown(const engine::Ref<engine::GameObject>& parent) {
        int shown = 0;
        for (engine::GameObject* child : parent->transform().children()) shown += child->activeSelf() ? 1 : 0;
        return shown;
    }
    game::KilledEnemy Enemy(int level, int order) {
        game::KilledEnemy enemy;
        enemy.being = hero;  // only its position matters: the drop starts where it fell
        enemy.Level = level;
        enemy.OrderInLevel = order;
        enemy.prefabName = game::EnemyPrefab::StandardSoldier1;
        return enemy;
    }
};

TEST_F(LootTest, SpillsOfTwoHundredCoinsPayEveryCoinEvenWhenMoreFlyThanThePoolHolds) {
    Start();
    // Seven spills at once: 210 coins in the air, 150 in the pool.
    for (int i = 0; i < 7; ++i) Loot().GenerateGoldInScene(200, false, 3.0f + static_cast<float>(i), kRoadY);
    EXPECT_EQ(Shown(Loot().GoldParent), 210);
    EXPECT_EQ(Loot().goldPool->GrownDuringFight(), 60);
    StepSeconds(6.0);
    EXPECT_EQ(run.gold, 1400);
    EXPECT_EQ(Shown(Loot().GoldParent), 0) << "every coin arrived and was put away";
    // The ring goes on with the pool it grew to.
    Loot().GenerateGoldInScene(5, true, 2.0f, kRoadY);
    StepSeconds(3.0);
    EXPECT_EQ(run.gold, 1405);
}

TEST_F(LootTest, RubiesAndOrbsBeyondTheirPoolsArePaidToo) {
    Start();
    Loot().GenerateGoldRubyInScene(35, true, 2.0f, kRoadY);
    Loot().GenerateGoldRubyInScene(30, true, 2.5f, kRoadY);
    EXPECT_EQ(Shown(Loot().RubyParent), 60);
    // A burst above the cap shows 50 orbs; the first carries the rest.
    Loot().GenerateXpInScene(70, {3.0f, kRoadY, 0.0f});
    Loot().GenerateXpInScene(40, {4.0f, kRoadY, 0.0f});
    EXPECT_EQ(Shown(Loot().XPParent), 90);
    StepSeconds(8.0);
    EXPECT_EQ(run.rubies, 65);
    EXPECT_EQ(run.rage, 110);
}

TEST_F(LootTest, AThrownRubyKeepsNoTurnOfItsEarlierThrow) {
    Start();
    Loot().GenerateGoldRubyInScene(30, true, 2.0f, kRoadY);
    StepSeconds(5.0);
    // The next spill of plain coins through the same ring starts upright.
    engine::GameObject* next = Loot().rubyPool->GetNextObject();
    EXPECT_EQ(next->transform().rotation(), 0.0f);
}

TEST_F(LootTest, PayoutsCountIntoTheRunAtTheirPace) {
    struct Case {
        int amount;
        int frames;
        int sounds;
    };
    // Up to 20: a unit every 3 frames, the sound on every other one. Above: ten units a frame
    // apart (the sound on every fourth), the rest at once (the sound on every eighth).
    const std::vector<Case> cases{{1, 3, 0}, {20, 60, 10}, {21, 10, 4}, {500, 10, 64}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        run.goldAdds.clear();
        run.gold = run.goldSounds = 0;
        const int64_t start = engine::Time::frameCount();
        Loot().GiveGold(c.amount);
        StepFrames(80);
        ASSERT_EQ(run.gold, c.amount);
        EXPECT_EQ(run.goldAdds.back().first - start, c.frames);
        EXPECT_EQ(run.goldSounds, c.sounds);
    }
    // Rubies: every 3 frames below 76; from 76 the first 25 a frame apart, then at once.
    run.rubyAdds.clear();
    int64_t start = engine::Time::frameCount();
    Loot().GiveRuby(10);
    StepFrames(40);
    EXPECT_EQ(run.rubies, 10);
    EXPECT_EQ(run.rubyAdds.back().first - start, 27);
    run.rubyAdds.clear();
    start = engine::Time::frameCount();
    Loot().GiveRuby(80);
    StepFrames(40);
    EXPECT_EQ(run.rubies, 90);
    EXPECT_EQ(run.rubyAdds.back().first - start, 25);
}

TEST_F(LootTest, AKillDropsGoldByItsKind) {
    Start();
    Unlock(game::LevelUnlockID::GoldenEnemyMoreGold1, 1.0f);
    Unlock(game::LevelUnlockID::GoldenEnemyMoreGold3, 1.0f);
    game::KilledEnemy golden = Enemy(5, 4);
    golden.IsGoldenEnemy = true;
    // A golden enemy always drops: (5 + two unlocks) x the level's draw of 4..7.
    ScriptDraws({PickIn(6, 4, 7)});
    EXPECT_EQ(Loot().GetGoldFromEnemy(golden), 42);
    EXPECT_EQ(Progress(game::AchievementID::DefeatGoldenEnemyDaily), 1);
    EXPECT_EQ(Progress(game::AchievementID::DefeatGoldenEnemiesWeekly), 1);
    // A world boss drops nothing, golden or not.
    golden.prefabName = game::EnemyPrefab::WorldBoss_Thorn;
    EXPECT_EQ(Loot().GetGoldFromEnemy(golden), 0);
    golden.prefabName = game::EnemyPrefab::ThroneBoss;
    EXPECT_EQ(Loot().GetGoldFromEnemy(golden), 0);
    // Any other enemy drops on a roll of its chance (20 without bonuses).
    ScriptDraws({Pick(19, 100), PickIn(5, 4, 7)});
    EXPECT_EQ(Loot().GetGoldFromEnemy(Enemy(5, 4)), 5);
    ScriptDraws({Pick(20, 100)});
    EXPECT_EQ(Loot().GetGoldFromEnemy(Enemy(5, 4)), 0);
}

TEST_F(LootTest, CardPiecesGoToTheProfileAtOnce) {
    Start();
    game::KilledEnemy boss = Enemy(8, 12);
    boss.prefabName = game::EnemyPrefab::WorldBoss_Hvespa;
    boss.IsCardEnemy = true;
    game::SceneHandOver::Level = 1008;
    const int before = game::Party::Instance().GetNumberOfCardPieces();
    Loot().GetCardsFromEnemy(boss);
    EXPECT_EQ(game::Party::Instance().GetNumberOfCardPieces() - before, 2);
    EXPECT_EQ(run.cards, 2);
    EXPECT_EQ(run.cardDrops, std::vector<int>{2});
    // Elsewhere the number is rolled: a draw below 20 gives 1.
    game::SceneHandOver::Level = 1009;
    ScriptDraws({PickIn(5, 0, 100)});
    Loot().GetCardsFromEnemy(boss);
    EXPECT_EQ(run.cards, 3);
    // An enemy without cards gives none.
    Loot().GetCardsFromEnemy(Enemy(8, 3));
    EXPECT_EQ(run.cards, 3);
}

TEST_F(LootTest, TheRageBonusNeverComesFromTheOpeningEnemiesButTheSkillCountStillResets) {
    Start();
    skills->Give(SkillID::TrippleRageEveryFourthEnemy).count = 4;
    skills->Give(SkillID::CriticalKillsAlwaysGiveRageBonus);
    game::DamageResult critical;
    critical.WasCritical = true;
    // The level's first enemy: the plain level as rage, and the fourth-enemy count still reset.
    Loot().GiveXP(Enemy(3, 1), critical);
    EXPECT_EQ(skills->At(SkillID::TrippleRageEveryFourthEnemy).count, 0);
    // On the first level the second and third enemies give no bonus either.
    game::SceneHandOver::Level = 1001;
    Loot().GiveXP(Enemy(3, 2), critical);
    StepSeconds(4.0);
    EXPECT_EQ(run.rage, 6);
    EXPECT_EQ(run.superXpTexts, 0);
    // Anywhere else a critical kill with the skill always triples.
    game::SceneHandOver::Level = 1003;
    Loot().GiveXP(Enemy(3, 2), critical);
    StepSeconds(4.0);
    EXPECT_EQ(run.rage, 15);
    EXPECT_EQ(run.superXpTexts, 1);
}

TEST_F(LootTest, AKillRunsItsStepsInOrder) {
    Start();
    skills->Give(SkillID::GoldDropHeals);
    game::KilledEnemy golden = Enemy(2, 5);
    golden.IsGoldenEnemy = true;
    game::DamageResult result;
    Loot().EnemyKilled(golden, result);
    EXPECT_EQ(run.tutorials, 1);
    EXPECT_EQ(run.barsHidden, 1);
    EXPECT_EQ(skills->performed, std::vector<SkillID>{SkillID::GoldDropHeals});
    StepSeconds(5.0);
    EXPECT_GE(run.gold, 5) << "a golden enemy always drops";
    EXPECT_GE(run.rage, 2);
}

}  // namespace
}  // namespace stopstest

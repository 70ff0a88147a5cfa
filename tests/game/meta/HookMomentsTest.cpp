// Each countable moment of the running game reaches its records: the fight's (an epic skill, a
// ranged hit, the angel of death, a death, an obsidian level's end chest) and the hub's (a PvP
// race and the treasure level started, a brewery slot bought).
#include "game/battle/BattleCharacter.h"
#include "game/battle/EndChest.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/meta/BreweryManager.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/world/LocationManager.h"
#include "game/world/StartFightView.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/FightPanels.h"

namespace metatest {
namespace {

using game::LocationID;

// Plays out countable moments in a running fight and in the hub world, then reads the achievement
// progress they should have moved. Both fixtures borrow MetaHelpers: HoldAll gives the hero the
// catalogue's daily and weekly contracts once a fight or world has started, and Progress reads a
// record's count, or -1 when there is no such record. The counts belong to the shared profile and
// add up within a test, so the order of the moments decides the expected numbers.
class FightMoments : public testsupport::FightScenarioTest, public MetaHelpers {
protected:
    // Returns false when the fight does not start or has no hero, so callers assert on it before
    // they dereference hero.
    bool Start(LocationID location) {
        testsupport::FightOptions options;
        options.location = location;
        if (!fight.Start(options)) return false;
        hero = testsupport::FightScenario::Controller()->GetHeroBattleCharacter();
        testsupport::FightScenario::Controller()->IsStoppedAtLocation = true;
        HoldAll();
        return hero != nullptr;
    }
    // Needs a started fight with at least one enemy, as front() does not check for an empty list.
    game::Enemy* AnEnemy() const { return testsupport::FightScenario::Enemies().front(); }
    game::BattleCharacter* hero = nullptr;
};

TEST_F(FightMoments, AnEpicSkillARangedHitTheAngelAndADeathAreCounted) {
    ASSERT_TRUE(Start(LocationID::Fight_1_1));
    game::Skill* epic = nullptr;
    // Takes the first epic skill that can be given at this point instead of naming one, so the
    // test does not depend on a particular skill; the null check below catches a table without
    // any.
    for (game::Skill* s : game::SkillFactory::GetAllSkills()) {
        if (s->Rarity == game::SkillRarity::Epic && s->CanGiveSkill()) {
            epic = s;
            break;
        }
    }
    ASSERT_NE(epic, nullptr);
    hero->ActivateSkill(*epic, true);
    EXPECT_EQ(Progress(AchievementID::GetEpicSkillsProgress), 1);
    EXPECT_EQ(Progress(AchievementID::GetEpicSkillsProgressDaily), 1);
    EXPECT_EQ(Progress(AchievementID::GetEpicSkillsProgressWeekly), 1);

    // Both hits are ranged and cannot be dodged, and they differ only in damage type. Two hits
    // with a count of 1 therefore show that the exploding one was left out.
    game::Damage arrow(AnEnemy(), game::DamageType::Normal, 1.0f);
    arrow.IsRanged = true;
    arrow.IsUndodgeAble = true;
    hero->TakeDamage(arrow);
    game::Damage blast(AnEnemy(), game::DamageType::Exploding, 1.0f);
    blast.IsRanged = true;
    blast.IsUndodgeAble = true;
    hero->TakeDamage(blast);
    EXPECT_EQ(Progress(AchievementID::GetHitByArrowsProgressDaily), 1) << "an explosion is no arrow";
    EXPECT_EQ(Progress(AchievementID::GetHitByArrowsProgressWeekly), 1);

    // The buff takes up one lethal hit: the first leaves DieDaily at 0 and counts the angel, and
    // the same damage dealt again finds no buff and brings DieDaily to 1.
    hero->AddBuff(std::make_shared<game::AngelOfDeathBuff>());
    game::Damage lethal(AnEnemy(), game::DamageType::Normal, 100000.0f);
    lethal.IsUndodgeAble = true;
    lethal.IsArmorPiercing = true;
    hero->TakeDamage(lethal);
    EXPECT_EQ(Progress(AchievementID::UseAngelOfDeathProgress), 1);
    EXPECT_EQ(Progress(AchievementID::DieDaily), 0) << "saved, not dead";
    hero->TakeDamage(lethal);
    EXPECT_EQ(Progress(AchievementID::DieDaily), 1);
}

TEST_F(FightMoments, AnObsidianLevelsEndChestCountsBothLevels) {
    ASSERT_TRUE(Start(LocationID::ObsidianLevel1));
    const auto chests = engine::FindObjectsOfType<game::EndChest>(true);
    ASSERT_FALSE(chests.empty());
    // Calls the chest's trigger directly, so the hero need not fight through the level to reach
    // it.
    chests.front()->TriggerOnCharacterEnterBehaviour();
    EXPECT_EQ(Progress(AchievementID::FinishLevelsProgress), 1);
    EXPECT_EQ(Progress(AchievementID::FinishObsidianLevelsProgress), 1);
}

class HubMoments : public worldtest::WorldTest, public MetaHelpers {};

TEST_F(HubMoments, APvPRaceATreasureRunAndABrewerySlotAreCounted) {
    ASSERT_TRUE(StartWorld([](game::Party& party) { Win(party, {1001, 1002}); }));
    HoldAll();
    game::LocationManager::Instance()->OpenStartFightView(static_cast<LocationID>(3000));
    scene.StepFrames(2);
    ASSERT_NE(PreFight(), nullptr);
    Tap(*PreFight()->startButton);
    EXPECT_EQ(Progress(AchievementID::TryPvP), 1);
    EXPECT_EQ(Progress(AchievementID::TryPvPWeekly), 1);

    // A second start with one more win for the treasure level. HoldAll is repeated after it so
    // that the contracts are held by the hero of this start.
    ASSERT_TRUE(StartWorld([](game::Party& party) { Win(party, {1001, 1002, 1003}); }));
    HoldAll();
    game::LocationManager::Instance()->OpenStartFightView(LocationID::TreasureLevel);
    scene.StepFrames(2);
    ASSERT_NE(PreFight(), nullptr);
    Tap(*PreFight()->startButton);
    EXPECT_EQ(Progress(AchievementID::TryTreasureRun), 1);

    // Compared with the count just before, which need not be zero. A missing record fails too: it
    // reads -1 both times, while -1 + 1 expects 0.
    const int slots = Progress(AchievementID::UnlockBrewingSlotProgress);
    game::BreweryManager::Instance().UnlockSlot();
    EXPECT_EQ(Progress(AchievementID::UnlockBrewingSlotProgress), slots + 1);
}

}  // namespace
}  // namespace metatest

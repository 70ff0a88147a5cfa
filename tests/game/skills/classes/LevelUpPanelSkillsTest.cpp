// The pick modifiers and rerolls with the fight's own level-up panel: the hero of the first fight
// gains the skill, a level-up opens the panel over the paused fight and the player picks with the
// keys 1-3.
#include <gtest/gtest.h>

#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/skills/BattleLevelUp.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillFactory.h"
#include "tests/support/FightScenario.h"

namespace {

using game::SkillID;

class LevelUpPanelSkills : public testsupport::FightScenarioTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fight.Start({}));
        hero = game::BattleCharacter::Hero();
        ui = game::CharacterUI::Instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(ui, nullptr);
    }
    void Gain(SkillID id, float value = 0.0f) {
        game::Skill& skill = game::SkillFactory::GetSkill(id);
        skill.Value = value;
        hero->ActivateSkill(skill, true);
    }
    // Rage enough for the next level: the panel opens on its offer, which is answered.
    std::vector<game::Skill*> LevelUp() {
        hero->AddRage(game::GameBalancer::GetNextRageXPRequirement(hero->BattleLevel) - hero->rage, SkillID::None);
        EXPECT_TRUE(ui->IsPanelOpen());
        return ui->activeLevelup ? ui->activeLevelup->availableSkills : std::vector<game::Skill*>{};
    }

    game::BattleCharacter* hero = nullptr;
    game::CharacterUI* ui = nullptr;
};

TEST_F(LevelUpPanelSkills, GainAllThreeNextOneGainsTheWholeOfferAtThePick) {
    Gain(SkillID::GainAllThreeNextOne);
    const std::vector<game::Skill*> offered = LevelUp();
    ASSERT_EQ(offered.size(), 3u);
    fight.PressKey(engine::Key::Num2);
    for (const game::Skill* skill : offered) EXPECT_TRUE(game::SkillChecker::HasSkill(skill->ID));
    EXPECT_TRUE(hero->SkillsThatWillAffectNextLevelUp.empty());
    EXPECT_FALSE(ui->IsPanelOpen());
    // The next level-up is a plain one.
    const std::vector<game::Skill*> next = LevelUp();
    ASSERT_EQ(next.size(), 3u);
    fight.PressKey(engine::Key::Num1);
    EXPECT_TRUE(game::SkillChecker::HasSkill(next[0]->ID));
    EXPECT_FALSE(game::SkillChecker::HasSkill(next[1]->ID));
}

TEST_F(LevelUpPanelSkills, PickTwoSkillsNextLevelUPLeavesTheOfferOpenForASecondPick) {
    Gain(SkillID::PickTwoSkillsNextLevelUP);
    const std::vector<game::Skill*> offered = LevelUp();
    ASSERT_EQ(offered.size(), 3u);
    fight.PressKey(engine::Key::Num1);
    EXPECT_TRUE(ui->IsPanelOpen());
    EXPECT_TRUE(hero->SkillsThatWillAffectNextLevelUp.empty());
    fight.PressKey(engine::Key::Num3);
    EXPECT_FALSE(ui->IsPanelOpen());
    EXPECT_TRUE(game::SkillChecker::HasSkill(offered[0]->ID));
    EXPECT_FALSE(game::SkillChecker::HasSkill(offered[1]->ID));
    EXPECT_TRUE(game::SkillChecker::HasSkill(offered[2]->ID));
}

TEST_F(LevelUpPanelSkills, TheFreeRerollComesWithEachLevelUpAndDoesNotCarryOver) {
    Gain(SkillID::ReRollLevelUps, 2.0f);
    Gain(SkillID::RerollEachLevelOnce);
    EXPECT_EQ(hero->LevelUpRerolls, 2);
    LevelUp();
    EXPECT_EQ(hero->LevelUpRerolls, 3);
    fight.PressKey(engine::Key::Num1);
    EXPECT_EQ(hero->LevelUpRerolls, 2);
    // A reroll spends the free one; the pick then takes none back.
    LevelUp();
    EXPECT_EQ(hero->LevelUpRerolls, 3);
    ui->OnPressReRoll();
    ASSERT_TRUE(ui->IsPanelOpen());
    EXPECT_EQ(hero->LevelUpRerolls, 2);
    fight.PressKey(engine::Key::Num1);
    EXPECT_EQ(hero->LevelUpRerolls, 2);
}

}  // namespace

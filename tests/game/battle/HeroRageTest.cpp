// Rage, rage levels and their offers, level-up effects, rerolls and the run's currencies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/Character.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/skills/SkillsManager.h"
#include "tests/game/battle/HeroFixture.h"

namespace herofight {
namespace {

using game::GameBalancer;
using game::SkillID;

// The fixture stands in for the fight UI: it keeps each level-up offer the hero opens and the last
// rage slider values. Tests add rage and then read these records, with no offer being answered in
// between.
class HeroRageTest : public HeroFightTest {
protected:
    void SetUp() override {
        HeroFightTest::SetUp();
        testsupport::BattleUi().on.ShowLevelUpUI = [this](std::shared_ptr<game::BattleLevelUp> offer) {
            offers.push_back(std::move(offer));
        };
        testsupport::BattleUi().on.UpdateRageSlider = [this](float value, float max, bool) {
            slider = {value, max};
        };
    }
    // A manager over a few skills of the catalogue's kind, none of them active.
    void GiveManager(std::vector<SkillID> ids, game::SkillRarity rarity = game::SkillRarity::Common) {
        // The manager is built from raw pointers, so the skills stay in owned, which belongs to
        // the fixture and outlives the call. Clearing it destroys the skills of an earlier call.
        owned.clear();
        std::vector<game::Skill*> all;
        for (SkillID id : ids) {
            owned.push_back(std::make_unique<game::Skill>(id));
            owned.back()->Rarity = rarity;
            all.push_back(owned.back().get());
        }
        hero->InitSkillsManager(std::make_shared<game::SkillsManager>(all));
    }

    std::vector<std::shared_ptr<game::BattleLevelUp>> offers;
    // No expected slider value is negative, so the starting pair can't be mistaken for a real
    // update.
    std::pair<float, float> slider{-1.0f, -1.0f};
    std::vector<std::unique_ptr<game::Skill>> owned;
};

TEST_F(HeroRageTest, TheLevelLoopStopsWhereTheTableStopsRising) {
    // The table repeats once at 25 and 26 (two offers from one threshold) and for good from 28.
    for (int level = 0; level <= 27; ++level) {
        // Holding exactly the requirement is enough to level up; the comparison includes the
        // threshold itself.
        EXPECT_TRUE(
            game::BattleCharacter::ShouldLevelUp(GameBalancer::GetNextRageXPRequirement(level), level))
            << level;
    }
    // The same 668246 rage passes at level 28 and fails at 29, so the stop depends on the level
    // and not on the amount. Ten million at level 40 fails for the same reason.
    EXPECT_TRUE(game::BattleCharacter::ShouldLevelUp(668246, 28));
    EXPECT_FALSE(game::BattleCharacter::ShouldLevelUp(668246, 29));
    EXPECT_FALSE(game::BattleCharacter::ShouldLevelUp(10'000'000, 40));
    EXPECT_FALSE(game::BattleCharacter::ShouldLevelUp(2, 0));

    GiveManager({});
    // One call runs the loop through levels 0 to 28 and stops at 29, which gives 29 offers. The
    // manager has no skills, so an offer is opened even when there is nothing to put in it.
    hero->AddRage(10'000'000, SkillID::None);
    EXPECT_EQ(hero->BattleLevel, 29);
    EXPECT_EQ(offers.size(), 29u);
    // At the top the slider shows full, never a division by nothing.
    EXPECT_EQ(slider, (std::pair<float, float>{1.0f, 1.0f}));
    hero->AddRage(5, SkillID::None);
    EXPECT_EQ(hero->BattleLevel, 29);
}

TEST_F(HeroRageTest, OneGainCanOpenSeveralOffersWithoutRepeatingSkills) {
    GiveManager({SkillID::Muscle, SkillID::CritChance, SkillID::CritDamage, SkillID::Dodge,
                 SkillID::AttackSpeed, SkillID::MaxHP, SkillID::HealAtLevelUp});
    std::vector<game::Skill*> pending;
    // The handler reports the skills of the offers already recorded. While the second offer is
    // being built the first is still unanswered, and this query is how its skills become known and
    // can be left out.
    testsupport::BattleUi().on.GetSkillsPendingLevelUp = [this] {
        std::vector<game::Skill*> shown;
        for (auto& offer : offers)
            shown.insert(shown.end(), offer->availableSkills.begin(), offer->availableSkills.end());
        return shown;
    };
    hero->AddRage(12, SkillID::None);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(hero->BattleLevel, 2);
    for (game::Skill* skill : offers[1]->availableSkills) {
        const auto& first = offers[0]->availableSkills;
        // Skills are compared by pointer, which works because both offers draw on the same objects
        // in owned.
        EXPECT_EQ(std::find(first.begin(), first.end(), skill), first.end());
    }
    // The slider counts from the last threshold passed, not from zero. The second level is reached
    // at 10 rage, so 12 rage shows 2, and the 14 is the distance from 10 to the next threshold at
    // 24.
    EXPECT_EQ(slider, (std::pair<float, float>{2.0f, 14.0f}));
    // The pending-skills handler reads this fixture's offers, so the seams are installed afresh
    // before the test ends.
    testsupport::InstallFakeFightSeams();
}

TEST_F(HeroRageTest, AnOfferOfOneSkillIsShownAndSoundedSafely) {
    GiveManager({SkillID::Muscle}, game::SkillRarity::Rare);
    // The first threshold is 3: the table test shows that 2 rage is not enough at level 0, and 3
    // opens exactly one offer here.
    hero->AddRage(3, SkillID::None);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->availableSkills.size(), 1u);
}

TEST_F(HeroRageTest, NegativeRageAndADeadHerosRageChangeNothing) {
    engine::LogCapture capture;
    hero->AddRage(-1, SkillID::None);
    EXPECT_EQ(capture.Count("Trying to add negative rage"), 1);
    hero->hp = 0;
    // 50 rage would be enough for several offers on a living hero, so an unchanged total and no
    // offers show that the gain was dropped as a whole.
    hero->AddRage(50, SkillID::None);
    EXPECT_EQ(hero->GetRage(), 0);
    EXPECT_TRUE(offers.empty());
}

TEST_F(HeroRageTest, AForcedRarityAffectsOnlyTheNextOffer) {
    GiveManager({SkillID::Muscle, SkillID::CritChance, SkillID::CritDamage, SkillID::Dodge});
    hero->AddForcedLevelUpRarity(game::SkillRarity::Epic);
    // 10 rage reaches two thresholds in one call. The first offer uses up the forced rarity, and
    // the second is already back to Common.
    hero->AddRage(10, SkillID::None);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0]->forcedRarity, game::SkillRarity::Epic);
    EXPECT_EQ(offers[1]->forcedRarity, game::SkillRarity::Common);
}

TEST_F(HeroRageTest, ALevelUpHealsWithTheCardLevelsOfSkillsThatCannotGrow) {
    hero->hp = 50;
    GiveManager({SkillID::Muscle, SkillID::CritChance, SkillID::CritDamage});
    std::vector<game::Skill*> offered;
    for (auto& skill : owned) offered.push_back(skill.get());
    const int base = GameBalancer::GetHealAtLevelUp();
    hero->OnLevelUpDone(offered);
    const int levels = owned[0]->GetLevel() + owned[1]->GetLevel() + owned[2]->GetLevel();
    // The heal is the base amount plus one hit point for each card level. With three skills at
    // level 1, for example, he would gain base + 3.
    EXPECT_EQ(hero->hp, 50 + base + levels);
}

TEST_F(HeroRageTest, RerollsCurrenciesAndCards) {
    // Removing a reroll when there is none leaves the count at zero. If it went to -1, the two
    // added next would leave 0 instead of 1 after the second removal.
    hero->RemoveReroll();
    EXPECT_EQ(hero->LevelUpRerolls, 0);
    hero->AddLevelUpReRoll(2, SkillID::ReRollLevelUps, false);
    hero->RemoveReroll();
    EXPECT_EQ(hero->LevelUpRerolls, 1);
    // Zero and negative amounts are ignored, so rubies can't be taken away through this call.
    hero->AddBattleRuby(0);
    hero->AddBattleRuby(-3);
    EXPECT_EQ(hero->GetBattleRuby(), 0);
    hero->AddBattleRuby(2);
    hero->AddBattleGold(15, true);
    hero->AddBattleCard(3);
    EXPECT_EQ(hero->GetBattleRuby(), 2);
    EXPECT_EQ(hero->GetBattleGold(), 15);
    EXPECT_EQ(hero->GetBattleCards(), 3);
}

TEST_F(HeroRageTest, ASkillGainedElsewhereIsActivatedOnceWithItsRarityHooks) {
    GiveManager({SkillID::Muscle}, game::SkillRarity::Rare);
    std::vector<SkillID> messages;
    testsupport::BattleUi().on.AddHudMessage = [&](SkillID id) { messages.push_back(id); };
    // Both hooks are given before the activation because ActivateSkill is what performs them; the
    // offered skill is Rare, which makes both of them apply.
    skills->Give(SkillID::IncreaseMaxHpWithEachRareSkill);
    skills->Give(SkillID::RareAndEpicLevelUpIncreasesDmg);
    hero->ActivateSkill(*owned[0], false);
    // The second activation of the same skill must do nothing: each hook has still run once and
    // only one message was shown.
    hero->ActivateSkill(*owned[0], false);
    EXPECT_EQ(skills->Performed(SkillID::IncreaseMaxHpWithEachRareSkill), 1);
    EXPECT_EQ(skills->Performed(SkillID::RareAndEpicLevelUpIncreasesDmg), 1);
    EXPECT_EQ(messages, std::vector<SkillID>{SkillID::Muscle});
    EXPECT_TRUE(hero->character->HasTriedSkill(SkillID::Muscle));
}

}  // namespace
}  // namespace herofight

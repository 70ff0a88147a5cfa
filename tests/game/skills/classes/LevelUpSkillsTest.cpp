// The level-up and skill-gain skills, one row per skill and situation: the hero (60 of 100 HP, 0
// of 10 armor, 10 damage) completes a level-up, gains a skill or has an offer drawn, with his
// opponent and the line behind it (50 HP each) in sight, and the row states the outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/StatusEffect.h"
#include "game/skills/BattleLevelUp.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

using game::SkillRarity;
using game::StatusEffectType;

// Plays the level-up and skill-gain table one row at a time through the fixture's Play, then runs
// the cases that need several steps in a fixture of their own. A row pairs a skill and its numbers
// with an act, and most acts complete a level-up, gain a second skill or do nothing because the
// skill's own gain is the subject. The outcome is read from the hit points, armor and count in the
// row, and from a check function where these don't suffice. Offers are caught through the hook of
// the test battle UI, which stands between the hero's level-up and the panel. A last table test
// holds the rows against the list of the family.
class LevelUpSkillRows : public SkillRows {};

// The rows are brace lists in field order, so a row that brings its own act must also name the
// enemy kind and the flag before it. This short name keeps those rows readable.
constexpr auto kEnemy = game::EnemyKind::Enemy;
// The level-up heal of an account without upgrades.
constexpr int kLevelUpHeal = 2;

// A level-up is completed on an offer of no skills; the queued hits land.
game::AttackData LevelUpDone(SkillFightTest& f) {
    // The empty offer means that no skill is gained here, so changes come from the row's skill and
    // from the plain level-up heal, which takes 60 HP to 62.
    f.hero->OnLevelUpDone({});
    f.Run(2.0);
    // No attack of the hero is played, so there is no attack data to hand on. The checks in this
    // table ignore the argument.
    return game::AttackData();
}
// For rows where gaining the skill is the whole event, or where the check itself draws the offers.
game::AttackData NoAct(SkillFightTest&) {
    return game::AttackData();
}
// Skills of each rarity whose gain does nothing else.
SkillID OfRarity(SkillRarity rarity) {
    // The skill must leave maxima and hit points alone, or the rows could not tell its effect from
    // that of the skill they test.
    switch (rarity) {
        case SkillRarity::Common:
            return SkillID::ThornsOnSight;
        case SkillRarity::Rare:
            return SkillID::OnsightCanStun;
        case SkillRarity::Epic:
            return SkillID::DyingOnSight;
    }
    return SkillID::None;
}
// The hero gains a skill of the rarity.
SkillRow::Act GainA(SkillRarity rarity) {
    // The rarity is captured by value because the act is stored in the table and runs long after
    // GainA has returned.
    return [rarity](SkillFightTest& f) {
        game::Skill& skill = f.Catalogue(OfRarity(rarity));
        // Guards the choice in OfRarity: if the catalogue gave the skill another rarity, the "Not"
        // rows could pass for the wrong reason.
        EXPECT_EQ(skill.Rarity, rarity);
        // This is the second skill the hero owns, next to the row's own.
        // HavingSkillsGiveDoubleMaxHP therefore counts two: with a required count of 2 the maximum
        // goes from 100 to 200, with 3 it stays at 100.
        f.hero->ActivateSkill(skill, true);
        return game::AttackData();
    };
}
// The default of 10 is the hero's starting damage, so a row that names only HP and armor also
// proves that the damage did not move.
SkillRow::Check Maxima(int maxHP, int maxArmor, int maxDamage = 10) {
    return [=](SkillFightTest& f, const game::AttackData&) {
        EXPECT_EQ(f.hero->GetMaxHP(), maxHP);
        EXPECT_EQ(f.hero->GetMaxArmor(), maxArmor);
        EXPECT_EQ(f.hero->GetMaxDamage(), maxDamage);
    };
}
bool Has(const game::Being* being, StatusEffectType type) {
    return being->beingStatusEffects->HasEffect(type);
}
// Compares the whole list including its order, so a skill queued twice or a leftover entry fails
// as well.
SkillRow::Check Pending(std::vector<SkillID> ids) {
    return [ids](SkillFightTest& f, const game::AttackData&) {
        EXPECT_EQ(f.hero->SkillsThatWillAffectNextLevelUp, ids);
    };
}
// The offers the hero's next level-ups draw.
std::vector<std::shared_ptr<game::BattleLevelUp>> NextOffers(SkillFightTest& f, int count) {
    std::vector<std::shared_ptr<game::BattleLevelUp>> offers;
    // Stands in for the panel and collects each offer instead of opening it. The shared pointers
    // keep the offers alive for the caller.
    testsupport::BattleUi().on.ShowLevelUpUI = [&](std::shared_ptr<game::BattleLevelUp> offer) {
        offers.push_back(std::move(offer));
    };
    // The level-ups follow each other without a pick in between, so no offered skill is gained and
    // each draw starts from the same owned skills.
    for (int i = 0; i < count; ++i) f.hero->DoLevelUp();
    // The hook refers to the local vector, so it has to be removed before this function returns; a
    // later level-up would otherwise write to a vector that is gone.
    testsupport::BattleUi().on.ShowLevelUpUI = nullptr;
    return offers;
}
bool AllOf(const game::BattleLevelUp& offer, std::initializer_list<SkillRarity> rarities) {
    // std::all_of is true for an empty range, so without this test an offer that drew nothing
    // would pass for any rarity.
    return !offer.availableSkills.empty() &&
           std::all_of(offer.availableSkills.begin(), offer.availableSkills.end(), [&](const game::Skill* s) {
               return std::find(rarities.begin(), rarities.end(), s->Rarity) != rarities.end();
           });
}

// clang-format off
const std::vector<SkillRow> kRows = {
    // ---- the level-up done step ----
    // 2.5 rounds half to even.
    {"HealAtLevelUp", SkillID::HealAtLevelUp, 2.5f, 0.0f, 0, nullptr, {{50}, 60 + kLevelUpHeal + 2}, nullptr, kEnemy,
     false, LevelUpDone},
    {"IncreaseMaxHPAtLevelUp", SkillID::IncreaseMaxHPAtLevelUp, 1.5f, 0.0f, 0, nullptr, {{50}, 60 + kLevelUpHeal},
     Maxima(102, 10), kEnemy, false, LevelUpDone},
    {"RepairArmorLevelUp", SkillID::RepairArmorLevelUp, 4.0f, 0.0f, 0, nullptr, {{50}, 60 + kLevelUpHeal, 4},
     nullptr, kEnemy, false, LevelUpDone},
    {"RepairArmorLevelUpLight", SkillID::RepairArmorLevelUpLight, 2.5f, 0.0f, 0, nullptr,
     {{50}, 60 + kLevelUpHeal, 2}, nullptr, kEnemy, false, LevelUpDone},
    {"InstaKillAtLevelUpTheFirstInSight", SkillID::InstaKillAtLevelUp, 1.0f, 0.0f, 2, nullptr,
     {{0, 50, 50}, 60 + kLevelUpHeal}, nullptr, kEnemy, false, LevelUpDone},
    {"KillTwoRandomWhenLevelUp", SkillID::KillTwoRandomWhenLevelUp, 2.0f, 0.0f, 2, nullptr,
     {{0, 0, 50}, 60 + kLevelUpHeal}, nullptr, kEnemy, false, LevelUpDone},
    {"KillTwoRandomWhenLevelUpWithNobodyInSight", SkillID::KillTwoRandomWhenLevelUp, 2.0f, 0.0f, 0,
     [](SkillFightTest& f, game::Skill&) { f.enemies[0]->transform().SetPosition({30.0f, 0.0f, 0.0f}); },
     {{50}, 60 + kLevelUpHeal}, nullptr, kEnemy, false, LevelUpDone},
    {"FullyHealAtLevelUp", SkillID::FullyHealAtLevelUp, 0.0f, 0.0f, 0, nullptr, {{50}, 100}, nullptr, kEnemy, false,
     LevelUpDone},
    {"FullyRepairAtLevelUp", SkillID::FullyRepairAtLevelUp, 0.0f, 0.0f, 0, nullptr, {{50}, 60 + kLevelUpHeal, 10},
     nullptr, kEnemy, false, LevelUpDone},
    {"LevelUpIncreasesDmg", SkillID::LevelUpIncreasesDmg, 2.0f, 0.0f, 0, nullptr, {{50}, 60 + kLevelUpHeal},
     Maxima(100, 10, 12), kEnemy, false, LevelUpDone},
    {"LevelUpStunsEveryEnemyOfTheLevel", SkillID::LevelUpStunsEnemies, 2.0f, 0.0f, 1,
     [](SkillFightTest& f, game::Skill&) { f.AddEnemy(30.0f); }, {{50, 50, 50}, 60 + kLevelUpHeal},
     [](SkillFightTest& f, const game::AttackData&) {
         // Includes the enemy that the setup adds at 30, the distance the row with nobody in sight
         // uses, so the stun is shown not to depend on sight.
         for (const game::Enemy* enemy : f.enemies) EXPECT_TRUE(Has(enemy, StatusEffectType::Stun));
     },
     kEnemy, false,
     [](SkillFightTest& f) {
         // Leaves out the two-second run of LevelUpDone, so the stun is looked for without that
         // time having been spent.
         f.hero->OnLevelUpDone({});
         return game::AttackData();
     }},
    {"LevelUpWillMarkEnemy", SkillID::LevelUpWillMarkEnemy, 0.0f, 0.0f, 0, nullptr, {{50}, 60 + kLevelUpHeal},
     [](SkillFightTest& f, const game::AttackData&) {
         // The mark is a status effect and costs nothing by itself: the enemy still has its 50 HP.
         EXPECT_TRUE(Has(f.enemies[0], StatusEffectType::ExplodeOnDeath));
     },
     kEnemy, false, LevelUpDone},
    {"LevelUpIncreasesMaxArmor", SkillID::LevelUpIncreasesMaxArmor, 3.0f, 0.0f, 0, nullptr,
     {{50}, 60 + kLevelUpHeal}, Maxima(100, 13), kEnemy, false, LevelUpDone},

    // ---- gaining a skill of a rarity ----
    {"IncreaseMaxArmorWithEachCommonSkillAtItsOwnGain", SkillID::IncreaseMaxArmorWithEachCommonSkill, 2.0f, 0.0f,
     0, nullptr, {{50}}, Maxima(100, 12), kEnemy, true, NoAct},
    {"IncreaseMaxArmorWithEachCommonSkill", SkillID::IncreaseMaxArmorWithEachCommonSkill, 2.0f, 0.0f, 0, nullptr,
     {{50}}, Maxima(100, 12), kEnemy, false, GainA(SkillRarity::Common)},
    {"IncreaseMaxArmorWithEachCommonSkillNotARare", SkillID::IncreaseMaxArmorWithEachCommonSkill, 2.0f, 0.0f, 0,
     nullptr, {{50}}, Maxima(100, 10), kEnemy, false, GainA(SkillRarity::Rare)},
    {"IncreaseMaxHpWithEachRareSkill", SkillID::IncreaseMaxHpWithEachRareSkill, 2.0f, 0.0f, 0, nullptr, {{50}},
     Maxima(102, 10), kEnemy, false, GainA(SkillRarity::Rare)},
    {"IncreaseMaxHpWithEachRareSkillNotAnEpic", SkillID::IncreaseMaxHpWithEachRareSkill, 2.0f, 0.0f, 0, nullptr,
     {{50}}, Maxima(100, 10), kEnemy, false, GainA(SkillRarity::Epic)},
    {"FullyHealIfGettingEpicSkill", SkillID::FullyHealIfGettingEpicSkill, 0.0f, 0.0f, 0, nullptr, {{50}, 100},
     nullptr, kEnemy, false, GainA(SkillRarity::Epic)},
    {"FullyHealIfGettingEpicSkillNotARare", SkillID::FullyHealIfGettingEpicSkill, 0.0f, 0.0f, 0, nullptr, {{50}},
     nullptr, kEnemy, false, GainA(SkillRarity::Rare)},
    {"RareAndEpicLevelUpIncreasesDmgOnARare", SkillID::RareAndEpicLevelUpIncreasesDmg, 2.0f, 0.0f, 0, nullptr,
     {{50}}, Maxima(100, 10, 12), kEnemy, false, GainA(SkillRarity::Rare)},
    {"RareAndEpicLevelUpIncreasesDmgOnAnEpic", SkillID::RareAndEpicLevelUpIncreasesDmg, 2.0f, 0.0f, 0, nullptr,
     {{50}}, Maxima(100, 10, 12), kEnemy, false, GainA(SkillRarity::Epic)},
    {"RareAndEpicLevelUpIncreasesDmgNotOnACommon", SkillID::RareAndEpicLevelUpIncreasesDmg, 2.0f, 0.0f, 0, nullptr,
     {{50}}, Maxima(100, 10, 10), kEnemy, false, GainA(SkillRarity::Common)},
    {"HavingSkillsGiveDoubleMaxHPAtTheCount", SkillID::HavingSkillsGiveDoubleMaxHP, 0.0f, 2.0f, 0, nullptr,
     {{50}}, Maxima(200, 10), kEnemy, false, GainA(SkillRarity::Common)},
    {"HavingSkillsGiveDoubleMaxHPBelowTheCount", SkillID::HavingSkillsGiveDoubleMaxHP, 0.0f, 3.0f, 0, nullptr,
     {{50}}, Maxima(100, 10), kEnemy, false, GainA(SkillRarity::Common)},
    {"DeflectAfterLevelUpForItsRoundedSeconds", SkillID::DeflectAfterLevelUp, 2.5f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The 7 points would take the hero from 60 to 53. He stays at 60 as long as the deflect
         // is on.
         game::Damage hit(f.enemies[0], game::DamageType::Normal, 7.0f);
         f.hero->TakeDamage(hit);
         EXPECT_EQ(f.hero->hp, 60);
         // 2.5 rounds half to even to 2 seconds, so the effect is over after 2.5 seconds. Rounded
         // up to 3 it would still be there.
         f.Run(2.5);
         EXPECT_FALSE(Has(f.hero, StatusEffectType::DeflectAfterLevelUp));
     },
     kEnemy, false,
     [](SkillFightTest& f) {
         // The level-up shows its offer through this hook; an empty one lets it pass without a
         // panel or a pick.
         testsupport::BattleUi().on.ShowLevelUpUI = [](std::shared_ptr<game::BattleLevelUp>) {};
         // The full requirement is added without subtracting the rage the hero has, which is
         // enough for the next level from an empty bar.
         f.hero->AddRage(game::GameBalancer::GetNextRageXPRequirement(f.hero->BattleLevel), SkillID::None);
         // The effect is expected right after the level-up, before any pick, since OnLevelUpDone
         // is not called here.
         EXPECT_TRUE(Has(f.hero, StatusEffectType::DeflectAfterLevelUp));
         return game::AttackData();
     }},

    // ---- the next offers and picks ----
    {"GainAllThreeNextOneWaitsForThePick", SkillID::GainAllThreeNextOne, 0.0f, 0.0f, 0, nullptr, {{50}},
     Pending({SkillID::GainAllThreeNextOne}), kEnemy, true, NoAct},
    {"PickTwoSkillsNextLevelUPWaitsForThePick", SkillID::PickTwoSkillsNextLevelUP, 0.0f, 0.0f, 0, nullptr, {{50}},
     Pending({SkillID::PickTwoSkillsNextLevelUP}), kEnemy, true, NoAct},
    {"NextLevelUpIsEpic", SkillID::NextLevelUpIsEpic, 0.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // The second offer is drawn without a rarity check, as a plain draw may hold epics too.
         // The forced list must be empty after both.
         const auto offers = NextOffers(f, 2);
         EXPECT_TRUE(AllOf(*offers[0], {SkillRarity::Epic}));
         EXPECT_TRUE(f.hero->forcedSkillRarities.empty());
     },
     kEnemy, true, NoAct},
    {"GuaranteedAtleastTwoRare", SkillID::GuaranteedAtleastTwoRare, 0.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // One entry is used per offer, so two entries cover the two offers below. An epic also
         // satisfies a forced rare.
         ASSERT_EQ(f.hero->forcedSkillRarities.size(), 2u);
         const auto offers = NextOffers(f, 2);
         for (const auto& offer : offers) EXPECT_TRUE(AllOf(*offer, {SkillRarity::Rare, SkillRarity::Epic}));
     },
     kEnemy, true, NoAct},
    {"GetOneRandomRareGainsOne", SkillID::GetOneRandomRare, 0.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) {
         const auto active = f.manager->GetAllActiveSkills();
         // The row's own skill comes first and the gift second. The assertion stops the check here
         // if nothing was given, before the index below is used.
         ASSERT_EQ(active.size(), 2u);
         EXPECT_EQ(active[1]->Rarity, SkillRarity::Rare);
     },
     kEnemy, true, NoAct},
    {"RerollThisOneIsNotCountedAsOwned", SkillID::RerollThisOne, 0.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.manager->GetNumberOfActiveSkills(), 0); }, kEnemy,
     false, NoAct},
    {"NoMoreCommonSkills", SkillID::NoMoreCommonSkills, 0.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) {
         // Draws are random and a single offer could lack commons by luck, so twelve are looked
         // at.
         for (const auto& offer : NextOffers(f, 12)) {
             EXPECT_TRUE(AllOf(*offer, {SkillRarity::Rare, SkillRarity::Epic}));
         }
     },
     kEnemy, false, NoAct},
    {"ReRollLevelUpsAddsRerollsAndShowsThem", SkillID::ReRollLevelUps, 2.0f, 0.0f, 0, nullptr, {{50}, 60, 0, 2},
     [](SkillFightTest& f, const game::AttackData&) {
         EXPECT_EQ(f.hero->LevelUpRerolls, 2);
         // Differs from the 2 the skill was gained with, so the text is shown to follow the
         // rerolls left and not the skill's value.
         f.hero->LevelUpRerolls = 1;
         EXPECT_EQ(f.Catalogue(SkillID::ReRollLevelUps).GetSkillCountText(), "1");
     },
     kEnemy, true, NoAct},
    {"RerollEachLevelOnceGivesOneReroll", SkillID::RerollEachLevelOnce, 0.0f, 0.0f, 0, nullptr, {{50}},
     [](SkillFightTest& f, const game::AttackData&) { EXPECT_EQ(f.hero->LevelUpRerolls, 1); }, kEnemy, false,
     [](SkillFightTest&) {
         // Performs the skill directly, without a level-up, so the single reroll comes from this
         // one call.
         game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::RerollEachLevelOnce);
         return game::AttackData();
     }},
};
// clang-format on

TEST_P(LevelUpSkillRows, OneLevelUpGainOrOffer) {
    Play();
}

// GoogleTest needs the names that RowName returns to be distinct and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LevelUpSkillRows, ::testing::ValuesIn(kRows), RowName);

TEST(LevelUpSkillTable, EveryLevelUpAndSkillGainSkillHasItsRows) {
    // Comparing sets hides duplicates, so the size is pinned separately: a skill listed twice
    // would only show here.
    EXPECT_EQ(kLevelUpSkills.size(), 27u);
    // Works in both directions: a listed skill without a row fails, and so does a row for a skill
    // that is not listed. Several rows for one skill count once.
    EXPECT_EQ(IdsOf(kRows), std::set<SkillID>(kLevelUpSkills.begin(), kLevelUpSkills.end()));
}

// For cases that need a hand-made offer, a controlled pool of skills or several gains in a row,
// which a table row cannot express.
class LevelUpSkills : public SkillFightTest {
protected:
    // The skills of the offers waiting for their pick, as the level-up panel answers.
    void WaitingInOffers(std::vector<game::Skill*> skills) {
        // The list is copied into the hook, so the answer stays valid after the caller's vector is
        // gone.
        testsupport::BattleUi().on.GetSkillsPendingLevelUp = [skills] { return skills; };
    }
};

TEST_F(LevelUpSkills, GainAllThreeNextOneGainsEveryOfferedSkillOnceAndIsUsedUp) {
    Line(0);
    Gain(SkillID::GainAllThreeNextOne);
    std::vector<int> gains(3, 0);
    const std::vector<SkillID> offered = {SkillID::ThornsOnSight, SkillID::OnsightCanStun, SkillID::MaxHP};
    game::BattleLevelUp offer(*manager, 1, {}, SkillRarity::Common);
    // The constructor's own choice is thrown away and replaced by known skills, so the
    // expectations do not depend on a draw.
    offer.availableSkills.clear();
    for (SkillID id : offered) offer.availableSkills.push_back(&WithNumbers(id, 3.0f, 0.0f));
    // The hero already has one of them: it is not gained again.
    Give(SkillID::OnsightCanStun);
    // Only the first card is picked; the other two must come from the pending skill.
    hero->PerformPendingLevelUpSkillOnPickUp(offer, *offer.availableSkills[0]);
    for (SkillID id : offered) EXPECT_TRUE(manager->HasSkill(id)) << engine::EnumName(id);
    // MaxHP's gain ran once.
    EXPECT_EQ(hero->GetMaxHP(), 103);
    EXPECT_TRUE(hero->SkillsThatWillAffectNextLevelUp.empty());
    // The next pick is a plain one.
    hero->PerformPendingLevelUpSkillOnPickUp(offer, *offer.availableSkills[0]);
    EXPECT_EQ(hero->GetMaxHP(), 103);
}

TEST_F(LevelUpSkills, GetOneRandomRareGivesNoSkillOwnedOrWaitingInAnOffer) {
    Line(0);
    std::vector<game::Skill*> rares;
    for (game::Skill* skill : manager->AllSkills) {
        // Skills that cannot be given at all are left out, since they could never be the one
        // drawn.
        if (skill->Rarity == SkillRarity::Rare && skill->CanGiveSkill()) rares.push_back(skill);
    }
    // One to own, one to leave free and at least one to wait in an offer.
    ASSERT_GE(rares.size(), 3u);
    // One rare is owned, one is left free, every other waits in an offer.
    game::Skill* owned = rares[0];
    game::Skill* free = rares[1];
    Give(owned->ID);
    // Only the second rare remains possible, which makes the random draw predictable.
    WaitingInOffers(std::vector<game::Skill*>(rares.begin() + 2, rares.end()));
    Gain(SkillID::GetOneRandomRare);
    EXPECT_TRUE(manager->HasSkill(free->ID));
}

TEST_F(LevelUpSkills, GetOneRandomRareWithNothingLeftGivesNothing) {
    Line(0);
    std::vector<game::Skill*> everything;
    for (game::Skill* skill : manager->AllSkills) {
        // The skill under test is left out of the waiting ones, as it is gained itself and is the
        // single active skill at the end.
        if (skill->ID != SkillID::GetOneRandomRare) everything.push_back(skill);
    }
    WaitingInOffers(everything);
    Gain(SkillID::GetOneRandomRare);
    EXPECT_EQ(manager->GetAllActiveSkills().size(), 1u);
}

TEST_F(LevelUpSkills, ARedrawnOfferKeepsItsSizeWithoutOwnedOrWaitingSkills) {
    Line(0);
    Gain(SkillID::NoMoreCommonSkills);
    // Every skill but five waits in other offers, two of the five are owned.
    std::vector<game::Skill*> waiting;
    std::vector<game::Skill*> left;
    for (game::Skill* skill : manager->AllSkills) {
        // Skills already owned go into neither list, so the five in the left list are still to be
        // had.
        if (manager->HasSkill(skill->ID)) continue;
        (left.size() < 5 && skill->CanGiveSkill() ? left : waiting).push_back(skill);
    }
    ASSERT_EQ(left.size(), 5u);
    Give(left[0]->ID);
    Give(left[1]->ID);
    WaitingInOffers(waiting);
    // Five less the two owned leaves three, just the size of an offer, so there is no spare skill
    // to hide a wrong draw.
    for (const auto& offer : NextOffers(*this, 3)) {
        ASSERT_EQ(offer->availableSkills.size(), 3u);
        for (game::Skill* skill : offer->availableSkills) {
            EXPECT_FALSE(manager->HasSkill(skill->ID)) << engine::EnumName(skill->ID);
            // The first two entries are the owned ones, so the search starts behind them.
            EXPECT_NE(std::find(left.begin() + 2, left.end(), skill), left.end()) << engine::EnumName(skill->ID);
        }
    }
}

TEST_F(LevelUpSkills, ForcedRaritiesComeInTheOrderGained) {
    Line(0);
    Gain(SkillID::NextLevelUpIsEpic);
    Gain(SkillID::GuaranteedAtleastTwoRare);
    // One epic entry and two rare ones, in the order of the two gains.
    ASSERT_EQ(hero->forcedSkillRarities.size(), 3u);
    EXPECT_EQ(hero->forcedSkillRarities.front(), SkillRarity::Epic);
    // Three offers use up the forced entries. The fourth is a plain draw, so nothing is asked of
    // its rarities.
    const auto offers = NextOffers(*this, 4);
    EXPECT_TRUE(AllOf(*offers[0], {SkillRarity::Epic}));
    EXPECT_TRUE(AllOf(*offers[1], {SkillRarity::Rare, SkillRarity::Epic}));
    EXPECT_TRUE(AllOf(*offers[2], {SkillRarity::Rare, SkillRarity::Epic}));
    EXPECT_TRUE(hero->forcedSkillRarities.empty());
}

TEST_F(LevelUpSkills, ADeflectOfNoSecondsIsNotStartedAtALevelUp) {
    Line(0);
    Gain(SkillID::DeflectAfterLevelUp, 0.4f);
    EXPECT_FALSE(hero->beingStatusEffects->HasEffect(StatusEffectType::DeflectAfterLevelUp));
}

}  // namespace
}  // namespace skillfight

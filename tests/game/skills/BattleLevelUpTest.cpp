// Level-up offers: the draw of skills, the rarity of an offer, the common streak and the fixed
// offers of the first story fight.
#include <algorithm>
#include <set>

#include "game/balancing/GameBalancer.h"
#include "game/skills/BattleLevelUp.h"
#include "tests/game/skills/SkillsFixture.h"

namespace skillstest {
namespace {

using game::BattleLevelUp;
using game::GameBalancer;

// Checks which skills a level-up offers by scripting the random words and comparing what comes
// out. Some tests build a nine-skill catalogue with MakeCatalogue and ask its SkillsManager
// directly, so that a scripted word picks a known skill; others construct a BattleLevelUp, which
// makes its draw in the constructor. An offer made that way needs EnterFight first, since outside
// a fight it comes out empty. State carries over between the offers of one test: the common streak
// on the hero and the number of tries on the profile.
class BattleLevelUpTest : public SkillsTest {
protected:
    // A made-up catalogue: commons A B C D (A only matters against archers), rares R1 R2 R3,
    // epics E1 E2.
    void MakeCatalogue() {
        a = MakeSkill(SkillID::Muscle, SkillRarity::Common, true);
        b = MakeSkill(SkillID::CritChance, SkillRarity::Common);
        c = MakeSkill(SkillID::CritDamage, SkillRarity::Common);
        d = MakeSkill(SkillID::Dodge, SkillRarity::Common);
        r1 = MakeSkill(SkillID::AttackSpeed, SkillRarity::Rare);
        r2 = MakeSkill(SkillID::MaxHP, SkillRarity::Rare);
        r3 = MakeSkill(SkillID::HealAtLevelUp, SkillRarity::Rare);
        e1 = MakeSkill(SkillID::FuryAttack, SkillRarity::Epic);
        e2 = MakeSkill(SkillID::FirstBlowCrit, SkillRarity::Epic);
        // The order of this list is the order of the pools, so a scripted index can be read off
        // it: index 2 of B C D is D, and index 0 of the rares and epics is r1. Reordering it
        // changes what the scripted tests expect.
        manager = std::make_shared<game::SkillsManager>(std::vector<Skill*>{a, b, c, d, r1, r2, r3, e1, e2});
    }
    // The word for a rarity roll of N: a draw from 0 to `sum`.
    static uint32_t Roll(int n, int sum) { return Pick(n, sum + 1); }

    // Null until MakeCatalogue has run, like the manager below; the tests on the packaged skills
    // leave them so.
    Skill *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Skill *r1 = nullptr, *r2 = nullptr, *r3 = nullptr, *e1 = nullptr, *e2 = nullptr;
    std::shared_ptr<game::SkillsManager> manager;
};

TEST_F(BattleLevelUpTest, RarityWeightsOverEveryRoll) {
    struct Case {
        bool excludeCommon;
        float extraRare;
        // The highest roll, itself included: a sum of 100 has 101 rolls, and so the three counts
        // add up to 71 + 20 + 10 = 101.
        int sum;
        int common, rare, epic;
    };
    // The one roll beyond the sum falls to the lowest rarity allowed: 71 commons, or 21 rares once
    // commons are left out. An extra rare share of 0.5 lifts rare by half, from 20 to 30, and
    // common gives up those 10 while the sum stays 100.
    for (const Case& k : {Case{false, 0.0f, 100, 71, 20, 10}, Case{true, 0.0f, 30, 0, 21, 10},
                          Case{false, 0.5f, 100, 61, 30, 10}}) {
        int counts[3] = {0, 0, 0};
        for (int n = 0; n <= k.sum; ++n) {
            // One word is scripted per call, so each roll is tried once and the counts are exact,
            // not a sample.
            ScriptDraws({Roll(n, k.sum)});
            // The rarity is the index, which relies on Common, Rare and Epic being 0, 1 and 2.
            ++counts[static_cast<int>(
                GameBalancer::GetRandomSkillRarity(k.excludeCommon, k.extraRare, 0.0f))];
        }
        EXPECT_EQ(counts[0], k.common) << k.excludeCommon << " " << k.extraRare;
        EXPECT_EQ(counts[1], k.rare) << k.excludeCommon << " " << k.extraRare;
        EXPECT_EQ(counts[2], k.epic) << k.excludeCommon << " " << k.extraRare;
    }
}

TEST_F(BattleLevelUpTest, ARangedSkillIsRedrawnOnALevelWithoutArchers) {
    MakeCatalogue();
    testsupport::SkillAnswers().on.LevelHasRangedEnemies = [] { return false; };
    // Pool A B C D: A is drawn first and set aside; then D from B C D, B from B C, C.
    ScriptDraws({Pick(0, 4), Pick(2, 3), Pick(0, 2), Pick(0, 1)});
    EXPECT_EQ(Ids(manager->RollForSkill(3, {}, SkillRarity::Common)),
              (std::vector<SkillID>{d->ID, b->ID, c->ID}));

    testsupport::SkillAnswers().on.LevelHasRangedEnemies = [] { return true; };
    // With archers nothing is set aside, so three words are enough: A from A B C D, D from B C D,
    // B from B C. The result keeps the order of the draws.
    ScriptDraws({Pick(0, 4), Pick(2, 3), Pick(0, 2)});
    EXPECT_EQ(Ids(manager->RollForSkill(3, {}, SkillRarity::Common)),
              (std::vector<SkillID>{a->ID, d->ID, b->ID}));
}

TEST_F(BattleLevelUpTest, AnOfferStaysFullWhenTheRedrawEmptiesItsPool) {
    MakeCatalogue();
    testsupport::SkillAnswers().on.LevelHasRangedEnemies = [] { return false; };
    manager->AddActiveSkill(d->ID, true);  // the common pool is A B C
    // A set aside, B, C: the common pool is empty, so the last skill comes from the others.
    ScriptDraws({Pick(0, 3), Pick(0, 2), Pick(0, 1), Pick(0, 5)});
    // The last word picks from five skills, not six: r1 r2 r3 e1 e2. A stays out of the fall-back
    // as long as others can fill the offer.
    const auto drawn = manager->RollForSkill(3, {}, SkillRarity::Common);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], b);
    EXPECT_EQ(drawn[1], c);
    EXPECT_EQ(drawn[2], r1);
    // Only when nothing else is left is a skill that was set aside offered after all.
    for (Skill* skill : {r1, r2, r3, e1, e2}) manager->AddActiveSkill(skill->ID, false);
    const auto last = manager->RollForSkill(3, {}, SkillRarity::Common);
    // Compared as a set, because these draws are not scripted and may come in any order.
    EXPECT_EQ(std::set<Skill*>(last.begin(), last.end()), (std::set<Skill*>{a, b, c}));
}

TEST_F(BattleLevelUpTest, AShortRarityPoolFallsBackToEveryInactiveSkillThatIsNotExcluded) {
    MakeCatalogue();
    manager->AddActiveSkill(b->ID, false);
    const std::vector<Skill*> excluded = {c, r1};
    // The draws are random here, so the rules are checked over 20 rounds.
    for (int i = 0; i < 20; ++i) {
        // E1 and E2 fill two places. The third has to come from A, D, R2 or R3, which is what
        // remains of the nine after the active B and the excluded C and R1.
        const auto drawn = manager->RollForSkill(3, excluded, SkillRarity::Epic);  // two epics only
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(std::set<Skill*>(drawn.begin(), drawn.end()).size(), 3u);
        for (Skill* skill : drawn) {
            EXPECT_NE(skill, b) << "active";
            EXPECT_FALSE(std::count(excluded.begin(), excluded.end(), skill)) << skill->ID << " excluded";
        }
    }
    // Asking for one, a pool of one gives that skill first and no fall-back.
    const auto one = manager->RollForSkill(1, excluded, SkillRarity::Rare);
    EXPECT_TRUE(one.front() == r2 || one.front() == r3);
    manager->AddActiveSkill(r2->ID, false);
    EXPECT_EQ(manager->RollForSkill(1, excluded, SkillRarity::Rare), std::vector<Skill*>{r3});
}

TEST_F(BattleLevelUpTest, SkillsWhoseRequirementIsMissingComeOnlyThroughTheFallBack) {
    MakeCatalogue();
    r1->Requirment = SkillRequirment::PotionSlot;
    r2->Requirment = SkillRequirment::PotionSlot;
    r3->Requirment = SkillRequirment::PotionSlot;
    e1->Requirment = SkillRequirment::Anvil;
    for (int i = 0; i < 10; ++i) {
        // E1 waits for an anvil this account has not unlocked, so the epic pool is E2 alone, which
        // is enough for a request for one.
        const auto drawn = manager->RollForSkill(1, {}, SkillRarity::Epic);
        EXPECT_EQ(drawn.front(), e2);
    }
    // The three rares lack their potion slot, which leaves the rare pool empty; the offer must
    // still come out with three skills.
    const auto offer = manager->RollForSkill(3, {}, SkillRarity::Rare);
    EXPECT_EQ(offer.size(), 3u) << "no rare may be offered: the whole catalogue is the pool";
}

TEST_F(BattleLevelUpTest, OffersPendingTogetherNeverShareASkill) {
    LoadPackagedSkills();
    auto fight = game::SkillsManager::CreateForFight();
    // 1005 and not 1001, because the first story fight replaces some of its draws with fixed
    // lists.
    EnterFight(1005, fight);
    for (int round = 0; round < 30; ++round) {
        std::vector<Skill*> pending;
        std::vector<std::vector<Skill*>> offers;
        for (int level = 1; level <= 4; ++level) {
            // Each offer gets the skills of the earlier ones as exclusions: nine are barred at
            // level 4 and twelve are pending at the end. A repeat would make the set smaller than
            // the vector.
            BattleLevelUp offer(level, pending, SkillRarity::Common);
            ASSERT_EQ(offer.availableSkills.size(), 3u);
            pending.insert(pending.end(), offer.availableSkills.begin(), offer.availableSkills.end());
        }
        EXPECT_EQ(std::set<Skill*>(pending.begin(), pending.end()).size(), pending.size());
    }
}

TEST_F(BattleLevelUpTest, ForcedRaritiesAndNoMoreCommons) {
    LoadPackagedSkills();
    auto fight = game::SkillsManager::CreateForFight();
    EnterFight(1005, fight);
    for (SkillRarity forced : {SkillRarity::Rare, SkillRarity::Epic}) {
        // A forced Rare or Epic holds for the whole offer. Common forces nothing and leaves the
        // rarity to the roll, which is why the loop leaves it out.
        BattleLevelUp offer(2, {}, forced);
        EXPECT_EQ(offer.forcedRarity, forced);
        for (Skill* skill : offer.availableSkills) EXPECT_EQ(skill->Rarity, forced);
    }
    // Once this skill is active, an unforced offer may no longer contain a common. The roll is
    // random, hence the 20 tries.
    fight->AddActiveSkill(SkillID::NoMoreCommonSkills, true);
    for (int i = 0; i < 20; ++i) {
        BattleLevelUp offer(3, {}, SkillRarity::Common);
        for (Skill* skill : offer.availableSkills) EXPECT_NE(skill->Rarity, SkillRarity::Common);
    }
}

TEST_F(BattleLevelUpTest, SixAllCommonOffersInARowMakeTheNextOneRareOrEpic) {
    MakeCatalogue();
    EnterFight(1005, manager);
    // At 5 the rarity is rolled as usual: a roll of 0 is common.
    Hero().RageLevelUpsWithOnlyCommon = 5;
    // The script covers the rarity roll alone; which commons follow does not matter. Four commons
    // are enough for an offer of three even if A is set aside.
    ScriptDraws({Roll(0, 100)});
    BattleLevelUp fifth(1, {}, SkillRarity::Common);
    for (Skill* skill : fifth.availableSkills) EXPECT_EQ(skill->Rarity, SkillRarity::Common);
    // An all-common offer adds one to the streak, and 6 is the count at which the next roll drops
    // commons.
    EXPECT_EQ(Hero().RageLevelUpsWithOnlyCommon, 6);
    // At 6 commons are left out: the same roll is rare.
    ScriptDraws({Roll(0, 30)});
    BattleLevelUp sixth(2, {}, SkillRarity::Common);
    // The three rares of the catalogue fill the offer exactly, so no other rarity has to help out.
    for (Skill* skill : sixth.availableSkills) EXPECT_EQ(skill->Rarity, SkillRarity::Rare);
    EXPECT_EQ(Hero().RageLevelUpsWithOnlyCommon, 0);
    EXPECT_THROW(sixth.GetAvailableSkill(3), std::out_of_range);
}

TEST_F(BattleLevelUpTest, TheFirstStoryFightOffersItsFixedListsOnItsFirstTwoTries) {
    LoadPackagedSkills();
    const auto id = static_cast<game::LocationID>(1001);
    struct Case {
        int tries;
        int level;
        std::vector<SkillID> offered;  // empty: drawn
    };
    // Ordered by rising tries, because the test can only count the profile's tries up: a case for
    // try 1 placed after one for try 2 would run with the wrong number.
    const std::vector<Case> cases = {
        {1, 1, {SkillID::FirstBlowCrit, SkillID::Muscle, SkillID::MeleeDodge}},
        {1,
         2,
         {SkillID::MeleeThorns, SkillID::ArchersFirstArrowFiredBackwards,
          SkillID::HitDoesSmallDamageToBehind}},
        {1, 3, {SkillID::CritHitsNextOpponent, SkillID::HealingCrits, SkillID::CounterAttack}},
        {1, 4, {}},
        {2,
         1,
         {SkillID::DeflectEveryXAttack, SkillID::EachHitCanHitNextEnemy,
          SkillID::RangedEnemiesHitsAllyOnSight}},
        {2,
         2,
         {SkillID::HittingEnemyBeforeTheyAttackHeals, SkillID::KillingAttackHitsTwo,
          SkillID::Every10thHitHitsAll}},
        {2, 3, {}},
        {3, 1, {}},
    };
    auto fight = game::SkillsManager::CreateForFight();
    EnterFight(1001, fight);
    int tries = 0;
    for (const Case& k : cases) {
        // Brings the profile up to the tries of the case: one step before the first case, none for
        // the next three, one more for the first case of try 2.
        while (tries < k.tries) {
            Profile().AddNumberOfTry(id);
            ++tries;
        }
        // A drawn offer is sure to change a 3: all commons make it 4, anything rarer resets it to
        // 0. A 3 afterwards therefore means that the streak was left alone.
        Hero().RageLevelUpsWithOnlyCommon = 3;
        // Nothing is passed as pending and the offered skills are not added to the fight, so the
        // fixed lists stay whole from case to case.
        BattleLevelUp offer(k.level, {}, SkillRarity::Common);
        ASSERT_EQ(offer.availableSkills.size(), 3u);
        if (k.offered.empty()) {
            EXPECT_NE(Hero().RageLevelUpsWithOnlyCommon, 3) << "a drawn offer moves the streak";
            EXPECT_EQ(BattleLevelUp::GetTutorialSkills(k.tries, k.level), std::vector<SkillID>{});
        } else {
            EXPECT_EQ(Ids(offer.availableSkills), k.offered) << "try " << k.tries << " level " << k.level;
            EXPECT_EQ(Hero().RageLevelUpsWithOnlyCommon, 3) << "a fixed offer leaves the streak";
        }
    }
}

TEST_F(BattleLevelUpTest, AFixedOfferNeverRepeatsAnOwnedOrPendingSkill) {
    LoadPackagedSkills();
    auto fight = game::SkillsManager::CreateForFight();
    EnterFight(1001, fight);
    Profile().AddNumberOfTry(static_cast<game::LocationID>(1001));
    fight->AddActiveSkill(SkillID::Muscle, true);
    Skill* pending = &game::SkillFactory::GetSkill(SkillID::MeleeDodge);
    // The fixed list here is FirstBlowCrit, Muscle, MeleeDodge. With Muscle owned and MeleeDodge
    // pending, FirstBlowCrit keeps the first place and two other skills make up the three.
    BattleLevelUp offer(1, {pending}, SkillRarity::Common);
    ASSERT_EQ(offer.availableSkills.size(), 3u);
    EXPECT_EQ(offer.availableSkills[0]->ID, SkillID::FirstBlowCrit);
    const std::set<Skill*> distinct(offer.availableSkills.begin(), offer.availableSkills.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (Skill* skill : offer.availableSkills) {
        EXPECT_FALSE(fight->HasSkill(skill->ID)) << skill->ID;
        EXPECT_NE(skill, pending);
    }
}

TEST_F(BattleLevelUpTest, OneSkillGrantedOutsideAnOfferIsNeverAPendingOne) {
    MakeCatalogue();
    // Archers are needed because A is related to ranged enemies and would otherwise be set aside.
    testsupport::SkillAnswers().on.LevelHasRangedEnemies = [] { return true; };
    // The pending skills come from the battle UI here, not from an argument. With B C D pending, A
    // is the one common left.
    testsupport::BattleUi().on.GetSkillsPendingLevelUp = [this] { return std::vector<Skill*>{b, c, d}; };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(manager->RollForSkillExcludingPending(1, SkillRarity::Common).front(), a);
    }
}

TEST_F(BattleLevelUpTest, OutsideAFightAnOfferIsEmpty) {
    LoadPackagedSkills();
    // EnterFight was not called, and the constructor then leaves the list empty instead of
    // failing, although the catalogue is loaded.
    BattleLevelUp offer(1, {}, SkillRarity::Common);
    EXPECT_TRUE(offer.availableSkills.empty());
}

}  // namespace
}  // namespace skillstest

/*
 * Checks the objects that describe a hit: Damage with its flags, skills and queued effects, the
 * DamageResult made from it, and the modifier in AttackData. Much of it is about what is shared
 * and what is copied. A skill list handed to the constructor stays shared with the caller and the
 * result, while both ways of copying a Damage give the copy a list of its own. No scene is needed,
 * so the attackers are null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/battle/BattleActs.h"

namespace game {
namespace {

TEST(BattleActsTest, ThornsAndHealingHitsAreUndodgeableWithEveryConstructor) {
    auto list = std::make_shared<SkillList>();
    // Going through the whole enum means that a newly added damage type is checked too, and is
    // expected to be dodgeable.
    for (DamageType type : engine::EnumValues<DamageType>()) {
        const bool undodgeable = type == DamageType::Thorns || type == DamageType::FromHealing;
        EXPECT_EQ(Damage(nullptr, type).IsUndodgeAble, undodgeable) << type;
        EXPECT_EQ(Damage(nullptr, type, 3.0f).IsUndodgeAble, undodgeable) << type;
        EXPECT_EQ(Damage(nullptr, type, 3.0f, SkillID::AllThorns).IsUndodgeAble, undodgeable) << type;
        EXPECT_EQ(Damage(nullptr, type, 3.0f, list).IsUndodgeAble, undodgeable) << type;
    }
}

TEST(BattleActsTest, TheListConstructorSharesTheCallersListAndTheResultSharesTheHits) {
    auto list = std::make_shared<SkillList>(SkillList{SkillID::Muscle});
    Damage damage(nullptr, DamageType::Normal, 5.0f, list);
    // The result is made before the two skills are added, so it can show them only if it shares
    // the list.
    DamageResult result(damage);
    damage.AddSkillsAffecting(SkillID::CritChance);
    list->push_back(SkillID::AllThorns);

    const SkillList expected{SkillID::Muscle, SkillID::CritChance, SkillID::AllThorns};
    EXPECT_EQ(*list, expected);
    EXPECT_EQ(damage.GetSkillsAffecting(), expected);
    EXPECT_EQ(result.GetSkillsAffected(), expected);
}

TEST(BattleActsTest, ASkillCopyKeepsTheNumbersAndDropsTheFlagsAndEffects) {
    Damage original(nullptr, DamageType::Normal, 7.5f, SkillID::Muscle);
    // Each flag is moved away from its default, so that a dropped one can be told from one that
    // was kept.
    original.IsCritical = true;
    original.IsUndodgeAble = true;
    original.IsRanged = true;
    original.WillAlwaysMissHero = true;
    original.CritChance = 12.0f;
    original.AttackType = AttackType::StabAttack;
    original.IsArmorPiercing = true;
    original.IsDrain = true;
    original.ForceMissAttack = true;
    original.SkipSound = true;
    original.WillInstaKillEnemyIfHit = true;
    original.AddFxToPlay(ParticleType::Reduce, nullptr);

    Damage copy = Damage::CopyOf(original);
    EXPECT_EQ(copy.Amount, 7.5f);
    EXPECT_TRUE(copy.IsCritical);
    EXPECT_TRUE(copy.IsUndodgeAble);
    EXPECT_TRUE(copy.IsRanged);
    EXPECT_TRUE(copy.WillAlwaysMissHero);
    EXPECT_EQ(copy.CritChance, 12.0f);
    EXPECT_EQ(copy.AttackType, AttackType::Normal);
    EXPECT_FALSE(copy.IsArmorPiercing || copy.IsDrain || copy.ForceMissAttack || copy.SkipSound ||
                 copy.WillInstaKillEnemyIfHit);
    EXPECT_FALSE(copy.HasFxToPlay());
    // The new skill must not appear in the original, which shows that the copy has its own list.
    copy.AddSkillsAffecting(SkillID::CritChance);
    EXPECT_EQ(original.GetSkillsAffecting(), SkillList{SkillID::Muscle});
}

TEST(BattleActsTest, AFullCopyIsIndependentButKeepsEverything) {
    Damage original(nullptr, DamageType::Thorns, 2.0f, SkillID::AllThorns);
    original.IsArmorPiercing = true;
    original.AddFxToPlay(ParticleType::Reduce, nullptr);
    // Unlike CopyOf, the copy constructor also keeps armor piercing and the queued effects.
    Damage clone(original);
    clone.AddSkillsAffecting(SkillID::Muscle);
    clone.Amount *= 2.0f;
    EXPECT_TRUE(clone.IsArmorPiercing);
    EXPECT_TRUE(clone.HasFxToPlay());
    EXPECT_EQ(original.Amount, 2.0f);
    EXPECT_EQ(original.GetSkillsAffecting(), SkillList{SkillID::AllThorns});
}

TEST(BattleActsTest, QueuedEffectsPlayOnceInOrder) {
    Damage damage(nullptr, DamageType::Normal, 1.0f);
    damage.PlayFx();  // nothing queued: nothing happens
    std::vector<int> played;
    damage.fxToPlayIfHit.push_back([&] { played.push_back(1); });
    damage.fxToPlayIfHit.push_back([&] { played.push_back(2); });
    damage.PlayFx();
    // The first call empties the queue. If it did not, the result would be 1, 2, 1, 2.
    damage.PlayFx();
    EXPECT_EQ(played, (std::vector<int>{1, 2}));
}

TEST(BattleActsTest, ANormalAttackHasModifierOneWhateverItHolds) {
    AttackData data(AttackType::Normal);
    // The field is written directly while the type stays Normal, so the type must outrank the
    // stored 3.0.
    data.specialAttackModifier = 3.0f;
    EXPECT_EQ(data.GetSpecialAttackDmgModifier(), 1.0f);
    data.SetAttackType(AttackType::FuryAttack, 2.5f);
    EXPECT_EQ(data.GetSpecialAttackDmgModifier(), 2.5f);
}

}  // namespace
}  // namespace game

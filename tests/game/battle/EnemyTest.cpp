// An enemy's stats, its part in the hit pipeline, its looks and its death.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/core/Enum.h"
#include "game/battle/Arrow.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/EnemyKinds.h"
#include "game/battle/EnemyBody.h"
#include "game/battle/BattleInterface.h"
#include "game/battle_ui/BattleUIScene.h"
#include "game/battle_ui/BattleUiSprites.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/common/LocalizationManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/Colors.h"
#include "game/hero/Party.h"
#include "game/battle/EnemyGroup.h"
#include "game/levels/Level.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::Enemy;
using game::LocationID;

// Rules checked through direct calls on enemies rather than through a played-out fight. The hard
// mode is held by the Party singleton, which outlives a test, so it is reset on both sides of each
// one: a hard mode left on would change the HP and damage that the next test expects.
class EnemyRules : public BattleTest {
public:
    void SetUp() override {
        BattleTest::SetUp();
        game::Party::Instance().ResetForTests();
    }
    // Mirror of SetUp: the Party is reset while the fixture still stands, and the base tears the
    // battle down last.
    void TearDown() override {
        game::Party::Instance().ResetForTests();
        BattleTest::TearDown();
    }
    // The running fight is on the level.
    void PlayOn(LocationID id) {
        // Each call makes a fresh Level object and points the controller at it, so a test can
        // change level halfway. Earlier Level objects stay in the world; only the ActiveLevel
        // pointer moves.
        auto* level = engine::GameObject::Create("Level")->AddComponent<game::Level>();
        level->locationdID = id;
        controller->ActiveLevel = level;
    }
    // A hit with no dealer attached. It is marked undodgeable so that a dodge cannot swallow it
    // and the tests can compare exact amounts.
    static game::Damage HeroHit(float amount) {
        game::Damage damage(nullptr, game::DamageType::Normal, amount);
        damage.IsUndodgeAble = true;
        return damage;
    }
};

// On this level both HP and damage grow by 2.5: 100 becomes 250, 2 becomes 5, and 5 becomes 12.5,
// which is cut to 12 because damage is a whole number.
TEST_F(EnemyRules, HardModeOneBoostsMaximumHpAndDamageWhileAnyHardModeShowsRedEyes) {
    PlayOn(LocationID::Fight5Hard1);
    game::Party::Instance().LoadCurrentHardMode(1);
    Enemy* enemy = AddEnemy({.hp = 100, .minDamage = 2, .maxDamage = 5});
    auto* viewer = enemy->gameObject().AddComponent<game::CharacterViewer>();
    // The level, the hard mode and the viewer must all be in place before this frame: the enemy
    // starts in it, filling its HP to the boosted maximum and colouring its eyes.
    Step(kFrame);
    EXPECT_EQ(enemy->GetMaxHP(), 250);
    EXPECT_EQ(enemy->hp, 250) << "starts full";
    EXPECT_EQ(enemy->GetMinDamage(), 5);
    EXPECT_EQ(enemy->GetMaxDamage(), 12);
    EXPECT_EQ(viewer->rig.PartColors(platform::SlotCategory::Eyes)[0], (engine::Color{1, 0, 0, 1}));

    // The first two hard levels boost harder.
    PlayOn(LocationID::Fight1Hard1);
    // The getters work out the boost when asked, so the enemy that started on the other level
    // follows the change without starting again. HP and damage have separate factors here: 100 to
    // 350 is 3.5 times, while 5 to 20 is 4 times.
    EXPECT_EQ(enemy->GetMaxHP(), 350);
    EXPECT_EQ(enemy->GetMaxDamage(), 20);

    // Out of hard mode: no boost, no red eyes.
    game::Party::Instance().LoadCurrentHardMode(0);
    PlayOn(LocationID::Fight_2_2);
    EXPECT_EQ(enemy->GetMaxHP(), 100);
    EXPECT_EQ(enemy->GetMaxDamage(), 5);
}

TEST_F(EnemyRules, BuffsOnAnEnemyAddToBothEndsOfItsDamage) {
    Enemy* enemy = AddEnemy({.minDamage = 2, .maxDamage = 4});
    Step(kFrame);
    // Each pass makes its own effect object, and the three stack: 3 x 2 = 6 on top of 2 and 4
    // gives 8 and 10.
    for (int i = 0; i < 3; ++i) enemy->Buff(std::make_shared<game::effects::EnemyDamageBuff>(2));
    EXPECT_EQ(enemy->GetMinDamage(), 8);
    EXPECT_EQ(enemy->GetMaxDamage(), 10);
}

// Reductions are subtracted one after the other and the result stops at zero: 4 - 2 - 5 would be
// -3, yet the hero receives a hit of 0, not a negative one that would heal.
TEST_F(EnemyRules, WeakeningSkillsCanBringAHitToNothingButItStillLands) {
    skills->Give(SkillID::WeakenAllEnemies, 2.0f);
    skills->Give(SkillID::ReduceEnemyMelee, 5.0f);
    Enemy* enemy = AddEnemy({.minDamage = 4, .maxDamage = 4});
    Step(kFrame);
    // Called directly, so no delay or wind-up has to pass before the hit is recorded.
    enemy->DealMeleeAttackDamage();
    ASSERT_EQ(hero->hits.size(), 1u) << "a hit of 0 still goes through the pipeline";
    EXPECT_FLOAT_EQ(hero->hits[0].amount, 0.0f);

    // A ranged enemy is weakened by the ranged skill instead.
    skills->Give(SkillID::ReduceEnemyRanged, 1.0f);
    auto* archer = AddEnemy<game::Archer>({.minDamage = 4, .maxDamage = 4});
    Step(kFrame);
    // Builds the hit without firing an arrow. The melee reduction of 5 is still owned, so the
    // result of 4 - 2 - 1 = 1 shows that it was left out; the tags below confirm which skills
    // touched the amount.
    game::Damage shot = archer->GetDamage(hero, archer->attackData);
    EXPECT_FLOAT_EQ(shot.Amount, 1.0f);
    EXPECT_TRUE(shot.IsRanged);
    EXPECT_TRUE(shot.IsAffectedBy(SkillID::WeakenAllEnemies));
    EXPECT_TRUE(shot.IsAffectedBy(SkillID::ReduceEnemyRanged));
    EXPECT_FALSE(shot.IsAffectedBy(SkillID::ReduceEnemyMelee));
}

// The skill's value is a share added to the hit: 10 x (1 + 0.5) = 15. ModifyIncomingDamage changes
// the damage object it is handed, which is why every check below starts from a new one.
TEST_F(EnemyRules, HitsBehindTheLineGrowUnlessTheSkillIsAlreadyOnTheHit) {
    skills->Give(SkillID::DamageToBehindTheLine, 0.5f);
    Enemy* front = AddEnemy({.x = 2.0f, .hp = 100});
    Enemy* back = AddEnemy({.x = 4.6f, .hp = 100});
    Step(kFrame);

    game::Damage first = HeroHit(10.0f);
    front->ModifyIncomingDamage(first);
    EXPECT_FLOAT_EQ(first.Amount, 10.0f) << "the front enemy is not behind the line";

    game::Damage second = HeroHit(10.0f);
    back->ModifyIncomingDamage(second);
    EXPECT_FLOAT_EQ(second.Amount, 15.0f);

    // The tag stands for a hit that already carries this skill. It must come through at 10,
    // otherwise the same bonus could be applied to one hit twice.
    game::Damage tagged = HeroHit(10.0f);
    tagged.AddSkillsAffecting(SkillID::DamageToBehindTheLine);
    back->ModifyIncomingDamage(tagged);
    EXPECT_FLOAT_EQ(tagged.Amount, 10.0f);

    // The fallen front enemy still counts for 0.17 s.
    front->InstaDie(SkillID::None, false, false);
    EXPECT_TRUE(back->IsBehindTheLine());
    Run(0.1);
    EXPECT_TRUE(back->IsBehindTheLine());
    // Now 0.2 s have passed since the death, more than the 0.17 s of grace, so the back enemy has
    // become the front one.
    Run(0.1);
    EXPECT_FALSE(back->IsBehindTheLine());
}

// Tries each way to die on an enemy that is already dead: a second execution, a late hit and an
// explosion. The kill hook is the witness, since it would run again for every death that got
// through, paying out its reward more than once.
TEST_F(EnemyRules, AnEnemyDiesOnceWhateverKillsItAgain) {
    skills->Give(SkillID::KillHeal);
    Enemy* enemy = AddEnemy({});
    Step(kFrame);
    enemy->InstaDie(SkillID::None, false, false);
    enemy->InstaDie(SkillID::None, true, true);
    game::Damage late = HeroHit(50.0f);
    enemy->TakeDamage(late);
    enemy->Explode(SkillID::None);
    EXPECT_EQ(skills->Performed(SkillID::KillHeal), 1);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_TRUE(enemy->IsOnDeathLayer());
}

// Compares the whole sequence, so a kill hook that is added, dropped or moved fails here. Owning
// every skill is what makes each hook report itself; with an ordinary set of skills most of the
// order would go unseen.
TEST_F(EnemyRules, AKillRunsItsHooksInOrderWithTheLootFirst) {
    skills->ownsEverySkill = true;
    Enemy* enemy = AddEnemy({});
    Step(kFrame);
    // Drops whatever was recorded while the enemy was starting, leaving only the hooks of the
    // kill.
    skills->performed.clear();
    enemy->InstaDie(SkillID::None, false, false);
    const std::vector<SkillID> expected = {
        SkillID::TrippleRageEveryFourthEnemy, SkillID::KillHeal, SkillID::KillingRepairsArmor,
        SkillID::FearfulExecution, SkillID::FastHealingKill, SkillID::AllThorns, SkillID::KillingRefillsPotion,
        SkillID::KillingEnemyBehindHeals, SkillID::IncreaseDmgAfterKillingEnemy, SkillID::HealFullySoon,
        SkillID::RepairFullySoon, SkillID::CriticalKillStillsLifeFromRandom, SkillID::CritKillsIncreasesMaxHp,
        SkillID::OnDyingHasChanceToExplodeEnemy, SkillID::DoExtraDamageAndHeal,
        SkillID::KillingIncreasesRangedDodge, SkillID::KillingEnemyDealsThornDamageToOneEnemy,
        SkillID::EachKillStunsRangedEnemy, SkillID::TwoEnemiesInBackTakeDmgWhenKill,
        SkillID::StunEnemyWhenKillingEnemyInfrontOfit, SkillID::DeflectAfterKill,
        SkillID::EnemyInBackDiesWillAttackEnemyInFront, SkillID::EachKillInBackDrains,
        SkillID::EachKillDrainsFromRandom, SkillID::EachKillStunsAllRangedEnemy,
        SkillID::KillingEnemyInBackFiresArrows, SkillID::KillingArcherFiresArrowBackwards};
    EXPECT_EQ(skills->performed, expected);
}

// The two kinds share a middle block of seven hooks. A melee enemy adds two after it and an archer
// two before it, and neither runs the other's, so the expected lists are built around the common
// one.
TEST_F(EnemyRules, ComingIntoSightRunsTheSightHooksInOrderTheArchersOwnFirstAndTheMeleeOnesLast) {
    skills->ownsEverySkill = true;
    Enemy* melee = AddEnemy({});
    auto* archer = AddEnemy<game::Archer>({.x = 5.0f});
    Step(kFrame);
    const std::vector<SkillID> everyEnemy = {
        SkillID::OnsightCanStun, SkillID::ThornsOnSight, SkillID::EveryThirdEnemyLosesHpOnSight,
        SkillID::DyingOnSight, SkillID::OnSightHasChanceToExplodeEnemy, SkillID::OnSightCanMarkEnemyForExplosion,
        SkillID::StunAndMarkOnSight};
    std::vector<SkillID> meleeExpected = everyEnemy;
    meleeExpected.insert(meleeExpected.end(), {SkillID::DealDamageToMeleeOnSight, SkillID::MeleeHitSelfOnSight});
    std::vector<SkillID> archerExpected = {SkillID::RangedEnemiesHitsAllyOnSight, SkillID::ArchersScaredOnSight};
    archerExpected.insert(archerExpected.end(), everyEnemy.begin(), everyEnemy.end());

    skills->performed.clear();
    melee->OnSight();
    EXPECT_EQ(skills->performed, meleeExpected);
    // The record is shared by all enemies, so it is emptied again before the archer's turn.
    skills->performed.clear();
    archer->OnSight();
    EXPECT_EQ(skills->performed, archerExpected);
}

// Dying sets off the explosion, and the explosion in turn deals with an enemy that is already
// dead. The mark has to be used up on the way, or the two could keep setting each other off.
TEST_F(EnemyRules, AMarkedEnemyExplodesOnceWhenItDies) {
    Enemy* marked = AddEnemy({.hp = 20});
    // The only other enemy in sight, so the random choice of target can fall on nobody else.
    Enemy* other = AddEnemy({.x = 4.0f, .hp = 100});
    Step(kFrame);
    marked->MarkForExplosion(SkillID::OnSightCanMarkEnemyForExplosion, false);
    skills->Give(SkillID::KillHeal);
    marked->InstaDie(SkillID::None, false, false);
    // Leaves time for the explosion to follow the death; the checks below look at what is left
    // after both.
    Run(1.5);
    EXPECT_EQ(skills->Performed(SkillID::KillHeal), 1) << "the explosion does not kill it a second time";
    EXPECT_FALSE(marked->beingStatusEffects->HasEffect(game::StatusEffectType::ExplodeOnDeath));
    EXPECT_EQ(other->hp, 100 - 20) << "its maximum HP at a random enemy in sight";
}

TEST_F(EnemyRules, CardAndGoldenLooksGoBackToTheEffectPoolWhenTheEnemyDies) {
    auto* particles = engine::GameObject::Create("Particles")->AddComponent<game::BattleParticleManager>();
    Enemy* card = AddEnemy({});
    // Set before the first frame because the card look is put on when the enemy starts.
    card->IsCardEnemy = true;
    auto* viewer = card->gameObject().AddComponent<game::CharacterViewer>();
    Step(kFrame);
    EXPECT_EQ(viewer->rig.SkinColor(), game::Colors::CARDENEMYCOLOR);
    ASSERT_EQ(card->destoryOnDeath.size(), 2u);
    // Held by a Ref, which turns false if the object is destroyed. That is how the check below can
    // tell an orb that was put away from one that is gone.
    engine::Ref<engine::GameObject> orb = card->destoryOnDeath[1];

    card->InstaDie(SkillID::None, false, false);
    Step(kFrame);
    ASSERT_TRUE(orb) << "put away, not destroyed";
    EXPECT_FALSE(orb->activeSelf());

    // The next enemy's orb is the same pooled object, alive and playing.
    Enemy* next = AddEnemy({.x = 5.0f});
    next->IsCardEnemy = true;
    Step(kFrame);
    // Still one orb in the pool after two card enemies: the second took over the first one's
    // instead of having another made.
    EXPECT_EQ(particles->PoolSize(game::ParticleType::CardOrb), 1u);
    EXPECT_EQ(next->destoryOnDeath[1].Get(), orb.Get());
    EXPECT_TRUE(orb->activeInHierarchy());
}

// An arrow flying left hits only if it may hit enemies and this one did not shoot it. One flying
// right hits unless it is the target's own and set to spare its shooter. The piercing skill's shot
// deals no damage here and runs the skill's hook instead.
TEST_F(EnemyRules, AnArrowEnteringAnEnemyHitsItOnlyWhenItMay) {
    skills->Give(SkillID::ArrowsPierceEnemy);
    // One target serves all the cases. Five of them hit for 5, so it ends at 975 and no case meets
    // a dead enemy.
    Enemy* target = AddEnemy({.hp = 1000});
    Enemy* archer = AddEnemy({.x = 6.0f});
    Step(kFrame);
    struct Case {
        const char* arrow;
        bool ownArrow, right, canHitEnemy, avoidsShooter, pierces, pierceSkillShot, blind;
        bool hits;
        bool flyingOn;
    };
    // The last two columns are linked: an arrow stops when it hits without piercing. A miss flies
    // on, and so does a piercing arrow that hit.
    const Case cases[] = {
        {"at the hero", false, false, false, false, false, false, false, false, true},
        {"flying right", false, true, false, false, false, false, false, true, false},
        {"its own, flying right", true, true, false, false, false, false, false, true, false},
        {"its own, turned to spare it", true, true, true, true, false, false, false, false, true},
        {"another's that may hit enemies", false, false, true, false, false, false, false, true, false},
        {"its own that may hit enemies, flying left", true, false, true, false, false, false, false, false, true},
        {"piercing", false, true, false, false, true, false, false, true, true},
        {"the piercing skill's shot", false, true, false, false, true, true, false, false, true},
        {"a blind archer's", false, false, true, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        auto* arrow = engine::GameObject::Create("Arrow")->AddComponent<game::Arrow>();
        arrow->Shooter = c.ownArrow ? target : archer;
        // The archer is named as dealer in every case, so what makes an arrow the target's own is
        // its Shooter alone.
        arrow->damage = game::Damage(archer, game::DamageType::Normal, 5.0f);
        arrow->damage.IsUndodgeAble = true;
        arrow->IsGoingRight = c.right;
        arrow->CanHitEnemy = c.canHitEnemy;
        arrow->AvoidHittingSelfIfCanHitEnemy = c.avoidsShooter;
        arrow->WillPierceEnemies = c.pierces;
        arrow->IsArrowsPierceEnemySkillShot = c.pierceSkillShot;
        arrow->IsBlindArcherShot = c.blind;
        // HP and the hook count carry over from case to case, so each case is judged by the
        // difference it makes.
        const int hpBefore = target->hp;
        const int pierceHooks = skills->Performed(SkillID::ArrowsPierceEnemy);

        target->HandleArrow(*arrow);

        EXPECT_EQ(target->hp, c.hits ? hpBefore - 5 : hpBefore);
        EXPECT_EQ(arrow->IsFlying(), c.flyingOn);
        EXPECT_EQ(skills->Performed(SkillID::ArrowsPierceEnemy) - pierceHooks, c.pierceSkillShot ? 1 : 0);
        // The damage was built anew for this case without the tag, so it is HandleArrow that puts
        // the blind archers' skill on it.
        EXPECT_EQ(arrow->damage.IsAffectedBy(SkillID::BlindArchers), c.blind);
    }
}

// An enemy keeps its reference to a stun effect after the effect has gone back to the pool. The
// reference may therefore point at something that another enemy wears by now, and being set does
// not mean being owned.
TEST_F(EnemyRules, AStunEffectThePoolGaveToAnotherEnemyStaysWithIt) {
    engine::GameObject::Create("Particles")->AddComponent<game::BattleParticleManager>();
    Enemy* first = AddEnemy({});
    Enemy* second = AddEnemy({.x = 4.0f});
    Step(kFrame);
    first->StunEnemy(1, SkillID::None, false);
    Run(2.2);  // the stun is over: its effect went back to the pool
    ASSERT_TRUE(first->stunEffect);
    EXPECT_FALSE(first->stunEffect->activeSelf());

    second->StunEnemy(5, SkillID::None, false);
    ASSERT_EQ(second->stunEffect.Get(), first->stunEffect.Get()) << "the pool hands the free one out again";
    // The first enemy's old reference now leads to the effect on the second. It has to take
    // another from the pool; reusing the old one would move it off an enemy that is still stunned.
    first->StunEnemy(5, SkillID::None, false);
    EXPECT_NE(first->stunEffect.Get(), second->stunEffect.Get());
    EXPECT_TRUE(second->stunEffect->activeSelf());
    EXPECT_EQ(second->stunEffect->transform().parentObject(), &second->gameObject()) << "not pulled away";
    EXPECT_EQ(first->stunEffect->transform().parentObject(), &first->gameObject());

    // Stunned again while stunned, an enemy keeps the one it shows.
    engine::GameObject* shown = first->stunEffect.Get();
    first->StunEnemy(5, SkillID::None, false);
    EXPECT_EQ(first->stunEffect.Get(), shown);
}

// The bosses differ in what they bring along: one has a look and the default sound, one a female
// voice and no viewer, one a look that competes with the card enemy's. Names and sounds are set
// before the frame in which the enemies start.
TEST_F(EnemyRules, WorldBossesComeBackUndeadOnTheThroneLevelsOnly) {
    PlayOn(LocationID::Fight_6_5);
    Enemy* gorlak = AddEnemy({});
    gorlak->prefabName = game::EnemyPrefab::WorldBoss_Gorlak;
    auto* gorlakLook = gorlak->gameObject().AddComponent<game::CharacterViewer>();
    Enemy* witch = AddEnemy({});
    witch->prefabName = game::EnemyPrefab::WorldBoss_WitchCanibales;
    witch->gettingHitSoundType = game::GettingHitSoundType::Female;
    Enemy* hvespa = AddEnemy({});
    hvespa->prefabName = game::EnemyPrefab::WorldBoss_Hvespa;
    auto* hvespaLook = hvespa->gameObject().AddComponent<game::CharacterViewer>();
    Step(kFrame);

    const engine::Color undead{79 / 255.0f, 90 / 255.0f, 79 / 255.0f, 1.0f};
    EXPECT_EQ(gorlakLook->rig.SkinColor(), undead);
    EXPECT_EQ(gorlak->gettingHitSoundType, game::GettingHitSoundType::Zombie);
    // Only the sound of a boss without a female voice turns into a zombie's; this one keeps her
    // own.
    EXPECT_EQ(witch->gettingHitSoundType, game::GettingHitSoundType::Female);
    EXPECT_TRUE(hvespa->IsCardEnemy) << "this boss is always a card enemy";
    EXPECT_EQ(hvespaLook->rig.SkinColor(), undead) << "and keeps the undead look";
    EXPECT_TRUE(gorlak->IsWorldBoss());
}

// Runs over the enum itself, so a newly added kind is tested without touching this list.
TEST_F(EnemyRules, ATemplateOfEachKindMakesAWholeEnemy) {
    for (game::EnemyKind kind : engine::EnumValues<game::EnemyKind>()) {
        SCOPED_TRACE(engine::EnumName(kind));
        auto* root = engine::GameObject::Create("Template");
        Enemy* enemy = game::EnemyBody::BuildEnemy(*root, kind);
        // Set between building and starting: the HP is filled from the maximum in the first frame,
        // which gives the 10 below.
        enemy->SetMaxHP(10);
        Step(kFrame);
        EXPECT_EQ(enemy->hp, 10);
        EXPECT_TRUE(enemy->head) << "the head bone is where every being looks for it";
        EXPECT_NE(enemy->Root, nullptr);
        EXPECT_NE(enemy->characterViewer, nullptr);
        EXPECT_NE(enemy->beingAnimationController, nullptr);
        EXPECT_NE(enemy->feedbackScale, nullptr);
        EXPECT_TRUE(enemy->bloodPosition);
        // Archer is the one kind expected to be ranged; a new ranged kind has to be added to this
        // condition.
        EXPECT_EQ(engine::EnumName(kind) == std::string_view("Archer"), enemy->IsRanged());
    }
    // BuildEnemy returns the base type, so only a cast shows that the leader's own class was built
    // and not a plain enemy.
    EXPECT_NE(dynamic_cast<game::BerserkerLeader*>(
                  game::EnemyBody::BuildEnemy(*engine::GameObject::Create("T"), game::EnemyKind::BerserkerLeader)),
              nullptr);
}

// The fight's floating numbers, as the fight scene wires them to the battle engine.
class EnemyTexts : public EnemyRules {
public:
    // The numbers are handed to the controller and the interface is installed after the battle
    // exists. Tests here can then read the real texts that an enemy's calls put up.
    void SetUp() override {
        EnemyRules::SetUp();
        game::battleui::RegisterSprites();
        engine::Canvas* canvas = engine::Canvas::Create("Numbers", engine::RenderMode::WorldSpace);
        numbers = canvas->gameObject().AddComponent<game::DmgNumberManager>();
        numbers->CreatePool(canvas->gameObject(), 8);
        controller->dmgNumberManager = numbers;
        game::BattleInterface::Install(&game::BattleUIScene::Interface());
    }
    // The texts shown since `from`, oldest first.
    std::vector<game::DmgNumber*> ShownSince(int from) const {
        std::vector<game::DmgNumber*> shown;
        // The texts sit in a ring and `pointer` is the next slot to be used. With eight slots,
        // going from 7 to 1 gives slots 7 and 0. Exactly eight new texts would bring the pointer
        // back to `from` and look like none, so a test must show fewer than that between two
        // readings.
        for (int i = from; i != numbers->pointer; i = (i + 1) % static_cast<int>(numbers->dmgNumbers.size()))
            shown.push_back(numbers->dmgNumbers[static_cast<size_t>(i)].Get());
        return shown;
    }
    static std::string IconOf(const game::DmgNumber& number, size_t slot = 0) {
        const engine::Image* image = number.Images[slot];
        // A hidden image counts as no icon even if it still holds a sprite, as a reused text might
        // from its last showing.
        if (!image->gameObject().activeSelf() || image->sprite() == nullptr) return "";
        return image->sprite()->name;
    }
    game::DmgNumberManager* numbers = nullptr;
};

// The two flags are independent: one asks for the execute word, the other for the number. With
// both off the enemy dies without any text. The skill only adds its icon to the word.
TEST_F(EnemyTexts, AnExecutionShowsWhatItWasAskedToAndTheSkillOnlyWhenThereIsOne) {
    struct Case {
        SkillID skill;
        bool executeFx;
        bool damageNumber;
        std::vector<std::string> texts;  // status words, "" for a number
        std::string icon;                // on the execute text
    };
    const std::string execute = game::LocalizationManager::Instance().GetTranslation("Fight.Execute");
    const Case cases[] = {
        {SkillID::FearfulExecution, true, false, {execute}, "Skill_FearfulExecution"},
        {SkillID::None, true, false, {execute}, ""},
        {SkillID::None, false, true, {""}, ""},
        {SkillID::None, false, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.skill)) + (c.executeFx ? " fx" : "") + (c.damageNumber ? " number" : ""));
        Enemy* enemy = AddEnemy({.x = 3.0f});
        Step(kFrame);
        // Read after the enemy has started and just before the kill, so that only the kill's own
        // texts are collected.
        const int from = numbers->pointer;
        enemy->InstaDie(c.skill, c.executeFx, c.damageNumber);
        EXPECT_TRUE(enemy->IsDeadOrDying());
        const std::vector<game::DmgNumber*> shown = ShownSince(from);
        ASSERT_EQ(shown.size(), c.texts.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            if (c.texts[i].empty()) {
                // The number is the HP taken, 30 for an enemy with the fixture's default stats.
                EXPECT_EQ(shown[i]->text->text(), "30") << "the enemy's whole HP";
            } else {
                EXPECT_EQ(shown[i]->statustext->text(), c.texts[i]);
                EXPECT_EQ(IconOf(*shown[i]), c.icon);
            }
        }
    }
}

// Becoming berserk applies a damage buff as well, and that buff shows its own number first. The
// word is therefore the second text, and the damage rises from 3 to 3 + 4 = 7.
TEST_F(EnemyTexts, ABerserkShowsTheRedWordWithItsFramedPictureAboveTheEnemy) {
    Enemy* enemy = AddEnemy({});
    Step(kFrame);
    const int from = numbers->pointer;
    enemy->BecomeBerserked(4);
    const std::vector<game::DmgNumber*> shown = ShownSince(from);
    ASSERT_EQ(shown.size(), 2u) << "the buff's number, then the word";
    const game::DmgNumber& word = *shown[1];
    EXPECT_EQ(word.statustext->text(), game::LocalizationManager::Instance().GetTranslation("Fight.Berserk"));
    EXPECT_EQ(word.statustext->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(IconOf(word), "EnemyBuff_Berserk");
    EXPECT_NE(word.Frames[0]->color(), engine::Color::Clear()) << "in its frame";
    // The text stays where it appeared and does not move along with the enemy.
    EXPECT_FALSE(word.followCharacter);
    // It is placed at the head bone, or at the enemy object itself when the figure has no head.
    EXPECT_EQ(word.target.Get(), enemy->head ? enemy->head.Get() : &enemy->gameObject());
    EXPECT_EQ(enemy->GetMinDamage(), 3 + 4);
}

// Groups and their orders are set before the first frame, because an enemy decides at its start
// whether to hide. The first group keeps its default order and its enemy is visible at once.
TEST_F(EnemyTexts, AnEnemyOfALaterGroupKeepsItsFigureAndBarHiddenUntilTheHeroComesNear) {
    auto* groups = engine::GameObject::Create("Groups");
    auto* first = groups->AddComponent<game::EnemyGroup>();
    auto* later = groups->AddComponent<game::EnemyGroup>();
    later->Order = 1;
    Enemy* front = AddEnemy({});
    first->SetEntityGroup(front);
    Enemy* behind = AddEnemy({.x = 20.0f});
    later->SetEntityGroup(behind);
    Step(kFrame);
    // The bar exists from the start even for a hidden enemy; it is only switched off, so showing
    // it later needs no building.
    ASSERT_NE(behind->beingUi.Get(), nullptr);
    EXPECT_TRUE(front->Root->gameObject().activeSelf());
    EXPECT_TRUE(front->beingUi->gameObject().activeSelf());
    EXPECT_FALSE(behind->Root->gameObject().activeSelf());
    EXPECT_FALSE(behind->beingUi->gameObject().activeSelf());
    // Called directly in place of the hero walking up. It has to bring back the figure and the bar
    // together.
    behind->ActivateVisableObjects();
    EXPECT_TRUE(behind->Root->gameObject().activeSelf());
    EXPECT_TRUE(behind->beingUi->gameObject().activeSelf());
}

}  // namespace
}  // namespace battletest

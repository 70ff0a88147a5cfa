// The fight's skills manager, the skill queries combat makes through SkillChecker, and the running
// timer of the skills that act after the hero has run a while.
#include <string>

#include "engine/core/Log.h"
#include "game/battle/BattleActs.h"
#include "game/skills/RunningSkillChecker.h"
#include "game/skills/classes/RunningSkills.h"
#include "tests/game/skills/SkillsFixture.h"

namespace skillstest {
namespace {

// Notes every context it is performed with.
class RecordingSkill : public Skill {
public:
    explicit RecordingSkill(SkillID id) : Skill(id) {}
    void PerformSkill(game::BattleContext& context) override {
        ++performed;
        lastContext = &context;
        lastIntData = context.IntData;
    }
    int performed = 0;
    // Kept only to compare addresses. The context may be gone once the call has returned, so it
    // must not be dereferenced later; that is why IntData is copied out during the call.
    const game::BattleContext* lastContext = nullptr;
    // Starts at -1 so that a recorded 0 can only come from a context that was really passed in.
    int lastIntData = -1;
};

class SkillsManagerTest : public SkillsTest {
protected:
    void SetUp() override {
        SkillsTest::SetUp();
        // The tests reach these skills by position, so the order matters: 0 is Muscle, 1 Dodge, 2
        // Frenzy, 3 BeeSting, and the recording KillHeal follows at 4. A new skill belongs at the
        // end.
        for (SkillID id : {SkillID::Muscle, SkillID::Dodge, SkillID::Frenzy, SkillID::BeeSting}) {
            catalogue.push_back(MakeSkill(id, SkillRarity::Common));
        }
        recording = std::make_unique<RecordingSkill>(SkillID::KillHeal);
        // The catalogue holds plain pointers. This skill is owned by the fixture's own member and
        // the four others by the base fixture, whose TearDown unbinds the checker before any of
        // them is destroyed.
        catalogue.push_back(recording.get());
        manager = std::make_shared<game::SkillsManager>(catalogue);
        game::SkillsManagerBackend::BindToSkillChecker(manager);
        testsupport::SkillAnswers().on.OnSkillAdded = [this](SkillID id) { added.push_back(id); };
    }

    std::vector<Skill*> catalogue;
    std::unique_ptr<RecordingSkill> recording;
    std::shared_ptr<game::SkillsManager> manager;
    std::vector<SkillID> added;
};

TEST_F(SkillsManagerTest, GainedSkillsListLevelUpPicksFirstAndAreNeverAddedTwice) {
    EXPECT_TRUE(manager->AddActiveSkill(SkillID::Dodge, false));
    EXPECT_TRUE(manager->AddActiveSkill(SkillID::Frenzy, true));
    EXPECT_TRUE(manager->AddActiveSkill(SkillID::Muscle, false));
    EXPECT_TRUE(manager->AddActiveSkill(SkillID::BeeSting, true));
    // The two skills added with true come first, and inside both groups the order of gaining is
    // kept: Dodge was gained before Muscle, Frenzy before BeeSting.
    EXPECT_EQ(Ids(manager->GetAllActiveSkills()),
              (std::vector<SkillID>{SkillID::Frenzy, SkillID::BeeSting, SkillID::Dodge, SkillID::Muscle}));
    // The notifications follow the order of the calls, not the order of the list above.
    EXPECT_EQ(added,
              (std::vector<SkillID>{SkillID::Dodge, SkillID::Frenzy, SkillID::Muscle, SkillID::BeeSting}));

    // Again, from either source: nothing changes and nothing is refreshed.
    EXPECT_FALSE(manager->AddActiveSkill(SkillID::Dodge, true));
    // Frenzy is offered with the other flag this time. It must stay in the list it is already in,
    // so both lists keep two entries and no fifth notification arrives.
    EXPECT_FALSE(manager->AddActiveSkill(SkillID::Frenzy, false));
    EXPECT_EQ(manager->ActiveSkillsFromRage.size(), 2u);
    EXPECT_EQ(manager->ActiveSkillsFromLevel.size(), 2u);
    EXPECT_EQ(added.size(), 4u);

    EXPECT_EQ(Ids(manager->GetAllNonActiveSkills()), std::vector<SkillID>{SkillID::KillHeal});
    // Neither id is in the five-skill catalogue. That is an error and throws, whereas a skill the
    // hero already has is an ordinary case and answers false.
    for (SkillID id : {SkillID::None, SkillID::CritChance}) {
        try {
            manager->AddActiveSkill(id, true);
            ADD_FAILURE() << id << " was activated";
        } catch (const game::SkillsManagerError& e) {
            EXPECT_STREQ(e.what(), "Error activating skill");
        }
    }
    try {
        manager->GetValueFromActiveSkill(SkillID::KillHeal);
        ADD_FAILURE() << "an inactive skill answered";
    } catch (const game::SkillsManagerError& e) {
        EXPECT_STREQ(e.what(), "Player Does not have this skill");
    }
}

TEST_F(SkillsManagerTest, HiddenSkillsAreNotCountedAsOwned) {
    LoadPackagedSkills();
    // The small catalogue of the fixture lacks the two hidden skills, so this test builds a second
    // manager from the packaged one.
    auto fight = game::SkillsManager::CreateForFight();
    fight->AddActiveSkill(SkillID::GetOneRandomRare, true);
    fight->AddActiveSkill(SkillID::RerollThisOne, true);
    fight->AddActiveSkill(SkillID::Muscle, false);
    // Three skills were added but only Muscle counts; the other two are found through
    // GetSkillsOnlyForLevelUp instead.
    EXPECT_EQ(fight->GetNumberOfActiveSkills(), 1);
    EXPECT_EQ(Ids(fight->GetSkillsOnlyForLevelUp()),
              (std::vector<SkillID>{SkillID::GetOneRandomRare, SkillID::RerollThisOne}));
}

TEST_F(SkillsManagerTest, ValueQueriesAnswerTheDefaultWithoutTheSkillAndNoteTheSkillWithIt) {
    game::Heal heal(5, false);
    EXPECT_EQ(game::SkillChecker::GetSkillValue(SkillID::Dodge, &heal, 7.0f), 7.0f);
    EXPECT_TRUE(heal.GetSkillsAffecting().empty());

    manager->AddActiveSkill(SkillID::Dodge, true);
    // The value is changed after the skill was gained and the next query already answers 3, so the
    // manager reads the skill itself and keeps no number from the moment of adding.
    catalogue[1]->Value = 3.0f;
    EXPECT_EQ(game::SkillChecker::GetSkillValue(SkillID::Dodge, &heal, 7.0f), 3.0f);
    EXPECT_EQ(heal.GetSkillsAffecting(), std::vector<SkillID>{SkillID::Dodge});

    struct Case {
        float value;
        int rounded;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. Adding 0.5
    // and cutting would give 3 for the first case. Other values go to the nearest whole number.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{2.6f, 3}, Case{-0.4f, 0}}) {
        catalogue[1]->Value = c.value;
        EXPECT_EQ(game::SkillChecker::GetSkillValueAsInt(SkillID::Dodge, nullptr, 0.0f), c.rounded)
            << c.value;
    }
    EXPECT_EQ(game::SkillChecker::GetSkillValueAsInt(SkillID::Muscle, nullptr, 4.5f), 4)
        << "the default rounds too";

    // The chance comes from the catalogue whether the hero has the skill or not.
    catalogue[2]->Chance = 12.5f;
    // Frenzy was not gained, yet the answer is its own 12.5 rounded to the even 12 and not the
    // default of 99. The default does not cover for a skill outside the catalogue either: the
    // manager throws for it.
    EXPECT_EQ(game::SkillChecker::GetSkillChanceAsInt(SkillID::Frenzy, 99.0f), 12);
    EXPECT_THROW(manager->GetSkillChanceValue(SkillID::CritChance), game::SkillsManagerError);
}

TEST_F(SkillsManagerTest, CountQueries) {
    EXPECT_EQ(game::SkillChecker::GetSkillCount(SkillID::Dodge), 0.0f);
    game::SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::Dodge);
    EXPECT_EQ(catalogue[1]->Count, 0) << "not owned: nothing";

    manager->AddActiveSkill(SkillID::Dodge, false);
    game::SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::Dodge);
    game::SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::Dodge);
    // Two steps up and three down end at -1, so the count is not held at zero.
    for (int i = 0; i < 3; ++i) game::SkillChecker::DecreaseCountIfPlayerHasIt(SkillID::Dodge);
    EXPECT_EQ(game::SkillChecker::GetSkillCount(SkillID::Dodge), -1.0f);

    // Starts from 2 so that adding and replacing give different results: 2 + 4 is 6. To reach an
    // exact count, a caller has to reset it first.
    catalogue[1]->Count = 2;
    game::SkillChecker::SetCountIfPlayerHasIt(SkillID::Dodge, 4);
    EXPECT_EQ(game::SkillChecker::GetSkillCount(SkillID::Dodge), 6.0f) << "the value is added";
    game::SkillChecker::ResetCountIfPlayerHasIt(SkillID::Dodge);
    EXPECT_EQ(game::SkillChecker::GetSkillCount(SkillID::Dodge), 0.0f);
}

TEST_F(SkillsManagerTest, PerformingRunsOnlyAnOwnedSkillWithItsContext) {
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::KillHeal);
    EXPECT_EQ(recording->performed, 0);

    manager->AddActiveSkill(SkillID::KillHeal, false);
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::KillHeal);
    EXPECT_EQ(recording->performed, 1);
    EXPECT_EQ(recording->lastIntData, 0) << "a new empty context";

    game::BattleContext context;
    context.IntData = 9;
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::KillHeal, context);
    // The same address means the skill works on the caller's context and not on a copy, so what it
    // writes there is visible to the caller.
    EXPECT_EQ(recording->lastContext, &context);
    EXPECT_EQ(recording->lastIntData, 9);
}

TEST_F(SkillsManagerTest, RollsNeedTheSkillAndUseItsChance) {
    // Chances of 100 and 0 make the result independent of the number drawn. The first roll fails
    // although its chance is certain, which leaves the missing skill as the only reason.
    catalogue[0]->Chance = 100.0f;
    EXPECT_FALSE(game::SkillChecker::RollForSkill(SkillID::Muscle));
    manager->AddActiveSkill(SkillID::Muscle, false);
    EXPECT_TRUE(game::SkillChecker::RollForSkill(SkillID::Muscle));
    catalogue[0]->Chance = 0.0f;
    EXPECT_FALSE(game::SkillChecker::RollForSkill(SkillID::Muscle));
}

TEST_F(SkillsManagerTest, EachFightStartsFromTheCatalogueWithFreshCountsAndNumbers) {
    LoadPackagedSkills();
    Hero().GetAllSkillsUpgrades()[SkillID::Muscle] = 2;
    // A reference to the factory's own skill. CreateForFight prepares that same object, so the
    // changes show up here without asking the new manager for it.
    Skill& muscle = game::SkillFactory::GetSkill(SkillID::Muscle);
    muscle.Count = 5;
    auto fight = game::SkillsManager::CreateForFight();
    EXPECT_EQ(fight->AllSkills.size(), 300u);
    EXPECT_EQ(muscle.Count, 0);
    EXPECT_EQ(muscle.Value, muscle.BaseValue + 2 * muscle.UpgradeValue);
    EXPECT_TRUE(fight->GetAllActiveSkills().empty());
}

// The timer fires after 5 s of running measured from a starting point, which is set by the first
// test that finds the hero has run, not by the start of the fight.
TEST_F(SkillsManagerTest, RunningTimerCountsFromItsFirstTestInEveryFight) {
    float running = 0.0f;
    testsupport::SkillAnswers().on.GetHeroTotalTimeSpentRunning = [&] { return running; };
    int fired = 0;
    game::RunningSkillChecker timer([&] { ++fired; });

    // Adds to the hero's total and then tests the timer once, as a fight that ticks every second
    // would.
    auto secondOfFight = [&](float runningThisSecond) {
        running += runningThisSecond;
        timer.PerformActionIfTimeHasBeenReached(5.0f);
    };
    // Standing still first: the timer has nothing to start from yet.
    secondOfFight(0.0f);
    EXPECT_EQ(timer.TimeSpentRunningWithSkill, 0.0f);
    for (int i = 0; i < 5; ++i) secondOfFight(1.0f);  // starts at 1 s of running, 4 s more
    EXPECT_EQ(fired, 0);
    secondOfFight(0.0f);  // fighting: the clock stands
    // The total goes from 5 to 6 s, which is 5 s after the start at 1 s, so the timer fires. The
    // next span counts from here and ends at 11 s, inside the loop below.
    secondOfFight(1.0f);
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 5; ++i) secondOfFight(1.0f);
    EXPECT_EQ(fired, 2);

    // The next fight of the process: a long first fight does not make the first firing early.
    running = 0.0f;
    // The hero's total starts again at 0 in a new fight, so the timer must forget its old point as
    // well. The first firing then comes at 6 s again, as in the first fight.
    timer.ResetTimer();
    fired = 0;
    for (int i = 0; i < 5; ++i) secondOfFight(1.0f);
    EXPECT_EQ(fired, 0);
    secondOfFight(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SkillsManagerTest, TheRunningSkillsStartEachFightWithTheirTimerStopped) {
    LoadPackagedSkills();
    // A cast to a reference throws when the factory built another class for the id, so a wrong
    // class fails the test here instead of giving a null pointer.
    game::HealWhenRunningSkill& heal =
        dynamic_cast<game::HealWhenRunningSkill&>(game::SkillFactory::GetSkill(SkillID::HealWhenRunning));
    game::RepairArmorWhenRunningSkill& repair = dynamic_cast<game::RepairArmorWhenRunningSkill&>(
        game::SkillFactory::GetSkill(SkillID::RepairArmorWhenRunning));
    game::HealMoreWhenRunningSkill& healMore = dynamic_cast<game::HealMoreWhenRunningSkill&>(
        game::SkillFactory::GetSkill(SkillID::HealMoreWhenRunning));
    for (game::RunningSkillChecker* timer :
         {&heal.runningSkillChecker, &repair.runningSkillChecker, &healMore.runningSkillChecker}) {
        timer->TimeSpentRunningWithSkill = 40.0f;
    }
    heal.Count = 3;
    // The returned manager is not needed: what counts is that creating it clears the timers and
    // counts left in the factory's skills, which live on from fight to fight.
    game::SkillsManager::CreateForFight();
    for (game::RunningSkillChecker* timer :
         {&heal.runningSkillChecker, &repair.runningSkillChecker, &healMore.runningSkillChecker}) {
        EXPECT_EQ(timer->TimeSpentRunningWithSkill, 0.0f);
    }
    EXPECT_EQ(heal.Count, 0);
}

TEST_F(SkillsManagerTest, OutsideAFightTheQueriesAnswerAsAHeroWithoutSkills) {
    game::SkillChecker::Unbind();
    // Must exist before the queries run, since it is their log message that is looked for at the
    // end.
    engine::LogCapture log;
    EXPECT_FALSE(game::SkillChecker::HasSkill(SkillID::Muscle));
    EXPECT_EQ(game::SkillChecker::GetSkillValue(SkillID::Muscle, nullptr, 3.0f), 3.0f);
    EXPECT_EQ(game::SkillsManagerBackend::BoundManager(), nullptr);
    EXPECT_GE(log.Count("outside a running fight"), 1);
}

}  // namespace
}  // namespace skillstest

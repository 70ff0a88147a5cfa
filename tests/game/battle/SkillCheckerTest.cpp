/*
 * Checks the static queries through which battle code asks about the hero's skills. They pass on
 * to whatever checker is bound, here a fake filled with values and chances, and fall back to
 * neutral answers when none is. Whole-number queries share one rounding and range check, and rolls
 * use the rounded chance. The binding is shared by the whole process, so each test binds its own
 * fake and the fixture removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/battle/BattleActs.h"
#include "game/battle/SkillChecker.h"
#include "tests/game/battle/BattleTest.h"
#include "tests/support/FakeSkillChecker.h"

namespace game {
namespace {

class SkillCheckerTest : public ::testing::Test {
protected:
    // Unbinding after each test keeps its fake from answering the queries of the next.
    void TearDown() override { SkillChecker::Unbind(); }
};

TEST_F(SkillCheckerTest, OutsideAFightEveryQueryAnswersAsAHeroWithoutSkillsAndLogsOnce) {
    SkillChecker::Unbind();
    engine::LogCapture capture;
    // The act is passed to the value queries to show that a fallback answer credits no skill.
    Damage act(nullptr, DamageType::Normal, 1.0f);
    EXPECT_FALSE(SkillChecker::HasSkill(SkillID::Muscle));
    EXPECT_EQ(SkillChecker::GetSkillValue(SkillID::Muscle, &act, 7.0f), 7.0f);
    // The fallback is the caller's default, and it is rounded too: 2.5 becomes 2.
    EXPECT_EQ(SkillChecker::GetSkillValueAsInt(SkillID::Muscle, &act, 2.5f), 2);
    EXPECT_EQ(SkillChecker::GetSkillChanceAsInt(SkillID::Muscle), 0);
    EXPECT_EQ(SkillChecker::GetSkillCount(SkillID::Muscle), 0.0f);
    EXPECT_FALSE(SkillChecker::RollForSkill(SkillID::Muscle));
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::Muscle);
    SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::Muscle);
    EXPECT_TRUE(act.GetSkillsAffecting().empty());
    // All the queries above went unanswered, yet the error is logged once and not per call.
    EXPECT_EQ(capture.Count("outside a running fight", engine::LogLevel::Error), 1);
}

TEST_F(SkillCheckerTest, WholeNumberQueriesRoundHalvesToEven) {
    auto fake = testsupport::FakeSkillChecker::Bind();
    struct Row {
        float value;
        int expected;
    };
    // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. The last two rows
    // show that other fractions go to the nearest number.
    for (Row row : {Row{2.5f, 2}, Row{3.5f, 4}, Row{-2.5f, -2}, Row{2.4f, 2}, Row{2.6f, 3}}) {
        fake->Give(SkillID::Muscle, row.value, row.value);
        EXPECT_EQ(SkillChecker::GetSkillValueAsInt(SkillID::Muscle, nullptr, 0.0f), row.expected)
            << row.value;
        EXPECT_EQ(SkillChecker::GetSkillChanceAsInt(SkillID::Muscle), row.expected) << row.value;
    }
    // The default goes through the same rounding; a skill not owned still has its chance.
    EXPECT_EQ(SkillChecker::GetSkillValueAsInt(SkillID::CritChance, nullptr, 3.5f), 4);
    // Only the chance is set and the skill isn't given, so the query reports the chance without
    // asking for ownership.
    fake->SetChance(SkillID::CritChance, 40.0f);
    EXPECT_EQ(SkillChecker::GetSkillChanceAsInt(SkillID::CritChance), 40);
}

TEST_F(SkillCheckerTest, WholeNumberQueriesOfAValueBeyondIntRaiseTheOverflowError) {
    auto fake = testsupport::FakeSkillChecker::Bind();
    // The edges of int still convert; one step beyond, infinity and not-a-number do not.
    fake->Give(SkillID::Muscle, -2147483648.0f, -2147483648.0f);
    EXPECT_EQ(SkillChecker::GetSkillValueAsInt(SkillID::Muscle, nullptr, 0.0f), INT32_MIN);
    EXPECT_EQ(SkillChecker::GetSkillChanceAsInt(SkillID::Muscle), INT32_MIN);
    // The first two values are the nearest floats outside the range of int. Floats of this size
    // lie 256 apart, so the one below -2147483648 is -2147483904. Not-a-number fails every
    // ordinary comparison, so a range check has to be written to reject it.
    for (float value : {2147483648.0f, -2147483904.0f, 1e20f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        fake->Give(SkillID::Muscle, value, value);
        EXPECT_THROW(SkillChecker::GetSkillValueAsInt(SkillID::Muscle, nullptr, 0.0f), SkillValueOverflow) << value;
        EXPECT_THROW(SkillChecker::GetSkillChanceAsInt(SkillID::Muscle), SkillValueOverflow) << value;
    }
    // The default of a skill not owned goes through the same check.
    EXPECT_THROW(SkillChecker::GetSkillValueAsInt(SkillID::CritChance, nullptr, 3e9f), SkillValueOverflow);
    try {
        // Muscle still holds the not-a-number from the last round of the loop, so this call throws
        // again.
        SkillChecker::GetSkillValueAsInt(SkillID::Muscle, nullptr, 0.0f);
    } catch (const SkillValueOverflow& error) {
        EXPECT_NE(std::string(error.what()).find("Muscle"), std::string::npos) << "the skill is named";
    }
}

TEST_F(SkillCheckerTest, AValueReadWithAnActCreditsTheSkillOnlyWhenOwned) {
    auto fake = testsupport::FakeSkillChecker::Bind();
    fake->Give(SkillID::Muscle, 3.0f);
    Damage act(nullptr, DamageType::Normal, 1.0f);
    // CritChance isn't owned, so the default of 7 comes back and the act stays uncredited. The
    // final list therefore holds only Muscle.
    EXPECT_EQ(SkillChecker::GetSkillValue(SkillID::CritChance, &act, 7.0f), 7.0f);
    EXPECT_EQ(SkillChecker::GetSkillValue(SkillID::Muscle, &act, 7.0f), 3.0f);
    EXPECT_EQ(act.GetSkillsAffecting(), SkillList{SkillID::Muscle});
}

TEST_F(SkillCheckerTest, ARollNeedsTheSkillAndDrawsBelowItsRoundedChance) {
    auto fake = testsupport::FakeSkillChecker::Bind();
    // Even a chance of 100 fails while the skill isn't owned.
    fake->SetChance(SkillID::Muscle, 100.0f);
    EXPECT_FALSE(SkillChecker::RollForSkill(SkillID::Muscle));
    fake->Give(SkillID::Muscle, 0.0f, 50.5f);  // rounds to 50: a draw of 50 fails
    // The draws are used in order against a chance of 50: 50 is not below it and fails, 49
    // succeeds. Had 50.5 been rounded up to 51, the first roll would succeed as well.
    testsupport::ScriptRolls({50, 49});
    EXPECT_FALSE(SkillChecker::RollForSkill(SkillID::Muscle));
    EXPECT_TRUE(SkillChecker::RollForSkill(SkillID::Muscle));
}

}  // namespace
}  // namespace game

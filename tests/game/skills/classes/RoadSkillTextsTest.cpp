// The description of each skill that acts at once, at the stops, or on running, loot and death
// shows exactly the numbers the skill uses: {0} its value, {1} its chance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "tests/game/skills/SkillsFixture.h"
#include "tests/game/skills/classes/RoadSkillFamilies.h"

namespace skillfight {
namespace {

class RoadSkillTexts : public skillstest::SkillsTest {};

TEST_F(RoadSkillTexts, EachDescriptionShowsTheNumbersTheSkillUses) {
    auto rows = game::CSVReader::Read("skillsdata");
    ASSERT_TRUE(rows.has_value());
    game::SkillFactory::CreateSkills(*rows);
    std::vector<SkillID> all = kInstantSkills;
    all.insert(all.end(), kCampAndStopSkills.begin(), kCampAndStopSkills.end());
    all.insert(all.end(), kRunningLootAndDeathSkills.begin(), kRunningLootAndDeathSkills.end());
    EXPECT_EQ(all.size(), 56u);
    for (SkillID id : all) {
        const std::string text = game::SkillFactory::GetSkill(id).GetDescription(true);
        EXPECT_EQ(text.find("{0}") != std::string::npos, kRoadSkillsReadingValue.contains(id))
            << engine::EnumName(id) << ": " << text;
        EXPECT_EQ(text.find("{1}") != std::string::npos, kRoadSkillsReadingChance.contains(id))
            << engine::EnumName(id) << ": " << text;
    }
}

}  // namespace
}  // namespace skillfight

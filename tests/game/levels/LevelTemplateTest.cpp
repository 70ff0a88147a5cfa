// Level templates as data: what the loader refuses, and the object tree a template builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "game/battle/EnemyGroup.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLocationGroup.h"
#include "game/levels/LevelTemplates.h"
#include "tests/game/levels/LevelsFixture.h"

namespace game {
namespace {

using levelstest::LevelsTest;

// The one valid level text that the tests below start from; the fault cases each damage a copy of
// it. Its details matter: positions rise along the road (12, then 30.5), there is exactly one
// EndChest, the first enemy entry has no name, and the second leaves out "MaxTotalLevel" although
// it has a pool, which is accepted there beside its forcedEnemies. Changing the spelling or
// spacing here can break the search strings of the fault cases.
const std::string kSound = R"({
  "Background": "Background_Snow",
  "EnemyPositions": [
    {"x": 12, "EligibleGroupLenghtMax": 2, "MaxTotalLevel": 3, "forcedPool": ["Archer1", "StandardSoldier1"],
     "guranteeEnemyFromPool": ["Archer1"]},
    {"x": 30.5, "name": "Gate", "rotation": 10, "forcedEnemies": ["Boss1", "None"], "forcedPool": ["Archer1"]}
  ],
  "LevelLocations": [{"x": 20, "LevelLocationRank": 4}],
  "StaticLocations": [{"template": "Camp", "x": 40}, {"template": "EndChest", "x": 60},
                      {"template": "RateLocation", "x": 68, "y": -1.45}]
})";

// Parses a text that must be refused and hands back the complaints. A text that parses after all
// fails the test here, but the list is still returned, so the caller has to check for an empty
// one.
std::vector<std::string> Problems(const std::string& json) {
    std::vector<std::string> problems;
    EXPECT_FALSE(LevelTemplate::Parse("Level_9", json, problems).has_value());
    return problems;
}

// Swaps only the first occurrence, so a search text has to be specific enough to hit the intended
// entry. The text comes in by value, which leaves kSound intact for the next case. When nothing
// matches, the expectation names the search text, and std::string::replace then throws
// out_of_range, so a case can't go on with unchanged JSON.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class LevelTemplateTest : public LevelsTest {};

TEST_F(LevelTemplateTest, ASoundTemplateReadsEveryField) {
    std::vector<std::string> problems;
    const auto level = LevelTemplate::Parse("Level_9", kSound, problems);
    // Stops the test here because the lines below dereference the optional; the first problem is
    // printed only if there is one.
    ASSERT_TRUE(level) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(level->Background, Background::Background_Snow);
    ASSERT_EQ(level->EnemyPositions.size(), 2u);
    const EnemyGroupTemplate& gate = level->EnemyPositions[1];
    EXPECT_EQ(gate.name, "Gate");
    EXPECT_FLOAT_EQ(gate.x, 30.5f);
    EXPECT_FLOAT_EQ(gate.rotation, 10.0f);
    // None is accepted in forcedEnemies and keeps its place in the list, whereas the fault cases
    // below show it refused in forcedPool.
    EXPECT_EQ(gate.forcedEnemies, (std::vector<EnemyPrefab>{EnemyPrefab::Boss1, EnemyPrefab::None}));
    // The first entry gives no name in the JSON, so this one is made up by the loader.
    EXPECT_EQ(level->EnemyPositions[0].name, "EnemyGroup (1)");
    EXPECT_EQ(level->EnemyPositions[0].guranteeEnemyFromPool, (std::vector<EnemyPrefab>{EnemyPrefab::Archer1}));
    EXPECT_EQ(level->LevelLocations.at(0).LevelLocationRank, 4);
    EXPECT_FLOAT_EQ(level->StaticLocations.at(2).y, -1.45f);
}

TEST_F(LevelTemplateTest, FaultsAreNamedByPlace) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // Each case changes one spot of kSound, apart from the first, which is cut off after the
    // brace. Indexes in the messages count from 0, so the entry at x 30.5 is EnemyPositions[1];
    // moved to 11 it falls before the 12 of its predecessor. 4294967299 is 2^32 + 3: wrapped into
    // 32 bits it would become 3, the valid value it replaces, and slip through unnoticed.
    const std::vector<Case> cases = {
        {"{", "Level_9 is no readable JSON object"},
        {Replace(kSound, "Background_Snow", "Background_Moon"), "Level_9 names no background: Background_Moon"},
        {Replace(kSound, "\"Boss1\"", "\"Dragon\""), "Level_9 EnemyPositions[1] \"forcedEnemies\" names no enemy kind: Dragon"},
        {Replace(kSound, "\"Archer1\", \"StandardSoldier1\"", "\"None\""),
         "Level_9 EnemyPositions[0] \"forcedPool\" names no enemy kind: None"},
        {Replace(kSound, "\"MaxTotalLevel\": 3", "\"MaxTotalLevel\": 3.5"),
         "Level_9 EnemyPositions[0] \"MaxTotalLevel\" is no whole number"},
        {Replace(kSound, "\"MaxTotalLevel\"", "\"MaxTotalLevels\""), "Level_9 EnemyPositions[0] has an unknown key \"MaxTotalLevels\""},
        {Replace(kSound, "\"x\": 30.5", "\"x\": 11"), "Level_9 EnemyPositions[1] is not after the entry before it"},
        {Replace(kSound, "{\"x\": 20, ", "{"), "Level_9 LevelLocations[0] has no \"x\""},
        {Replace(kSound, "\"template\": \"Camp\"", "\"template\": \"Tavern\""), "Level_9 StaticLocations[0] names no fixed stop: Tavern"},
        {Replace(kSound, "\"template\": \"EndChest\"", "\"template\": \"Camp\""), "Level_9 needs exactly one EndChest, has 0"},
        {Replace(kSound, "\"forcedEnemies\": [\"Boss1\", \"None\"], \"forcedPool\": [\"Archer1\"]", "\"MaxTotalLevel\": 1"),
         "Level_9 EnemyPositions[1] has neither forcedEnemies nor forcedPool"},
        {Replace(kSound, "\"LevelLocations\"", "\"Locations\""), "Level_9 has no \"LevelLocations\""},
        // Numbers beyond their use, never wrapped into an int.
        {Replace(kSound, "\"MaxTotalLevel\": 3", "\"MaxTotalLevel\": 4294967299"),
         "Level_9 EnemyPositions[0] \"MaxTotalLevel\" is 4294967299, outside 1 to 10000"},
        {Replace(kSound, "\"MaxTotalLevel\": 3", "\"MaxTotalLevel\": -7"),
         "Level_9 EnemyPositions[0] \"MaxTotalLevel\" is -7, outside 1 to 10000"},
        {Replace(kSound, "\"x\": 30.5", "\"x\": 1e12"), "Level_9 EnemyPositions[1] \"x\" is 1000000000000.0, outside 0 to 100000"},
        {Replace(kSound, "\"MaxTotalLevel\": 3, ", ""), "Level_9 EnemyPositions[0] draws from its pool without \"MaxTotalLevel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto problems = Problems(c.json);
        // Guards problems[0] in the failure message of the next check.
        ASSERT_FALSE(problems.empty());
        // The expected message may stand anywhere in the list, so a case still passes when its
        // change leads to further complaints.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end()) << problems[0];
    }
}

TEST_F(LevelTemplateTest, EveryCopyIsANewTreeWithTheTemplatesValues) {
    for (const char* name : {"Camp", "EndChest", "RateLocation"}) {
        // The three names used by kSound's StaticLocations get a callback that adds nothing, so
        // the test looks at the tree alone and not at the stops' own content.
        engine::Templates::Register(name, [](engine::GameObject&) {});
    }
    std::vector<std::string> problems;
    const auto record = LevelTemplate::Parse("Level_9", kSound, problems);
    ASSERT_TRUE(record);
    engine::GameObject* root = engine::GameObject::Create("Level_9");
    // Build fills the root it is given and returns the Level, from which the three parent objects
    // are reached.
    Level* level = LevelTemplates::Build(*record, *root);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Background, Background::Background_Snow);
    ASSERT_TRUE(level->EnemyPositions && level->LevelLocations && level->StaticLocations);

    auto& groups = level->EnemyPositions->transform();
    // Children keep the order of the JSON entries, so child 0 is the group at x 12 and child 1 is
    // "Gate" at 30.5.
    ASSERT_EQ(groups.childCount(), 2);
    EXPECT_EQ(groups.GetChild(1)->gameObject().name(), "Gate");
    EXPECT_FLOAT_EQ(groups.GetChild(1)->position().x, 30.5f);
    auto* first = groups.GetChild(0)->gameObject().GetComponent<EnemyGroup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MaxTotalLevel, 3);
    // Building only carries the settings over; no enemies have been put into the group yet.
    EXPECT_TRUE(first->entities.empty());

    auto* slot = level->LevelLocations->transform().GetChild(0)->gameObject().GetComponent<LevelLocationGroup>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->LevelLocationRank, 4);

    auto& statics = level->StaticLocations->transform();
    ASSERT_EQ(statics.childCount(), 3);
    EXPECT_EQ(statics.GetChild(2)->gameObject().name(), "RateLocation");
    EXPECT_FLOAT_EQ(statics.GetChild(2)->position().y, -1.45f);
    // EndChest refers to the very object in the tree, the second static stop, and not to another
    // instance of it.
    EXPECT_EQ(level->EndChest.Get(), &statics.GetChild(1)->gameObject());

    // A second copy does not see what was done to the first.
    first->MaxTotalLevel = 0;
    // Built from the same record after the first tree's budget was set to 0; reading 3 again shows
    // that the change reached neither the record nor the new tree.
    engine::GameObject* again = engine::GameObject::Create("Level_9");
    Level* copy = LevelTemplates::Build(*record, *again);
    EXPECT_EQ(copy->EnemyPositions->transform().GetChild(0)->gameObject().GetComponent<EnemyGroup>()->MaxTotalLevel, 3);
}

TEST_F(LevelTemplateTest, EveryLocationHasASoundPackagedTemplate) {
    // A plain expectation, with a fresh problem list per location, lets one run report each broken
    // template under its own name.
    for (LocationID id : LevelTemplates::TemplateLocations()) {
        std::vector<std::string> problems;
        EXPECT_TRUE(LevelTemplates::Load(LevelTemplates::TemplateName(id), problems))
            << LevelTemplates::TemplateName(id) << ": " << (problems.empty() ? "" : problems[0]);
    }
    // The loop above would also pass on a shortened list, so the count is pinned; adding or
    // removing a location means changing this number.
    EXPECT_EQ(LevelTemplates::TemplateLocations().size(), 47u);
}

}  // namespace
}  // namespace game

#pragma once
// Building levels for real: the fight scene's registry and builder, the packaged enemy, stop and
// background templates, and level templates of the test's own (so tuning the packaged levels moves
// no pinned value). A build prints as text: every enemy, stop, event, camp and the end chest.
#include <sstream>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Templates.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/levels/Camp.h"
#include "game/battle/EnemyGroup.h"
#include "game/levels/EnemyTemplates.h"
#include "game/battle/EnemyVariantManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelAssets.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/LevelTemplates.h"
#include "tests/game/levels/LevelsFixture.h"

namespace levelstest {

// Four groups: a forced opener, two drawn groups (one with a guaranteed caster), a boss with a
// drawn companion; three stop slots; a camp and the end chest.
inline const std::string kRoad = R"({
  "Background": "Background_Forest",
  "EnemyPositions": [
    {"x": 10, "forcedEnemies": ["StandardSoldier1"]},
    {"x": 22, "EligibleGroupLenghtMax": 3, "MaxTotalLevel": 4,
     "forcedPool": ["StandardSoldier1", "StandardSoldier2", "Archer1", "HealerZombie1"]},
    {"x": 36, "EligibleGroupLenghtMax": 3, "MaxTotalLevel": 5,
     "forcedPool": ["StandardSoldier2", "Archer1", "SkeletonWitch1"], "guranteeEnemyFromPool": ["SkeletonWitch1"]},
    {"x": 50, "forcedEnemies": ["None", "Boss1"], "forcedPool": ["Archer1"]}
  ],
  "LevelLocations": [{"x": 16, "LevelLocationRank": 1}, {"x": 30, "LevelLocationRank": 2},
                     {"x": 44, "LevelLocationRank": 3}],
  "StaticLocations": [{"template": "Camp", "x": 33}, {"template": "EndChest", "x": 60}]
})";

class LevelBuildTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        game::EnemyVariantManager::ResetForTests();
        game::LevelAssets::RegisterTemplates();
        controller = engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        engine::GameObject* levels = engine::GameObject::Create("LevelController");
        registry = levels->AddComponent<game::LevelController>();
        builder = levels->AddComponent<game::LevelBuilder>();
    }
    void TearDown() override {
        testsupport::InstallFakeFightSeams();
        game::EnemyTemplates::ResetForTests();
        game::EnemyVariantManager::ResetForTests();
        LevelsTest::TearDown();
    }

    // Registers the text as the level template of the location.
    static void UseTemplate(game::LocationID id, const std::string& json) {
        std::vector<std::string> problems;
        auto record = game::LevelTemplate::Parse("Level", json, problems);
        ASSERT_TRUE(record) << (problems.empty() ? "" : problems[0]);
        engine::Templates::Register(game::LevelTemplates::TemplateName(id),
                                    [record = *record](engine::GameObject& root) { game::LevelTemplates::Build(record, root); });
    }

    // Makes the level as fight initialisation does and builds it with a seeded generator.
    game::Level* Build(game::LocationID id, int32_t seed) {
        engine::GameObject* object = engine::Templates::Instantiate(game::LevelTemplates::TemplateName(id));
        game::Level* level = object != nullptr ? object->GetComponent<game::Level>() : nullptr;
        if (level == nullptr) return nullptr;
        level->locationdID = id;
        level->levelType = game::GameBalancer::GetLevelType(id);
        game::SceneHandOver::Level = static_cast<int>(id);
        controller->ActiveLevel = level;
        Seed(seed);
        builder->BuildLevel(*level);
        return level;
    }

    // The built road as text, one line per thing in road order of its kind.
    std::string Describe(const game::Level& level) const {
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(2);
        for (const auto& ref : registry->enemies) {
            game::Enemy& e = *ref.Get();
            out << e.OrderInLevel << " " << engine::EnumName(e.prefabName) << " x=" << e.transform().position().x
                << " g" << e.entityGroup->Order << " lvl" << e.Level << " hp" << e.maxHP << " dmg" << e.GetMinDamage()
                << "-" << e.GetMaxDamage() << (e.IsCardEnemy ? " card" : "") << "\n";
        }
        for (engine::GameObject* slot : level.LevelLocations->transform().children()) {
            out << "slot";
            for (engine::GameObject* stop : slot->transform().children()) {
                const auto* location = stop->GetComponent<game::LevelLocation>();
                out << " " << stop->name() << "@" << stop->transform().position().x << "/r" << location->Rank;
            }
            out << "\n";
        }
        for (const auto& camp : registry->camps) {
            out << "camp x=" << camp->transform().position().x << " y=" << camp->transform().position().y << "\n";
        }
        out << "chest x=" << level.EndChest->transform().position().x << " y=" << level.EndChest->transform().position().y
            << (level.HasRangedEnemies ? " ranged" : "") << "\n";
        return out.str();
    }

    game::FightController* controller = nullptr;
    game::LevelController* registry = nullptr;
    game::LevelBuilder* builder = nullptr;
};

}  // namespace levelstest

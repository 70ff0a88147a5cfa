/*
 * Checks the level data in two ways: by looking up the names the tables and templates use, and by
 * really building levels and watching what comes of it. Each check gathers its findings into a
 * list of problem texts and carries on after a failure, so one run shows as much as it can.
 * BuildRig supplies the fight, registry and builder that a build needs, and CheckBuilds reuses one
 * rig for its whole list of locations. Build therefore clears the registry and the active level
 * between locations. The build and the rig's battlefield share their state through ActiveLevel.
 */
#include "game/levels/LevelDataCheck.h"

#include "game/levels/LootManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/Battlefield.h"
#include "game/common/SceneHandOver.h"
#include "game/levels/EnemyFactory.h"
#include "game/levels/EnemyTemplates.h"
#include "game/battle/EnemyVariantManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/LocationTemplates.h"

namespace game::LevelDataCheck {
namespace {

// Where a league level's road ends: its end chest stands here or beyond.
constexpr float kLeagueRoadEnd = 444.0f;

std::string KindName(EnemyPrefab kind) { return std::string(engine::EnumName(kind)); }

// Every location the map can start: the normal ones and their hard-mode copies.
std::vector<LocationID> StartableLocations() {
    std::vector<LocationID> ids = LevelTemplates::TemplateLocations();
    // The hard-mode ids come after the normal ones, so problems of the normal levels are listed
    // first.
    for (const auto& [normal, hard] : GameBalancer::GetHardModeConverter()) ids.push_back(hard);
    return ids;
}

}  // namespace

std::vector<std::string> CheckEnemyTable(const BalancingTable& rows) {
    std::vector<std::string> problems;
    EnemyFactory::ReadRows(rows, problems);
    // An empty table gets its own problem, because without rows there is no faulty row to report.
    if (rows.empty()) problems.push_back("enemydata has no rows");
    return problems;
}

std::vector<std::string> CheckTemplates() {
    std::vector<std::string> problems;
    std::set<EnemyPrefab> reported;
    // Checks one kind and remembers it once it has failed, so a kind placed by twenty levels is
    // reported for the first of them only. The set is consulted just at the start: a kind lacking
    // both its row and its template still yields both problems. None marks an empty place and is
    // skipped.
    auto checkKind = [&](EnemyPrefab kind, const std::string& where) {
        if (kind == EnemyPrefab::None || reported.contains(kind)) return;
        if (!EnemyFactory::GetEnemyOfPrefabType(kind)) {
            problems.push_back(where + " places " + KindName(kind) + ", which has no enemydata row");
            reported.insert(kind);
        }
        const EnemyLook* look = EnemyTemplates::Find(kind);
        // The null test comes first because the branch below reads the class name through this
        // pointer.
        if (look == nullptr || !engine::Templates::Has(KindName(kind))) {
            problems.push_back(where + " places " + KindName(kind) + ", which has no enemy template");
            reported.insert(kind);
        } else if (!EnemyTemplates::HasClass(look->className)) {
            problems.push_back("the enemy template " + KindName(kind) + " names the class " + look->className +
                               ", which nothing makes");
            reported.insert(kind);
        }
    };
    for (LocationID id : LevelTemplates::TemplateLocations()) {
        const std::string name = LevelTemplates::TemplateName(id);
        auto level = LevelTemplates::Load(name, problems);
        // A level that does not load leaves no record to examine, so its other checks are skipped
        // and the next level follows.
        if (!level) continue;
        if (!engine::Templates::Has(name)) problems.push_back(name + " is not registered");
        if (!engine::Templates::Has(std::string(engine::EnumName(level->Background)))) {
            problems.push_back(name + " uses the background " + std::string(engine::EnumName(level->Background)) +
                               ", which has no template");
        }
        for (const EnemyGroupTemplate& group : level->EnemyPositions) {
            // The list holds pointers, so the three vectors are walked without being copied.
            for (const auto* list : {&group.forcedEnemies, &group.forcedPool, &group.guranteeEnemyFromPool}) {
                for (EnemyPrefab kind : *list) checkKind(kind, name);
            }
        }
        for (const StaticLocationTemplate& stop : level->StaticLocations) {
            if (!engine::Templates::Has(stop.templateName)) {
                problems.push_back(name + " holds the fixed stop " + stop.templateName + ", which has no template");
            }
        }
        // Only the location with id 1001 is held to a group count: eight groups raise the problem,
        // nine pass.
        if (static_cast<int>(id) == 1001 && level->EnemyPositions.size() < 9) {
            problems.push_back(name + " needs nine groups for the easier first level, has " +
                               std::to_string(level->EnemyPositions.size()));
        }
    }
    for (const std::string& stop : LocationTemplates::Names()) {
        if (!engine::Templates::Has(stop)) problems.push_back("the stop template " + stop + " is not registered");
    }
    for (const auto& [normal, hard] : GameBalancer::GetHardModeConverter()) {
        // Build turns a hard-mode id into its normal one before choosing a template, so the normal
        // level's template is the one that must exist.
        if (LevelTemplates::Find(LevelTemplates::TemplateName(normal)) == nullptr) {
            problems.push_back(std::string(engine::EnumName(hard)) + " has no normal level template to use");
        }
    }
    return problems;
}

std::vector<std::string> CheckLooks() {
    std::vector<std::string> problems;
    const EnemyVariantTables& tables = EnemyVariantManager::Tables();
    // The totals are exact, so adding or removing an entry in either table means changing the
    // numbers here too. With one or two variants per kind, 61 kinds and 115 variants mean 54 kinds
    // with two and 7 with one.
    std::size_t variants = 0;
    for (const auto& [kind, list] : tables.variants) variants += list.size();
    std::size_t settings = 0;
    for (const auto& [kind, list] : tables.pvpColors) settings += list.size();
    if (tables.variants.size() != 61 || variants != 115) {
        problems.push_back("the variant table holds " + std::to_string(tables.variants.size()) + " kinds and " +
                           std::to_string(variants) + " variants, not 61 and 115");
    }
    if (tables.pvpColors.size() != 86 || settings != 404) {
        problems.push_back("the league colour table holds " + std::to_string(tables.pvpColors.size()) +
                           " kinds and " + std::to_string(settings) + " settings, not 86 and 404");
    }
    for (const auto& [kind, list] : tables.variants) {
        // Catches what the totals let through: one kind with three variants and another with none
        // could still add up to 115.
        if (list.empty() || list.size() > 2) problems.push_back(KindName(kind) + " needs one or two variants");
    }
    return problems;
}

namespace {

// The rig only builds levels: nobody presses on at a stop and no run ends.
class BuildRigBattlefield : public Battlefield {
public:
    void Interact() override {}
    void OnPressInteractButton() override {}
    void OpenActiveChestEvent() override {}
    void ShowUIWhenRunIsDone() override {}
    void OpenFightDoneView() override {}
    void SendPvPResult() override {}
    // Worked out from the active level at each call, so the answer follows whatever Build has set,
    // and is no while no level is active.
    bool IsPvPLevel() const override {
        const Level* level = ActiveLevel.Get();
        return level != nullptr && level->levelType == LevelType::PvP;
    }
    FightLoot* Loot() override { return lootManager.Get(); }
    void FinishActiveLevel() override {}
    void UpdateScoreBoard() override {}
    void StartRequestFlowForInAppReview() override {}
    void AskForRating() override {}
};

}  // namespace

BuildRig::BuildRig()
    : fightObject(engine::GameObject::Create("FightController")),
      levelsObject(engine::GameObject::Create("LevelController")) {
    fightObject->AddComponent<BuildRigBattlefield>();
    levelsObject->AddComponent<LevelController>();
    levelsObject->AddComponent<LevelBuilder>();
}

BuildRig::~BuildRig() {
    engine::GameObject::Destroy(fightObject);
    engine::GameObject::Destroy(levelsObject);
}

// Makes a copy of the template, dresses it as the asked location, builds it and judges the result.
// The clean-up at the end also runs when no level could be made, in which case the answer is 0.
int BuildRig::Build(LocationID id, int seed, std::vector<std::string>& problems) {
    // Must exist before the template is instantiated, so that errors logged while the copy is made
    // are collected as well.
    engine::LogCapture log;
    auto* fight = fightObject->GetComponent<Battlefield>();
    auto* registry = levelsObject->GetComponent<LevelController>();
    auto* builder = levelsObject->GetComponent<LevelBuilder>();
    // ResetLevelController empties only the enemies, so camps from the previous build have to be
    // dropped here.
    registry->camps.clear();
    const std::string name = LevelTemplates::TemplateName(GameBalancer::ConvertFromHardModeToNormal(id));
    int enemies = 0;
    engine::GameObject* levelObject = engine::Templates::Instantiate(name);
    Level* level = levelObject != nullptr ? levelObject->GetComponent<Level>() : nullptr;
    if (level != nullptr) {
        // The level keeps the id that was asked for, even when its template is the normal level's.
        // Its type is worked out from that id too.
        level->locationdID = id;
        level->levelType = GameBalancer::GetLevelType(id);
        SceneHandOver::Level = static_cast<int>(id);
        // Set before BuildLevel, because IsPvPLevel reads the type from the active level and would
        // answer no without it.
        fight->ActiveLevel = level;
        // Seeded right before the build, so draws from the shared generator start at the same
        // point for the same seed, whatever was built earlier.
        engine::Random::Shared().InitState(seed);
        builder->BuildLevel(*level);
        // Counted now, since the reset further down empties the registry.
        enemies = static_cast<int>(registry->enemies.size());
        if (!level->EndChest) {
            // Strictly short of the mark is a problem: a chest at 443.5 is reported, one at 444
            // passes. The null test above guards this read of the position.
            problems.push_back(name + " built no end chest");
        } else if (level->levelType == LevelType::PvP && level->EndChest->transform().position().x < kLeagueRoadEnd) {
            // A league ghost that reached the end crouches there: the chest may not stand short of it.
            problems.push_back(name + " puts its end chest before x " + std::to_string(static_cast<int>(kLeagueRoadEnd)));
        }
    } else {
        problems.push_back(name + " did not instantiate a level");
    }
    for (const auto& line : log.Lines()) {
        // Only errors count as problems; warnings logged during the build pass. The text names
        // both the template and the id, which differ for hard-mode copies.
        if (line.level == engine::LogLevel::Error) {
            problems.push_back(name + " (as " + std::to_string(static_cast<int>(id)) + "): " + line.text);
        }
    }
    if (levelObject != nullptr) engine::GameObject::Destroy(levelObject);
    // The registry and the fight outlive this level, so both let go of it before the next build.
    registry->ResetLevelController();
    fight->ActiveLevel = nullptr;
    return enemies;
}

std::vector<std::string> CheckBuilds(bool withHardModeCopies) {
    std::vector<std::string> problems;
    BuildRig rig;
    for (LocationID id : withHardModeCopies ? StartableLocations() : LevelTemplates::TemplateLocations()) {
        // The seed is fixed for each location, for example 1002 for id 1001, so a failing build
        // can be repeated alone with the same seed.
        const int enemies = rig.Build(id, 1 + static_cast<int>(id), problems);
        // A level that could not be instantiated also answers 0, so it gets this problem on top of
        // Build's own, unless it is the treasure level.
        if (enemies == 0 && id != LocationID::TreasureLevel) {
            problems.push_back(LevelTemplates::TemplateName(id) + " built a road without enemies");
        }
    }
    return problems;
}

}  // namespace game::LevelDataCheck

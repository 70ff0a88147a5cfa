/*
 * Turns level files into parsed records and records into live object trees. RegisterTemplates
 * loads the file of each listed location, keeps the record in a map shared by this code and
 * registers a builder under the same name. That builder looks the record up again when a level is
 * instantiated and passes it to Build, which only reads it. Until RegisterTemplates has run, Find
 * returns null.
 */
#include "game/levels/LevelTemplates.h"

#include <map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/battle/EnemyGroup.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLocationGroup.h"

namespace game {
namespace {

// The map is allocated once and never deleted, so no static destructor can take the records away
// during shutdown. Map nodes don't move, so a pointer from Find survives later insertions.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, LevelTemplate, std::less<>>& Loaded() {
    static auto* loaded = new std::map<std::string, LevelTemplate, std::less<>>();
    return *loaded;
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, float x, float y, float rotation) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition({x, y, 0.0f});
    child->transform().SetLocalRotation(rotation);
    return child;
}

}  // namespace

const std::vector<LocationID>& LevelTemplates::TemplateLocations() {
    static const std::vector<LocationID> locations = [] {
        std::vector<LocationID> ids;
        // Both ends of each range are included: 34 ids here, then one, eight and four more, 47 in
        // all.
        for (int id = 1001; id <= 1034; ++id) ids.push_back(static_cast<LocationID>(id));
        ids.push_back(LocationID::TreasureLevel);
        for (int id = 3000; id <= 3007; ++id) ids.push_back(static_cast<LocationID>(id));
        for (int id = 5000; id <= 5003; ++id) ids.push_back(static_cast<LocationID>(id));
        return ids;
    }();
    return locations;
}

std::string LevelTemplates::TemplateName(LocationID id) { return "Level_" + std::to_string(static_cast<int>(id)); }

std::optional<LevelTemplate> LevelTemplates::Load(std::string_view name, std::vector<std::string>& problems) {
    const std::string file = "levels/" + std::string(name) + ".json";
    auto text = engine::Assets::TryLoadText(file);
    if (!text) {
        problems.push_back(std::string(name) + " is missing (assets/" + file + ")");
        return std::nullopt;
    }
    return LevelTemplate::Parse(name, *text, problems);
}

void LevelTemplates::RegisterTemplates() {
    for (LocationID id : TemplateLocations()) {
        const std::string name = TemplateName(id);
        std::vector<std::string> problems;
        auto level = Load(name, problems);
        for (const std::string& problem : problems) engine::Log::Error("Level template " + problem);
        if (!level) continue;
        // On a repeated call this overwrites the record in its existing map node. A file that
        // fails to load then is skipped above, so the record from the earlier call stays.
        Loaded()[name] = std::move(*level);
        // The builder captures the name by value, because it runs long after this loop's variables
        // are gone.
        engine::Templates::Register(name, [name](engine::GameObject& root) {
            if (const LevelTemplate* record = Find(name)) Build(*record, root);
        });
    }
}

const LevelTemplate* LevelTemplates::Find(std::string_view name) {
    auto it = Loaded().find(name);
    return it == Loaded().end() ? nullptr : &it->second;
}

Level* LevelTemplates::Build(const LevelTemplate& record, engine::GameObject& root) {
    Level* level = root.AddComponent<Level>();
    level->Background = record.Background;

    engine::GameObject* enemies = Child(root, "EnemyPositions", 0, 0, 0);
    level->EnemyPositions = enemies;
    for (const EnemyGroupTemplate& entry : record.EnemyPositions) {
        // Groups and slots take x and rotation from the record and stand at height 0; the fixed
        // stops further down have their own y.
        auto* group = Child(*enemies, entry.name, entry.x, 0, entry.rotation)->AddComponent<EnemyGroup>();
        group->EligibleGroupLenghtMax = entry.EligibleGroupLenghtMax;
        group->MaxTotalLevel = entry.MaxTotalLevel;
        group->forcedEnemies = entry.forcedEnemies;
        group->forcedPool = entry.forcedPool;
        group->guranteeEnemyFromPool = entry.guranteeEnemyFromPool;
    }

    engine::GameObject* slots = Child(root, "LevelLocations", 0, 0, 0);
    level->LevelLocations = slots;
    for (const LevelLocationSlotTemplate& entry : record.LevelLocations) {
        Child(*slots, entry.name, entry.x, 0, entry.rotation)->AddComponent<LevelLocationGroup>()->LevelLocationRank =
            entry.LevelLocationRank;
    }

    engine::GameObject* statics = Child(root, "StaticLocations", 0, 0, 0);
    level->StaticLocations = statics;
    for (const StaticLocationTemplate& entry : record.StaticLocations) {
        engine::GameObject* stop = engine::Templates::Instantiate(entry.templateName, statics);
        // A null stop is skipped and the remaining stops are still built.
        if (stop == nullptr) continue;
        stop->SetName(entry.name);
        stop->transform().SetLocalPosition({entry.x, entry.y, 0.0f});
        stop->transform().SetLocalRotation(entry.rotation);
        // The test uses the template name, so the chest is found whatever its entry is called.
        // With several chests the last one is kept.
        if (entry.templateName == "EndChest") level->EndChest = stop;
    }
    return level;
}

}  // namespace game

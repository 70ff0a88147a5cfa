#pragma once
// The level templates of every location the game can start, read from assets/levels/ through one
// loader and registered as object templates named "Level_" + location id. A hard-mode copy (4xxx,
// 6xxx) has no file of its own: fight initialisation loads its normal level's template.
//
// Every instantiation builds a fresh object tree from the record, so nothing written into one
// fight's level (ranks, groups' spawned enemies) reaches the next.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/balancing/LocationID.h"
#include "game/levels/LevelTemplate.h"

namespace game {

class Level;

class LevelTemplates {
public:
    // The locations with a template file: 1001-1034, 2000, 3000-3007 and 5000-5003.
    static const std::vector<LocationID>& TemplateLocations();
    // "Level_" + the id.
    static std::string TemplateName(LocationID id);

    // Reads and checks assets/levels/<name>.json; nothing, with the problems, when it is missing
    // or faulty.
    static std::optional<LevelTemplate> Load(std::string_view name, std::vector<std::string>& problems);
    // Loads every template and registers the sound ones; each faulty or missing one is logged
    // and left unregistered (its fight then reports a missing level). Safe to call again.
    static void RegisterTemplates();
    // A registered template's record, or null.
    static const LevelTemplate* Find(std::string_view name);

    // Builds the level's objects under `root`: the Level component, the enemy groups, the stop
    // slots and the fixed stops (instantiated by their template names).
    static Level* Build(const LevelTemplate& level, engine::GameObject& root);
};

}  // namespace game

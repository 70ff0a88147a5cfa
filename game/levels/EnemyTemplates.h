#pragma once
// The enemy templates, one per kind, as data (assets/templates/enemies.json): the class that makes
// the kind's enemy (which decides, among other things, whether it is ranged) and its figure on the
// character rig (body, size, parts per slot, colours, skin). Each is registered as an object
// template named after its kind, which level building instantiates.
//
// The classes are made by factories their owner registers by class name; a template whose class
// has no factory builds an object without an enemy, which level building reports and skips.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/balancing/EnemyPrefab.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class Enemy;

struct EnemyLook {
    EnemyPrefab kind = EnemyPrefab::None;
    std::string className;
    platform::BodyType body = platform::BodyType::Male;
    // The figure's size against a hero's, and its opacity (the invisible kinds are faint).
    float scale = 1.0f;
    float alpha = 1.0f;
    std::map<platform::SlotCategory, std::string> parts;
    // Up to three channel colours per slot; a missing channel keeps the rig's default.
    std::map<platform::SlotCategory, std::vector<engine::Color>> colors;
    engine::Color skin = engine::Color::White();

    // Puts the template's look on a rig: body, skin, every part and colour; other slots empty.
    void DressRig(platform::CharacterRig& rig) const;
};

class EnemyTemplates {
public:
    // Makes the class's enemy on the fresh template object and dresses it; answers the enemy.
    using ClassFactory = std::function<Enemy*(engine::GameObject& root, const EnemyLook& look)>;

    // The enemy classes a template may name.
    static const std::vector<std::string>& ClassNames();
    static void RegisterClass(const std::string& className, ClassFactory factory);
    static bool HasClass(std::string_view className);

    // Reads the templates; nothing, with every problem, when a kind, class, slot, part list or
    // colour is wrong.
    static std::optional<std::map<EnemyPrefab, EnemyLook>> Parse(std::string_view json,
                                                                      std::vector<std::string>& problems);
    // Loads the packaged templates, adds their parts to the rig's part index and registers one
    // object template per kind. A faulty file is logged and registers nothing.
    static void RegisterTemplates();
    static const EnemyLook* Find(EnemyPrefab kind);
    // Forgets the loaded templates and the factories (tests).
    static void ResetForTests();
};

}  // namespace game

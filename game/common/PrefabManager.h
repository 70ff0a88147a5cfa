#pragma once
// The templates that screens instantiate without holding one themselves, by name. Each field
// names an object template (engine::Templates); by default a template carries the field's name,
// and its owner registers a builder under that name.
#include <string>

#include "engine/core/GameObject.h"
#include "game/common/Singleton.h"

namespace game {

class PrefabManager : public SceneSingleton<PrefabManager> {
public:
    std::string StatusEffectPrefab = "StatusEffectPrefab";
    std::string PortraitSkillPrefab = "PortraitSkillPrefab";
    std::string UIItemPrefab = "UIItemPrefab";
    std::string UIItemStorePrefab = "UIItemStorePrefab";
    std::string SkillsDisplayItem = "SkillsDisplayItem";
    std::string DistanceBarCamp = "DistanceBarCamp";
    std::string DistanceBarBoss = "DistanceBarBoss";
    std::string DistanceBarWorldBoss = "DistanceBarWorldBoss";
    std::string PotionStartView = "PotionStartView";
    std::string BattleHudIndicator = "BattleHudIndicator";
    std::string LevelUnlock = "LevelUnlock";
    std::string AchievementEntryUI = "AchievementEntryUI";
    std::string PvPOpponentMale = "PvPOpponentMale";
    std::string PvPOpponentFemale = "PvPOpponentFemale";
    std::string ChestReward = "ChestReward";
    std::string IAPUI = "IAPUI";
    std::string ChestViewItem = "ChestViewItem";
    std::string UIItemEmptyPrefab = "UIItemEmptyPrefab";
    std::string PvPGrave = "PvPGrave";

    // A new copy of the template as a child of `parent`, at the parent's origin and unrotated;
    // null (logged "Could not load: ") for an unknown template.
    engine::GameObject* InstantiatePrefab(const std::string& templateName, engine::Transform* parent) const;
};

}  // namespace game

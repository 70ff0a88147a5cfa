#pragma once
// What the road stops, the loot and the camp ask of the rest of the fight: the hero battle
// character's run (currencies, rage, buffs, skills gained), the level-up panel, the HUD's buttons
// and banners, the floating numbers, the potion slots, the bars over enemies and the tutorial.
// The fight (game/fight) implements it over its hero, potions and interface, and installs it when
// the fight scene is built; asking before that fails, naming it.
//
// Heals, repairs, maximum HP and armor, poses and positions go to the hero as a Being; the
// profile and the fight's skills manager are called directly.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/balancing/SkillID.h"
#include "game/battle/BattleActs.h"
#include "game/common/Installed.h"

namespace game {

class Being;
class Skill;

class StopServices : public InstalledInterface<StopServices> {
public:
    static constexpr const char* kInterfaceName = "StopServices";
    virtual ~StopServices() = default;

    // ---- the hero battle character ----
    // Into the run's totals, which the fight-done view pays into the profile.
    virtual void AddBattleGold(int amount, bool skipSound) = 0;
    virtual void AddBattleRuby(int amount) = 0;
    // The run's count of card pieces (the pieces themselves go to the profile at once).
    virtual void AddBattleCard(int amount) = 0;
    // Rage, which opens a level-up offer at each threshold passed.
    virtual void AddRage(int amount, SkillID skillAffecting) = 0;
    virtual int GetRage() = 0;
    // The rage level of this fight.
    virtual int GetBattleLevel() = 0;
    // One angel-of-death buff (two with the skill that doubles it).
    virtual void AddAngelOfDeathBuff() = 0;
    virtual void ActivateSkill(Skill& skill, bool isFromLevelUp) = 0;
    virtual void AddStatueXpBonus(float bonus) = 0;
    // The run opened a secret chest (the fight-done view reads it).
    virtual void SetDidOpenObsidianChest() = 0;
    // x is at or before the hero's activator; a stop beyond it starts hidden.
    virtual bool IsWithinBattleActivator(float x) = 0;

    // ---- the level-up panel ----
    virtual void SetVisablityWorldCanvasUI(bool visible) = 0;

    // ---- the HUD ----
    virtual void ShowContinueButton() = 0;
    virtual void HideInteractButton() = 0;
    virtual void HideChestButton() = 0;
    // Above the chest at this world position.
    virtual void ShowChestButton(engine::Vec3 position) = 0;
    // A banner: rich text and the name of its icon sprite.
    virtual void AddHudMessage(const std::string& text, const std::string& sprite) = 0;

    // ---- floating numbers ----
    virtual void ShowMiscHappeningText(engine::GameObject& over, const std::string& text, engine::Color color,
                                       float fontSize) = 0;
    virtual void ShowBountyChest(engine::GameObject& over) = 0;
    virtual void ShowRageFountainLabel(Being& over, int amount) = 0;
    virtual void ShowCardPieceDrop(Being& over, int amount) = 0;
    virtual void ShowExtraXpOnKillNumbers(Being& over, const SkillList& skills) = 0;
    virtual void ShowSuperExtraXpOnKillNumbers(Being& over, const SkillList& skills) = 0;

    // ---- the potion slots of the fight ----
    // Slots holding a potion, and those of them already drunk.
    virtual int CountAllPotions() = 0;
    virtual int CountUsedPotions() = 0;
    virtual void RefillRandomPotion(const SkillList& skills, bool upgradePotion) = 0;
    virtual void UpgradeAllPotions(const SkillList& skills) = 0;

    // ---- enemies and the tutorial ----
    virtual void HideBeingUI(Being& enemy) = 0;
    virtual void TryDoRageTutorial(Being& enemy) = 0;
};

}  // namespace game

#pragma once
// What the road stops, the loot and the camp ask of the rest of the fight: the hero battle
// character's run (currencies, rage, buffs, skills gained), the level-up panel, the HUD's buttons and banners, the floating numbers, the potion slots, the bars
// over enemies and the tutorial. The fight installs the answers when its
// scene starts and clears them with the scene; until an entry is installed it gives the neutral
// answer of a fight without that part: nothing shown, nothing gained, nothing drawn, 0.
//
// Heals, repairs, maximum HP and armor, poses and positions go to the hero as a Being (the
// battle engine's own seam gives him); the profile and the fight's skills manager are called
// directly.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/common/ServiceTable.h"
#include "game/balancing/SkillID.h"

namespace game {

class Being;
class Skill;

struct StopServices : ServiceTable {
    using Skills = std::vector<Skill*>;

    // ---- the hero battle character ----
    // Into the run's totals, which the fight-done view pays into the profile.
    std::function<void(int amount, bool skipSound)> AddBattleGold;
    std::function<void(int amount)> AddBattleRuby;
    // The run's count of card pieces (the pieces themselves go to the profile at once).
    std::function<void(int amount)> AddBattleCard;
    // Rage, which opens a level-up offer at each threshold passed.
    std::function<void(int amount, SkillID skillAffecting)> AddRage;
    std::function<int()> GetRage;
    // The rage level of this fight.
    std::function<int()> GetBattleLevel;
    // One angel-of-death buff (two with the skill that doubles it).
    std::function<void()> AddAngelOfDeathBuff;
    std::function<void(Skill& skill, bool isFromLevelUp)> ActivateSkill;
    std::function<void(float bonus)> AddStatueXpBonus;
    // The run opened a secret chest (the fight-done view reads it).
    std::function<void()> SetDidOpenObsidianChest;
    // x is at or before the hero's activator; a stop beyond it starts hidden.
    std::function<bool(float x)> IsWithinBattleActivator;

    // ---- the level-up panel ----
    std::function<void(bool visible)> SetVisablityWorldCanvasUI;

    // ---- the HUD ----
    std::function<void()> ShowContinueButton;
    std::function<void()> HideInteractButton;
    std::function<void()> HideChestButton;
    // Above the chest at this world position.
    std::function<void(engine::Vec3 position)> ShowChestButton;
    // A banner: rich text and the name of its icon sprite.
    std::function<void(const std::string& text, const std::string& sprite)> AddHudMessage;

    // ---- floating numbers ----
    std::function<void(engine::GameObject& over, const std::string& text, engine::Color color, float fontSize)>
        ShowMiscHappeningText;
    std::function<void(engine::GameObject& over)> ShowBountyChest;
    std::function<void(Being& over, int amount)> ShowRageFountainLabel;
    std::function<void(Being& over, int amount)> ShowCardPieceDrop;
    std::function<void(Being& over, const SkillList& skills)> ShowExtraXpOnKillNumbers;
    std::function<void(Being& over, const SkillList& skills)> ShowSuperExtraXpOnKillNumbers;

    // ---- the potion slots of the fight ----
    // Slots holding a potion, and those of them already drunk.
    std::function<int()> CountAllPotions;
    std::function<int()> CountUsedPotions;
    std::function<void(const SkillList& skills, bool upgradePotion)> RefillRandomPotion;
    std::function<void(const SkillList& skills)> UpgradeAllPotions;

    // ---- enemies and the tutorial ----
    std::function<void(Being& enemy)> HideBeingUI;
    std::function<void(Being& enemy)> TryDoRageTutorial;

    static StopServices& Get();
    // Every entry back to the neutral answer (scene end, tests).
    static void Reset();
    // Connects the entries whose owners the fight scene holds: the hero battle character of the
    // running fight and the potion slots. Each answer looks its owner up when asked.
    static void InstallForFight();

};

}  // namespace game

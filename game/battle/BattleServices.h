#pragma once
// What the battle engine asks of the fight's other parts: the fight controller (its hero), the
// level's registry of enemies, and the battle interface (floating numbers, the bars over beings).
// Each part installs its answers here when the fight scene starts and clears them with the scene;
// until one does, its entries give the neutral answer: nobody, nothing shown, not behind the
// line. Rules tests install recorders.
#include <functional>
#include <string>
#include <utility>

#include "game/battle/BattleActs.h"
#include "game/battle/StatusEffectType.h"

namespace game {

class Being;
class StatusEffect;

struct BattleServices {
    // ---- the fight controller ----
    // The hero battle character of the running fight, or null.
    std::function<Being*()> GetHeroBattleCharacter;

    // ---- the level's registry ----
    // Another living enemy stands in front of this one.
    std::function<bool(const Being& being)> IsBehindTheLine;
    // A random living enemy within the hero's sight, nothing excluded; null when none.
    std::function<Being*()> GetRandomEnemyWithinSight;
    // A random living member of the being's enemy group; null when none.
    std::function<Being*(const Being& being)> GetRandomLivingInGroup;

    // ---- floating numbers ----
    std::function<void(const Damage& damage, Being& being, bool isOnlyArmor)> ShowDmgNumber;
    std::function<void(const std::string& text, Being& being, const SkillList& skills)> ShowDodgeText;
    std::function<void(const Heal& heal, Being& being)> ShowHealNumber;
    std::function<void(Being& being, const SkillList& skills)> ShowStunText;
    std::function<void(Being& being, const SkillList& skills)> ShowMarkedText;
    std::function<void(Being& being, const SkillList& skills)> ShowExplodeText;
    std::function<void(Being& being, int value, const SkillList& skills)> ShowIncreaseMaxHP;
    std::function<void(Being& being, int value, const SkillList& skills)> ShowIncreaseMaxArmor;
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreaseMeleeDodge;
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreaseRangedDodge;
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreasedCriticalChance;

    // ---- the bar over a being ----
    std::function<void(Being& being)> InitBeingUI;
    std::function<void(Being& being, const StatusEffect& effect)> AddStatusEffect;
    std::function<void(Being& being, const StatusEffect& effect)> UpdateStatusEffect;
    std::function<void(Being& being, StatusEffectType type)> RemoveStatusEffect;

    static BattleServices& Get();
    // Every entry back to the neutral answer (scene end, tests).
    static void Reset();

    template <class F, class... Args>
    static void Notify(const F& f, Args&&... args) {
        if (f) f(std::forward<Args>(args)...);
    }
    template <class R, class F, class... Args>
    static R Ask(const F& f, R neutral, Args&&... args) {
        return f ? f(std::forward<Args>(args)...) : neutral;
    }
};

}  // namespace game

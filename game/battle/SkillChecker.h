#pragma once
// How combat, the road stops, the balancing rules and the interface ask about the skills of the
// running fight. Combat never calls a skill class: it calls these static queries, which go to the
// backend bound to the running fight (the skills manager of the fight's hero). Tests bind a
// scripted backend instead.
//
// Outside a running fight (nothing bound) a query logs an error once and answers as a hero
// without skills: no effect, the caller's default, count 0, chance 0, false.
#include <memory>
#include <stdexcept>

#include "game/balancing/SkillID.h"

namespace game {

class BattleAct;
class BattleContext;

// What a fight's skill set answers. Implemented over the fight's skills manager, and by fakes.
class SkillCheckerBackend {
public:
    virtual ~SkillCheckerBackend() = default;

    virtual bool HasSkill(SkillID id) = 0;
    // The active skill's value, noting the id on the act when one is given; defaultValue when the
    // skill is not active.
    virtual float GetSkillValue(SkillID id, BattleAct* act, float defaultValue) = 0;
    // The skill's catalogue chance, whether active or not.
    virtual float GetSkillChanceValue(SkillID id) = 0;
    // Runs the skill's effect with the context when the skill is active.
    virtual void PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context) = 0;
    virtual void IncreaseCountIfPlayerHasIt(SkillID id) = 0;
    virtual void DecreaseCountIfPlayerHasIt(SkillID id) = 0;
    // Adds the value to the count.
    virtual void SetCountIfPlayerHasIt(SkillID id, int value) = 0;
    virtual void ResetCountIfPlayerHasIt(SkillID id) = 0;
    // 0 when the skill is not active.
    virtual int GetSkillCount(SkillID id) = 0;
    // Active skills the battle list shows.
    virtual int GetNumberOfActiveSkills() = 0;
};

// A whole-number skill query whose value lies outside the 32-bit range (or is not a number).
class SkillValueOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class SkillChecker {
public:
    // The fight start binds its skill set; the fight's end (or a test) unbinds it.
    static void Bind(std::shared_ptr<SkillCheckerBackend> backend);
    static void Unbind();
    static bool IsBound();
    static SkillCheckerBackend* Backend();

    static bool HasSkill(SkillID id);
    static float GetSkillValue(SkillID id, BattleAct* act, float defaultValue);
    static float GetSkillValue(SkillID id, BattleAct* act) { return GetSkillValue(id, act, 0.0f); }
    // GetSkillValue (the default included) rounded to the nearest whole number, halves to even.
    // Both whole-number queries throw SkillValueOverflow for a value beyond int.
    static int GetSkillValueAsInt(SkillID id, BattleAct* act, float defaultValue);
    static int GetSkillValueAsInt(SkillID id, BattleAct* act) { return GetSkillValueAsInt(id, act, 0.0f); }
    // The catalogue chance rounded the same way; the default is not used.
    static int GetSkillChanceAsInt(SkillID id, float defaultValue = 0.0f);
    static float GetSkillChanceValue(SkillID id);
    static void PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context);
    static void PerformSkillIfPlayerHasIt(SkillID id, BattleContext&& context) {
        PerformSkillIfPlayerHasIt(id, context);
    }
    // With a new empty context.
    static void PerformSkillIfPlayerHasIt(SkillID id);
    static void IncreaseCountIfPlayerHasIt(SkillID id);
    static void DecreaseCountIfPlayerHasIt(SkillID id);
    static void SetCountIfPlayerHasIt(SkillID id, int value);
    static void ResetCountIfPlayerHasIt(SkillID id);
    static float GetSkillCount(SkillID id);
    // False without the skill; otherwise a percent roll of its chance (halves to even).
    static bool RollForSkill(SkillID id);
    static int GetNumberOfActiveSkills();
};

}  // namespace game

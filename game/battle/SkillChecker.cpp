/*
 * Forwards skill queries and skill actions to the backend bound for the running fight. One binding
 * serves the whole process; without a backend, queries answer with neutral values or the caller's
 * default and actions do nothing, so callers need no check of their own. The whole-number queries
 * add a rounding step that can throw. Bind has to come before the first query that should see the
 * hero's skills.
 */
#include "game/battle/SkillChecker.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/common/RandomHelper.h"

namespace game {
namespace {

struct Binding {
    // Shared ownership keeps the backend alive until Unbind or the next Bind, even if its maker
    // lets go earlier.
    std::shared_ptr<SkillCheckerBackend> backend;
    bool reportedUnbound = false;
};

Binding& State() {
    // Created on first use, so it is ready even for a call made while other files' globals are
    // still being set up.
    static Binding binding;
    return binding;
}

// The bound backend, or null after one error line per unbound stretch.
SkillCheckerBackend* Bound() {
    Binding& state = State();
    if (state.backend) return state.backend.get();
    if (!state.reportedUnbound) {
        state.reportedUnbound = true;
        engine::Log::Error("Skill query outside a running fight: answering as a hero without skills");
    }
    return nullptr;
}

int RoundToWhole(float value, SkillID id, const char* what) {
    // The whole-number queries round halves to even. A value beyond int would convert to anything:
    // it is refused to the caller instead.
    const float rounded = engine::mathf::RoundHalfEven(value);
    // The upper bound is exclusive because 2147483648 is one past the largest int, which a float
    // cannot hold exactly. Writing the test as a negated range also refuses NaN, for which both
    // comparisons are false. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) {
        throw SkillValueOverflow(std::string("The ") + what + " of skill " + std::string(engine::EnumName(id)) + " (" +
                                 engine::FormatFloat(value) + ") is too large or too small for a whole number");
    }
    return static_cast<int>(rounded);
}

}  // namespace

void SkillChecker::Bind(std::shared_ptr<SkillCheckerBackend> backend) {
    State().backend = std::move(backend);
    // Clearing the mark lets the next stretch without a backend log its own error line.
    State().reportedUnbound = false;
}

void SkillChecker::Unbind() {
    State().backend.reset();
    State().reportedUnbound = false;
}

bool SkillChecker::IsBound() {
    // Reads the binding directly instead of through Bound, so asking whether a fight is bound logs
    // no error.
    return static_cast<bool>(State().backend);
}

SkillCheckerBackend* SkillChecker::Backend() {
    return State().backend.get();
}

bool SkillChecker::HasSkill(SkillID id) {
    auto* backend = Bound();
    return backend && backend->HasSkill(id);
}

float SkillChecker::GetSkillValue(SkillID id, BattleAct* act, float defaultValue) {
    auto* backend = Bound();
    return backend ? backend->GetSkillValue(id, act, defaultValue) : defaultValue;
}

int SkillChecker::GetSkillValueAsInt(SkillID id, BattleAct* act, float defaultValue) {
    // The default is rounded like any other value: without a backend, a default of 2.5 answers 2.
    return RoundToWhole(GetSkillValue(id, act, defaultValue), id, "value");
}

float SkillChecker::GetSkillChanceValue(SkillID id) {
    auto* backend = Bound();
    return backend ? backend->GetSkillChanceValue(id) : 0.0f;
}

// The second parameter is ignored; without a backend the chance is 0.
int SkillChecker::GetSkillChanceAsInt(SkillID id, float /*defaultValue*/) {
    return RoundToWhole(GetSkillChanceValue(id), id, "chance");
}

void SkillChecker::PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context) {
    if (auto* backend = Bound()) backend->PerformSkillIfPlayerHasIt(id, context);
}

void SkillChecker::PerformSkillIfPlayerHasIt(SkillID id) {
    // The context lives only for this call, so anything a skill writes into it is dropped. Use the
    // other overload to pass an act or read a result.
    BattleContext context;
    PerformSkillIfPlayerHasIt(id, context);
}

void SkillChecker::IncreaseCountIfPlayerHasIt(SkillID id) {
    if (auto* backend = Bound()) backend->IncreaseCountIfPlayerHasIt(id);
}

void SkillChecker::DecreaseCountIfPlayerHasIt(SkillID id) {
    if (auto* backend = Bound()) backend->DecreaseCountIfPlayerHasIt(id);
}

void SkillChecker::SetCountIfPlayerHasIt(SkillID id, int value) {
    if (auto* backend = Bound()) backend->SetCountIfPlayerHasIt(id, value);
}

void SkillChecker::ResetCountIfPlayerHasIt(SkillID id) {
    if (auto* backend = Bound()) backend->ResetCountIfPlayerHasIt(id);
}

float SkillChecker::GetSkillCount(SkillID id) {
    auto* backend = Bound();
    return backend ? static_cast<float>(backend->GetSkillCount(id)) : 0.0f;
}

bool SkillChecker::RollForSkill(SkillID id) {
    auto* backend = Bound();
    // Ownership is checked before the roll, so a skill the hero lacks fails without a random draw.
    if (!backend || !backend->HasSkill(id)) return false;
    return RandomHelper::Roll(backend->GetSkillChanceValue(id));
}

int SkillChecker::GetNumberOfActiveSkills() {
    auto* backend = Bound();
    return backend ? backend->GetNumberOfActiveSkills() : 0;
}

}  // namespace game

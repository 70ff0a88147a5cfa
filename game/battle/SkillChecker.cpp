#include "game/battle/SkillChecker.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/common/RandomHelper.h"

namespace game {
namespace {

struct Binding {
    std::shared_ptr<SkillCheckerBackend> backend;
    bool reportedUnbound = false;
};

Binding& State() {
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

int RoundToWhole(float value) {
    // The whole-number queries round halves to even; a value beyond int is the caller's fault.
    return static_cast<int>(engine::mathf::RoundHalfEven(value));
}

}  // namespace

void SkillChecker::Bind(std::shared_ptr<SkillCheckerBackend> backend) {
    State().backend = std::move(backend);
    State().reportedUnbound = false;
}

void SkillChecker::Unbind() {
    State().backend.reset();
    State().reportedUnbound = false;
}

bool SkillChecker::IsBound() {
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
    return RoundToWhole(GetSkillValue(id, act, defaultValue));
}

float SkillChecker::GetSkillChanceValue(SkillID id) {
    auto* backend = Bound();
    return backend ? backend->GetSkillChanceValue(id) : 0.0f;
}

int SkillChecker::GetSkillChanceAsInt(SkillID id, float /*defaultValue*/) {
    return RoundToWhole(GetSkillChanceValue(id));
}

void SkillChecker::PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context) {
    if (auto* backend = Bound()) backend->PerformSkillIfPlayerHasIt(id, context);
}

void SkillChecker::PerformSkillIfPlayerHasIt(SkillID id) {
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
    if (!backend || !backend->HasSkill(id)) return false;
    return RandomHelper::Roll(backend->GetSkillChanceValue(id));
}

int SkillChecker::GetNumberOfActiveSkills() {
    auto* backend = Bound();
    return backend ? backend->GetNumberOfActiveSkills() : 0;
}

}  // namespace game

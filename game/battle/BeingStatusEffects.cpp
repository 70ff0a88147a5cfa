/*
 * Keeps the effects of one being in two views that must change together: ordered_ shares ownership
 * and gives the order, byKind_ holds plain pointers for lookup by kind. AddEffect either starts a
 * new effect or folds it into the one already carried, and removal clears both views before
 * stopping the timer and telling the interface.
 */
#include "game/battle/BeingStatusEffects.h"

#include <algorithm>
#include <utility>

#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"

namespace game {

BeingStatusEffects::~BeingStatusEffects() {
    // Effects are shared, so one may outlive this container; its timer must not run on for an
    // owner that is going away.
    for (auto& effect : ordered_) effect->StopTimer();
}

size_t BeingStatusEffects::Slot(StatusEffectType type) {
    const auto index = static_cast<size_t>(type);
    return index < kKinds ? index : 0;
}

StatusEffect* BeingStatusEffects::Find(StatusEffectType type) const {
    const auto index = static_cast<size_t>(type);
    return index < kKinds ? byKind_[index] : nullptr;
}

void BeingStatusEffects::AddEffect(std::shared_ptr<StatusEffect> e) {
    if (!e) return;
    if (StatusEffect* old = Find(e->StatusEffectType)) {
        if (old->IsStackable) {
            if (!e->UseOneConsistentFX) e->PlayFX(owner_);
            old->NumberOfStacks += 1;
            BattleInterface::Get().UpdateStatusEffect(owner_, *old);
        }
        // Duration 0 means untimed, so there is no countdown to refill. A stackable effect has
        // already gained its stack and updated its icon by here.
        if (old->Duration == 0) return;
        old->CurrenDurationActiveEffect = old->Duration;
        if (!old->IsStackable && !e->UseOneConsistentFX) e->PlayFX(owner_);
        return;
    }
    const size_t slot = Slot(e->StatusEffectType);
    if (e->Duration > 0) e->StartEffect(owner_);
    e->PlayFX(owner_);
    e->NumberOfStacks += 1;
    byKind_[slot] = e.get();
    ordered_.push_back(e);
    BattleInterface::Get().AddStatusEffect(owner_, *e);
}

void BeingStatusEffects::RemoveEffectIfPresent(StatusEffectType type) {
    StatusEffect* present = Find(type);
    if (!present) return;
    byKind_[Slot(type)] = nullptr;
    auto it = std::find_if(ordered_.begin(), ordered_.end(),
                           [present](const auto& e) { return e.get() == present; });
    // Holds the object past the erase, since the timer and particle are still to be stopped.
    std::shared_ptr<StatusEffect> removed = std::move(*it);
    ordered_.erase(it);
    // Taken off early: its countdown must not end a later effect of the kind, and its looping
    // particle must not stay on.
    removed->StopTimer();
    if (removed->UseOneConsistentFX) removed->StopFX();
    BattleInterface::Get().RemoveStatusEffect(owner_, type);
}

int BeingStatusEffects::GetNumberOfStacks(StatusEffectType type) const {
    const StatusEffect* effect = Find(type);
    return effect ? effect->NumberOfStacks : 0;
}

int BeingStatusEffects::GetTotalStatusEffectStackValue(StatusEffectType type) const {
    const StatusEffect* effect = Find(type);
    // Three stacks with a StackValue of 5 give 15; a kind not carried gives 0.
    return effect ? effect->NumberOfStacks * effect->StackValue : 0;
}

void BeingStatusEffects::ModifyIncomingDamage(Damage& damage) {
    // By index: the list may change under an effect without invalidating the walk.
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->ModifyIncomingDamage(damage);
}

}  // namespace game

#pragma once
// The status effects of one being, one per kind, in the order they were added.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "game/battle/StatusEffect.h"
#include "game/battle/StatusEffectType.h"

namespace game {

class Being;
class Damage;

class BeingStatusEffects {
public:
    explicit BeingStatusEffects(Being& owner) : owner_(owner) {}
    BeingStatusEffects(const BeingStatusEffects&) = delete;
    BeingStatusEffects& operator=(const BeingStatusEffects&) = delete;
    ~BeingStatusEffects();

    // A new kind starts (its countdown, its particle, its icon). A kind already carried keeps its
    // first object: a stackable one gains a stack, a timed one starts its own full duration again,
    // an untimed one stays as it was; the new object is dropped.
    void AddEffect(std::shared_ptr<StatusEffect> statusEffect);
    // Takes the kind off with its icon, its countdown and its kept particle; the owner's
    // OnRemoveEffect is not called (that is for effects that ran out).
    void RemoveEffectIfPresent(StatusEffectType statusEffect);
    bool HasEffect(StatusEffectType type) const { return static_cast<bool>(Find(type)); }
    // The carried effect of the kind, or null.
    StatusEffect* Find(StatusEffectType type) const;
    int GetNumberOfStacks(StatusEffectType type) const;
    int GetTotalStatusEffectStackValue(StatusEffectType type) const;
    // Every carried effect acts on an incoming hit, in the order they were added.
    void ModifyIncomingDamage(Damage& damage);
    // Kinds carried, in the order they were added.
    const std::vector<std::shared_ptr<StatusEffect>>& Effects() const { return ordered_; }

private:
    static constexpr size_t kKinds = engine::EnumCount<StatusEffectType>();
    static size_t Slot(StatusEffectType type);

    Being& owner_;
    std::array<StatusEffect*, kKinds> byKind_{};
    std::vector<std::shared_ptr<StatusEffect>> ordered_;
};

}  // namespace game

/*
 * Picks, scales and restarts blood splashes for hits. PlayEffectAtPoint grades a hit against the
 * damage range stored by Init, so Init has to come first; PlayBlood then takes an object from a
 * list, places it and switches it on. The splash fades by itself and switches itself off, ready
 * for reuse.
 */
#include "game/battle/BloodManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleActs.h"

namespace game {

void BloodSplash::Update() {
    shown_ += engine::Time::deltaTime();
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        // Halfway through, at 0.3 of 0.6 seconds, alpha is 0.5; the min keeps it from going below
        // zero on the last frame.
        sprite->color.a = 1.0f - std::min(1.0f, shown_ / kSeconds);
    }
    if (shown_ >= kSeconds) gameObject().SetActive(false);
}

void BloodManager::Init(float minDamage, float maxDamage) {
    playerStartMinDamage = minDamage;
    playerStartMaxDamage = maxDamage;
    playerStartAvarageDamage = (minDamage + maxDamage) / 2.0f;
}

void BloodManager::PlayEffectAtPoint(engine::Vec3 position, const Damage& damage) {
    const float amount = damage.Amount;
    // With a range of 10 to 20 the average is 15: a hit of 41 is Huge plus Big, 30 is Big, 18 is
    // Increased and 12 is Normal. A critical hit of 12 is still raised to Big.
    if (amount > 2.0f * playerStartMaxDamage) {
        PlayBlood(position, damage.IsCritical, BloodEffectSize::Huge);
        PlayBlood(position, false, BloodEffectSize::Big);
    } else if (amount > playerStartMaxDamage || damage.IsCritical) {
        PlayBlood(position, damage.IsCritical, BloodEffectSize::Big);
    } else if (amount > playerStartAvarageDamage) {
        PlayBlood(position, false, BloodEffectSize::Increased);
    } else {
        PlayBlood(position, false, BloodEffectSize::Normal);
    }
}

float BloodManager::BloodScale(BloodEffectSize size, bool isCritical) {
    switch (size) {
        case BloodEffectSize::Normal:
            return isCritical ? 1.8f : 1.35f;
        case BloodEffectSize::Increased:
            return isCritical ? 1.9f : 1.65f;
        case BloodEffectSize::Big:
            return isCritical ? 2.0f : 1.8f;
        case BloodEffectSize::Huge:
            return 2.2f;
    }
    return 1.35f;
}

void BloodManager::SetBloodSize(engine::GameObject& blood, BloodEffectSize size, bool isCritical) {
    const float scale = BloodScale(size, isCritical);
    blood.transform().SetLocalScale({scale, scale, 0.0f});
}

engine::GameObject* BloodManager::GetCriticalHitBlood() {
    // Critical splashes come from the first entry alone, so a second critical hit restarts the one
    // still showing.
    return criticalHitbloodList.empty() ? nullptr : criticalHitbloodList.front().Get();
}

engine::GameObject* BloodManager::GetRandomBloodEffect() {
    if (bloodList.empty()) return nullptr;
    // The list is public and may have shrunk since the last call, so the pointer is checked before
    // it is used.
    if (bloodPointer >= static_cast<int>(bloodList.size())) bloodPointer = 0;
    engine::GameObject* blood = bloodList[static_cast<size_t>(bloodPointer)].Get();
    bloodPointer = (bloodPointer + 1) % static_cast<int>(bloodList.size());
    return blood;
}

void BloodManager::PlayBlood(engine::Vec3 position, bool UseCriticalBlood, BloodEffectSize size) {
    engine::GameObject* blood = UseCriticalBlood ? GetCriticalHitBlood() : GetRandomBloodEffect();
    if (!blood) {
        if (!missingLogged_) engine::Log::Error("The fight has no blood splashes to show");
        missingLogged_ = true;
        return;
    }
    // Deactivating and activating again restarts the splash.
    blood->SetActive(false);
    // Size and position are set while the splash is off, so it does not appear at its old place.
    SetBloodSize(*blood, size, UseCriticalBlood);
    blood->transform().SetPosition(position);
    blood->SetActive(true);
    if (auto* system = blood->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
}

}  // namespace game

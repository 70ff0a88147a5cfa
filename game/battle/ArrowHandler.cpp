/*
 * Builds the arrow template, keeps the pool and fires every shot through FireArrow. An inactive
 * game object marks a free arrow, so switching an arrow on takes it out of the pool and switching
 * it off gives it back. Helping arrows and bursts end in the same FireArrow, which does nothing
 * once isDisabled is set.
 */
#include "game/battle/ArrowHandler.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleSprites.h"
#include "game/battle/Being.h"
#include "game/battle/Battlefield.h"
#include "game/battle/LoadArrow.h"
#include "game/common/RandomHelper.h"
#include "game/battle/SkillChecker.h"

namespace game {

// The effect children are named after their enum values. CreateArrow finds them by those names and
// Arrow::SetArrowEffect compares with them, so a renamed child would no longer be shown.
void ArrowHandler::RegisterTemplate() {
    BattleSprites::Register();
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.SetTag(Arrow::kTag);
        root.transform().SetLocalScale({Arrow::kScale, Arrow::kScale, 1.0f});
        auto* sprite = root.AddComponent<engine::SpriteRenderer>(BattleSprites::kArrow);
        sprite->SetSortingLayer("Default");
        sprite->sortingOrder = 40;
        auto* collider = root.AddComponent<engine::BoxCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetSize({4.0f, 1.0f});
        for (ArrowParticleEffect kind : {ArrowParticleEffect::AidArrow, ArrowParticleEffect::PierceEnemy}) {
            auto* child = engine::GameObject::Create(std::string(engine::EnumName(kind)), &root);
            auto* trail = child->AddComponent<engine::ParticleSystem>();
            trail->looping = true;
            trail->rateOverTime = 30.0f;
            trail->startLifetime = {0.2f, 0.35f};
            trail->startSpeed = {0.2f, 0.6f};
            trail->startSize = {0.6f, 1.0f};
            // Particles stay where they were emitted instead of moving with the arrow, which makes
            // them a trail.
            trail->simulationSpace = engine::ParticleSystem::Space::World;
            trail->SetStartColor(kind == ArrowParticleEffect::AidArrow
                                     ? engine::Color{0.55f, 0.85f, 1.0f, 0.9f}
                                     : engine::Color{1.0f, 0.55f, 0.2f, 0.9f});
            trail->colorOverLifetime = engine::ColorGradient::FadeOut(engine::Color::White());
            child->SetActive(false);
        }
        root.AddComponent<Arrow>();
    });
}

void ArrowHandler::Awake() {
    // CreateArrow instantiates this template, so it has to exist before the pool is filled.
    if (!engine::Templates::Has(kTemplate)) RegisterTemplate();
    for (int i = 0; i < kPoolSize; ++i) CreateArrow();
}

// Adds one switched-off arrow to the pool and returns it, or returns null without adding anything
// when the template or its Arrow component is not available.
Arrow* ArrowHandler::CreateArrow() {
    const Battlefield* fight = Battlefield::Instance();
    engine::GameObject* parent = fight && fight->Projectiles ? fight->Projectiles.Get() : nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    if (!object) return nullptr;
    auto* arrow = object->GetComponent<Arrow>();
    if (!arrow) return nullptr;
    for (const char* name : {"AidArrow", "PierceEnemy"}) {
        if (engine::Transform* child = object->transform().Find(name))
            arrow->effects.emplace_back(&child->gameObject());
    }
    // An active arrow counts as in flight, so a new one must be off before TakeArrow can hand it
    // out.
    object->SetActive(false);
    Arrows.emplace_back(arrow);
    return arrow;
}

// Does not reserve the arrow: until the caller activates it, a second call returns the same one.
Arrow* ArrowHandler::TakeArrow() {
    for (auto& arrow : Arrows) {
        if (arrow && !arrow->gameObject().activeSelf()) return arrow.Get();
    }
    // Every arrow carries a hit still: one more arrow, so none of them loses its hit.
    return CreateArrow();
}

Arrow* ArrowHandler::FireArrow(const Damage& damage, Being* shooter, engine::Vec3 position, LoadArrow load,
                               ArrowParticleEffect effect) {
    if (isDisabled) return nullptr;
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::FireArrowHeals);
    Arrow* arrow = TakeArrow();
    if (!arrow) {
        engine::Log::Error("No arrow could be made for a shot");
        return nullptr;
    }
    // Counted before SetDamage, which compares the count with 1 to find an archer's first shot.
    if (shooter) shooter->NumberOfRangedFired += 1;
    arrow->SetDamage(damage, shooter, load);
    // Placed before it is switched on, so the arrow never becomes active at the spot where its
    // last flight ended.
    arrow->transform().SetPosition(position);
    arrow->gameObject().SetActive(true);
    // SetDamage resets arrowEffect, so the caller's choice has to come after it and before
    // SetArrowEffect shows it.
    if (effect != ArrowParticleEffect::None) arrow->arrowEffect = effect;
    if (auto* audio = AudioManager::Instance()) {
        audio->PlayRandomAudio(0.05f, {AudioClipID::AttackBow1, AudioClipID::AttackBow2});
    }
    arrow->SetArrowEffect();
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ArrowFiredHeals);
    return arrow;
}

void ArrowHandler::FireHelpingArrow(SkillID ID, int minDamage, int maxDamage) {
    Being* hero = battlefx::Hero();
    // A burst still running after the hero's death keeps its waits but fires nothing.
    if (!hero || hero->hp <= 0) return;
    LoadArrow load;
    load.CanHitEnemy = true;
    load.WillBypassPlayer = true;
    load.WillPierceEnemy = false;
    load.IsGoingRigth = true;
    load.DamageMultiplier = 1;
    Damage hit(hero, DamageType::Normal, static_cast<float>(RandomHelper::RangeRandom(minDamage, maxDamage)),
               ID);
    Arrow* arrow =
        FireArrow(hit, hero, hero->transform().position() + engine::Vec3{-kHelpingArrowBehind, 0.0f, 0.0f},
                  load, ArrowParticleEffect::AidArrow);
    if (!arrow) return;
    // Helping arrows cannot be dodged: the hit keeps its mark after the arrow is set up.
    arrow->damage.IsUndodgeAble = true;
    engine::Vec3 at = arrow->transform().position();
    // Height and depth are fixed, so only the x of the hero's position matters to where the arrow
    // starts.
    arrow->transform().SetPosition({at.x, kHelpingArrowHeight, 0.0f});
}

void ArrowHandler::FireHelpingArrowOverTime(SkillID ID, int minDamage, int maxDamage,
                                            std::vector<ArrowBurst> bursts) {
    StartCoroutine(FireBursts(FireInRoutine{minDamage, maxDamage, std::move(bursts), ID}));
}

// The routine is taken by value, so the coroutine owns the burst list across its waits. A burst of
// 3 arrows after 1 s fires at 1.0, 1.4 and 1.8 s, and the wait of the next burst starts at 2.2 s.
engine::Routine ArrowHandler::FireBursts(FireInRoutine routine) {
    for (const ArrowBurst& burst : routine.ArrowBurst) {
        co_await engine::WaitForSeconds(burst.WaitBeforeArrows);
        for (int i = 0; i < burst.NumberOfArrows; ++i) {
            FireHelpingArrow(routine.ID, routine.minDamage, routine.maxDamage);
            co_await engine::WaitForSeconds(kBetweenBurstArrows);
        }
    }
}

// The flag is set first and this handler never clears it, so bursts still running cannot fire
// again either.
void ArrowHandler::DisableArrows() {
    isDisabled = true;
    for (auto& arrow : Arrows) {
        if (arrow) arrow->gameObject().SetActive(false);
    }
}

// Clears the arrows in flight but leaves firing allowed, unlike DisableArrows.
void ArrowHandler::RemoveAllArrows() {
    for (auto& arrow : Arrows) {
        if (arrow && arrow->gameObject().activeSelf()) arrow->Hide();
    }
}

}  // namespace game

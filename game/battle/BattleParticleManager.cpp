/*
 * Turns a particle type and a being into a playing effect. PlayParticleEffect looks up the offset
 * of the type, and PlayParticle takes an idle object from that type's queue or makes one from its
 * template, then anchors and starts it. Awake has to register the templates before Start preloads
 * the dust, which is built from them. The preload and the playing share effectsInScene, where each
 * queue is kept in order of use with the longest unused object in front.
 */
#include "game/battle/BattleParticleManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleParticleTemplates.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Being.h"
#include "game/common/SceneHandOver.h"

namespace game {
namespace {

// An offset in the anchor's local space, and whether the being's head is preferred as the anchor.
struct Placement {
    float x = 0.0f;
    float y = 0.0f;
    bool onHead = false;
};

// The offsets count from the anchor PlayParticle picks, so LevelUp at y -1.3 sits below it and
// CardOrb at 7.0 far above. Types not listed sit exactly on the anchor.
Placement PlacementOf(ParticleType type) {
    switch (type) {
        case ParticleType::LevelUp:
            return {-0.08f, -1.3f};
        case ParticleType::AngelOfDeath:
        case ParticleType::SkillLocation:
        case ParticleType::CollectXP:
        case ParticleType::Repair:
        case ParticleType::HealFully:
        case ParticleType::Deflect:
        case ParticleType::Reflect:
            return {-0.08f, 0.0f};
        case ParticleType::IsStunned:
        case ParticleType::GetStun:
            return {0.0f, 0.0f, true};
        case ParticleType::CampFx:
            return {0.87f, -0.72f};
        case ParticleType::ThornFX:
            return {1.3f, 0.0f};
        case ParticleType::Counter:
            return {0.281f, -0.268f};
        case ParticleType::DieDust:
            return {0.0f, -7.7f};
        case ParticleType::CardOrb:
            return {1.0f, 7.0f};
        default:
            return {};
    }
}

// A hidden object counts as idle even if its particles had not run out, and so does one without a
// particle system. This is what lets preloaded and hidden effects be reused.
bool IsPlaying(const engine::GameObject& effect) {
    if (!effect.activeInHierarchy()) return false;
    auto* system = effect.GetComponentInChildren<engine::ParticleSystem>(true);
    return system && system->IsAlive();
}

}  // namespace

void BattleParticleManager::Awake() {
    BattleParticleTemplates::Register();
}

void BattleParticleManager::Start() {
    PreLoadParticleEffects();
}

engine::GameObject* BattleParticleManager::CreateEffectObject(ParticleType type) {
    // The enum name is the key under which BattleParticleTemplates::Register files the look, so
    // both sides must build it the same way.
    const std::string name(engine::EnumName(type));
    if (engine::Templates::Has(name)) return engine::Templates::Instantiate(name);
    // A type without a template plays nothing; said once per type.
    if (missingLogged_.insert(type).second) engine::Log::Error("No effect template for " + name);
    return nullptr;
}

engine::GameObject* BattleParticleManager::PlayParticle(ParticleType type, Being* being, float xnudge,
                                                        float ynudge, bool playOnHeadPosition) {
    if (type == ParticleType::None) return nullptr;
    auto it = effectsInScene.find(type);
    engine::GameObject* chosen = nullptr;
    if (it != effectsInScene.end()) {
        auto& queue = it->second.effectObjects;
        // Objects of the scene that went away (a scene reload) leave the pool.
        while (!queue.empty() && !queue.front()) queue.pop_front();
        if (!queue.empty()) {
            // Only the front object is considered, and it moves to the back whether or not it is
            // free. With A playing and B idle, the queue A, B becomes B, A, and a new C is added
            // behind them; the next call looks at B.
            engine::Ref<engine::GameObject> oldest = queue.front();
            queue.pop_front();
            queue.push_back(oldest);
            if (!IsPlaying(*oldest)) chosen = oldest.Get();
        }
        if (!chosen) {
            chosen = CreateEffectObject(type);
            if (chosen) queue.push_back(chosen);
        }
    } else {
        chosen = CreateEffectObject(type);
        // The entry is made even when no object could be created, but a null never enters the
        // queue.
        auto [inserted, _] = effectsInScene.emplace(type, ParticleEffectQueue(type));
        if (chosen) inserted->second.effectObjects.push_back(chosen);
    }
    if (!chosen) return nullptr;

    chosen->SetActive(true);
    engine::GameObject* anchor = nullptr;
    if (being) {
        // Falls back step by step: the head if asked for and present, then the blood position,
        // then the being's own object.
        if (playOnHeadPosition && being->head)
            anchor = being->head.Get();
        else if (being->bloodPosition)
            anchor = being->bloodPosition.Get();
        else
            anchor = &being->gameObject();
    } else {
        anchor = particleParent.Get();
    }
    // Set on every play, because a reused object still hangs on the being it was last played on.
    chosen->transform().SetParent(anchor ? &anchor->transform() : nullptr, false);
    chosen->transform().SetLocalPosition({xnudge, ynudge, 0.0f});
    // The templates are built with playOnAwake off, so activating the object does not start it.
    if (auto* system = chosen->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
    return chosen;
}

engine::GameObject* BattleParticleManager::PlayParticleEffect(ParticleType type, Being* target) {
    const Placement placement = PlacementOf(type);
    engine::GameObject* effect = PlayParticle(type, target, placement.x, placement.y, placement.onHead);
    if (type == ParticleType::Deflect) {
        if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::Deflect, 0.2f);
    }
    return effect;
}

engine::GameObject* BattleParticleManager::PlayParticleEffectOnHero(ParticleType type) {
    Being* hero =
        Battlefield::HeroBeing();
    return PlayParticleEffect(type, hero);
}

void BattleParticleManager::PreLoadParticleEffects() {
    auto [it, _] = effectsInScene.emplace(ParticleType::DieDust, ParticleEffectQueue(ParticleType::DieDust));
    // The dust waits hidden, so the first five deaths each find an idle object at the front. A
    // sixth one while the first dust still plays makes a new object.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* dust = CreateEffectObject(ParticleType::DieDust);
        if (!dust) continue;
        for (auto* system : dust->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // Replaces the colour the template gave the dust.
            system->SetStartColor(SceneHandOver::GetDustColor().ToColor());
        }
        dust->SetActive(false);
        it->second.effectObjects.push_back(dust);
    }
}

engine::GameObject* BattleParticleManager::Play(ParticleType type, Being* target) {
    auto* manager = Instance();
    return manager ? manager->PlayParticleEffect(type, target) : nullptr;
}

void BattleParticleManager::StopAndHide(engine::GameObject* effect) {
    if (!effect) return;
    // The object never left its queue; once hidden it reads as idle and is handed out again when
    // it reaches the front. A caller should drop its pointer after this.
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop(false);
    effect->SetActive(false);
}

size_t BattleParticleManager::PoolSize(ParticleType type) const {
    // Counts playing and idle objects alike.
    auto it = effectsInScene.find(type);
    return it == effectsInScene.end() ? 0 : it->second.effectObjects.size();
}

}  // namespace game

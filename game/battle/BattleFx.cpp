#include "game/battle/BattleFx.h"

#include "game/audio/AudioManager.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleServices.h"
#include "game/battle/Being.h"

namespace game::battlefx {

engine::GameObject* Particle(ParticleType type, Being* target) {
    return BattleParticleManager::Play(type, target);
}

engine::GameObject* ParticleOnHero(ParticleType type) {
    return Particle(type, Hero());
}

void Sound(AudioClipID clip, float volume) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

void GenericBuffSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayGenericBuff();
}

Being* Hero() {
    return BattleServices::Ask(BattleServices::Get().GetHeroBattleCharacter, static_cast<Being*>(nullptr));
}

int DeadLayer() {
    static const int layer = [] {
        int found = engine::Layers::NameToLayer(Being::kDeadLayer);
        if (found >= 0) return found;
        // The fight's own layer for dead beings, next to the engine's built-in ones.
        engine::Layers::Define(8, Being::kDeadLayer);
        return 8;
    }();
    return layer;
}

}  // namespace game::battlefx

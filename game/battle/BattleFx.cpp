#include "game/battle/BattleFx.h"

#include "game/audio/AudioManager.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleServices.h"
#include "game/battle/Being.h"
#include "game/battle/FightScene.h"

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
    const int found = engine::Layers::NameToLayer(Being::kDeadLayer);
    if (found >= 0) return found;
    // The fight scene names the layer; beings outside it (tests) get the same one.
    engine::Layers::Define(FightScene::kDeadEnemyLayer, Being::kDeadLayer);
    return FightScene::kDeadEnemyLayer;
}

}  // namespace game::battlefx

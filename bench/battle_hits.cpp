// The damage pipeline under load: 10,000 hits on an enemy carrying one status effect of every
// kind (20), with a skill set that owns every skill, so every hook of the road is answered. The
// scene holds the fight's sound, blood and particle managers as a fight scene does; sound effects
// are muted, so the figure is the pipeline's and not the mixer's.
//
//   bench_battle_hits
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundSettings.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BloodManager.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/StatusEffect.h"
#include "game/battle/SkillChecker.h"
#include "bench/BenchSeams.h"
#include "tests/support/FakeFight.h"
#include "tests/support/FakeSkillChecker.h"

namespace {

using namespace game;

void AddEveryKind(Being& being) {
    auto& effects = *being.beingStatusEffects;
    effects.AddEffect(std::make_shared<StatusEffect>(StatusEffectType::None, "None"));
    effects.AddEffect(std::make_shared<effects::FearStatusEffect>(1.0f, "Fear", SkillID::ArchersScaredOnSight));
    effects.AddEffect(std::make_shared<effects::FrenzyStatusEffect>());
    effects.AddEffect(std::make_shared<effects::HighDodgeWhenLowHP>());
    effects.AddEffect(std::make_shared<effects::FullArmorDodge>());
    effects.AddEffect(std::make_shared<effects::DeflectAfterLevelUp>());
    effects.AddEffect(std::make_shared<effects::EnemyDamageBuff>(2));
    effects.AddEffect(std::make_shared<effects::IncreaseDmgAfterKill>());
    effects.AddEffect(std::make_shared<effects::StunEffect>(0));
    effects.AddEffect(std::make_shared<effects::ArmorIncreaseDamage>());
    effects.AddEffect(std::make_shared<effects::ArmorIncreaseDodge>());
    effects.AddEffect(std::make_shared<effects::HavingSkillsGiveDoubleMaxHP>());
    effects.AddEffect(std::make_shared<effects::NoArmorIncreasesCritical>());
    effects.AddEffect(std::make_shared<effects::NoArmorIncreasesDodge>());
    effects.AddEffect(std::make_shared<effects::NoArmorIncreasesDamage>());
    effects.AddEffect(std::make_shared<effects::NoArmorIncreasesCriticalDamage>());
    effects.AddEffect(std::make_shared<effects::ExplodeOnDeath>());
    effects.AddEffect(std::make_shared<effects::DeflectAfterKill>());
    effects.AddEffect(std::make_shared<effects::DeflectWhenDrinkingPotion>());
    effects.AddEffect(std::make_shared<effects::Undodgeable>());
}

void BM_TenThousandHits(benchmark::State& state) {
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    bench::InstallSeams();
    auto skills = testsupport::FakeSkillChecker::Bind();
    skills->ownsEverySkill = true;
    skills->record = false;

    SoundSettings::IsSFXMuted = true;
    engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    auto* blood = engine::GameObject::Create("Blood")->AddComponent<BloodManager>();
    blood->Init(4.0f, 8.0f);
    engine::GameObject::Create("Particles")->AddComponent<BattleParticleManager>();
    auto* hero = testsupport::MakeBeing("Hero", 1000, false);
    auto* enemy = testsupport::MakeBeing("Enemy", 1'000'000, true);
    game::Battlefield::StandInHero = [hero]() -> Being* { return hero; };
    engine::Application::Step(1.0 / 60.0);
    // Hits on this enemy miss now and then, so the miss hooks run too.
    enemy->meleeDodge = 8.0f;
    enemy->Armor = 0;
    AddEveryKind(*enemy);
    if (enemy->beingStatusEffects->Effects().size() != 20) state.SkipWithError("not 20 status effects");

    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i) {
            Damage damage(hero, DamageType::Normal, 5.0f, SkillID::Muscle);
            DamageResult result = enemy->TakeDamage(damage);
            benchmark::DoNotOptimize(result);
        }
        enemy->hp = enemy->GetMaxHP();
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
    SkillChecker::Unbind();
    bench::InstallSeams();
    SoundSettings::IsSFXMuted = false;
    engine::Application::ResetForTests();
}
BENCHMARK(BM_TenThousandHits)->Unit(benchmark::kMillisecond);

}  // namespace

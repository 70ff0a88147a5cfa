// One frame of fight logic: the hero engaged with the first of 30 enemies, 20 arrows in flight,
// effects playing, and a skill set that owns every skill (so every hook answers). Headless: no
// drawing, as the figure is the game logic's.
//
//   bench_battle_frame
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyBody.h"
#include "game/fight/FightController.h"
#include "game/battle/HeroSetup.h"
#include "game/battle/LoadArrow.h"
#include "game/hero/Party.h"
#include "game/battle/SkillChecker.h"
#include "game/startup/ProcessState.h"
#include "bench/BenchSeams.h"
#include "tests/support/FakeSkillChecker.h"

namespace {

using namespace game;

// Assembles a fight by hand and times single engine steps on it. Build resets the engine and
// process state, puts the seams, party and skill set in place, and then creates the services,
// ground, hero and enemies that use them. While measuring, the load is topped up now and then with
// the timer stopped, so long runs stay comparable with short ones. Afterwards the shared state is
// reset for whatever runs next in the process.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kEnemies = 30;
constexpr int kArrows = 20;

// Plain pointers to objects living in the engine's world; they are good until the engine is reset.
struct Fight {
    BattleCharacter* hero = nullptr;
    std::vector<Enemy*> enemies;
};

Fight Build() {
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    engine::Audio::UseNullBackend();
    ResetProcessStateForTests();
    bench::InstallSeams();
    Party::Instance().Init();
    auto skills = testsupport::FakeSkillChecker::Bind();
    skills->ownsEverySkill = true;
    skills->record = false;

    engine::GameObject::Create("FightController")->AddComponent<FightController>();
    HeroSetup::CreateFightServices();
    HeroSetup::CreateGround();
    Fight fight;
    fight.hero = HeroSetup::CreateHero({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < kEnemies; ++i) {
        auto* object = engine::GameObject::Create("Enemy" + std::to_string(i));
        // Enemies stand 2 apart, from x = 1 to x = 59, with the hero at 0.
        object->transform().SetPosition({1.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
        // Indices 4, 9, 14 and so on up to 29 become archers: 6 of the 30.
        Enemy* enemy = EnemyBody::BuildEnemy(*object, i % 5 == 4 ? EnemyKind::Archer : EnemyKind::Enemy);
        enemy->SetMaxHP(1'000'000);
        enemy->SetBaseDamage(1, 2);
        enemy->OrderInLevel = i + 1;
        fight.enemies.push_back(enemy);
    }
    // One step lets the new components start before the hero's hit points are raised; hp is filled
    // from GetMaxHP once the base is set.
    engine::Application::Step(kFrame);
    fight.hero->baseMaxHp = 1'000'000;
    fight.hero->hp = fight.hero->GetMaxHP();
    return fight;
}

// Arrows far ahead of the hero, flying at him; they stay in flight for the whole measurement.
void FireArrows(Fight& fight) {
    ArrowHandler* arrows = ArrowHandler::Instance();
    // Clearing first keeps the count at 20 on a refill instead of adding to arrows still in the
    // air.
    arrows->RemoveAllArrows();
    for (int i = 0; i < kArrows; ++i) {
        LoadArrow load;
        // The last enemy, index 29, is one of the archers.
        Enemy* shooter = fight.enemies.back();
        arrows->FireArrow(Damage(shooter, DamageType::Normal, 1.0f), shooter,
                          {400.0f + static_cast<float>(i), 1.0f, 0.0f}, load, ArrowParticleEffect::None);
    }
}

void PlayEffects(Fight& fight) {
    for (int i = 0; i < 10; ++i) BattleParticleManager::Play(ParticleType::BloodSplatSmall, fight.enemies[i]);
}

void BM_FightFrame(benchmark::State& state) {
    Fight fight = Build();
    FireArrows(fight);
    int frames = 0;
    for (auto _ : state) {
        engine::Application::Step(kFrame);
        // 600 frames are 10 seconds of game time. The refill happens with the timer paused, so its
        // cost stays out of the figure.
        if (++frames % 600 == 0) {
            state.PauseTiming();
            FireArrows(fight);
            PlayEffects(fight);
            fight.hero->hp = fight.hero->GetMaxHP();
            state.ResumeTiming();
        }
    }
    SkillChecker::Unbind();
    bench::InstallSeams();
    engine::Application::ResetForTests();
    ResetProcessStateForTests();
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

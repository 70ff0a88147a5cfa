// One frame of the fight's interface while a fight is busy: the HUD with its rage bar, potions
// and distance bar, 30 beings with bars (HP text, level, two status icons each), 40 floating
// numbers in the air (a new one every frame, so the pool keeps turning) and a skill list of 20
// cards; laid out and drawn by the SDL renderer off-screen. The first frames (caches filling) are
// left out. The world pass draws only the bars and numbers: the beings carry no sprites.
//
//   ASHROAD_ASSETS=assets bench_battle_ui_frame
//   bench_battle_ui_frame --benchmark_filter=Headless     the same without pixels
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/fight/FightController.h"
#include "game/battle/StatusEffect.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/BattleUIScene.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/common/CSVReader.h"
#include "game/levels/Level.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/startup/ProcessState.h"
#include "bench/BenchSeams.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBeings = 30;
constexpr int kNumbersInTheAir = 40;

class Fighter : public game::Being {
public:
    bool IsEnemy() override { return enemy; }
    bool enemy = true;
};

struct Fight {
    game::BattleUIScene::Parts ui;
    std::vector<Fighter*> beings;
    Ref<game::Being> hero;
};

Fight Build() {
    Clock::UseManual();
    Application::ResetForTests();
    Audio::UseNullBackend();
    game::ResetProcessStateForTests();
    bench::InstallSeams();
    // The fight's interface answers the beings, as in a fight scene.
    game::BattleInterface::Install(&game::BattleUIScene::Interface());
    if (auto rows = game::CSVReader::Read("skillsdata")) game::SkillFactory::CreateSkills(*rows);

    Fight fight;
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->transform().SetPosition({7.0f, 1.5f, -10.0f});
    auto* controller = GameObject::Create("FightController")->AddComponent<game::FightController>();
    auto* level = GameObject::Create("Level")->AddComponent<game::Level>();
    level->locationdID = game::LocationID::Fight_1_3;
    controller->ActiveLevel = level;
    for (int i = 0; i < kBeings; ++i) {
        auto* object = GameObject::Create("Being" + std::to_string(i));
        object->transform().SetPosition(
            {static_cast<float>(i % 10) * 1.5f, static_cast<float>(i / 10) * 2.2f, 0.0f});
        object->AddComponent<FeedbackPlayer>();
        auto* being = object->AddComponent<Fighter>();
        being->enemy = i > 0;
        being->SetMaxHP(100);
        fight.beings.push_back(being);
    }
    fight.hero = fight.beings[0];
    game::Battlefield::StandInHero = [hero = fight.hero]() { return hero.Get(); };
    {
        ConstructionScope scope;
        fight.ui = game::BattleUIScene::Build();
    }
    Application::Step(kFrame);  // every being starts and gets its bar

    game::StatusEffect stun(game::StatusEffectType::Stun, "stun_effect", 5);
    game::StatusEffect buff(game::StatusEffectType::EnemyDamageBuff, "EnemyBuff_Berserk");
    buff.IsStackable = true;
    for (Fighter* being : fight.beings) {
        being->hp = 40 + static_cast<int>(being->transform().position().x * 3.0f);
        if (game::BeingUI* bar = being->beingUi.Get()) {
            bar->SetLvl(3);
            bar->AddStatusEffect(stun);
            bar->AddStatusEffect(buff);
        }
    }
    std::vector<game::Skill*> skills;
    for (game::Skill* skill : game::SkillFactory::GetAllSkills()) {
        if (!skill->HideInBattleUI()) skills.push_back(skill);
        if (skills.size() == 20) break;
    }
    fight.ui.skillList->UpdateUI(skills);
    fight.ui.hud->SetGoldLabel(1234);
    fight.ui.characterUI->UpdateRageSliderInstantly(5.0f, 7.0f);
    fight.ui.distanceBar->Init(
        game::DistanceBarRoad{0.0f, 300.0f, {100.0f, 200.0f}, {{250.0f, true}}, false, true, 120.0f, true});
    return fight;
}

// One more number each frame over a being in turn: about 40 in the air at any time.
void Hit(Fight& fight, long frame) {
    Fighter* target = fight.beings[static_cast<size_t>(frame % kBeings)];
    game::Damage damage(nullptr, game::DamageType::Normal, static_cast<float>(5 + frame % 20));
    damage.IsCritical = frame % 7 == 0;
    if (frame % 3 == 0) damage.AddSkillsAffecting(game::SkillID::Muscle);
    fight.ui.dmgNumberManager->ShowDmgNumber(damage, target, false);
    if (frame % 11 == 0) target->hp = 20 + static_cast<int>(frame % 60);
}

int NumbersPlaying(const Fight& fight) {
    int playing = 0;
    for (const auto& number : fight.ui.dmgNumberManager->dmgNumbers) {
        if (number && number->IsPlaying) ++playing;
    }
    return playing;
}

void Run(benchmark::State& state, Fight& fight) {
    long frame = 0;
    // Fill the air and the caches first.
    for (; frame < 120; ++frame) {
        if (NumbersPlaying(fight) < kNumbersInTheAir) Hit(fight, frame);
        Application::Step(kFrame);
    }
    long playing = 0;
    for (auto _ : state) {
        if (NumbersPlaying(fight) < kNumbersInTheAir) Hit(fight, frame);
        ++frame;
        Application::Step(kFrame);
        playing += NumbersPlaying(fight);
    }
    state.counters["numbers_rising"] =
        benchmark::Counter(static_cast<double>(playing), benchmark::Counter::kAvgIterations);
}

void BM_FightInterfaceFrame(benchmark::State& state) {
    auto renderer = SdlRenderer::CreateOffscreen(1.0f);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    Renderer::Install(std::move(renderer));
    Fight fight = Build();
    Run(state, fight);
    state.counters["draw_calls"] = Renderer::Current().DrawCallCount();
    Application::ResetForTests();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_FightInterfaceFrame)->Unit(benchmark::kMillisecond);

void BM_FightInterfaceFrame_Headless(benchmark::State& state) {
    Renderer::Install(nullptr);
    Fight fight = Build();
    Run(state, fight);
    Application::ResetForTests();
}
BENCHMARK(BM_FightInterfaceFrame_Headless)->Unit(benchmark::kMillisecond);

}  // namespace

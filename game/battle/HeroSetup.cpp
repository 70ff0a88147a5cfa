/*
 * Builds the hero and the services of a fight scene in code, object by object. The parts meet at
 * Battlefield::Instance(): CreateFightServices leaves the blood manager and the camera's follower
 * there, and CreateHero enters the hero and aims that follower at him. The aiming is skipped when
 * there is no follower yet, so the services have to be made before the hero, and the battlefield
 * before both. Without a battlefield the objects are still created but not linked to it.
 */
#include "game/battle/HeroSetup.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleSprites.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingMovement.h"
#include "game/battle/BloodManager.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/DamageQueue.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle/FightCamera.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/battle/PotionManager.h"
#include "game/common/TimedActionsHelper.h"
#include "game/views/UiStyle.h"

namespace game::HeroSetup {
namespace {

constexpr int kBloodSplashes = 6;

// The position is local to the parent, so the child moves along with it.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(position);
    return child;
}

// Makes a trigger box as high as the body from two distances measured from the hero. Reaches of
// 1.6 ahead and 0.2 behind give a width of 1.8 centred at 0.7, which covers -0.2 to 1.6. A
// negative reach moves that edge to the other side of the hero; the sum of the two must stay
// positive.
template <class Area>
Area* AddArea(engine::GameObject& detectors, const std::string& name, float reachAhead, float reachBehind) {
    engine::GameObject* object = Child(detectors, name);
    auto* area = object->AddComponent<engine::BoxCollider2D>();
    area->SetIsTrigger(true);
    area->SetSize({reachAhead + reachBehind, kBodyHeight});
    area->SetOffset({(reachAhead - reachBehind) / 2.0f, kBodyHeight / 2.0f});
    return object->AddComponent<Area>();
}

engine::GameObject* AddDust(engine::GameObject& hero) {
    engine::GameObject* dust = Child(hero, "Dust", {-0.3f, 0.05f, 0.0f});
    auto* system = dust->AddComponent<engine::ParticleSystem>();
    system->looping = true;
    system->rateOverTime = 14.0f;
    system->startLifetime = {0.3f, 0.5f};
    system->startSpeed = {0.3f, 0.8f};
    system->startSize = {0.12f, 0.22f};
    system->coneAngle = 40.0f;
    system->shapeRotation = 60.0f;
    // In world space the puffs stay on the road where they arose instead of being carried along by
    // the running hero.
    system->simulationSpace = engine::ParticleSystem::Space::World;
    system->colorOverLifetime = engine::ColorGradient::FadeOut(engine::Color::White());
    // Starts switched off; the hero's behaviour gets the pointer to it.
    dust->SetActive(false);
    return dust;
}

}  // namespace

BattleCharacter* CreateHero(engine::Vec3 position) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    hero->transform().SetPosition(position);

    engine::GameObject* rigRoot = Child(*hero, "Root");
    CharacterViewer::AddHeadBones(*rigRoot, kBodyHeight);
    rigRoot->AddComponent<CharacterViewer>();
    auto* animator = hero->AddComponent<engine::Animator>();
    BeingAnimationController::AddRigStates(*animator);
    hero->AddComponent<BeingAnimationController>();
    hero->AddComponent<engine::FeedbackPlayer>();

    // The body: solid against the road for walking, and met by arrows.
    auto* body = hero->AddComponent<engine::BoxCollider2D>();
    body->SetSize({kBodyWidth, kBodyHeight});
    // Lifts the box by 0.01, so it spans 0.01 to 1.81 and does not start out touching the road,
    // whose top is at y = 0.
    body->SetOffset({0.0f, kBodyHeight / 2.0f + 0.01f});
    hero->AddComponent<engine::CharacterController2D>();
    hero->AddComponent<BeingMovement>();

    auto* steps = hero->AddComponent<engine::AudioSource>();
    // Set up to loop as one continuous sound; nothing here starts it.
    steps->SetLoop(true);
    steps->SetClip(engine::AudioClips::Get(AudioManager::ClipAssetName(AudioClipID::FootStep1)));

    auto* behaviour = hero->AddComponent<HeroCharacterBehaviour>();
    behaviour->dust = AddDust(*hero);
    behaviour->shotStartPosition =
        &Child(*hero, "ShotStartPosition", {0.4f, kBodyHeight * 0.6f, 0.0f})->transform();

    // All areas hang under one object, whose transform is handed to the battle character below.
    engine::GameObject* detectors = Child(*hero, "Detectors");
    AddArea<FightDetection>(*detectors, "FightDetection", kFightReach, 0.2f);
    AddArea<RangeDetection>(*detectors, "RangeDetection", kRangeReach, 0.2f);
    AddArea<OnSightDetection>(*detectors, "OnSightDetection", kSightReach, 0.2f);
    // Half a body width each way makes this area exactly as wide as the body.
    AddArea<ProjectileDetection>(*detectors, "ProjectileDetection", kBodyWidth / 2.0f, kBodyWidth / 2.0f);
    // Both activator areas are strips one unit wide, away from the hero. Here 14 ahead and -13
    // behind cover 13 to 14 in front of him; the rear one, with -12 and 13, covers -13 to -12.
    AddArea<ObjectDeactivator>(*detectors, "FrontActivator", kSightReach + 4.0f, -kSightReach - 3.0f)
        ->isFront = true;
    AddArea<ObjectDeactivator>(*detectors, "RearDeactivator", -12.0f, 13.0f)->isFront = false;

    auto* bc = hero->AddComponent<BattleCharacter>();
    bc->CharacterBehaviour = behaviour;
    bc->detectors = &detectors->transform();
    bc->activatorDetector = &Child(*hero, "Activator", {kSightReach + 3.5f, 0.0f, 0.0f})->transform();
    bc->bloodPosition = Child(*hero, "BloodPosition", {0.0f, kBodyHeight * 0.55f, 0.0f});

    if (auto* fight = Battlefield::Instance()) {
        // Put at the front, not appended, because the first entry is taken to be the hero.
        fight->BattleCharacter.insert(fight->BattleCharacter.begin(), bc);
        if (fight->smoothFollow) fight->smoothFollow->target = &hero->transform();
    }
    return bc;
}

void CreatePotionBar() {
    auto* manager = PotionManager::Instance();
    // The buttons are of use only through the manager's list, so without a manager not even the
    // canvas is made.
    if (!manager) return;
    engine::Canvas* canvas = engine::Canvas::Create("PotionBar", engine::RenderMode::ScreenSpaceOverlay, 40);
    auto& root = engine::RectTransform::Require(canvas->gameObject());
    constexpr float kSize = 96.0f;
    constexpr float kGap = 8.0f;
    for (int i = 0; i < PotionManager::kButtons; ++i) {
        PotionButtonInFight* button = PotionButtonInFight::Create(root, kSize);
        auto& rect = engine::RectTransform::Require(button->gameObject());
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // Anchored to the bottom left corner. The first button sits at x = 24 + 48 = 72 and each
        // further one 104 to the right, so the second is at 176; y stays at 72.
        rect.SetAnchoredPosition(
            {24.0f + kSize / 2.0f + static_cast<float>(i) * (kSize + kGap), 24.0f + kSize / 2.0f});
        // The key's label lies at (-34, 34) from the button's centre, which fits its 28 by 28 box
        // into the top left corner.
        UiStyle::Body(button->gameObject(), "Key", std::string(1, PotionManager::kKeyNames[i]),
                      {28.0f, 28.0f}, {-kSize / 2.0f + 14.0f, kSize / 2.0f - 14.0f})
            ->SetFontSize(UiStyle::kSmallSize);
        button->gameObject().SetActive(false);
        // Added in loop order, so that a button's index in the manager matches its key in
        // kKeyNames.
        manager->potionButtons.emplace_back(button);
    }
}

engine::GameObject* CreateGround() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    auto* strip = ground->AddComponent<engine::BoxCollider2D>();
    strip->SetSize({100000.0f, 1.0f});
    // Half the strip's height down, which puts its upper edge at exactly y = 0. It reaches 50000
    // units to either side.
    strip->SetOffset({0.0f, -0.5f});
    return ground;
}

void CreateFightServices() {
    // Comes first, as the blood splashes below ask for these sprites.
    BattleSprites::Register();
    engine::GameObject* services = engine::GameObject::Create("FightServices");
    services->AddComponent<DamageQueue>();
    services->AddComponent<TimedActionsHelper>();
    services->AddComponent<BattleParticleManager>()->particleParent = Child(*services, "Particles");
    services->AddComponent<PotionManager>();
    // Needs the potion manager added just above; called earlier it would find none and make no
    // buttons.
    CreatePotionBar();
    services->AddComponent<ArrowHandler>();

    auto* blood = services->AddComponent<BloodManager>();
    // Runs one past kBloodSplashes on purpose: rounds 0 to 5 make ordinary splashes and round 6
    // the single critical one, which goes into its own list.
    for (int i = 0; i <= kBloodSplashes; ++i) {
        const bool critical = i == kBloodSplashes;
        engine::GameObject* splash = Child(*services, critical ? "CriticalBlood" : "Blood");
        auto* sprite = splash->AddComponent<engine::SpriteRenderer>(critical ? BattleSprites::kCriticalBlood
                                                                             : BattleSprites::kBlood);
        sprite->sortingOrder = 50;
        splash->AddComponent<BloodSplash>();
        // Splashes are made ahead of time and wait switched off in the blood manager's lists.
        splash->SetActive(false);
        (critical ? blood->criticalHitbloodList : blood->bloodList).emplace_back(splash);
    }
    if (auto* fight = Battlefield::Instance()) fight->bloodManager = blood;

    // The scene is still being built: its camera is not enabled yet, so Camera::main() cannot
    // see it.
    if (engine::Camera* camera = engine::FindFirstObjectOfType<engine::Camera>()) {
        auto* follow = camera->gameObject().AddComponent<SmoothFollow>();
        // SmoothFollow subtracts this, so the negative values put the camera ahead of the hero and
        // above his feet, which shows him left of the centre with more of the road in front.
        follow->cameraOffset = {-3.5f, -1.9f, 0.0f};
        if (auto* fight = Battlefield::Instance()) fight->smoothFollow = follow;
    }
}

}  // namespace game::HeroSetup

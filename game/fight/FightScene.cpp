#include "game/fight/FightScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleFx.h"
#include "game/fight/FightController.h"
#include "game/fight/FightInitialization.h"
#include "game/fight/FightSeams.h"
#include "game/battle/HeroSetup.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelController.h"
#include "game/battle_ui/FightStopViews.h"
#include "game/views/FadeInLevel.h"

namespace game::FightScene {

void SetUpPhysicsLayers() {
    const int dead = battlefx::DeadLayer();
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(dead, layer, true);
}

void Build() {
    // Before anything built below can ask them.
    FightSeams::Install();
    SetUpPhysicsLayers();
    auto* controller = engine::GameObject::Create("FightController")->AddComponent<FightController>();
    engine::GameObject* levelParent = engine::GameObject::Create("LevelParent");
    controller->Projectiles = engine::GameObject::Create("Projectiles");
    // The hero and the services his fight uses exist before the level is built.
    // He stands on the road the level builder puts enemies, stops and the end chest on.
    HeroSetup::CreateFightServices();
    HeroSetup::CreateGround()->transform().SetPosition({0.0f, LevelBuilder::RoadY, 0.0f});
    HeroSetup::CreateHero({0.0f, LevelBuilder::RoadY, 0.0f});

    // The overlay is black until the scene starts, then fades away; it comes back before the
    // fight-done view.
    engine::Canvas* overlay = engine::Canvas::Create("FadeCanvas", engine::RenderMode::ScreenSpaceOverlay, 90);
    FadeInLevel::Create(overlay->gameObject());

    // The level's registry and its builder, before the start that uses them.
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    levels->AddComponent<LevelController>();
    auto* builder = levels->AddComponent<LevelBuilder>();

    // The stop templates, the loot and the stops' views, before the level is built from them.
    FightStopViews::Build();

    // Last: its Awake builds the level, once everything it hands the level to exists.
    auto* start = engine::GameObject::Create("FightInitialization")->AddComponent<FightInitialization>();
    start->levelParent = levelParent;
    start->levelBuilder = builder;
}

}  // namespace game::FightScene

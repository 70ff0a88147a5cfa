/*
 * Assembles a complete enemy on an empty root: the rig figure first, then the animator with its
 * states, the pose controller, the hit squash and the trigger box. The kind's component comes
 * last, so the others are already on the root when it is created, and its anchor points are hung
 * on afterwards.
 */
#include "game/battle/EnemyBody.h"

#include <string>
#include <string_view>

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/Being.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/EnemyKinds.h"

namespace game::EnemyBody {

namespace {

Enemy* AddKind(engine::GameObject& root, EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Archer:
            return root.AddComponent<Archer>();
        case EnemyKind::Berserker:
            return root.AddComponent<Berserker>();
        case EnemyKind::BerserkerLeader:
            return root.AddComponent<BerserkerLeader>();
        case EnemyKind::BuffEnemy:
            return root.AddComponent<BuffEnemy>();
        case EnemyKind::Exploder:
            return root.AddComponent<Exploder>();
        case EnemyKind::Healer:
            return root.AddComponent<Healer>();
        // The plain kind leaves the switch and shares the final return with values outside the
        // enum, so an unknown kind becomes a plain enemy.
        case EnemyKind::Enemy:
            break;
    }
    return root.AddComponent<Enemy>();
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(position);
    return child;
}


}  // namespace

Enemy* BuildEnemy(engine::GameObject& root, EnemyKind kind) {
    engine::GameObject* rigRoot = Child(root, "Root");
    CharacterViewer::AddHeadBones(*rigRoot, kBodyHeight);
    rigRoot->AddComponent<CharacterViewer>();

    auto* animator = root.AddComponent<engine::Animator>();
    BeingAnimationController::AddRigStates(*animator);
    root.AddComponent<BeingAnimationController>();
    root.AddComponent<engine::FeedbackPlayer>();

    auto* body = root.AddComponent<engine::BoxCollider2D>();
    body->SetIsTrigger(true);
    body->SetSize({kBodyWidth, kBodyHeight});
    // The root stands at the feet, so the box is raised by half its height and spans 0 to 1.8
    // above it.
    body->SetOffset({0.0f, kBodyHeight / 2.0f});

    Enemy* enemy = AddKind(root, kind);
    enemy->bloodPosition = Child(root, "BloodPosition", {0.0f, kBodyHeight * 0.55f, 0.0f});
    // The cast also matches a kind derived from Archer; the arrow starts 0.4 to the left and 1.08
    // up.
    if (auto* archer = dynamic_cast<Archer*>(enemy))
        archer->shotStartPosition = Child(root, "ShotStartPosition", {-0.4f, kBodyHeight * 0.6f, 0.0f});
    return enemy;
}

}  // namespace game::EnemyBody

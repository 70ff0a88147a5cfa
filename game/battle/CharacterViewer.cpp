/*
 * Paints a figure's whole rig into one sprite and suggests poses by shifting, turning and tinting
 * that sprite, so no bone is moved. Awake finds the animator and finds or makes the sprite
 * renderer. Refresh paints the rig, either at once or, after RequestRefresh, in the next
 * LateUpdate, which then applies the pose for the animator's current state. The hurt face is just
 * a pending delayed call that Pose reads as a tint.
 */
#include "game/battle/CharacterViewer.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Being.h"
#include "game/hero/RigPicture.h"

namespace game {
namespace {

const engine::Color kHurtTint{1.0f, 0.55f, 0.55f, 1.0f};

}  // namespace

void CharacterViewer::AddHeadBones(engine::GameObject& rigRoot, float bodyHeight) {
    std::string_view path = Being::kHeadPath;
    // rigRoot already stands for "Root", so that part is cut off. The cut is unchecked: the path
    // must begin with it.
    path.remove_prefix(std::string_view("Root/").size());
    engine::GameObject* bone = &rigRoot;
    bool hip = true;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        bone = engine::GameObject::Create(std::string(path.substr(0, slash)), bone);
        bone->transform().SetLocalPosition({0.0f, hip ? bodyHeight * 0.5f : 0.0f, 0.0f});
        hip = false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Replaces the offset the loop gave the last bone. With bodyHeight 2 and at least two bones,
    // the hip sits at 1.0 and the head 0.8 above its parent, 1.8 over the root.
    bone->transform().SetLocalPosition({0.0f, bodyHeight * 0.4f, 0.0f});
}

CharacterViewer::CharacterViewer() {
    // The call does nothing when it fires; what counts is whether it is still pending.
    RegisterMethod("HideHurtFace", [] {});
}

void CharacterViewer::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    // The rig's root sits under the figure, which carries the animator.
    if (!animator) animator = gameObject().GetComponentInParent<engine::Animator>();
    if (!picture) {
        engine::Transform* root = transform().Find("Root");
        engine::GameObject* parent = root ? &root->gameObject() : &gameObject();
        engine::Transform* existing = parent->transform().Find("Rig");
        engine::GameObject* holder =
            existing ? &existing->gameObject() : engine::GameObject::Create("Rig", parent);
        picture = holder->GetComponent<engine::SpriteRenderer>();
        if (!picture) picture = holder->AddComponent<engine::SpriteRenderer>();
        picture->sortingOrder = 20;
    }
}

void CharacterViewer::Refresh() {
    if (!picture) return;
    refreshRequested_ = false;
    engine::Sprite sprite = RigPicture::MakeSprite(rig, pictureSize);
    // The figure stands on its position.
    sprite.pivot = {0.5f, 0.0f};
    // Keeps the world size fixed whatever the picture's resolution: 192 pixels over a height of 2
    // give 96 pixels per unit.
    sprite.pixelsPerUnit = static_cast<float>(pictureSize) / kFigureHeight;
    picture->SetSprite(sprite);
}

void CharacterViewer::ShowHurtFace(float seconds) {
    // Leaves a single pending call, so the newest hit alone decides when the tint ends.
    CancelInvoke("HideHurtFace");
    Invoke("HideHurtFace", seconds);
}

void CharacterViewer::LateUpdate() {
    if (refreshRequested_) Refresh();
    Pose();
}

void CharacterViewer::Pose() {
    if (!picture) return;
    engine::Transform& t = picture->transform();
    picture->color = IsShowingHurtFace() ? kHurtTint : engine::Color::White();
    if (!animator) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const float now = static_cast<float>(engine::Time::time());
    const float phase = std::fmod(state.normalizedTime, 1.0f);
    constexpr float kPi = 3.14159265f;
    engine::Vec3 offset;
    float angle = 0.0f;
    if (state.name == "Die") {
        // A negative time means the fall has not begun. Halfway, after 0.175 s, the figure is
        // turned by -42.5 degrees and shifted by 0.15; other states reset the time, so a later
        // death falls afresh.
        if (deathTime_ < 0.0f) deathTime_ = now;
        const float fall = std::min(1.0f, (now - deathTime_) / 0.35f);
        angle = -85.0f * fall;
        offset = {0.3f * fall, 0.0f, 0.0f};
    } else {
        deathTime_ = -1.0f;
        if (state.name == "Run") {
            offset.y = 0.06f * std::fabs(std::sin(now * 14.0f));
        } else if (state.name == "Attack Main Hand 2" || state.name == "Attack Main Hand 3" ||
                   state.name == "Attack Two Handed 2") {
            // Clamped rather than wrapped, so the lunge peaks at half the clip and a finished clip
            // rests at zero instead of lunging again.
            const float lunge = std::sin(kPi * std::min(1.0f, state.normalizedTime));
            offset.x = 0.35f * lunge;
            angle = -12.0f * lunge;
        } else if (state.name == "Cast 1") {
            offset.y = 0.08f * std::sin(kPi * phase);
        } else if (state.name == "Idle Relaxed") {
            angle = 4.0f * std::sin(now * 3.0f);
        } else {
            offset.y = 0.015f * std::sin(now * 2.5f);
        }
    }
    t.SetLocalPosition(offset);
    t.SetLocalRotation(angle);
}

}  // namespace game

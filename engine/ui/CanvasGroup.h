#pragma once
// Settings for a whole branch of the UI: alpha multiplies every graphic below, `interactable`
// false disables every widget below, `blocksRaycasts` false lets the pointer pass through the
// branch to what lies beneath. A group that ignores parent groups starts afresh.
#include "engine/core/Colorable.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public Colorable {
public:
    float alpha() const { return alpha_; }
    void SetAlphaValue(float a) { alpha_ = mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Fades act on alpha only; the colour reads as white.
    Color GetColor() const override { return Color::White().WithAlpha(alpha_); }
    void SetColor(const Color& c) override { SetAlphaValue(c.a); }
    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float a) override { SetAlphaValue(a); }

    // Whether the groups at and above an object let its widgets be used.
    static bool AllowsInteraction(const GameObject& object);

    void Awake() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine

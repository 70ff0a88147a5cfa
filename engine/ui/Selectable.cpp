/*
 * Derives one visual state from interactability, pointer flags and event-system focus, and fades
 * the target graphic's tint to that state's colour. Pointer handlers update a flag and call
 * ApplyTint, which picks the goal colour and starts a new fade when it changes. Update calls
 * ApplyTint again, then advances the running fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Require(gameObject());
    if (!targetSet_) target_ = GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic goes back to white, or it would keep the last state's tint with nothing here
    // left to change it.
    if (Graphic* old = target_.Get(); old && old != g) old->SetTint(Color::White());
    target_ = g;
    // Set even for a null graphic, which stops Awake and ApplyTint from falling back to the
    // object's own one.
    targetSet_ = true;
    ApplyTint(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order is the priority. Leaving a held widget ends Pressed while pointerDown_ stays set,
    // so moving back in restores it.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (EventSystem::currentSelectedGameObject() == &gameObject()) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without an interactable check, so a widget disabled during a press does not stay
    // down.
    pointerDown_ = false;
    ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint(false);
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* g = target_.Get(); g && transition_ == Transition::ColorTint) g->SetTint(Color::White());
    hasTint_ = false;
}

void Selectable::ApplyTint(bool instant) {
    // A graphic added after the widget still becomes its target.
    if (!targetSet_ && !target_) target_ = GetComponent<Graphic>();
    Graphic* g = target_.Get();
    if (!g || transition_ != Transition::ColorTint) return;
    Color want;
    switch (currentState()) {
        case State::Normal:
            want = colors_.normal;
            break;
        case State::Highlighted:
            want = colors_.highlighted;
            break;
        case State::Pressed:
            want = colors_.pressed;
            break;
        case State::Selected:
            want = colors_.selected;
            break;
        case State::Disabled:
            want = colors_.disabled;
            break;
    }
    want = Color(want.r * colors_.colorMultiplier, want.g * colors_.colorMultiplier,
                 want.b * colors_.colorMultiplier, want.a * colors_.colorMultiplier);
    // An unchanged goal must stop here: Update comes through every time, and resetting
    // fadeElapsed_ would keep the fade from finishing.
    if (hasTint_ && want == toTint_ && !instant) return;
    // Starting at the tint now shown lets an interrupted fade change course without a jump.
    fromTint_ = (instant || !hasTint_) ? want : g->tint();
    toTint_ = want;
    fadeElapsed_ = 0.0f;
    hasTint_ = true;
    if (instant || colors_.fadeDuration <= 0.0f) {
        fromTint_ = want;
        g->SetTint(want);
    }
}

void Selectable::Update() {
    // States also change without pointer events (interactable flags, canvas groups, focus).
    ApplyTint(false);
    Graphic* g = target_.Get();
    if (!g || !hasTint_ || transition_ != Transition::ColorTint) return;
    if (g->tint() == toTint_) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    // With a fadeDuration of 0.1, 0.025 seconds elapsed gives t = 0.25.
    float t = colors_.fadeDuration > 0.0f ? mathf::Clamp01(fadeElapsed_ / colors_.fadeDuration) : 1.0f;
    g->SetTint(Color::Lerp(fromTint_, toTint_, t));
}

}  // namespace engine

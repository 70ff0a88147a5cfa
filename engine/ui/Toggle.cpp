/*
 * Keeps an on/off flag, its graphic and its listeners in step, and makes toggles in a group
 * exclusive. Toggle::Set checks with the group before switching off and tells it after switching
 * on. The group changes its members through SetFromGroup, which skips those checks and so does not
 * call back into the group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// ---- Toggle ----

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: the members already on are switched off and their
        // listeners told.
        if (isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Start() {
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The group's rules apply only while both it and this toggle are active; otherwise the flag
    // changes freely.
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The group keeps one toggle on unless it allows none.
    if (!on && grouped && !g->allowSwitchOff() && !g->AnyOtherOn(this)) return;
    isOn_ = on;
    // isOn_ is already set, so listeners of the toggles being switched off see the new choice.
    // Turning B on while A is on raises A's event first, then B's.
    if (on && grouped) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetFromGroup(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetTint(Color::White().WithAlpha(isOn_ ? 1.0f : 0.0f));
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // SetFromGroup can run listeners that register or unregister toggles, which would invalidate
    // iterators into toggles_, so the loop walks a copy.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* other = r.Get();
        if (other && other != t && other->isOn()) other->SetFromGroup(false, notify);
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    for (auto& r : toggles_) {
        Toggle* other = r.Get();
        // An inactive toggle that is on does not count, so it cannot free the last active one to
        // switch off.
        if (other && other != t && other->isOn() && other->isActiveAndEnabled()) return true;
    }
    return false;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn() && t->isActiveAndEnabled()) return true;
    return false;
}

// The pointers come in registration order and do not keep the toggles alive.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto copy = toggles_;
    // Toggle::Set would refuse to switch off the last one while the group requires a choice.
    for (auto& r : copy)
        if (Toggle* t = r.Get()) t->SetFromGroup(false, notify);
}

void ToggleGroup::Start() {
    // Several on: the first keeps it. None on while one is required: the first gets it.
    Toggle* first = nullptr;
    for (auto& r : toggles_) {
        Toggle* t = r.Get();
        if (!t || !t->isActiveAndEnabled()) continue;
        if (!first && t->isOn()) first = t;
    }
    if (first) {
        NotifyToggleOn(first, true);
    } else if (!allowSwitchOff_) {
        for (auto& r : toggles_) {
            if (Toggle* t = r.Get(); t && t->isActiveAndEnabled()) {
                t->SetIsOn(true);
                // Leaving at once matters beyond choosing one toggle: SetIsOn runs listeners that
                // may change toggles_ under this loop.
                break;
            }
        }
    }
}

}  // namespace engine

/*
 * Hands a click on the label beside this component to the browser, ignoring clicks that miss link
 * index 0.
 */
#include "game/common/LinkOpener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "platform/browser/Browser.h"

namespace game {

void LinkOpener::OnPointerClick(engine::PointerEventData& e) {
    const auto* label = GetComponent<engine::Label>();
    if (!label) return;
    if (label->LinkAt(e.position) == 0) platform::Browser::OpenConfiguredLink(kPrivacyPolicyLink);
}

}  // namespace game

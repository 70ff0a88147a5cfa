#pragma once
// The link in the privacy-policy text: a click on its first link opens the privacy page in the
// system browser (the address is the configured "PrivacyPolicy" link). Sits on the label.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* kPrivacyPolicyLink = "PrivacyPolicy";

    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace game

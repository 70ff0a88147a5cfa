#include "engine/ui/CanvasGroup.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    RectTransform::Require(gameObject());
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // Groups live on UI objects, so the walk follows the rectangles and their cached parts.
    const RectTransform* rt = nullptr;
    for (auto& c : object.components()) {
        if (typeid(*c) == typeid(RectTransform)) rt = static_cast<const RectTransform*>(c.get());
    }
    for (; rt; rt = rt->parentRect()) {
        const CanvasGroup* g = rt->parts().group;
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) return true;
    }
    return true;
}

}  // namespace engine

#include "game/common/PrefabManager.h"

#include "engine/core/Templates.h"

namespace game {

engine::GameObject* PrefabManager::InstantiatePrefab(const std::string& templateName,
                                                     engine::Transform* parent) const {
    engine::GameObject* copy =
        engine::Templates::Instantiate(templateName, parent ? &parent->gameObject() : nullptr);
    if (!copy) return nullptr;
    // Whatever the template's own root says, the copy starts on its parent's origin.
    copy->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->transform().SetLocalRotation(0.0f);
    return copy;
}

}  // namespace game

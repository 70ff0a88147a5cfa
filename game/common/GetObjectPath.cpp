/*
 * Builds the path from the object upwards, putting each parent's name in front, so a root object
 * gives just "/" and its name.
 */
#include "game/common/GetObjectPath.h"

namespace game::ExtensionMethods {

std::string GetObjectPath(const engine::GameObject& object) {
    std::string path = "/" + object.name();
    for (const engine::GameObject* parent = object.transform().parentObject(); parent;
         parent = parent->transform().parentObject()) {
        path = "/" + parent->name() + path;
    }
    return path;
}

}  // namespace game::ExtensionMethods

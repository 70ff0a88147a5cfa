#pragma once
// The place of an object in its hierarchy, for logs: "/Canvas/Panel/Button".
#include <string>

#include "engine/core/GameObject.h"

namespace game::ExtensionMethods {

std::string GetObjectPath(const engine::GameObject& object);

}  // namespace game::ExtensionMethods

#pragma once
// The common base of the groups a level template places things in (enemy groups and stop slots);
// every entity keeps a reference to its group.
#include "engine/core/Component.h"

namespace game {

class EntityGroup : public engine::Component {};

}  // namespace game

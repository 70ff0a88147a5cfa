#pragma once
// Switches between the four scenes and records which one is current. Only the record is here so
// far; the loads come with the start-up and scene work.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_CURRENT_SCENE_LIST(X) X(WorldScene, 0) X(FightScene, 1) X(SplashScene, 2) X(IntroScene, 3)
ASHROAD_ENUM(CurrentScene, int, ASHROAD_CURRENT_SCENE_LIST)
#undef ASHROAD_CURRENT_SCENE_LIST

class SceneLoader {
public:
    // WorldScene at process start although the splash scene loads first; every load sets it.
    static inline game::CurrentScene CurrentScene = game::CurrentScene::WorldScene;
};

}  // namespace game

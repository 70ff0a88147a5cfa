#pragma once
// Which of the four scenes is loaded. The scene loader (above this folder) sets it with every
// load; the clock and the sound effects read it from here.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_CURRENT_SCENE_LIST(X) X(WorldScene, 0) X(FightScene, 1) X(SplashScene, 2) X(IntroScene, 3)
ASHROAD_ENUM(CurrentScene, int, ASHROAD_CURRENT_SCENE_LIST)
#undef ASHROAD_CURRENT_SCENE_LIST

// SceneLoader derives from this, so SceneLoader::CurrentScene is the same record.
struct SceneLoaderState {
    // WorldScene at process start although the splash scene loads first; every load sets it, at
    // the request (the engine switches at the end of the frame).
    static inline game::CurrentScene CurrentScene = game::CurrentScene::WorldScene;
};

}  // namespace game

#pragma once
// The one place that switches between the four scenes. It records which scene is current and
// does the bookkeeping each switch needs: a try counted, the save written, the PvP-in-progress
// mark, cached battle pictures freed.
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/common/CurrentScene.h"

namespace game {

// Something of a higher floor that lets go of what the scene being left used (the battle's
// picture cache) when a scene switch cleans up. It registers itself while it exists.
class SceneCleanUpListener {
public:
    virtual ~SceneCleanUpListener() = default;
    virtual void OnSceneCleanUp() = 0;
};

// The current-scene record (CurrentScene) comes from SceneLoaderState.
class SceneLoader : public SceneLoaderState {
public:
    static constexpr const char* kSplashScene = "SplashScene";
    static constexpr const char* kIntroScene = "IntroScene";
    static constexpr const char* kWorldScene = "WorldScene";
    static constexpr const char* kFightScene = "FightScene";
    static constexpr const char* kTestScene = "testmemoryscene";

    // A fight at the location (the pre-fight start, and a retry from the fight itself): the try
    // is counted, the treasure day and the PvP mark stamped, the game saved with the backup and
    // a cloud copy, then the fight scene loads.
    static void LoadFightScene(LocationID locationID);
    // Leaving a fight clears the PvP mark, refreshes the server time and frees cached pictures.
    static void LoadWorldScene(bool comingFromFightScene);
    static void LoadIntroScene();
    // For a development run that opened the world without the start-up.
    static void LoadSplashScene();
    // The developer's memory scene; the current scene record stays.
    static void LoadTestScene();

    // Registered listeners are told at each clean-up; one registered twice is told once.
    static void AddCleanUpListener(SceneCleanUpListener* listener);
    static void RemoveCleanUpListener(SceneCleanUpListener* listener);

private:
    static void CleanUp();
    static inline std::vector<SceneCleanUpListener*> cleanUpListeners;
};

}  // namespace game

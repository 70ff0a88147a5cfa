#pragma once
// Scenes registered by name with a builder. A load happens at the end of the frame: every object
// not kept across loads is destroyed, then the builder makes the new scene (Awake for all of it
// before any Start).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Asks for a load at the end of this frame; an unknown name is logged and nothing changes.
    static void LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool IsLoadPending();
    // Called before a new scene is built (after the old one is gone) and after it is built.
    static int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveSceneLoadedListener(int id);

    // The frame loop's last step.
    static void ProcessPendingLoad();
    // Forgets registrations and the active scene (tests).
    static void Reset();
};

}  // namespace engine

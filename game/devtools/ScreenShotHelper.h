#pragma once
// Store screenshots from a desktop build: the evolve picture, the inventory and the world map's
// areas, each captured at twice the screen's resolution into a base folder of the developer's
// machine. Placed in the world scene of a developer run (which works on a copy of the profile),
// it listens to F5 (evolve), F6 (inventory set-up), F7 (inventory) and F8 (world).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/common/Singleton.h"
#include "game/balancing/ItemEnums.h"

namespace game {

class ScreenShotHelper : public SceneSingleton<ScreenShotHelper> {
public:
    // Shows or hides every object carrying a component of type T.
    template <class T>
    static void SetObjectsActive(bool active) {
        for (T* component : engine::FindObjectsOfType<T>(true)) component->gameObject().SetActive(active);
    }

    // The map's markers the world sequence shows and hides together (fight locations, area names,
    // travel arrows): the world map adds one SetObjectsActive<T> per kind it has.
    std::vector<std::function<void(bool)>> mapMarkers;

    void Update() override;

    // Captures the screen at twice its resolution into `path`; false (logged) when it could not.
    bool TakeScreenShot(const std::filesystem::path& path);
    // ASHROAD_SCREENSHOT_DIR when set, else "Screenshots" in the (copied) data folder.
    static std::filesystem::path GetBaseFileAdress();
    void TakeEvolveCharacterScreenshot();
    // Tree unlocks for every slot, the hero's level from the start and 39897 experience.
    static void SetupCharacterForInventoryScreenshot();
    // Replaces the hero's first worn item of the category with a common level-1 one.
    static void SetItemOnCharatcer(ItemCategory category);
    void TakeInventoryScreenshot();
    void TakeWorldScreenshot();

private:
    engine::Routine InventoryScreenshot();
    engine::Routine WorldScreenshots();
    void ShowMapMarkers(bool active);
};

}  // namespace game

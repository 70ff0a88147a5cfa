#pragma once
// The three capes, unlocked by feats rather than found: built once at start-up and shared. The
// hero's cape slot holds one of these very objects; the save keeps only its seed.
#include <vector>

#include "game/hero/items/Item.h"

namespace game {

class CapeFactory {
public:
    // Builds the capes of seeds 5, 6 and 7, once.
    static void CreateCapeItems();
    static void AddItem(int seed, std::string partName, std::string name, int itemLevel, int armor,
                        engine::Color32 color1, engine::Color32 color2, engine::Color32 color3);
    // The Fever cape's colours follow the ruler the player chose.
    static engine::Color32 GetFeverDreamColor1();
    static engine::Color32 GetFeverDreamColor2();
    // Gives the Fever cape the colours of the ruler choice now recorded. The capes are built before
    // the save is read; the profile calls this whenever its choices change or are loaded, so the
    // cape on the rig agrees with its picture.
    static void RefreshFeverDreamColors();
    // The cape with the seed, or null.
    static ItemPtr GetCape(int itemSeed);

    static void ResetForTests() { CapeItems.clear(); }

private:
    // The catalogue's own objects, the one place that may change them (the Fever cape's colours);
    // the rest of the game sees them read-only through GetCape.
    static inline std::vector<std::shared_ptr<Item>> CapeItems;
};

}  // namespace game

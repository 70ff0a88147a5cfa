#pragma once
// The rig's parts by slot category: the names the character art knows. Built from the rig's own
// catalogue one category at a time (the start-up indexes the armour category early); parts of
// other figures (enemy templates) can be added.
#include <array>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rig/CharacterRig.h"

namespace platform {

class RigPartIndex {
public:
    static RigPartIndex& Shared();

    // Builds the index of one category from the catalogue (again, if it was built before).
    void IndexCategory(SlotCategory slot);
    bool IsIndexed(SlotCategory slot) const;
    // The part names of a category, sorted (the category is indexed first when it was not).
    std::vector<std::string> Parts(SlotCategory slot);
    bool Contains(SlotCategory slot, std::string_view partName);
    // Adds a part the catalogue does not list.
    void Register(SlotCategory slot, std::string partName);

    // The catalogue itself: the part names the game's item, set, cape and look tables use.
    static std::vector<std::string> CatalogueParts(SlotCategory slot);

private:
    mutable std::mutex mutex_;
    std::array<bool, kSlotCategoryCount> indexed_{};
    std::array<std::set<std::string, std::less<>>, kSlotCategoryCount> parts_;
    std::array<std::set<std::string, std::less<>>, kSlotCategoryCount> registered_;
};

}  // namespace platform

/*
 * Answers which part names exist for a slot by joining a built-in catalogue with names registered
 * at run time. A slot's catalogue is loaded on the first Parts or Contains call for it, through
 * IndexCategory, and then kept as a sorted set. Registered names are also stored apart, so
 * indexing can rebuild a slot's set without losing them. One mutex guards the sets and flags; it
 * is not recursive, so the methods release it before calling one another.
 */
#include "platform/rig/RigPartIndex.h"

#include <initializer_list>

namespace platform {
namespace {

using Names = std::initializer_list<const char*>;

// Chest and legs parts exist once per body type, named with a " Male" or " Female" suffix.
const Names kChests = {
    "Fantasy 01",      "Fantasy 02",      "Fantasy 03",     "Fantasy 04",  "Fantasy 05",
    "Fantasy 06",      "Fantasy 07",      "Fantasy 08",     "Fantasy 09",  "Fantasy 10",
    "Fantasy Set 01",  "Fantasy Set 03",  "Fantasy Set 05", "Oriental 05", "Oriental Set 02",
    "Oriental Set 03", "Oriental Set 04", "Undead 00",
};
// Each entry yields two parts: these 22 names give 44, and the three base legs bring the slot to
// 47. A name added here is thus announced for both body types.
const Names kLegs = {
    "Fantasy 00",      "Fantasy 02",     "Fantasy 03",      "Fantasy 04",      "Fantasy 05",
    "Fantasy 06",      "Fantasy 07",     "Fantasy 08",      "Fantasy 10",      "Fantasy Set 01",
    "Fantasy Set 03",  "Fantasy Set 04", "Fantasy Set 05",  "Oriental 00",     "Oriental 02",
    "Oriental 03",     "Oriental 05",    "Oriental Set 02", "Oriental Set 03", "Oriental Set 04",
    "Oriental Set 05", "Undead 01",
};
// The naked defaults already carry their body type.
const Names kBaseChests = {"Base 00 Male", "Base 00 Female"};
// "Base 01 Female" has no male twin, so this list cannot be suffixed like the one above without
// inventing a part.
const Names kBaseLegs = {"Base 00 Male", "Base 00 Female", "Base 01 Female"};

const Names kBoots = {
    "Fantasy 00",      "Fantasy 01",      "Fantasy 02",      "Fantasy 03",      "Fantasy 04",
    "Fantasy 05",      "Fantasy 06",      "Fantasy 07",      "Fantasy 09",      "Fantasy 10",
    "Fantasy Set 01",  "Fantasy Set 02",  "Fantasy Set 03",  "Fantasy Set 04",  "Fantasy Set 05",
    "Oriental 00",     "Oriental Set 01", "Oriental Set 02", "Oriental Set 03", "Oriental Set 04",
    "Oriental Set 05", "Undead 00",
};
const Names kGloves = {
    "Fantasy 00",      "Fantasy 01",      "Fantasy 02",      "Fantasy 03",      "Fantasy 05",
    "Fantasy 06",      "Fantasy 07",      "Fantasy 08",      "Fantasy 09",      "Fantasy 10",
    "Fantasy Set 01",  "Fantasy Set 02",  "Fantasy Set 03",  "Fantasy Set 04",  "Fantasy Set 05",
    "Oriental 01",     "Oriental 02",     "Oriental 04",     "Oriental 05",     "Oriental Set 01",
    "Oriental Set 02", "Oriental Set 03", "Oriental Set 04", "Oriental Set 05", "Undead 00",
    "Undead 04",
};
// Helmets get no suffix when listed, so "Fantasy Set 02 Male" must spell out its own.
const Names kHelmets = {
    "Fantasy 00",          "Fantasy 01",  "Fantasy 10",      "Fantasy 11", "Fantasy 12",
    "Fantasy 13",          "Fantasy 14",  "Fantasy 15",      "Fantasy 16", "Fantasy 17",
    "Fantasy 18",          "Fantasy 19",  "Fantasy 20",      "Fantasy 21", "Fantasy Set 01",
    "Fantasy Set 02 Male", "Oriental 02", "Oriental Set 05", "Undead 02",  "Undead 04",
};
// Names are compared exactly and the numbering has gaps, such as no "Sword 04 Elemental", so
// entries cannot be generated by counting.
const Names kWeapons = {
    "Dagger 00",
    "Dagger 01",
    "Dagger 02",
    "Dagger 03",
    "Dagger 01 Elemental",
    "Dagger 03 Elemental",
    "Sword 00",
    "Sword 01",
    "Sword 02",
    "Sword 03",
    "Sword 00 Oriental",
    "Sword 01 Oriental",
    "Sword 02 Oriental",
    "Sword 03 Oriental",
    "Sword 04 Oriental",
    "Sword 00 Undead",
    "Sword 01 Undead",
    "Sword 02 Undead",
    "Sword 03 Undead",
    "Sword 00 Elemental",
    "Sword 01 Elemental",
    "Sword 02 Elemental",
    "Sword 03 Elemental",
    "Sword 05 Elemental",
    "Axe 00",
    "Axe 01",
    "Axe 02",
    "Axe 00 Undead",
    "Axe 01 Undead",
    "Scythe 00 Oriental",
    "Scythe 01 Oriental",
    "Scythe 02 Oriental",
};
const Names kShields = {
    "Shield 00 Elemental", "Shield 01 Elemental", "Shield 02 Elemental", "Shield 00",
    "Shield 00_2",         "Shield 00_3",         "Shield 00_4",         "Shield 01",
    "Shield 01_1",         "Shield 01_2",         "Shield 01_3",         "Shield 02",
    "Shield 02_1",         "Shield 02_2",         "Shield 02_3",         "Shield 02_4",
};
const Names kCapes = {"Base 01", "Fantasy 00", "Fantasy 01"};
// Short names such as "00" and "01" recur in the eye, eyebrow, nose and mouth lists; a name
// identifies a part only together with its slot, which is why the index keeps one set per slot.
const Names kHair = {
    "00",          "01",          "02",          "03",          "04",        "05",        "06",
    "07",          "08",          "11",          "12",          "13",        "14",        "15",
    "16",          "17",          "20",          "21",          "23",        "25",        "Oriental 00",
    "Oriental 04", "Oriental 05", "Oriental 07", "Oriental 09", "Undead 02", "Undead 05",
};
const Names kEyes = {"00", "03", "06", "08", "12", "14", "Undead 08"};
const Names kEyebrows = {"00", "01", "02", "03", "04", "09"};
const Names kNoses = {"00", "01", "04", "06", "07", "09", "10"};
const Names kMouths = {"00", "01", "04", "05", "07", "09", "10", "12"};

// Passing the list by value copies a view of its elements, not the strings; the arrays behind
// these namespace constants last as long as the program. With the suffix " Male", "Fantasy 01" is
// added as "Fantasy 01 Male".
void Add(std::vector<std::string>& out, Names names, const char* suffix = "") {
    for (const char* name : names) out.push_back(std::string(name) + suffix);
}

}  // namespace

RigPartIndex& RigPartIndex::Shared() {
    // Never destroyed, so rigs can still look up parts while the program exits.
    static RigPartIndex* index = new RigPartIndex();
    return *index;
}

// Works on local data and constants alone and needs no lock. The result is in list order, with the
// male parts before the female ones for Armor and Pants; sorting happens when IndexCategory puts
// it into a set.
std::vector<std::string> RigPartIndex::CatalogueParts(SlotCategory slot) {
    std::vector<std::string> out;
    switch (slot) {
        case SlotCategory::Armor:
            Add(out, kChests, " Male");
            Add(out, kChests, " Female");
            Add(out, kBaseChests);
            break;
        case SlotCategory::Pants:
            Add(out, kLegs, " Male");
            Add(out, kLegs, " Female");
            Add(out, kBaseLegs);
            break;
        case SlotCategory::Boots:
            Add(out, kBoots);
            break;
        case SlotCategory::Gloves:
            Add(out, kGloves);
            break;
        case SlotCategory::Helmet:
            Add(out, kHelmets);
            break;
        case SlotCategory::MainHand:
            Add(out, kWeapons);
            break;
        case SlotCategory::OffHand:
            Add(out, kShields);
            break;
        case SlotCategory::Cape:
            Add(out, kCapes);
            break;
        case SlotCategory::Hair:
            Add(out, kHair);
            break;
        case SlotCategory::Eyes:
            Add(out, kEyes);
            break;
        case SlotCategory::Eyebrow:
            Add(out, kEyebrows);
            break;
        case SlotCategory::Nose:
            Add(out, kNoses);
            break;
        case SlotCategory::Mouth:
            Add(out, kMouths);
            break;
        default:
            break;  // ears, facial hair, skin details, skirt, body skin: parts come from templates
    }
    return out;
}

void RigPartIndex::IndexCategory(SlotCategory slot) {
    // Built before locking, so other threads do not wait while the strings are made.
    auto parts = CatalogueParts(slot);
    const auto i = static_cast<std::size_t>(slot);
    std::lock_guard lock(mutex_);
    // The checked at() comes first and throws for a slot out of range, which makes the plain []
    // accesses after it valid.
    parts_.at(i) = std::set<std::string, std::less<>>(parts.begin(), parts.end());
    // The assignment above replaced the whole set, including names Register had put there, so they
    // are added back under the same lock.
    parts_[i].insert(registered_[i].begin(), registered_[i].end());
    // Set even when the catalogue is empty, as for Ear, so such a slot is not indexed again at
    // each lookup; it then holds registered names only.
    indexed_[i] = true;
}

bool RigPartIndex::IsIndexed(SlotCategory slot) const {
    std::lock_guard lock(mutex_);
    return indexed_.at(static_cast<std::size_t>(slot));
}

std::vector<std::string> RigPartIndex::Parts(SlotCategory slot) {
    // The lock is free between this check and the one below, so two threads may both index the
    // slot. The second merely rebuilds the same set, registered names included.
    if (!IsIndexed(slot)) IndexCategory(slot);
    std::lock_guard lock(mutex_);
    const auto& parts = parts_.at(static_cast<std::size_t>(slot));
    // Returns a sorted copy, which later registrations do not change.
    return {parts.begin(), parts.end()};
}

bool RigPartIndex::Contains(SlotCategory slot, std::string_view partName) {
    if (!IsIndexed(slot)) IndexCategory(slot);
    std::lock_guard lock(mutex_);
    const auto& parts = parts_.at(static_cast<std::size_t>(slot));
    // The match is exact and case-sensitive: for Armor, "Fantasy 01 Male" is found in the
    // catalogue but "Fantasy 01" is not.
    return parts.find(partName) != parts.end();
}

void RigPartIndex::Register(SlotCategory slot, std::string partName) {
    const auto i = static_cast<std::size_t>(slot);
    std::lock_guard lock(mutex_);
    // Copied into the lasting set first, since the next line moves the string away. Names repeated
    // here or already in the catalogue are absorbed by the sets.
    registered_.at(i).insert(partName);
    // Makes the name visible at once in a slot already indexed. The indexed flag stays as it was,
    // so registering before the first lookup does not keep the catalogue from being loaded.
    parts_[i].insert(std::move(partName));
}

}  // namespace platform

#pragma once
// Varied looks for enemies of one kind: each enemy, when it starts, gets its template's own look or
// one of the kind's appearance variants, never the look the previous enemy of the kind got (across
// fights too); enemies of obsidian levels turn grey, and on league races each kind wears its fixed
// PvP colours. The variant and PvP colour tables are data (assets/templates/enemyvariants.json),
// written with the named colours of the palette.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/EnemyPrefab.h"
#include "platform/rig/CharacterRig.h"

namespace game {

// One appearance variant. An empty hair, eyebrow or facial hair removes the part; an empty nose,
// eyes or mouth keeps the template's. A colour with all four channels 0 means none.
struct Variant {
    std::string Hair;
    std::string Nose;
    std::string Eyebrow;
    std::string Eyes;
    std::string FacialHair;
    std::string Mouth;
    engine::Color32 HairColor;
    engine::Color32 SkinColor;
};

// One PvP colour: the slot's part gets the colour in the channel (the body skin slot sets the skin).
struct PvPColorSetting {
    platform::SlotCategory slot = platform::SlotCategory::Armor;
    engine::Color32 color;
    std::string channel;
};

struct EnemyVariantTables {
    std::map<EnemyPrefab, std::vector<Variant>> variants;
    std::map<EnemyPrefab, std::vector<PvPColorSetting>> pvpColors;

    // Reads the tables; nothing, with every problem, when a kind, part slot, channel or colour name
    // is unknown.
    static std::optional<EnemyVariantTables> Parse(std::string_view json, std::vector<std::string>& problems);
};

class EnemyVariantManager {
public:
    // The named colours of the palette (alpha 255).
    static const std::map<std::string, engine::Color32, std::less<>>& Palette();
    static engine::Color32 PaletteColor(std::string_view name);  // all 0 for an unknown name

    // Reads the packaged tables (once; later calls do nothing) and adds their part names to the
    // rig's part index. A faulty file is logged and leaves every kind with its template look.
    static void LoadTables();
    static const EnemyVariantTables& Tables();

    // Dresses an enemy's rig for its kind on the location; called once per enemy when it starts.
    static void CreateVariant(platform::CharacterRig& rig, EnemyPrefab prefab, LocationID location);

    // The look index the kind's last enemy got (0: the template's), or nothing.
    static std::optional<int> LastUsedVariant(EnemyPrefab prefab);
    // Forgets the pick history and the tables (tests).
    static void ResetForTests();

    // --- The steps ---------------------------------------------------------------------------
    static void SetupVariant(EnemyPrefab prefab);
    static void CreateVariant(EnemyPrefab prefab, LocationID location);
    static void AddVariant(std::string hair, std::string nose, std::string eyebrow, std::string eyes,
                           std::string facialHair, std::string mouth, engine::Color32 hairColor,
                           engine::Color32 skinColor);
    static bool JustUsedThisVariant(EnemyPrefab prefab, int index);
    static void KeepTrackOfVariantused(EnemyPrefab prefab, int index);
    static void EquipPartIfNotNull(platform::SlotCategory slot, const std::string& part, bool applyEmpty);
    static void SetPartColorIfNotNull(platform::SlotCategory slot, engine::Color32 color, std::string_view channel);
    static void TryMakeObsidian(LocationID location);
    static void MakeObsidian();
    static void SetPvPColor(EnemyPrefab prefab, LocationID location);

private:
    static inline std::map<EnemyPrefab, int> lastUsedVariant;
    static inline std::vector<Variant> variants;
    // The rig being dressed; set for the length of one CreateVariant call.
    static inline platform::CharacterRig* currentViewer = nullptr;
};

}  // namespace game

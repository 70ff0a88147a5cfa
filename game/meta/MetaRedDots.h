#pragma once
// The HUD's red dots (and its new-lore notice) the meta progression's screens turn off while open and have re-checked when
// something changes (a goal reached, a view closed, cards bought, a chest or the black market
// seen). The dots live in the world scene, above this floor: the start-up implements this and
// installs it (InstallSeams); the world's red-dot manager does nothing while no world scene is
// loaded, so in a fight nothing is re-checked. Asking before the install fails, naming it.
#include "game/balancing/RedDotType.h"
#include "game/common/Installed.h"

namespace game {

class MetaRedDots : public InstalledInterface<MetaRedDots> {
public:
    static constexpr const char* kInterfaceName = "MetaRedDots";
    virtual ~MetaRedDots() = default;

    // The dots of the meta screens' hub buttons.
    enum class Dot { Achievements, Contracts, Cards, Lore };

    // Whether the dot should show now, asked again.
    virtual void CheckDot(RedDotType type) = 0;
    // The dot off, whatever its rule says, until it is checked again.
    virtual void ForceOffDot(RedDotType type) = 0;
    // The HUD's new-lore notice (a lore page read for the first time).
    virtual void ShowNewLoreNotice() = 0;

    static void Check(Dot dot) { Get().CheckDot(TypeOf(dot)); }
    static void ForceOff(Dot dot) { Get().ForceOffDot(TypeOf(dot)); }

    static constexpr RedDotType TypeOf(Dot dot) {
        switch (dot) {
            case Dot::Achievements: return RedDotType::AchivementsHUD;
            case Dot::Contracts: return RedDotType::ContractsHUD;
            case Dot::Cards: return RedDotType::Cards;
            case Dot::Lore: return RedDotType::LoreHud;
        }
        return RedDotType::Cards;
    }
};

}  // namespace game

#pragma once
// What the fight-done view and the fight's start ask of the floors above them: loading the fight
// scene again, the start funnel's steps and the start-up offers. The start-up implements it (InstallSeams); asking
// before that fails, naming it.
#include <string_view>

#include "game/balancing/LocationID.h"
#include "game/common/Installed.h"

namespace game {

class FightDoneServices : public InstalledInterface<FightDoneServices> {
public:
    static constexpr const char* kInterfaceName = "FightDoneServices";
    virtual ~FightDoneServices() = default;

    // The fight scene of the location again (a try counted, saved, loaded).
    virtual void LoadFightScene(LocationID location) = 0;
    // Sends the start funnel's step ("StartFirstFight", "ViewAfterFight", ...) once per
    // installation; whether it was sent now.
    virtual bool TryTriggerStartFunnel(std::string_view step) = 0;
    // The start-up purchase-offer pop-up; whether it opened.
    virtual bool OpenStartupIAP(bool openContractsAfter) = 0;
};

}  // namespace game

#pragma once
// What the offers ask of the parts of the game above them. The start-up implements and installs
// it; an offer asking before that fails, naming it.
#include <string_view>

#include "game/common/Installed.h"
#include "game/hero/items/Item.h"

namespace game {

class MonetisationServices : public InstalledInterface<MonetisationServices> {
public:
    static constexpr const char* kInterfaceName = "MonetisationServices";
    virtual ~MonetisationServices() = default;

    // The world HUD's marker of a collectable free gift follows the gift (only while the scene has
    // a world HUD).
    virtual void SetFreeIAPButton() = 0;
    // Tells the game server of a completed purchase (its reply is not waited for): the dollar
    // cost, whether the client validated it (never: the server judges the receipt), the local
    // price, its currency, the store's product id and the receipt as the store delivered it.
    virtual void AddPurchaseHistory(double dollarCost, bool validated, float localizedPrice,
                                    std::string_view currency, std::string_view storeSpecificId,
                                    std::string_view receipt) = 0;
    // Shows a set item in the scene's item view (just opened).
    virtual void ShowItem(ItemPtr item) = 0;
};

}  // namespace game

#pragma once
// What the offers ask of the parts of the game above them. The start-up installs each answer
// from its owner; an entry nobody answers does nothing and logs once.
#include <string>
#include <string_view>

#include "game/common/Hook.h"
#include "game/hero/items/Item.h"

namespace game {

struct MonetisationServices {
    // The world HUD's marker of a collectable free gift follows the gift (only while the scene has
    // a world HUD).
    Hook<void()> SetFreeIAPButton{"MonetisationServices::SetFreeIAPButton"};
    // Tells the game server of a completed purchase (its reply is not waited for): the dollar
    // cost, whether the client validated it (never: the server judges the receipt), the local
    // price, its currency, the store's product id and the receipt as the store delivered it.
    Hook<void(double dollarCost, bool validated, float localizedPrice, std::string_view currency,
              std::string_view storeSpecificId, std::string_view receipt)>
        AddPurchaseHistory{"MonetisationServices::AddPurchaseHistory"};

    // Shows a set item in the scene's item view (just opened).
    Hook<void(ItemPtr item)> ShowItem{"MonetisationServices::ShowItem"};

    static MonetisationServices& Get();
    static void Reset();
};

}  // namespace game

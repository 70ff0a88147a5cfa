#pragma once
// The start-up offer pop-up: one large panel for a single offer, or two smaller ones for a pair,
// each with the offer's name, background, contents, price, special label and remaining time; a
// tap on a panel's buy button buys its offer. The pop-up closes itself after as many taps as it
// shows offers (before the store has answered), or by its close button (Escape). The world start
// routine and the fight scene's retry open it.
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPContentDisplayer.h"
#include "game/views/View.h"

namespace platform {
struct Product;
}

namespace game {

class StartUpIAPView;

// One offer panel.
class IapOfferPartView : public engine::Component {
public:
    static constexpr const char* kSetTimeLeft = "SetTimeLeft";

    engine::Label* TimeLeft = nullptr;
    engine::Label* Cost = nullptr;
    engine::Label* Header = nullptr;
    engine::Image* IAPBackground = nullptr;
    IAPContentDisplayer* contentDisplayer = nullptr;
    engine::GameObject* SpecialLabelObject = nullptr;
    engine::GameObject* TimerBackground = nullptr;
    engine::Label* SpecialLabel = nullptr;
    engine::DateTime availableUntil;
    IAPContentEntries contents;
    IAP* currentIAP = nullptr;
    engine::Button* buyButton = nullptr;
    StartUpIAPView* popUp = nullptr;

    // A panel of the size under `parent`; the single panel lays its contents out in one column.
    static IapOfferPartView* Create(engine::GameObject& parent, const char* name, engine::Vec2 size,
                                    engine::Vec2 position, bool single);

    IapOfferPartView();
    void Init(IAP& iap, bool isSingleOffer);
    void SetUpView(IAP& iap, bool isSingleOffer);
    void SetCostLabel(const platform::Product* product);
    void SetSpecialLabel(const IAP& iap);
    void SetTimeLeft();
    void OnClickPurchase();
    void OnClose();
};

class StartUpIAPView : public View {
public:
    IapOfferPartView* singleOffer = nullptr;
    IapOfferPartView* doubleOffer1 = nullptr;
    IapOfferPartView* doubleOffer2 = nullptr;
    // Taps still needed before the pop-up closes itself.
    int offersShowing = 0;

    static StartUpIAPView* Create(engine::GameObject& manager);

    // The chosen offers, cheapest first; empty without a store. Opens the pop-up with them on the
    // scene's view manager (`onClose` as its close callback) and notes the time on the profile;
    // false, and nothing opens, when there is no offer or no pop-up in the scene.
    static bool OpenStartupIAP(std::function<void()> onClose);

    void Init(IAP& iap1, IAP* iap2);
    void ShowOneOffer(IAP& iap1);
    void ShowTwoOffer(IAP& iap1, IAP& iap2);
    void OnCloseView() override;
    void OnPurchase();
    void Update() override;
    // Escape closes it as its close button does.
    bool OnFocusEscape() override;
};

}  // namespace game

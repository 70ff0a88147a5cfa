#pragma once
// The premium shop: a screen-sized view with three tabs (currency packs, bundles, season offers).
// Each tab lists its eligible offers as cards sorted by OrderInUI; a card shows the offer's name,
// contents, price, special label and, for time-limited offers, a countdown, and buys the offer
// when pressed. Opened by the world HUD's and the fight HUD's store buttons and the message box's
// store button; it always opens on the bundles tab. Its countdowns tick once a second for as long
// as the view object lives.
//
// Keys (besides the focus ring's Tab, Enter and Escape): Left and Right change the tab, 1 to 9 buy
// the card at that place.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPContentDisplayer.h"
#include "game/views/View.h"

namespace game {

// One offer card.
class IAPUI : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{390.0f, 500.0f};

    engine::Label* NameLabel = nullptr;
    IAPContentEntries contents;
    engine::Label* Timer = nullptr;
    engine::Label* CostLabel = nullptr;
    engine::Label* SpecialText = nullptr;
    engine::Image* IAPBackground = nullptr;
    IAP* iapViewed = nullptr;
    engine::DateTime availableUntil;
    engine::GameObject* timerBackground = nullptr;
    engine::GameObject* viewItemButton = nullptr;
    engine::GameObject* freelabel = nullptr;
    engine::Button* buyButton = nullptr;

    // A card from the template under `parent`, at its origin.
    static IAPUI* Create(engine::GameObject& parent);

    void Init(IAP& iap);
    void SetTimer();
    bool ShouldHideTimer() const;
    // The buy button.
    void OnClick();
    // The view-item button: the offer's first set item in the item view.
    void OnClickViewItem();
    // Hidden for lack of a product: it stays in the list, but counts for no group limit.
    bool IsShown() const { return gameObject().activeSelf(); }
};

class IAPView : public View {
public:
    static constexpr const char* kSetTimers = "SetTimers";

    engine::Button* currencyButton = nullptr;
    engine::Button* bundlesButton = nullptr;
    engine::Button* seasonButton = nullptr;
    engine::RectTransform* contentParent = nullptr;
    engine::ScrollRect* scroll = nullptr;
    IAPViewCategory currentlyViewing = IAPViewCategory::BundleTab;
    std::vector<IAPUI*> iapsUIShowing;
    IAPContentDisplayer* contentDisplayer = nullptr;
    // An empty tab says so.
    engine::Label* emptyLabel = nullptr;

    // The view, hidden, under the scene's view manager.
    static IAPView* Create(engine::GameObject& manager);

    IAPView();
    void OnOpenView() override;
    void Update() override;
    bool OnFocusLeft() override;
    bool OnFocusRight() override;

    void ShowCurrency();
    void ShowBundles();
    void ShowSeasons();
    // Fills the tab with the cards of its eligible offers.
    void ShowPackages(IAPViewCategory category);
    void ResetCurrentView() { ShowPackages(currentlyViewing); }
    void SetTimers();

private:
    void SetTabs(engine::Button* chosen);
    void ShowTab(int index);
};

}  // namespace game

/*
 * Chooses up to two offers, opens the pop-up and keeps its panels running. OpenStartupIAP sorts
 * and checks before anything opens, then Init hides the three prebuilt panels and fills one large
 * or two small ones. Each filled panel keeps a plain pointer to its offer and refreshes its
 * countdown through a repeating invoke, which has to be cancelled on closing. A buy tap goes from
 * the panel to the offer and then back to the pop-up, which counts it in offersShowing.
 */
#include "game/monetisation/StartUpIAPView.h"

#include <algorithm>
#include <tuple>

#include "engine/input/Input.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/MonetisationClock.h"
#include "game/monetisation/OfferWidgets.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/common/Overlay.h"
#include "platform/store/Purchasing.h"

namespace game {
namespace {

std::string T(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

}  // namespace

// ---- a panel ----

IapOfferPartView::IapOfferPartView() { RegisterMethod(kSetTimeLeft, [this] { SetTimeLeft(); }); }

IapOfferPartView* IapOfferPartView::Create(engine::GameObject& parent, const char* name, engine::Vec2 size,
                                           engine::Vec2 position, bool single) {
    // Has to come before SetBackground looks the backgrounds up by name; calling it for each panel
    // is fine, as the registration happens once per process.
    OfferWidgets::RegisterBackgrounds();
    engine::RectTransform* root = UiStyle::Rect(parent, name, size, position);
    engine::GameObject& g = root->gameObject();
    auto* panel = g.AddComponent<IapOfferPartView>();
    panel->IAPBackground = g.AddComponent<engine::Image>();
    panel->IAPBackground->SetSprite("Rarity/legendary/panel");
    panel->contentDisplayer = g.AddComponent<IAPContentDisplayer>();
    // Positions count from the panel's centre. At a height of 690 top is 345, which puts the
    // header at 295, the countdown at -205 and the buy button at -280.
    const float top = size.y / 2.0f;
    panel->Header = OfferWidgets::Text(g, "Header", {size.x - 60.0f, 60.0f}, {0.0f, top - 50.0f}, 36.0f, UiStyle::kTitleColor);
    panel->Header->SetBold(true);

    // The single column of the one-offer panel reaches 200 units up and down; scaled to fit.
    engine::RectTransform* holder = UiStyle::Rect(g, "Contents", {size.x - 40.0f, size.y - 260.0f}, {0.0f, 30.0f});
    // A scale of 0.72 turns the 200 units into 144, so around the holder's centre at 30 the column
    // runs from -114 to 174, clear of the header and the countdown.
    holder->transform().SetLocalScale(single ? engine::Vec3{0.72f, 0.72f, 1.0f} : engine::Vec3{1.0f, 1.0f, 1.0f});
    panel->contents = IAPContentEntries::Build(holder->gameObject(), 34.0f);

    const OfferWidgets::Strip timer = OfferWidgets::Countdown(g, "TimerBackground", {260.0f, 44.0f}, {0.0f, -top + 140.0f});
    panel->TimeLeft = timer.label;
    panel->TimerBackground = timer.object;

    std::tie(panel->buyButton, panel->Cost) = OfferWidgets::BuyButton(g, {0.0f, -top + 65.0f});

    const OfferWidgets::Strip badge =
        OfferWidgets::Badge(g, "SpecialLabelObject", {180.0f, 46.0f}, {size.x / 2.0f - 80.0f, top - 2.0f});
    panel->SpecialLabel = badge.label;
    panel->SpecialLabelObject = badge.object;

    // The listener holds a Ref instead of the raw pointer, so a click after the panel is gone does
    // nothing.
    engine::Ref<IapOfferPartView> ref(panel);
    panel->buyButton->onClick.AddListener([ref] {
        if (auto* p = ref.Get()) p->OnClickPurchase();
    });
    g.SetActive(false);
    return panel;
}

// SetUpView goes first: it stores the end time the countdown reads and hides the special label,
// which SetSpecialLabel may then show again.
void IapOfferPartView::Init(IAP& iap, bool isSingleOffer) {
    currentIAP = &iap;
    SetUpView(iap, isSingleOffer);
    SetCostLabel(IAPManager::Instance().GetProduct(iap.ID));
    SetSpecialLabel(iap);
    // Panels are reused between openings, so an earlier timer is cancelled before a new one
    // starts. The first tick has no delay, which replaces the text of the previous offer.
    CancelInvoke(kSetTimeLeft);
    InvokeRepeating(kSetTimeLeft, 0.0f, 1.0f);
}

void IapOfferPartView::SetUpView(IAP& iap, bool isSingleOffer) {
    availableUntil = iap.GetAvailableUntil();
    ExtensionMethods::SetTranslatedText(*Header, iap.GetDisplayName());
    gameObject().SetActive(true);
    SpecialLabelObject->SetActive(false);
    OfferWidgets::SetBackground(*IAPBackground, iap.IAPBackground);
    contentDisplayer->DisplayContent(iap, contents, isSingleOffer);
    // Offers of other categories show no countdown, though the timer still updates the hidden
    // label.
    TimerBackground->SetActive(iap.Category == IAPCategory::Rotation || iap.Category == IAPCategory::Season);
}

void IapOfferPartView::SetCostLabel(const platform::Product* product) {
    // A null product or one without metadata gives an empty price, and the buy button stays
    // usable.
    ExtensionMethods::SetTranslatedText(*Cost, product && product->metadata ? product->metadata->localizedPriceString
                                                                            : std::string());
}

void IapOfferPartView::SetSpecialLabel(const IAP& iap) {
    if (iap.IAPGroup == IAPGroup::FirstPurchase) {
        ExtensionMethods::SetTranslatedText(*SpecialLabel, T("IAP.Offer"));
        SpecialLabelObject->SetActive(true);
    }
    // Not an else: a first-purchase offer in the rotation category passes both checks and ends up
    // with the "Limited" text, because it is written last.
    if (iap.Category == IAPCategory::Rotation) {
        ExtensionMethods::SetTranslatedText(*SpecialLabel, T("IAP.Limited"));
        SpecialLabelObject->SetActive(true);
    }
}

void IapOfferPartView::SetTimeLeft() {
    ExtensionMethods::SetTranslatedText(
        *TimeLeft, HelperMethods::FormatTime(availableUntil - MonetisationClock::ServerNow(), "", 3600, false));
}

void IapOfferPartView::OnClickPurchase() {
    // Null until the first Init.
    if (!currentIAP) return;
    currentIAP->Purchase(&gameObject());
    // Told as soon as Purchase returns, whatever its outcome. popUp is set by
    // StartUpIAPView::Create and stays null for a panel made elsewhere.
    if (popUp) popUp->OnPurchase();
}

void IapOfferPartView::OnClose() { CancelInvoke(kSetTimeLeft); }

// ---- the pop-up ----

StartUpIAPView* StartUpIAPView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<StartUpIAPView>(manager, "StartUpIAPView", ViewType::StartUpIAP);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    view->singleOffer = IapOfferPartView::Create(root, "SingleOffer", {620.0f, 690.0f}, {0.0f, 0.0f}, true);
    // Each small panel is 540 wide and centred 285 from the middle, so they span -555 to -15 and
    // 15 to 555, with a gap of 30.
    view->doubleOffer1 = IapOfferPartView::Create(root, "DoubleOffer1", {540.0f, 600.0f}, {-285.0f, -20.0f}, false);
    view->doubleOffer2 = IapOfferPartView::Create(root, "DoubleOffer2", {540.0f, 600.0f}, {285.0f, -20.0f}, false);
    for (IapOfferPartView* panel : {view->singleOffer, view->doubleOffer1, view->doubleOffer2}) panel->popUp = view;
    engine::Button* close = UiStyle::CloseButton(root);
    auto& rect = *close->gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({-40.0f, -40.0f});
    close->onClick.AddListener([view] { view->CloseView(false, true); });
    return view;
}

bool StartUpIAPView::OpenStartupIAP(std::function<void()> onClose) {
    IAPManager& manager = IAPManager::Instance();
    std::vector<IAP*> offers = manager.GetIapForStartUpView();
    // Only the first two offers are used, so the order also decides which ones are dropped: costs
    // of 10, 5 and 8 show the 5 and the 8. Offers of equal cost keep the manager's order.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const IAP* a, const IAP* b) { return a->EstimatedDollarCost < b->EstimatedDollarCost; });
    if (!manager.IsInitilzed) offers.clear();
    if (offers.empty()) return false;
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    // Checked before onClose is moved into OpenView. On these early returns the callback is never
    // called, so the caller has to carry on from the false answer.
    if (!views || !views->GetView(ViewType::StartUpIAP)) return false;
    auto* view = dynamic_cast<StartUpIAPView*>(views->OpenView(ViewType::StartUpIAP, std::move(onClose)));
    if (!view) return false;
    view->Init(*offers[0], offers.size() > 1 ? offers[1] : nullptr);
    // Noted only once the offers are really shown, so a failed attempt leaves the old time in
    // place.
    Party::Instance().LastTimeShowedIAPSplash = MonetisationClock::LocalNow();
    return true;
}

void StartUpIAPView::Init(IAP& iap1, IAP* iap2) {
    // An earlier opening may have used the other layout; its panels would otherwise stay visible
    // and also be counted by the number keys in Update.
    for (IapOfferPartView* panel : {singleOffer, doubleOffer1, doubleOffer2}) panel->gameObject().SetActive(false);
    if (iap2) {
        ShowTwoOffer(iap1, *iap2);
    } else {
        ShowOneOffer(iap1);
    }
}

void StartUpIAPView::ShowOneOffer(IAP& iap1) {
    offersShowing = 1;
    singleOffer->Init(iap1, true);
}

void StartUpIAPView::ShowTwoOffer(IAP& iap1, IAP& iap2) {
    doubleOffer1->Init(iap1, false);
    doubleOffer2->Init(iap2, false);
    offersShowing = 2;
}

void StartUpIAPView::OnCloseView() {
    for (IapOfferPartView* panel : {singleOffer, doubleOffer1, doubleOffer2}) panel->OnClose();
}

void StartUpIAPView::OnPurchase() {
    // With two offers the first tap finds 2 and leaves the pop-up open, and the second finds 1 and
    // closes it. A further tap finds 0 and does not close it again.
    const int before = offersShowing--;
    if (before == 1) CloseView(false, true);
}

bool StartUpIAPView::OnFocusEscape() {
    CloseView(false, true);
    return true;
}

void StartUpIAPView::Update() {
    if (!IsShowing || platform::Overlay::IsAnyOpen()) return;
    // 1 and 2 buy the first and second panel shown.
    std::vector<IapOfferPartView*> shown;
    // The array order gives the key numbers: a single offer answers to 1, a pair to 1 on the left
    // and 2 on the right.
    for (IapOfferPartView* panel : {singleOffer, doubleOffer1, doubleOffer2})
        if (panel->gameObject().activeSelf()) shown.push_back(panel);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        // Relies on the number keys having consecutive values from Num1.
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + static_cast<int>(n));
        if (engine::Input::GetKeyDown(key)) {
            shown[n]->OnClickPurchase();
            // At most one purchase per frame; the click may also have closed the pop-up.
            return;
        }
    }
}

}  // namespace game

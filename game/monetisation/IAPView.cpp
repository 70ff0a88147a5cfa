/*
 * Builds the shop and its cards and keeps them in step with the chosen tab. Opening the view or
 * changing tab leads to ShowPackages, which destroys the old cards, makes and fills one for each
 * eligible offer and places them by hand. The list iapsUIShowing is shared: the timer tick and the
 * number keys both walk it, so it must hold the current tab's cards and no others. A purchase is
 * handed on to the offer itself.
 */
#include "game/monetisation/IAPView.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Mask.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/MonetisationClock.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/monetisation/OfferWidgets.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/common/Overlay.h"

namespace game {
namespace {

constexpr float kGap = 15.0f;
constexpr engine::Vec2 kPanelSize{1220.0f, 676.0f};

std::string T(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

}  // namespace

// ---- the card ----

IAPUI* IAPUI::Create(engine::GameObject& parent) {
    // Init looks up backgrounds by name, so the generator that makes them has to be registered
    // before a card is filled. Calls after the first do nothing.
    OfferWidgets::RegisterBackgrounds();
    engine::RectTransform* root = UiStyle::Rect(parent, "IAPUI", kSize);
    auto* card = root->gameObject().AddComponent<IAPUI>();
    card->IAPBackground = root->gameObject().AddComponent<engine::Image>();
    card->IAPBackground->SetSprite("Rarity/rare/panel");
    engine::GameObject& g = root->gameObject();

    card->NameLabel = OfferWidgets::Text(g, "NameLabel", {350.0f, 56.0f}, {0.0f, 210.0f}, 32.0f, UiStyle::kTitleColor);
    card->NameLabel->SetBold(true);

    // The contents, a little smaller so the widest layout fits the card.
    engine::RectTransform* contents = UiStyle::Rect(g, "Contents", {360.0f, 220.0f}, {0.0f, 50.0f});
    contents->transform().SetLocalScale({0.85f, 0.85f, 1.0f});
    card->contents = IAPContentEntries::Build(contents->gameObject(), 34.0f);

    const OfferWidgets::Strip timer = OfferWidgets::Countdown(g, "TimerBackground", {240.0f, 44.0f}, {-40.0f, -110.0f});
    card->Timer = timer.label;
    card->timerBackground = timer.object;

    engine::Button* viewItem = UiStyle::IconButton(g, "ViewItemButton", "Icon/sword", {64.0f, 56.0f},
                                                   {140.0f, -110.0f}, UiStyle::ButtonKind::Neutral);
    card->viewItemButton = &viewItem->gameObject();

    std::tie(card->buyButton, card->CostLabel) = OfferWidgets::BuyButton(g, {0.0f, -192.0f});

    const OfferWidgets::Strip badge = OfferWidgets::Badge(g, "FreeLabel", {170.0f, 44.0f}, {105.0f, 248.0f});
    card->SpecialText = badge.label;
    card->freelabel = badge.object;

    // The handlers keep a Ref and test it on each click instead of holding the bare pointer,
    // because ShowPackages destroys cards whenever a tab is filled.
    engine::Ref<IAPUI> ref(card);
    card->buyButton->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClick();
    });
    viewItem->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->OnClickViewItem();
    });
    return card;
}

// Fills the card from the offer and keeps a pointer to it without owning it, so the offer must
// outlive the card. The end time is read once here, and later ticks count down to that stored
// value.
void IAPUI::Init(IAP& iap) {
    iapViewed = &iap;
    ExtensionMethods::SetTranslatedText(*NameLabel, iap.GetDisplayName());
    availableUntil = iap.GetAvailableUntil();
    timerBackground->SetActive(iap.Category == IAPCategory::Rotation || iap.Category == IAPCategory::Season);
    OfferWidgets::SetBackground(*IAPBackground, iap.IAPBackground);
    viewItemButton->SetActive(!iap.itemSeeds.empty());
    if (iap.Category != IAPCategory::Free) {
        freelabel->SetActive(false);
        // Without a product and its metadata there is no price to print, so the whole card is
        // switched off. IsShown then reports false, and the layout, the number keys and the group
        // limit pass over it.
        if (const platform::Product* product = IAPManager::Instance().GetProduct(iap.ID); product && product->metadata) {
            ExtensionMethods::SetTranslatedText(*CostLabel, product->metadata->localizedPriceString);
        } else {
            gameObject().SetActive(false);
        }
    } else {
        freelabel->SetActive(true);
        ExtensionMethods::SetTranslatedText(*CostLabel, T("IAP.Free"));
        ExtensionMethods::SetTranslatedText(*SpecialText, T("IAP.Free"));
    }
    // This and the rotation case must come after the price branches, since they replace the
    // special text and switch on the label that a paid offer has just switched off. If both apply,
    // the rotation text wins because it is written last.
    if (iap.IAPGroup == IAPGroup::FirstPurchase) {
        ExtensionMethods::SetTranslatedText(*SpecialText, T("IAP.Offer"));
        freelabel->SetActive(true);
    }
    if (iap.Category == IAPCategory::Rotation) {
        ExtensionMethods::SetTranslatedText(*SpecialText, T("IAP.Limited"));
        freelabel->SetActive(true);
    }
}

bool IAPUI::ShouldHideTimer() const {
    return iapViewed && (iapViewed->Category == IAPCategory::Free || iapViewed->Category == IAPCategory::Static);
}

// Does nothing before Init has set an offer. A tick only rewrites the text; which offers are
// listed is decided in ShowPackages.
void IAPUI::SetTimer() {
    if (!Timer || !iapViewed) return;
    if (ShouldHideTimer()) {
        ExtensionMethods::SetTranslatedText(*Timer, "");
        return;
    }
    ExtensionMethods::SetTranslatedText(
        *Timer, HelperMethods::FormatTime(availableUntil - MonetisationClock::ServerNow(), "", 3600, false));
}

void IAPUI::OnClick() {
    if (iapViewed) iapViewed->Purchase(&gameObject());
}

void IAPUI::OnClickViewItem() {
    if (!iapViewed) return;
    // The item view is opened first because ShowItem fills the view that has just been opened.
    if (auto* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::ViewItem, nullptr);
    // Init hides the button when there are no seeds; the 0 merely keeps front() from being called
    // on an empty list.
    const int seed = iapViewed->itemSeeds.empty() ? 0 : iapViewed->itemSeeds.front();
    if (ItemPtr item = SetItemsFactory::GetSetItem(seed, true)) MonetisationServices::Get().ShowItem(item);
}

// ---- the view ----

IAPView::IAPView() { RegisterMethod(kSetTimers, [this] { SetTimers(); }); }

IAPView* IAPView::Create(engine::GameObject& manager) {
    OfferWidgets::RegisterBackgrounds();
    auto* view = UiStyle::CreateView<IAPView>(manager, "IAPView", ViewType::IAP);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();
    view->contentDisplayer = root.AddComponent<IAPContentDisplayer>();
    UiStyle::Title(panel, "Title", T("IAP.StoreTitle"), {0.0f, 298.0f});
    // The view is captured as a bare pointer here and in the tab handlers: these buttons sit
    // inside the view's own object, unlike cards, which come and go.
    UiStyle::CloseButton(panel)->onClick.AddListener([view] { view->CloseView(); });

    const float tabY = 238.0f;
    view->currencyButton = UiStyle::TextButton(panel, "CurrencyTab", T("IAP.TabCurrency"), {260.0f, 64.0f},
                                               {-280.0f, tabY}, UiStyle::ButtonKind::Neutral);
    view->bundlesButton = UiStyle::TextButton(panel, "BundlesTab", T("IAP.TabBundles"), {260.0f, 64.0f},
                                              {0.0f, tabY}, UiStyle::ButtonKind::Neutral);
    view->seasonButton = UiStyle::TextButton(panel, "SeasonTab", T("IAP.TabSeasons"), {260.0f, 64.0f},
                                             {280.0f, tabY}, UiStyle::ButtonKind::Neutral);
    view->currencyButton->onClick.AddListener([view] { view->ShowCurrency(); });
    view->bundlesButton->onClick.AddListener([view] { view->ShowBundles(); });
    view->seasonButton->onClick.AddListener([view] { view->ShowSeasons(); });

    // The cards side by side, scrolled sideways when they are more than the panel shows.
    engine::RectTransform* viewport = UiStyle::Rect(panel, "Cards", {kPanelSize.x - 40.0f, IAPUI::kSize.y + 20.0f},
                                                    {0.0f, -75.0f});
    viewport->gameObject().AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    view->scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    view->scroll->SetVertical(false);
    view->scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::RectTransform* content = engine::RectTransform::Create("Content", viewport);
    // Anchored and pivoted at the left middle, so an x of 0 puts the content's left edge on the
    // viewport's. The card positions and the centring in ShowPackages count from that edge.
    content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({0.0f, IAPUI::kSize.y});
    view->scroll->SetContent(content);
    view->contentParent = content;
    view->emptyLabel = UiStyle::Body(panel, "Empty", T("IAP.NothingOnOffer"), {900.0f, 80.0f}, {0.0f, -75.0f});
    view->emptyLabel->gameObject().SetActive(false);
    return view;
}

void IAPView::OnOpenView() {
    ShowBundles();
    // Cancelling first keeps a second opening from adding another repeating timer to the one
    // already running.
    CancelInvoke(kSetTimers);
    InvokeRepeating(kSetTimers, 0.0f, 1.0f);
}

void IAPView::SetTabs(engine::Button* chosen) {
    // The tab shown is the one that cannot be pressed; it stands out in gold.
    for (engine::Button* tab : {currencyButton, bundlesButton, seasonButton}) {
        if (!tab) continue;
        engine::ColorBlock colors = tab->colors();
        colors.disabled = engine::Color::White();  // the chosen tab keeps its own face, not a faded one
        tab->SetColors(colors);
        tab->SetInteractable(tab != chosen);
        if (engine::Graphic* face = tab->targetGraphic())
            face->SetColor(tab == chosen ? UiStyle::kTitleColor : UiStyle::ButtonColor(UiStyle::ButtonKind::Neutral));
    }
}

void IAPView::ShowCurrency() {
    SetTabs(currencyButton);
    ShowPackages(IAPViewCategory::CurrencyTab);
}

void IAPView::ShowBundles() {
    SetTabs(bundlesButton);
    ShowPackages(IAPViewCategory::BundleTab);
}

void IAPView::ShowSeasons() {
    SetTabs(seasonButton);
    ShowPackages(IAPViewCategory::SeasonTab);
}

// Rebuilds the tab from nothing, also when it is the one already showing, as ResetCurrentView
// asks. The order matters: sort, choose, fill, then lay out, since a card's visibility is known
// only after its Init.
void IAPView::ShowPackages(IAPViewCategory category) {
    currentlyViewing = category;
    // Emptied before the cards are destroyed, so that the list never keeps pointers to the old
    // ones.
    iapsUIShowing.clear();
    if (!contentParent) return;
    contentParent->SetAnchoredPosition({0.0f, 0.0f});
    // Counting down keeps the remaining indexes valid whether a destroyed child leaves its parent
    // at once or later.
    for (int i = contentParent->transform().childCount() - 1; i >= 0; --i)
        engine::GameObject::Destroy(&contentParent->transform().GetChild(i)->gameObject());

    std::vector<IAP*> offers = IAPManager::Instance().GetIAP(category);
    // Offers with equal OrderInUI keep the order GetIAP gave them. Sorting comes before the choice
    // because ShouldShow is given the offers shown so far, so earlier places are taken first.
    std::stable_sort(offers.begin(), offers.end(), [](const IAP* a, const IAP* b) { return a->OrderInUI < b->OrderInUI; });
    // Only shown cards count for the group limit: an unsellable card must not hold a sellable one back.
    std::vector<const IAP*> shown;
    for (IAP* offer : offers) {
        if (!offer->ShouldShow(&shown)) continue;
        IAPUI* card = IAPUI::Create(contentParent->gameObject());
        card->Init(*offer);
        contentDisplayer->DisplayContent(*offer, card->contents, false);
        iapsUIShowing.push_back(card);
        if (card->IsShown()) shown.push_back(offer);
    }
    // Side by side, shown cards only.
    float x = 0.0f;
    for (IAPUI* card : iapsUIShowing) {
        if (!card->IsShown()) continue;
        card->GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // Positions are card centres: with cards 390 wide and gaps of 15 they fall at 195, 600 and
        // 1005. Hidden cards are skipped above and leave no hole.
        card->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x + IAPUI::kSize.x / 2.0f, 0.0f});
        x += IAPUI::kSize.x + kGap;
    }
    // Takes off the gap after the last card: three cards give 1215 - 15 = 1200. With no cards x -
    // kGap is -15, which is raised to 0.
    const float width = std::max(0.0f, x - kGap);
    contentParent->SetSizeDelta({width, IAPUI::kSize.y});
    // Fewer cards than the panel holds stand in its middle.
    if (const engine::RectTransform* viewport = scroll ? scroll->viewport() : nullptr) {
        const float room = viewport->rect().width;
        // In the 1180 wide viewport that Create makes, two cards take 795 and start at 192.5.
        // Three take 1200, so they stay at the left edge and scroll.
        if (width < room) contentParent->SetAnchoredPosition({(room - width) / 2.0f, 0.0f});
    }
    if (emptyLabel) emptyLabel->gameObject().SetActive(shown.empty());
    // Writes the countdowns at once; otherwise new cards would wait up to a second for the next
    // tick.
    SetTimers();
}

void IAPView::SetTimers() {
    for (IAPUI* card : iapsUIShowing) card->SetTimer();
}

// The focus handlers pass IAPViewCategory values as indexes, so that enum has to run currency 0,
// bundles 1, seasons 2. Other indexes change nothing.
void IAPView::ShowTab(int index) {
    if (index == 0) ShowCurrency();
    if (index == 1) ShowBundles();
    if (index == 2) ShowSeasons();
}

// Stops at the first tab without wrapping round, and returns true there as well. OnFocusRight does
// the same at the last tab.
bool IAPView::OnFocusLeft() {
    const int at = static_cast<int>(currentlyViewing);
    if (at > 0) ShowTab(at - 1);
    return true;
}

bool IAPView::OnFocusRight() {
    const int at = static_cast<int>(currentlyViewing);
    if (at < 2) ShowTab(at + 1);
    return true;
}

void IAPView::Update() {
    // Number keys start a purchase, so they are ignored while the view is hidden or an overlay is
    // open on top.
    if (!IsShowing || platform::Overlay::IsAnyOpen()) return;
    std::vector<IAPUI*> visible;
    // Keys count visible cards only: if the second of three is hidden, key 2 buys the third.
    for (IAPUI* card : iapsUIShowing)
        if (card->IsShown()) visible.push_back(card);
    for (int n = 1; n <= 9; ++n) {
        // Relies on Num1 to Num9 having consecutive values in engine::Key.
        const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + n - 1);
        if (engine::Input::GetKeyDown(key) && n <= static_cast<int>(visible.size())) {
            visible[static_cast<std::size_t>(n - 1)]->OnClick();
            // At most one purchase is started in a frame, even if several number keys go down
            // together.
            return;
        }
    }
}

}  // namespace game

/*
 * Sells a fixed bundle of card pieces for rubies from a button inside the card view. Create builds
 * the button and the ruby balance beside it; Start fills in the price and amount, then decides
 * from the date, the card unlock and the last purchase whether both are shown. A press charges the
 * rubies, grants the pieces, stamps the purchase time, refreshes the card view, saves and hides
 * the offer. The stamp kept in Party is what holds the offer back when the check runs again.
 */
#include "game/meta/CardViewOffer.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/CardView.h"
#include "game/meta/MetaScreens.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

using MetaScreens::Now;
using MetaScreens::Play;

}  // namespace

CardViewOffer* CardViewOffer::Create(engine::GameObject& panel, engine::Vec2 position) {
    engine::Button* button = UiStyle::TextButton(panel, "CardViewOffer", "", {300.0f, 96.0f}, position,
                                                 UiStyle::ButtonKind::Neutral);
    engine::GameObject& o = button->gameObject();
    auto* offer = o.AddComponent<CardViewOffer>();
    offer->button = button;
    battleui::Picture(o, "PiecesIcon", "Icon/card", {40.0f, 40.0f}, {-105.0f, 16.0f});
    offer->amountLabel = battleui::Text(o, "Amount", {110.0f, 40.0f}, {-35.0f, 16.0f}, 32.0f, UiStyle::kTextColor,
                                        engine::Label::AlignH::Left);
    battleui::Picture(o, "PriceIcon", "Icon/ruby", {34.0f, 34.0f}, {-105.0f, -24.0f});
    offer->costLabel = battleui::Text(o, "Cost", {110.0f, 36.0f}, {-35.0f, -24.0f}, 28.0f, UiStyle::kTextColor,
                                      engine::Label::AlignH::Left);
    battleui::Text(o, "Caption", {120.0f, 70.0f}, {85.0f, 0.0f}, 24.0f, UiStyle::kTitleColor, engine::Label::AlignH::Center, true)
        ->SetText(LocalizationManager::Instance().GetTranslation("CardView.Offer"));
    // The ruby balance beside the offer.
    const engine::Vec2 at{position.x, position.y - 70.0f};
    // The balance is a sibling of the button under the panel, not its child, so switching the
    // offer's own object off would leave it standing; Show and Hide therefore switch both.
    offer->CurrencyParent = &UiStyle::Rect(panel, "OfferRubies", {200.0f, 40.0f}, at)->gameObject();
    battleui::Picture(*offer->CurrencyParent, "RubyIcon", "Icon/ruby", {30.0f, 30.0f}, {-40.0f, 0.0f});
    offer->rubyLabel = battleui::Text(*offer->CurrencyParent, "Rubies", {120.0f, 34.0f}, {30.0f, 0.0f}, 26.0f,
                                      UiStyle::kTextColor, engine::Label::AlignH::Left);
    button->onClick.AddListener([offer] { offer->OnPress(); });
    return offer;
}

void CardViewOffer::Start() {
    started = true;
    costLabel->SetText(std::to_string(GameBalancer::CostCardOffer));
    amountLabel->SetText(std::to_string(GameBalancer::CardsFromCardOffer) + "x");
    CheckIfShouldShow();
    rubyLabel->SetText(std::to_string(Party::Instance().GetRubys()));
}

void CardViewOffer::OnEnable() {
    // The balance may have changed while the offer was inactive. The label is null until Create
    // has set it, hence the check.
    if (rubyLabel) rubyLabel->SetText(std::to_string(Party::Instance().GetRubys()));
}

bool CardViewOffer::ShowsOn(engine::DayOfWeek day) {
    return day == engine::DayOfWeek::Monday || day == engine::DayOfWeek::Wednesday || day == engine::DayOfWeek::Friday ||
           day == engine::DayOfWeek::Sunday;
}

bool CardViewOffer::HasEnoughTimePast(engine::DateTime now) {
    engine::DateTime last = Party::Instance().GetLastTimeBoughtCardOffer();
    // A purchase dated far ahead (a clock set back) counts as made now, as the game's other dates do.
    if (last > now.AddDays(3)) last = now;
    // The comparison is strict, so exactly 24 hours is not enough. Sunday and Monday are the only
    // neighbouring offer days: a purchase on Sunday at 20:00 keeps the offer away on Monday until
    // 20:00 has passed.
    return last.AddDays(1) < now;
}

void CardViewOffer::CheckIfShouldShow() {
    const engine::DateTime now = Now();
    if (ShowsOn(now.DayOfWeek()) && GameBalancer::CardsAreUnlocked() && HasEnoughTimePast(now)) {
        Show();
    } else {
        Hide();
    }
}

void CardViewOffer::Show() {
    gameObject().SetActive(true);
    if (CurrencyParent) CurrencyParent->SetActive(true);
}

void CardViewOffer::Hide() {
    gameObject().SetActive(false);
    if (CurrencyParent) CurrencyParent->SetActive(false);
}

void CardViewOffer::OnPress() {
    Party& party = Party::Instance();
    // Nothing is charged or stamped before this check passes, so a refused press leaves the offer
    // up for another try.
    if (!party.CanAffordRubys(GameBalancer::CostCardOffer)) {
        DialogBoxHelper::CreateNotEnoughRubysDialog();
        return;
    }
    Play(AudioClipID::NewLore, 0.2f);
    Play(AudioClipID::BuyItem, 1.0f);
    party.RemoveRubys("CardView", "CardOffer", GameBalancer::CostCardOffer);
    party.AddCardPieces(GameBalancer::CardsFromCardOffer);
    // Stamped before the save below, so that the payment, the pieces and the purchase time are
    // written together.
    party.SetLastTimeBoughtCardOffer(Now());
    auto* views = ViewManagerWorld::Instance();
    if (auto* view = views ? views->GetView<CardView>(ViewType::CardView) : nullptr) {
        view->SetCurrentCardPieceAmount();
        view->SetCanAffordCards();
    }
    SaveHandler::Instance().SaveToFile(false);
    Hide();
    rubyLabel->SetText(std::to_string(party.GetRubys()));
}

}  // namespace game

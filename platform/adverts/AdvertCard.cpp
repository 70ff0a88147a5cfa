/*
 * Builds the advert as overlay widgets and runs it through three states: counting down, rewarded,
 * closed. Show creates the widgets, stores the callbacks and records the card as the current one;
 * Update then lowers the time left each frame and fires the reward callback at zero. The button,
 * the Escape key and destruction can each end the card, and closed_ lets only the first of them
 * report. Each callback is taken out of its field before it runs, so neither can run twice.
 */
#include "platform/adverts/AdvertCard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/common/Overlay.h"

namespace platform {
namespace {

// Allocated once and never freed, so the reference stays usable while other statics are destroyed
// at exit.
engine::Ref<AdvertCard>& CurrentCard() {
    static auto* card = new engine::Ref<AdvertCard>();
    return *card;
}

}  // namespace

AdvertCard* AdvertCard::Show(const std::string& network, const std::string& unitId, double seconds,
                             std::function<void()> onRewardEarned, std::function<void(bool)> onClosed) {
    // The overlay wants its close handler before the card component exists. The handler therefore
    // shares this holder, which is filled in right after AddComponent.
    auto close = std::make_shared<engine::Ref<AdvertCard>>();
    engine::GameObject* root = Overlay::Open("AdvertCard", [close] {
        if (auto* card = close->Get()) card->Close();
    });
    auto* card = root->AddComponent<AdvertCard>();
    *close = engine::Ref<AdvertCard>(card);
    // A negative duration becomes 0. Even then the reward comes from the first Update, not from
    // inside Show.
    card->left_ = std::max(0.0, seconds);
    card->onRewardEarned_ = std::move(onRewardEarned);
    card->onClosed_ = std::move(onClosed);

    engine::GameObject* panel = Overlay::Panel(*root, "Card", {760.0f, 460.0f});
    Overlay::Text(*panel, "Title", "Advert", {700.0f, 60.0f}, {0.0f, 175.0f}, 44.0f, {0.95f, 0.8f, 0.35f, 1.0f})
        ->SetBold(true);
    // The "film": a bright stage with the network's name, so the card reads as an advert.
    auto* stage = engine::RectTransform::Create("Stage", panel);
    stage->SetCentered({640.0f, 200.0f}, {0.0f, 30.0f});
    auto* picture = stage->gameObject().AddComponent<engine::Image>();
    picture->SetSprite("Panel/plain");
    picture->SetColor({0.2f, 0.45f, 0.75f, 1.0f});
    picture->SetRaycastTarget(false);
    Overlay::Text(stage->gameObject(), "Network", network, {600.0f, 60.0f}, {0.0f, 40.0f}, 40.0f)->SetBold(true);
    Overlay::Text(stage->gameObject(), "Unit", unitId, {600.0f, 40.0f}, {0.0f, -30.0f}, 22.0f,
                  {0.85f, 0.9f, 1.0f, 1.0f});
    card->countdown = Overlay::Text(*panel, "Countdown", "", {700.0f, 50.0f}, {0.0f, -110.0f}, 30.0f);
    card->closeButton =
        Overlay::TextButton(*panel, "CloseButton", "", {300.0f, 64.0f}, {0.0f, -180.0f}, {0.5f, 0.5f, 0.55f, 1.0f});
    card->closeText = card->closeButton->gameObject().GetComponentInChildren<engine::Label>(true);
    engine::Ref<AdvertCard> ref(card);
    card->closeButton->onClick.AddListener([ref] {
        if (auto* c = ref.Get()) c->Close();
    });
    CurrentCard() = ref;
    // Fills the two labels created with empty text, so it has to come after left_ and the label
    // pointers are set.
    card->Refresh();
    return card;
}

AdvertCard* AdvertCard::Current() { return CurrentCard().Get(); }

void AdvertCard::Update() {
    if (closed_) return;
    if (!rewarded_) {
        left_ -= engine::Time::unscaledDeltaTime();
        if (left_ <= 0.0) {
            left_ = 0.0;
            // Set before the callback runs, so a callback that calls Close reports the advert as
            // rewarded.
            rewarded_ = true;
            if (onRewardEarned_) std::exchange(onRewardEarned_, nullptr)();
        }
        Refresh();
    }
    // Checked after the countdown, so Escape pressed in the very frame the time runs out still
    // closes with the reward.
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Close();
}

void AdvertCard::Refresh() {
    if (countdown) {
        // Rounds up, so 4.2 seconds left reads "5 s" and 0.3 reads "1 s". A card opened with 0
        // seconds reads "0 s" until its first Update.
        countdown->SetText(rewarded_ ? std::string("Reward earned")
                                     : "Reward in " + std::to_string(static_cast<int>(std::ceil(left_))) + " s");
    }
    if (closeText) closeText->SetText(rewarded_ ? "Close (Esc)" : "Skip (Esc)");
}

void AdvertCard::Close() {
    if (closed_) return;
    // Set before the overlay is closed, so an OnDestroy that follows from it finds the card closed
    // and does not report again.
    closed_ = true;
    Overlay::Close(&gameObject());
    if (onClosed_) std::exchange(onClosed_, nullptr)(rewarded_);
}

void AdvertCard::OnDestroy() {
    // Gone without a close (the game shut down under it): the advert was not watched to its end.
    if (!closed_) {
        // Passes on rewarded_ as it stands: a card destroyed after its countdown ended still
        // reports true.
        closed_ = true;
        if (onClosed_) std::exchange(onClosed_, nullptr)(rewarded_);
    }
}

}  // namespace platform

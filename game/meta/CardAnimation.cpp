/*
 * Plays the reveal of bought cards and applies their upgrades on the way. DoCardAnimation notes
 * the current tier and starts CardReveal, a coroutine that builds the cards, raises the skills and
 * then clears runningReveal to wait for a tap. OnPress compares the tier with the noted one and
 * starts either CardFadeOut or TierUpgrade, and both end in ExitFadeOut, which hides the overlay
 * and tells the card view. The two running flags decide what a tap means: while either is set it
 * only asks for speed.
 */
#include "game/meta/CardAnimation.h"

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/meta/CardUpgradeManager.h"
#include "game/meta/CardView.h"
#include "game/meta/MetaScreens.h"
#include "game/skills/Skill.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

using MetaScreens::Play;
using MetaScreens::SetAlpha;
using MetaScreens::T;

}  // namespace

// Builds the overlay once, under the view; later reveals reuse it and replace only the cards.
CardAnimation* CardAnimation::Create(engine::GameObject& view) {
    auto* animation = view.AddComponent<CardAnimation>();
    engine::RectTransform* overlay = UiStyle::Fill(view, "UpgradeParent");
    animation->UpgradeParent = &overlay->gameObject();
    animation->fadedBackground = overlay->gameObject().AddComponent<engine::Image>();
    animation->fadedBackground->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The whole overlay is the tap: it also keeps every press off the view beneath.
    auto* tap = overlay->gameObject().AddComponent<engine::Button>();
    tap->SetTransition(engine::Selectable::Transition::None);
    // The bare pointer works because the component sits on the view and the button on a child of
    // that view.
    tap->onClick.AddListener([animation] { animation->OnPress(); });
    // A screen of its own for the keys: the ring reaches nothing beneath, and Escape closes nothing.
    auto* scope = overlay->gameObject().AddComponent<engine::FocusScope>();
    scope->onEscape = [] { return true; };
    animation->cardParent = &UiStyle::Rect(overlay->gameObject(), "Cards", {1240.0f, 460.0f}, {0.0f, 20.0f})->gameObject();
    animation->TierUpgradeCrown = battleui::Picture(overlay->gameObject(), "TierUpgradeCrown", CardView::GetCrownSpriteFromLevel(1),
                                                    {180.0f, 180.0f}, {0.0f, 110.0f});
    animation->TierUpgradeText = battleui::Text(overlay->gameObject(), "TierUpgradeText", {1000.0f, 70.0f}, {0.0f, -40.0f},
                                                44.0f, UiStyle::kTitleColor, engine::Label::AlignH::Center, true);
    animation->TierUpgradeText->SetBold(true);
    animation->cardRerolltext = battleui::Text(overlay->gameObject(), "CardRerollText", {1000.0f, 50.0f}, {0.0f, -120.0f},
                                               32.0f, UiStyle::kTextColor);
    animation->UpgradeParent->SetActive(false);
    return animation;
}

// The flags alone would miss the pause between reveal and dismissal, when both are false but the
// overlay is still up.
bool CardAnimation::IsShowing() const { return isRunning() || (UpgradeParent && UpgradeParent->activeSelf()); }

float CardAnimation::CardScale(int count) {
    // Up to three cards keep full size; from six on the scale stays at 0.64, so larger counts make
    // the row wider.
    if (count < 4) return 1.0f;
    if (count == 4) return 0.94f;
    if (count == 5) return 0.75f;
    return 0.64f;
}

void CardAnimation::DoCardAnimation(const std::vector<Skill*>& skills) {
    cardRerolltext->SetText(engine::Format(T("Fight.SkillReroll"), 1));
    // Set before the coroutine starts, so an early tap speeds the reveal up instead of dismissing
    // it.
    runningReveal = true;
    // Must be read before CardReveal raises the levels, because OnPress detects a new tier by
    // comparing with this value.
    tierBeforeUpgrade = CardUpgradeManager::GetCurrentTier();
    TierUpgradeText->gameObject().SetActive(false);
    TierUpgradeCrown->gameObject().SetActive(false);
    cardRerolltext->gameObject().SetActive(false);
    SpeedUp = false;
    // The overlay is shown at once so that nothing beneath can be pressed from the first frame.
    UpgradeParent->SetActive(true);
    UpgradeParent->transform().SetAsLastSibling();
    StartCoroutine(CardReveal(skills));
}

void CardAnimation::Update() {
    // Space (and Enter, when the focus ring is not on a widget) taps the overlay.
    if (!UpgradeParent || !UpgradeParent->activeInHierarchy()) return;
    if (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::Return)) {
        // Both keys are used up whichever was pressed, before OnPress acts.
        engine::Input::UseKey(engine::Key::Space);
        engine::Input::UseKey(engine::Key::Return);
        OnPress();
    }
}

void CardAnimation::OnPress() {
    if (runningReveal || runningFadeout) {
        // Does not cut short a wait already in progress; the next call to Wait picks up the
        // shorter time.
        SpeedUp = true;
        return;
    }
    if (!UpgradeParent->activeSelf()) return;
    // By now the reveal has raised the levels, so this tier includes the purchase.
    tierAfterUpgrade = CardUpgradeManager::GetCurrentTier();
    // Set before either coroutine starts, so a second tap ends in the branch above and cannot
    // start another dismissal.
    runningFadeout = true;
    if (tierAfterUpgrade == tierBeforeUpgrade) {
        StartCoroutine(CardFadeOut());
    } else {
        StartCoroutine(TierUpgrade());
    }
}

void CardAnimation::FadeOutCards(float fadeOutTime) {
    // The faded cards stay in the list and under cardParent until the next reveal clears them.
    for (SimpleCardUI* card : cards) card->TweenAlpha(0, fadeOutTime);
}

void CardAnimation::ExitFadeOut() {
    UpgradeParent->SetActive(false);
    auto* views = ViewManagerWorld::Instance();
    // The view is told while runningFadeout is still set, so isRunning and IsShowing remain true
    // during this call.
    if (auto* view = views ? views->GetView<CardView>(ViewType::CardView) : nullptr) view->OnAnimationDone();
    runningFadeout = false;
}

// Takes the list by value because the coroutine goes on after the caller has returned, when a
// reference could dangle. The skills themselves must outlive the reveal.
engine::Routine CardAnimation::CardReveal(std::vector<Skill*> skills) {
    // 1. The backdrop darkens.
    for (engine::GameObject* child : cardParent->transform().children()) engine::GameObject::Destroy(child);
    // The entries point into the children destroyed above, so the list is emptied along with them.
    cards.clear();
    fadedBackground->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    UpgradeParent->SetActive(true);
    engine::Tween::Fade(*fadedBackground, 0.9f, kDarken);
    // Half a second longer than the darkening, so the backdrop has settled before the cards
    // appear. This wait and the one after the fade-in ignore SpeedUp.
    co_await engine::WaitForSeconds(kAfterDarken);

    // 2. The cards fade in side by side at their current level.
    const int count = static_cast<int>(skills.size());
    const float scale = CardScale(count);
    // One scaled card width plus a gap of 16.
    const float step = SimpleCardUI::kSize.x * scale + 16.0f;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0: three cards sit at -1, 0 and 1 steps, four at -1.5, -0.5, 0.5
        // and 1.5.
        const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1.0f) / 2.0f) * step;
        SimpleCardUI* card = SimpleCardUI::Create(*cardParent, "RevealCard" + std::to_string(i + 1), {x, 0.0f});
        card->transform().SetLocalScale({scale, scale, 1.0f});
        // Filled before the upgrade loop below, which is why the cards first show the old level.
        card->SetCard(*skills[static_cast<std::size_t>(i)]);
        // Hidden first so that the fade starts from nothing.
        card->SetInvisible();
        card->TweenAlpha(1, kFadeIn);
        cards.push_back(card);
    }
    // A tenth of a second shorter than the fade-in, so the levels rise just as the fade is ending.
    co_await engine::WaitForSeconds(kAfterFadeIn);

    // 3. The levels rise; every crown flares.
    Character& hero = Party::Instance().GetHeroCharacter();
    for (Skill* skill : skills) {
        HelperMethods::PrintSafe("Upgrading: " + engine::EnumToString(skill->ID), "Skills");
        // The purchase takes effect here, not at the tap. The skill's values are then recalculated
        // for the new level, before the cards show them further down.
        hero.UpgradeSkill(skill->ID);
        skill->ApplyLevelDependantValue();
    }
    for (SimpleCardUI* card : cards) card->SetCrownWithFX();
    Play(AudioClipID::BuffMaxHp, 0.75f);
    // SpeedUp is read as each wait begins, so a tap during the fade-in already shortens this one
    // from 0.9 to 0.2 seconds.
    co_await engine::WaitForSeconds(Wait(kAfterLevels));

    // 4. The new values, one card after another.
    for (SimpleCardUI* card : cards) {
        card->SetDescriptionWithFX();
        Play(AudioClipID::Crafting, 0.2f);
        // Five cards take 3.75 seconds at normal pace and 1 second when sped up.
        co_await engine::WaitForSeconds(Wait(kPerCard));
    }
    // 5. The cards wait for the tap.
    runningReveal = false;
}

engine::Routine CardAnimation::CardFadeOut() {
    // SpeedUp is reset only by the next DoCardAnimation, so a tap during the reveal also shortens
    // this fade.
    const float fade = SpeedUp ? 0.3f : 0.9f;
    FadeOutCards(fade);
    engine::Tween::Fade(*fadedBackground, 0.0f, fade);
    // Waits exactly as long as the fades, so the overlay is not switched off halfway through them.
    co_await engine::WaitForSeconds(fade);
    ExitFadeOut();
}

engine::Routine CardAnimation::TierUpgrade() {
    // Changed while the crown is still inactive, so the swap is not seen.
    TierUpgradeCrown->SetSprite(CardView::GetCrownSpriteFromLevel(tierAfterUpgrade));
    FadeOutCards(0.5f);
    // The cards are gone after 0.5 seconds, which leaves 1.5 seconds of empty dark backdrop before
    // the ceremony. None of the waits here depend on SpeedUp.
    co_await engine::WaitForSeconds(2.0f);

    // All three are made transparent before they are activated; otherwise they could show at full
    // strength ahead of their fades.
    SetAlpha(*TierUpgradeText, 0.0f);
    SetAlpha(*cardRerolltext, 0.0f);
    TierUpgradeCrown->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    Play(AudioClipID::Victory, 0.75f);
    TierUpgradeText->gameObject().SetActive(true);
    TierUpgradeCrown->gameObject().SetActive(true);
    cardRerolltext->gameObject().SetActive(true);
    TierUpgradeText->SetText(CardView::GetTierUpgradeTranslation(tierAfterUpgrade));
    engine::Tween::Fade(*TierUpgradeText, 1.0f, 3.0f);
    engine::Tween::Fade(*TierUpgradeCrown, 1.0f, 3.0f);
    // Half of the 3-second fade: the reroll line joins in here, and the second wait of 1.5 seconds
    // brings the crown and text to full strength.
    co_await engine::WaitForSeconds(1.5f);

    engine::Tween::Fade(*cardRerolltext, 1.0f, 0.3f);
    co_await engine::WaitForSeconds(1.5f);

    engine::Tween::Fade(*TierUpgradeText, 0.0f, 2.3f);
    engine::Tween::Fade(*cardRerolltext, 0.0f, 1.3f);
    engine::Tween::Fade(*TierUpgradeCrown, 0.0f, 2.3f);
    engine::Tween::Fade(*fadedBackground, 0.0f, 2.0f);
    // Matches the longest of the four fades, those of the crown and the tier text.
    co_await engine::WaitForSeconds(2.3f);

    // Switched off one by one, because hiding the overlay would leave them active for the next
    // time it is shown.
    TierUpgradeText->gameObject().SetActive(false);
    TierUpgradeCrown->gameObject().SetActive(false);
    cardRerolltext->gameObject().SetActive(false);
    ExitFadeOut();
}

}  // namespace game

/*
 * Runs a camp stop: it applies the hero's camp skills, then offers cards for healing, gold and
 * rage until the choices are used up. OnOpenView resets the view and starts DoCampRoutine, whose
 * last step, ShowButtons, opens the cards to input. Clicks and number keys end in the same Choose
 * methods, which test CanChoose, pay the reward and call TryClose to lock the cards briefly or
 * close the view. The static numberOfChoicesLeft ties these together: the routine sets it, an
 * advert's reward raises it and TryClose lowers it.
 */
#include "game/battle_ui/CampView.h"

#include <algorithm>
#include <array>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PauseGame.h"
#include "game/common/Colors.h"
#include "game/common/ProcessReset.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/TextExtensions.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/LootManager.h"
#include "game/levels/StopHelpers.h"
#include "game/levels/StopServices.h"
#include "game/views/AdButton.h"
#include "game/battle_ui/RewardedAdverts.h"
#include "game/skills/Skill.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

constexpr engine::Vec2 kCardSize{230.0f, 230.0f};
// The row sits right of the middle; the plate with the choices left, a child of the row, has an x
// of -67.5 to cancel that and stay centred.
constexpr engine::Vec2 kRowPosition{67.5f, -210.0f};
// A warm gold for the gold card (the named gold is too dark under white text).
constexpr engine::Color kGoldCard{0.83f, 0.60f, 0.12f, 1.0f};

StopServices& Services() { return StopServices::Get(); }

// The camp count lives for the process: it starts from 0 only with a new start.
[[maybe_unused]] const bool kReset = ProcessReset::Register("CampView", [] {
    // Both counters are static, so they outlast any one view and need this reset to start over.
    CampView::currentCampCount = 0;
    CampView::numberOfChoicesLeft = 0;
});

// One choice: a tinted card with its icon and the amount it gives.
engine::GameObject* MakeChoice(engine::GameObject& row, const std::string& name, std::string_view icon,
                               engine::Color tint, engine::Label*& amount) {
    engine::Button* button =
        UiStyle::IconButton(row, name, icon, kCardSize, CampView::kButtonStart, UiStyle::ButtonKind::Neutral);
    button->gameObject().GetComponent<engine::Image>()->SetColor(tint);
    // IconButton must give its picture the name "Icon"; the result of Find is used unchecked. The
    // icon is moved up by 36 to leave the lower part of the card to the amount.
    auto* iconRect = button->gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::RectTransform>();
    iconRect->SetCentered({110.0f, 110.0f}, {0.0f, 36.0f});
    // Handed back through the reference, so the view can rewrite the number later.
    amount = UiStyle::Title(button->gameObject(), "Amount", "", {0.0f, -66.0f}, {kCardSize.x - 20.0f, 64.0f});
    amount->SetFontSize(46.0f);
    amount->SetColor(engine::Color::White());
    // The key that picks the card; its number follows the card's place once the cards are shown.
    engine::Label* key = UiStyle::Title(button->gameObject(), "KeyHint", "", {-kCardSize.x / 2.0f + 24.0f, kCardSize.y / 2.0f - 24.0f},
                                        {36.0f, 40.0f});
    // ShowButtons finds this label by its name "KeyHint" and writes the number; rename both
    // together.
    key->SetFontSize(24.0f);
    key->SetColor(engine::Color::White().WithAlpha(0.75f));
    return &button->gameObject();
}

void MoveTo(engine::GameObject* button, engine::Vec2 place) {
    if (button == nullptr) return;
    // Ends a move still running from an earlier showing; otherwise two tweens would pull at the
    // same position.
    engine::Tween::KillAll(button->transform());
    engine::Tween::LocalMove(button->transform(), {place.x, place.y, 0.0f}, CampView::kButtonMoveSeconds);
}

void PlaceAt(engine::GameObject* button, engine::Vec2 place) {
    if (button == nullptr) return;
    // A tween left alive would carry the card off again right after it is placed.
    engine::Tween::KillAll(button->transform());
    button->transform().SetLocalPosition({place.x, place.y, 0.0f});
}

}  // namespace

const std::vector<SkillID>& CampView::CampSkills() {
    // DoCampRoutine applies the skills in this order. TrippleAllRewardsAtCamp is not among them:
    // OnOpenView shows its note and the routine plays its effect.
    static const std::vector<SkillID> skills{SkillID::RaiseMaxDmgAtCamp,       SkillID::RepairAllArmorAtCamp,
                                             SkillID::InstantlyLevelUpWhenReachingCamp, SkillID::CommonSkillAtCamp,
                                             SkillID::RefillPotionAtCamp,      SkillID::UpgradePotionsAtCamp,
                                             SkillID::HealingArmorAtCamp,      SkillID::GiveDmgIfArmorAtCamp,
                                             SkillID::MoreThanHalfArmorAtCampGiveDmg};
    return skills;
}

CampView* CampView::Create(engine::GameObject& manager) {
    engine::ConstructionScope scope;
    auto* view = UiStyle::CreateView<CampView>(manager, "CampView", ViewType::Camp);
    // Everything drawn sits in one holder, put away while an offer or a pause holds the fight: the
    // views draw above the level-up panel, which must stay visible and pressable then.
    engine::GameObject& root = UiStyle::Fill(view->gameObject(), "Content")->gameObject();
    // Update switches this holder and not the view itself, so it goes on running during a pause
    // and can bring the content back.
    view->content = &root;
    // A light dimming: the fight stays visible, but nothing beneath can be pressed.
    UiStyle::Backdrop(root)->SetColor({0.0f, 0.0f, 0.0f, 0.35f});

    engine::RectTransform* row = UiStyle::Rect(root, "Choices", {1000.0f, 300.0f}, kRowPosition);
    // MakeChoice fills the view's label through its last argument.
    view->potionGo = MakeChoice(row->gameObject(), "Potion", "Icon/heart", Colors::HEALCOLORRGB.ToColor(), view->potion);
    view->goldGo = MakeChoice(row->gameObject(), "Gold", "Icon/coin", kGoldCard, view->gold);
    view->xpGo = MakeChoice(row->gameObject(), "XP", "Icon/flame", Colors::RAGECOLORRGB.ToColor(), view->xp);
    // The buttons hang beneath the view's own object, so the captured pointer is used by its own
    // children.
    view->potionGo->GetComponent<engine::Button>()->onClick.AddListener([view] { view->ChoosePotion(); });
    view->goldGo->GetComponent<engine::Button>()->onClick.AddListener([view] { view->ChooseGold(); });
    view->xpGo->GetComponent<engine::Button>()->onClick.AddListener([view] { view->ChooseXP(); });

    // The count of choices left sits on its own dark plate: the sky behind it may be pale or snow.
    engine::RectTransform* countHolder = UiStyle::Rect(row->gameObject(), "ChoicesLeftHolder", {360.0f, 54.0f}, {-67.5f, 444.0f});
    UiStyle::Panel(countHolder->gameObject(), "ChoicesLeftPlate", {360.0f, 54.0f}, {0.0f, 0.0f});
    view->choicesLeftPlate = &countHolder->gameObject();
    view->choicesLeft = UiStyle::Title(countHolder->gameObject(), "ChoicesLeft", "", {0.0f, 0.0f}, {340.0f, 50.0f});
    view->choicesLeft->SetFontSize(38.0f);
    // Stays hidden until WriteChoicesLeft has a text for it.
    view->choicesLeftPlate->SetActive(false);

    engine::Button* ad = UiStyle::IconButton(row->gameObject(), "AdButton", "Icon/star", {150.0f, 100.0f},
                                             {445.0f, 300.0f}, UiStyle::ButtonKind::Accept);
    ad->onClick.AddListener([view] { view->OnPressAd(); });
    // The component through which the view shows and hides the button.
    view->adButton = ad->gameObject().AddComponent<AdButton>();
    // The star above, the "+1" below it, clear of each other.
    ad->gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::RectTransform>()->SetCentered(
        {52.0f, 52.0f}, {0.0f, 16.0f});
    // The camp pays a choice, not gold: the button names it and shows no amount.
    engine::Label* oneMore = UiStyle::Title(ad->gameObject(), "Reward", "+1", {0.0f, -30.0f}, {140.0f, 34.0f});
    oneMore->SetFontSize(28.0f);
    oneMore->SetColor(engine::Color::White());

    // The camp skill that triples the choices: its icon and what it does.
    // Plate and shadow share one holder, so hiding the note hides both.
    engine::RectTransform* noteHolder = UiStyle::Rect(root, "SkillInUseNote", {760.0f, 84.0f}, {0.0f, 306.0f});
    view->skillInUseNote = &noteHolder->gameObject();
    engine::Image* note = UiStyle::Panel(noteHolder->gameObject(), "SkillInUsePanel", {760.0f, 84.0f}, {0.0f, 0.0f});
    // OnOpenView replaces this picture with the skill's own sprite when the hero has the skill.
    view->skillInUse = UiStyle::Icon(note->gameObject(), "SkillInUse", "Skill_TrippleAllRewardsAtCamp", {64.0f, 64.0f},
                                     {-330.0f, 0.0f});
    view->skillInUseText = UiStyle::Body(note->gameObject(), "SkillInUseText", "", {620.0f, 76.0f}, {40.0f, 0.0f});
    view->skillInUseText->SetFontSizeMax(26.0f);
    view->skillInUseText->SetFontSize(26.0f);
    view->skillInUseText->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
    // The cards and the advert button stay away until DoCampRoutine brings them in.
    view->HideButtons();
    view->skillInUseNote->SetActive(false);
    return view;
}

// TryClose invokes the method by this name, so the two strings must match.
CampView::CampView() { RegisterMethod("InvokedIntractable", [this] { InvokedIntractable(); }); }

// The labels and the payments both ask these three methods, so a card gives what it shows as long
// as the balancer's answer stays the same.
int CampView::GoldAmount() { return GameBalancer::GetChooseGoldAtLevelUp(); }
int CampView::XpAmount() { return GameBalancer::GetChooseXPAtLevelUp(); }
int CampView::HealAmount() { return GameBalancer::GetChooseHealAtLevelUp(); }

void CampView::OnOpenView() {
    // Makes one advert reward possible again for this visit.
    adPressed = false;
    if (skillInUseNote != nullptr) skillInUseNote->SetActive(false);
    // Lifts a lock that an earlier visit may have left on the cards.
    SetButtonInterctable(true);
    // An empty text also hides the plate.
    WriteChoicesLeft("");
    ++currentCampCount;
    HideButtons();
    SetButtonsLabels();
    Skill* tripple = SkillFactory::FindSkill(SkillID::TrippleAllRewardsAtCamp);
    // The note needs both the hero's ownership of the skill and its entry in the factory, which
    // supplies the icon and the description.
    if (SkillChecker::HasSkill(SkillID::TrippleAllRewardsAtCamp) && skillInUse != nullptr && tripple != nullptr) {
        if (skillInUseNote != nullptr) skillInUseNote->SetActive(true);
        skillInUse->SetSprite(tripple->GetSprite());
        if (skillInUseText != nullptr) ExtensionMethods::SetTranslatedText(*skillInUseText, tripple->GetDescription(false));
    }
    StartCoroutine(DoCampRoutine());
}

engine::Routine CampView::DoCampRoutine() {
    // Set and not added, so choices left from an earlier camp do not carry over. It happens before
    // the first wait, so an advert reward counts on top of it.
    numberOfChoicesLeft = 1;
    // The automatic heal stretches the opening pause from 0.05 to 0.7 seconds, with the heal
    // itself after 0.45.
    if (stops::Unlocked(LevelUnlockID::AutomaticHealAtCamp1)) {
        co_await engine::WaitForSeconds(0.45f);
        stops::HealHero(GameBalancer::HealAtCamp());
        co_await engine::WaitForSeconds(0.2f);
        co_await engine::WaitForSeconds(0.05f);
    } else {
        co_await engine::WaitForSeconds(0.05f);
    }
    // A skill the hero has takes 0.15 + 0.6 = 0.75 seconds, so that its effect can be seen; one he
    // lacks takes no time. With the heal and two skills the cards come after 0.7 + 1.5 + 0.2 = 2.4
    // seconds.
    for (SkillID id : CampSkills()) {
        if (!SkillChecker::HasSkill(id)) continue;
        co_await engine::WaitForSeconds(0.15f);
        ApplyCampSkill(id);
        co_await engine::WaitForSeconds(0.6f);
    }
    // The advert button can appear a little before the cards, and the remote switch overrules the
    // advert service.
    if (!RemoteConfigValues::Instance().DisableCampAd && RewardedAdverts::Get().CanAdAppear(AdPlacement::CampAd)) {
        if (adButton != nullptr) adButton->Show();
    }
    co_await engine::WaitForSeconds(0.2f);
    if (SkillChecker::HasSkill(SkillID::TrippleAllRewardsAtCamp)) battlefx::ParticleOnHero(ParticleType::CampFx);
    // Comes last, so no card can be picked while camp skills are still being applied.
    ShowButtons();
}

void CampView::ApplyCampSkill(SkillID id) {
    switch (id) {
        case SkillID::InstantlyLevelUpWhenReachingCamp: {
            const int level = Services().GetBattleLevel();
            const int rage = Services().GetRage();
            // Adds exactly the rage that is missing: with a requirement of 100 and 30 in hand it
            // gives 70.
            Services().AddRage(GameBalancer::GetNextRageXPRequirement(level) - rage, id);
            break;
        }
        case SkillID::CommonSkillAtCamp: {
            // Not one already waiting in an offer: picking that card later would grant it twice.
            SkillsManager* manager = SkillsManagerBackend::BoundManager();
            // Without a bound manager the list is empty: the effect below still plays, but no
            // skill is granted.
            const std::vector<Skill*> drawn = manager != nullptr
                                                  ? manager->RollForSkillExcludingPending(1, SkillRarity::Common)
                                                  : std::vector<Skill*>{};
            battlefx::ParticleOnHero(ParticleType::CampFx);
            if (!drawn.empty() && drawn.front() != nullptr) Services().ActivateSkill(*drawn.front(), false);
            break;
        }
        case SkillID::RefillPotionAtCamp:
            Services().RefillRandomPotion(SkillList{id}, false);
            break;
        case SkillID::UpgradePotionsAtCamp:
            Services().UpgradeAllPotions(SkillList{id});
            break;
        // Skills with no case of their own go through SkillChecker, so a new camp skill that needs
        // nothing special has to be added to CampSkills alone.
        default:
            SkillChecker::PerformSkillIfPlayerHasIt(id);
            break;
    }
}

// Runs on opening and again in ShowButtons, after the camp skills have been applied, so that the
// cards carry the amounts of that moment.
void CampView::SetButtonsLabels() {
    if (gold != nullptr) ExtensionMethods::SetTranslatedText(*gold, "+" + std::to_string(GoldAmount()));
    if (xp != nullptr) ExtensionMethods::SetTranslatedText(*xp, "+" + std::to_string(XpAmount()));
    // The translation is itself the format into which the amount is put, which lets a language
    // choose where the number stands.
    if (potion != nullptr) ExtensionMethods::SetTranslatedText(*potion, engine::Format(stops::T("Fight.HP"), HealAmount()));
}

void CampView::HideButtons() {
    for (engine::GameObject* button : {goldGo, xpGo, potionGo}) {
        if (button != nullptr) button->SetActive(false);
    }
    if (adButton != nullptr) adButton->Hide();
    // Closes the number keys as well, which do not depend on the buttons being visible.
    choicesOpen = false;
}

void CampView::ShowButtons() {
    // The cards start from one common point before they are switched on, then slide apart to their
    // places.
    PlaceAt(xpGo, kButtonStart);
    PlaceAt(potionGo, kButtonStart);
    PlaceAt(goldGo, kButtonStart);
    if (xpGo != nullptr) xpGo->SetActive(true);
    if (potionGo != nullptr) potionGo->SetActive(true);
    // Without the unlock two cards share the row and get places of their own, so no gap is left
    // for the gold.
    if (stops::Unlocked(LevelUnlockID::UnlockMoneyFromCamps)) {
        if (goldGo != nullptr) goldGo->SetActive(true);
        MoveTo(goldGo, kGoldPlace);
        MoveTo(potionGo, kHealPlace);
        MoveTo(xpGo, kXpPlace);
    } else {
        if (goldGo != nullptr) goldGo->SetActive(false);
        MoveTo(potionGo, kHealPlaceWithoutGold);
        MoveTo(xpGo, kXpPlaceWithoutGold);
    }
    SetButtonsLabels();
    // Must follow the switching on and off above, since ShownChoices skips inactive cards. The
    // rage card gets 3 when gold is offered and 2 when it is not.
    const std::vector<engine::GameObject*> shown = ShownChoices();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (engine::Transform* hint = shown[i]->transform().Find("KeyHint")) {
            if (auto* label = hint->gameObject().GetComponent<engine::Label>()) label->SetText(std::to_string(i + 1));
        }
    }
    // Until this is set CanChoose turns down every pick.
    choicesOpen = true;
}

std::vector<engine::GameObject*> CampView::ShownChoices() const {
    // Left to right as the cards rest: the meal, the gold (when offered), the rage.
    std::vector<engine::GameObject*> shown;
    // The key hints and the keys read in Update both follow this order, so it must match the
    // places the cards move to. activeSelf asks about the card alone, whatever the state of the
    // holder around it.
    for (engine::GameObject* button : {potionGo, goldGo, xpGo}) {
        if (button != nullptr && button->activeSelf()) shown.push_back(button);
    }
    return shown;
}

void CampView::SetButtonInterctable(bool value) {
    // Kept beside the buttons' own state because the number keys bypass the buttons; CanChoose
    // reads it for both.
    interactable = value;
    for (engine::GameObject* button : {goldGo, xpGo, potionGo}) {
        if (button == nullptr) continue;
        if (auto* pressable = button->GetComponent<engine::Button>()) pressable->SetInteractable(value);
    }
}

// Guards clicks and keys alike: the view is open, the cards are out, no lock is running and a
// choice remains.
bool CampView::CanChoose() const { return IsShowing && choicesOpen && interactable && numberOfChoicesLeft > 0; }

engine::Vec3 CampView::OrbSource() {
    Battlefield* fight = Battlefield::Instance();
    // Starts the orbs at the active stop, else at the hero, and at the origin when there is
    // neither.
    if (LevelLocation* stop = fight != nullptr ? fight->activeLeveLocationEvent.Get() : nullptr) {
        return stop->transform().position();
    }
    // A fountain turned into a camp may open the view before it became the active stop.
    Being* hero = stops::Hero();
    return hero != nullptr ? hero->transform().position() : engine::Vec3{};
}

void CampView::ChooseGold() {
    if (!CanChoose()) return;
    // With a loot manager the gold appears in the scene in front of the hero; without one it is
    // added to the battle gold directly.
    if (LootManager* loot = stops::Loot()) {
        loot->GenerateGoldInSceneInFrontOfHero(GoldAmount(), true, 1.4f);
    } else {
        Services().AddBattleGold(GoldAmount(), false);
    }
    // Comes after the payment, because this call may close the view.
    TryClose();
}

void CampView::ChooseXP() {
    if (!CanChoose()) return;
    // Read once, so the orbs and the label over the hero name the same amount.
    const int amount = XpAmount();
    if (LootManager* loot = stops::Loot()) {
        loot->GenerateXpInScene(amount, OrbSource());
    } else {
        Services().AddRage(amount, SkillID::None);
    }
    battlefx::Sound(AudioClipID::ReceiveRage, 0.5f);
    if (Being* hero = stops::Hero()) Services().ShowRageFountainLabel(*hero, amount);
    TryClose();
}

void CampView::ChoosePotion() {
    if (!CanChoose()) return;
    stops::HealHero(HealAmount());
    battlefx::Sound(AudioClipID::Cooking, 0.4f);
    TryClose();
}

void CampView::TryClose() {
    // With an advert's extra choice the count goes from 2 to 1, which locks and asks for another
    // pick; the next pick brings it to 0 and closes the view.
    --numberOfChoicesLeft;
    if (numberOfChoicesLeft <= 0) {
        CloseCampView();
        return;
    }
    // A short lock keeps a hasty second press from spending the next choice as well. The cards
    // stay where they are and become pressable again after kLockSeconds.
    SetButtonInterctable(false);
    Invoke("InvokedIntractable", kLockSeconds);
    SetChoicesText();
}

void CampView::SetChoicesText() { WriteChoicesLeft(engine::Format(stops::T("Fight.PickMore"), numberOfChoicesLeft)); }

void CampView::WriteChoicesLeft(const std::string& text) {
    if (choicesLeft != nullptr) ExtensionMethods::SetTranslatedText(*choicesLeft, text);
    // The plate follows the text, so no empty plate is left on the screen.
    if (choicesLeftPlate != nullptr) choicesLeftPlate->SetActive(!text.empty());
}

void CampView::CloseCampView() {
    // Cleared first, so no further pick gets through while the view is closing.
    choicesOpen = false;
    // Goes through the view manager when there is one; otherwise the view closes itself.
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        views->CloseView(ViewType::Camp);
    } else {
        CloseView();
    }
    // Called on both ways of closing, so the player can leave the camp.
    Services().ShowContinueButton();
}

void CampView::OnPressAd() {
    // Just starts the advert; the extra choice is added in GiveAdReward.
    RewardedAdverts::Get().ShowAd(AdPlacement::CampAd);
    if (adButton != nullptr) adButton->Hide();
}

void CampView::GiveAdReward() {
    // One reward per opening: a repeated call changes nothing until OnOpenView clears the flag.
    if (adPressed) return;
    ++numberOfChoicesLeft;
    SetChoicesText();
    adPressed = true;
}

void CampView::Update() {
    // Checked every frame, as a pause starts and ends outside this view.
    const bool paused = PauseGame::IsGamePaused;
    // Content that is active during a pause, or inactive outside one, is in the wrong state;
    // comparing first avoids a switch on every frame.
    if (content != nullptr && content->activeSelf() == paused) content->SetActive(!paused);
    if (paused || !CanChoose()) return;
    // Which card a key picks depends on the cards shown: without gold, key 2 takes the rage and
    // key 3 does nothing.
    const std::vector<engine::GameObject*> shown = ShownChoices();
    static constexpr std::array<engine::Key, 3> kKeys{engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
    for (std::size_t i = 0; i < shown.size() && i < kKeys.size(); ++i) {
        if (!engine::Input::GetKeyDown(kKeys[i])) continue;
        if (shown[i] == potionGo) ChoosePotion();
        if (shown[i] == goldGo) ChooseGold();
        if (shown[i] == xpGo) ChooseXP();
        // At most one pick a frame, even with two keys down: the first pick may have closed the
        // view or locked the cards.
        return;
    }
}

}  // namespace game

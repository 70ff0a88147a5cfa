/*
 * Plays the chest opening as one long coroutine, from the closed chest through the reward badges
 * to the closing of the view. OnOpenView resets the tap flags and starts ChestRoutine, which reads
 * the league and the last claim from PvPSeasonChest. The routine then waits on waitingForClick,
 * which OnClickDone clears for a tap or a key while canClick allows it. The objects are reused at
 * each opening, so the routine first restores what the previous run faded or hid; only the badges
 * are built anew.
 */
#include "game/pvp/OpenChestView.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/pvp/PvPSprites.h"
#include "game/pvp/PvPTexts.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {

void Play(AudioClipID clip, float volume) {
    // Without an audio manager the sound is skipped and the routine goes on.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

void SetSprite(engine::Image* image, const std::string& name) {
    if (image == nullptr) return;
    // A name that yields no sprite leaves the image with its previous picture.
    if (auto sprite = HelperMethods::LoadSpriteFromResources(name)) image->SetSprite(*sprite);
}

constexpr engine::Vec2 kChestCentre{0.0f, -20.0f};

engine::GameObject* Badge(engine::GameObject& parent, const char* name, std::string_view sprite, engine::Color color) {
    // The four pictures of a reward lie on the same spot; ChestRewardUI::Init leaves one of them
    // active.
    return &battleui::Picture(parent, name, sprite, {80.0f, 80.0f}, {0.0f, 25.0f}, color)->gameObject();
}

}  // namespace

// ---- a reward badge ----

ChestRewardUI* ChestRewardUI::Create(engine::GameObject& parent) {
    engine::RectTransform* rect = UiStyle::Rect(parent, "ChestReward", {180.0f, 150.0f});
    engine::GameObject& o = rect->gameObject();
    battleui::Picture(o, "Plate", "Panel/plain", {180.0f, 150.0f}, {}, {0.08f, 0.07f, 0.07f, 0.85f});
    auto* badge = o.AddComponent<ChestRewardUI>();
    badge->goldImage = Badge(o, "GoldImage", "Icon/coin", Colors::GOLDUICOLOR.ToColor());
    badge->rubyImage = Badge(o, "RubyImage", "Icon/ruby", Colors::RUBYUICOLOR.ToColor());
    badge->trophyImage = Badge(o, "TrophyImage", "Glyph/Trophy", {1.0f, 0.86f, 0.35f, 1.0f});
    badge->cardImage = Badge(o, "CardImage", "Icon/card", engine::Color::White());
    badge->amountLabel = battleui::Text(o, "AmountLabel", {170.0f, 46.0f}, {0.0f, -44.0f}, 36.0f, engine::Color::White());
    badge->amountLabel->SetBold(true);
    return badge;
}

void ChestRewardUI::Init(ChestRewardType type, int amount) {
    if (amountLabel != nullptr) {
        ExtensionMethods::SetTranslatedText(*amountLabel, std::to_string(amount));
        amountLabel->SetColor(type == ChestRewardType::Rubies ? Colors::RUBYUICOLOR.ToColor() : engine::Color::White());
    }
    // The type is used as the index below, so this order has to match the numeric values of
    // ChestRewardType. It differs from the display order in ChestRoutine.
    engine::GameObject* images[] = {goldImage, rubyImage, trophyImage, cardImage};
    for (engine::GameObject* image : images) {
        if (image != nullptr) image->SetActive(false);
    }
    if (engine::GameObject* shown = images[static_cast<int>(type)]) shown->SetActive(true);
}

// ---- the view ----

OpenChestView* OpenChestView::Create(engine::GameObject& views) {
    // Comes before the pictures below ask for their sprites by name.
    PvPSprites::Register();
    auto* view = UiStyle::CreateView<OpenChestView>(views, "OpenChestView", ViewType::OpenChest);
    engine::GameObject& root = view->gameObject();
    engine::RectTransform* dim = UiStyle::Fill(root, "Background");
    view->background = dim->gameObject().AddComponent<engine::Image>();
    view->background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The whole screen takes the tap that ends the wait.
    auto* tap = dim->gameObject().AddComponent<engine::Button>();
    tap->SetTargetGraphic(view->background);
    engine::Ref<OpenChestView> self(view);
    tap->onClick.AddListener([self] {
        if (OpenChestView* v = self.Get()) v->OnClickDone();
    });

    engine::RectTransform* group = UiStyle::Rect(root, "Chest", {380.0f, 380.0f}, kChestCentre);
    view->chest = &group->transform();
    view->chestBackground = battleui::Picture(group->gameObject(), "ChestBackground", "Panel/plain", {380.0f, 380.0f},
                                              {}, {0.12f, 0.1f, 0.1f, 0.9f});
    view->glow = &battleui::Picture(group->gameObject(), "Glow", "Shape/Circle", {380.0f, 380.0f}, {},
                                    {1.0f, 0.9f, 0.5f, 0.35f})
                      ->gameObject();
    view->chestImage = UiStyle::Icon(group->gameObject(), "ChestImage", "PVPChest_1", {300.0f, 300.0f});
    engine::RectTransform* header = UiStyle::Rect(group->gameObject(), "ChestHeader", {420.0f, 60.0f}, {0.0f, 220.0f});
    view->chestHeader = &header->transform();
    // A sibling of the chest with the same centre: badges at local zero start in the middle of the
    // chest, and hiding the chest does not hide them.
    engine::RectTransform* rewards = UiStyle::Rect(root, "Rewards", {10.0f, 10.0f}, kChestCentre);
    view->rewardParent = &rewards->transform();
    // The trophy badge ends at 232, the chest centre's -20 plus its target of 252, and its height
    // of 150 takes it up to 307. The hint, 36 high around 336, begins at 318, just above it.
    engine::Label* hint = battleui::Text(root, "Hint", {800.0f, 36.0f}, {0.0f, 336.0f}, 26.0f,
                                         engine::Color::White().WithAlpha(0.8f));
    hint->SetText(LocalizationManager::Instance().GetTranslation("PvP.TapToCollect"));
    view->hint = &hint->gameObject();
    view->hint->SetActive(false);
    return view;
}

void OpenChestView::OnOpenView() {
    // With canClick off, taps and keys during the opening animation are ignored and cannot skip
    // it.
    waitingForClick = false;
    canClick = false;
    if (chest != nullptr) startYChest = chest->position().y;
    StartCoroutine(ChestRoutine());
}

void OpenChestView::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::Space)) OnClickDone();
}

void OpenChestView::OnClickDone() {
    // Open only from the end of the badges' flight to the first tap, so a double tap or a key held
    // in reserve has no second effect.
    if (!canClick) return;
    waitingForClick = false;
    canClick = false;
}

void OpenChestView::Reset() {
    if (chest != nullptr) engine::Tween::LocalMove(*chest, {0.0f, startYChest, 0.0f}, moveChestDownTime);
    if (chestImage != nullptr) engine::Tween::Fade(*chestImage, 0.0f, moveChestDownTime);
    if (background != nullptr) {
        engine::Tween::Fade(*background, 0.0f, 0.4f);
        background->gameObject().SetActive(false);
    }
}

engine::Routine OpenChestView::ChestRoutine() {
    PvPSeasonChest& season = PvPSeasonChest::Instance();
    // Kept in a local so that the closed and the open picture show the same league, even if the
    // season's value changes during the waits.
    const PvPLeagueType league = season.ChestTypeToGive;
    if (glow != nullptr) glow->SetActive(false);
    if (chest != nullptr) chest->gameObject().SetActive(true);
    // Brings back the full opacity that Reset faded to 0 in an earlier run.
    if (chestImage != nullptr) chestImage->SetColor(engine::Color::White());
    SetSprite(chestImage, ExtensionMethods::ToChestString(league, true));
    if (background != nullptr) {
        // This object also carries the full-screen tap button, and Reset switches it off, so it
        // must be active again before the wait for a tap.
        background->gameObject().SetActive(true);
        background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        engine::Tween::Fade(*background, 0.9f, 1.0f);
    }
    if (chestBackground != nullptr) {
        chestBackground->gameObject().SetActive(true);
        chestBackground->SetColor({0.12f, 0.1f, 0.1f, 0.9f});
        engine::Tween::Fade(*chestBackground, 0.0f, 0.4f);
    }
    if (chestHeader != nullptr) chestHeader->gameObject().SetActive(false);
    // Long enough for both fades above, 1 second and 0.4 seconds, to finish while the chest is
    // still shown closed.
    co_await engine::WaitForSeconds(1.5f);

    SetSprite(chestImage, ExtensionMethods::ToChestString(league, false));
    if (glow != nullptr) glow->SetActive(true);
    Play(AudioClipID::OpenChest, 0.6f);

    // Badges are not destroyed at the end of a run, only moved away, so the next opening removes
    // them here. The list is cleared as well, since its pointers are no longer valid.
    for (ChestRewardUI* old : badges) {
        if (old != nullptr) engine::GameObject::Destroy(&old->gameObject());
    }
    badges.clear();
    // What the claim paid (the same table as its league).
    const PvPSeasonChest::Rewards paid = season.lastClaim;
    // Rows and targets are matched by index, so a reordering has to change both.
    const std::pair<ChestRewardType, int> rows[] = {{ChestRewardType::Gold, paid.gold},
                                                    {ChestRewardType::Trophies, paid.trophies},
                                                    {ChestRewardType::Rubies, paid.rubies},
                                                    {ChestRewardType::Cards, paid.cards}};
    // Around the chest as the screen has room: gold upper left, trophies above, rubies upper right,
    // card pieces below.
    const engine::Vec3 targets[] = {{-360.0f, 240.0f, 0.0f}, {0.0f, 252.0f, 0.0f}, {360.0f, 240.0f, 0.0f},
                                    {0.0f, -235.0f, 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
        if (rewardParent == nullptr) break;
        ChestRewardUI* badge = ChestRewardUI::Create(rewardParent->gameObject());
        badge->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        badge->Init(rows[i].first, rows[i].second);
        // Gold and rubies are shown even at 0, trophies and cards are not. A claim of 500 gold, 0
        // trophies, 20 rubies and 0 cards shows two badges. The hidden ones still move and stay in
        // the list, which does no harm.
        const bool hidden = (rows[i].first == ChestRewardType::Trophies || rows[i].first == ChestRewardType::Cards) &&
                            rows[i].second == 0;
        if (hidden) badge->gameObject().SetActive(false);
        engine::Tween::LocalMove(badge->transform(), targets[i], 0.75f);
        badges.push_back(badge);
    }
    // As long as the badges' flight, so a tap counts only when they have arrived.
    co_await engine::WaitForSeconds(0.75f);

    // Raised before WaitWhile first looks at it; otherwise the wait would end at once and the
    // rewards would leave without a tap.
    waitingForClick = true;
    canClick = true;
    if (hint != nullptr) hint->SetActive(true);
    auto waiting = [this] { return waitingForClick; };
    co_await engine::WaitWhile(waiting);
    if (hint != nullptr) hint->SetActive(false);

    Play(AudioClipID::PickUpCoins1, 1.0f);
    Play(AudioClipID::TrinketsEquip, 1.0f);
    for (ChestRewardUI* badge : badges) {
        if (badge != nullptr) engine::Tween::LocalMove(badge->transform(), {-400.0f, 900.0f, 0.0f}, 0.6f);
    }
    // Slightly shorter than the 0.6 second flight, so the chest begins to close while the badges
    // are still leaving.
    co_await engine::WaitForSeconds(0.5f);
    SetSprite(chestImage, ExtensionMethods::ToChestString(league, true));
    if (glow != nullptr) glow->SetActive(false);
    Reset();
    // Reset only starts its tweens and returns. Waiting the same time lets the chest finish moving
    // and fading before it is switched off.
    co_await engine::WaitForSeconds(moveChestDownTime);
    if (chest != nullptr) chest->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(0.2f);
    CloseView();
    if (chestBackground != nullptr) chestBackground->gameObject().SetActive(false);
    // The callback is optional and runs last, after CloseView and the clean-up, so whatever it
    // starts follows this view's own work.
    if (onDone) onDone();
}

}  // namespace game

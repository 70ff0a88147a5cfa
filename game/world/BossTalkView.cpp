/*
 * Builds and fills two views on the way into a boss fight. SetBoss must come before the talk
 * opens, since OnOpenView takes the line and the eyes from the boss stored there; the printer then
 * types the line, and OK passes the stored level on. The loading view needs no such call: it reads
 * its level from SceneHandOver when it opens. Both use the one table behind FindBossTalk and
 * change their look in hard mode.
 */
#include "game/world/BossTalkView.h"

#include <array>

#include "engine/core/World.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle_ui/LevelName.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/views/UiStyle.h"
#include "game/world/LocationManager.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// Any level above zero counts as hard mode. It is asked for at each use and not stored, so a
// change shows the next time a view opens.
bool HardModeOn() { return Party::Instance().GetCurrentHardMode(LocationID::None) > 0; }

// Where the eyes and the hard-mode mark are given: around the portrait, in the units of a larger
// screen. Their holders scale them onto ours.
constexpr engine::Vec2 kPortraitAt{-380.0f, 30.0f};
constexpr float kPortraitSide = 340.0f;
// Places given for the eyes shrink to a third: 30 units in the table move them by 10 around the
// portrait.
constexpr float kEyesScale = 1.0f / 3.0f;
// The same place as in Thorn's row of the table. The holder is positioned from it, so the two must
// change together.
constexpr engine::Vec2 kThornEyes{-794.0f, -371.0f};

}  // namespace

// Searches a table that lives as long as the program, so the returned pointer stays valid. A boss
// without a row, None included, gives nullptr, and callers have to check for it.
const BossTalkEntry* FindBossTalk(EnemyPrefab boss) {
    using V = engine::Vec2;
    // An empty place means that the mark is not shown: the witch has neither eyes nor hard-mode
    // mark, the throne boss has eyes but no mark. Eyes are placed in the units of the talk view's
    // holder, hard-mode marks in those of the loading view's portrait.
    static const std::array<BossTalkEntry, 8> table{{
        {EnemyPrefab::WorldBoss_Thorn, "Boss.Name.Thorn", "Thorn", V{-794.0f, -371.0f}, V{0.0f, 0.0f}},
        {EnemyPrefab::WorldBoss_Hvespa, "Boss.Name.Hvespa", "Hvespa", V{-794.0f, -330.1f}, V{7.0f, 56.0f}},
        {EnemyPrefab::WorldBoss_WitchCanibales, "Boss.Name.WitchCanibales", "WitchOfCanibales", std::nullopt, std::nullopt},
        {EnemyPrefab::WorldBoss_Gorlak, "Boss.Name.Gorlak", "Gorlak", V{-794.0f, -283.5f}, V{-2.0f, 145.0f}},
        {EnemyPrefab::WorldBoss_Madstone, "Boss.Name.Madstone", "Madstone", V{-785.0f, -335.8f}, V{20.0f, 52.0f}},
        {EnemyPrefab::WorldBoss_Ashen, "Boss.Name.Ashen", "Ashen", V{-773.0f, -307.7f}, V{27.5f, 108.8f}},
        {EnemyPrefab::WorldBoss_Ulfgar, "Boss.Name.Ulfgar", "Ulfgar", V{-791.0f, -355.1f}, V{5.0f, 30.0f}},
        {EnemyPrefab::ThroneBoss, "Dialog.Name.Astrum", "Throne", V{-791.0f, -370.6f}, std::nullopt},
    }};
    for (const BossTalkEntry& entry : table)
        if (entry.boss == boss) return &entry;
    return nullptr;
}

// ---- BossTalkView ----

BossTalkView* BossTalkView::Create(engine::GameObject& manager) {
    engine::ConstructionScope scope;
    auto* view = UiStyle::CreateView<BossTalkView>(manager, "BossTalkView", ViewType::BossTalk);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);

    // 40 units larger than the portrait, which leaves a border of 20 on each side.
    UiStyle::Icon(root, "PortraitFrame", "World/PortraitFrame", {kPortraitSide + 40.0f, kPortraitSide + 40.0f}, kPortraitAt);
    view->bossPortrait = UiStyle::Icon(root, "Portrait", "Portrait_WorldBoss_Thorn_Grey_feathered",
                                       {kPortraitSide, kPortraitSide}, kPortraitAt);
    // The red eyes over the portrait; the holder maps the given places onto it.
    engine::RectTransform* eyes = UiStyle::Rect(root, "EyesHolder", {10.0f, 10.0f},
                                                {kPortraitAt.x - kThornEyes.x * kEyesScale,
                                                 kPortraitAt.y + 10.0f - kThornEyes.y * kEyesScale});
    // With this scale Thorn's eyes land at x = -115.3 - 264.7 = -380 and y = 163.7 - 123.7 = 40,
    // ten units above the portrait's centre. Gorlak's y of -283.5 becomes 163.7 - 94.5 = 69.2.
    eyes->transform().SetLocalScale({kEyesScale, kEyesScale, 1.0f});
    engine::Image* eyesImage = UiStyle::Icon(eyes->gameObject(), "RedEyes", "World/RedEyes", {300.0f, 110.0f}, kThornEyes);
    view->eyesFX = &eyesImage->gameObject();
    eyesImage->gameObject().SetActive(false);

    engine::Label* name = UiStyle::Title(root, "BossName", "", {kPortraitAt.x, kPortraitAt.y - 215.0f}, {420.0f, 60.0f});
    name->SetColor(engine::Color::White());
    view->bossName = name;

    engine::GameObject& speech = UiStyle::Panel(root, "Speech", {640.0f, 320.0f}, {220.0f, 50.0f})->gameObject();
    engine::Label* text = UiStyle::Body(speech, "TalkText", "", {580.0f, 270.0f});
    text->SetColor(engine::Color::White());
    view->talkText = text;
    // A tap on the speech hurries the typing.
    auto* hurry = speech.AddComponent<engine::Button>();
    // The click handlers hold this Ref and test it, so a click that comes after the view is gone
    // does nothing.
    engine::Ref<BossTalkView> self(view);
    hurry->onClick.AddListener([self] {
        if (auto* v = self.Get()) v->SpeedUp();
    });

    engine::Button* ok = UiStyle::TextButton(root, "OkButton", Tr("General.OkCapital"), {260.0f, 84.0f},
                                             {220.0f, -200.0f}, UiStyle::ButtonKind::Accept);
    ok->onClick.AddListener([self] {
        if (auto* v = self.Get()) v->OnPressOK();
    });
    view->okButton = ok;
    ok->gameObject().SetActive(false);

    // OnOpenView looks the printer up on the view's own object, so it has to stay on the root.
    auto* printer = root.AddComponent<TextPrinter>();
    printer->textbox = text;
    view->textPrinter = printer;
    return view;
}

void BossTalkView::SetBoss(EnemyPrefab enemyPrefab, LocationID locationID) {
    if (enemyPrefab == EnemyPrefab::None) return;
    currentBoss = enemyPrefab;
    currentLevel = locationID;
    const BossTalkEntry* entry = FindBossTalk(enemyPrefab);
    if (engine::Label* label = bossName.Get()) {
        // Only the throne boss takes its name from the table; for the others GameBalancer supplies
        // it, although their rows have a nameKey too.
        ExtensionMethods::SetTranslatedText(*label, entry && enemyPrefab == EnemyPrefab::ThroneBoss
                                                        ? Tr(entry->nameKey)
                                                        : GameBalancer::GetBossName(enemyPrefab));
    }
    if (engine::Image* portrait = bossPortrait.Get()) portrait->SetSprite(GameBalancer::GetBossPicture(enemyPrefab, true));
}

// A tap during an earlier talk leaves the printer's SpeedUp set, so it is cleared before the new
// line starts. The OK button is hidden before printing begins, so that a later showOkButton is not
// undone.
void BossTalkView::OnOpenView() {
    textPrinter = gameObject().GetComponent<TextPrinter>();
    if (TextPrinter* printer = textPrinter.Get()) printer->SpeedUp = false;
    hideOkButton();
    if (TextPrinter* printer = textPrinter.Get()) printer->print(getDialogue());
    SetRedEyesFX();
}

void BossTalkView::SpeedUp() {
    if (TextPrinter* printer = textPrinter.Get()) printer->SpeedUp = true;
}

void BossTalkView::showOkButton() {
    if (engine::Button* ok = okButton.Get()) ok->gameObject().SetActive(true);
}

void BossTalkView::hideOkButton() {
    if (engine::Button* ok = okButton.Get()) ok->gameObject().SetActive(false);
}

// The key is built from the row and the mode: Gorlak gives "BossView.Gorlak.FeverDream" in hard
// mode and "BossView.Gorlak.Normal" otherwise. A boss without a row gives an empty list.
std::vector<std::string> BossTalkView::getDialogue() const {
    const BossTalkEntry* entry = FindBossTalk(currentBoss);
    if (!entry) return {};
    return {Tr(std::string("BossView.") + entry->dialoguePart + (HardModeOn() ? ".FeverDream" : ".Normal"))};
}

// The texts are coloured before the check for the eyes, so they follow the mode even when the eyes
// object is gone. White is set again in normal mode because an earlier hard-mode talk may have
// left them red. The eyes need hard mode, a row and a place in it.
void BossTalkView::SetRedEyesFX() {
    engine::GameObject* eyes = eyesFX.Get();
    const bool hard = HardModeOn();
    const engine::Color color = hard ? Colors::FEVERDREAMRED.ToColor() : engine::Color::White();
    if (engine::Label* l = talkText.Get()) l->SetColor(color);
    if (engine::Label* l = bossName.Get()) l->SetColor(color);
    if (!eyes) return;
    const BossTalkEntry* entry = FindBossTalk(currentBoss);
    if (!hard || !entry || !entry->eyes) {
        eyes->SetActive(false);
        return;
    }
    eyes->SetActive(true);
    eyes->transform().SetLocalPosition({entry->eyes->x, entry->eyes->y, 0.0f});
}

// The talk closes before the next view opens. Without a LocationManager it just closes.
void BossTalkView::OnPressOK() {
    CloseView();
    if (LocationManager* locations = LocationManager::Instance())
        locations->OpenStartFightView(GameBalancer::GetLocationID(currentLevel));
}

// ---- LoadingView ----

LoadingView* LoadingView::Create(engine::GameObject& manager) {
    engine::ConstructionScope scope;
    auto* view = UiStyle::CreateView<LoadingView>(manager, "LoadingView", ViewType::Loading);
    engine::GameObject& root = view->gameObject();
    auto* background = UiStyle::Fill(root, "Background")->gameObject().AddComponent<engine::Image>();
    background->SetColor(engine::Color::White());
    view->backgroundImage = background;
    // A dark veil keeps the name and the portrait readable on any picture.
    UiStyle::Fill(root, "Veil")->gameObject().AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.45f});

    engine::Image* portrait = UiStyle::Icon(root, "EnemyPortrait", "Portrait_WorldBoss_Thorn_Grey_feathered",
                                            {360.0f, 360.0f}, {0.0f, -20.0f});
    // OnOpenView chooses the exact width and height for each boss, and the picture has to fill
    // them.
    portrait->SetPreserveAspect(false);
    view->enemyPortrait = portrait;
    // A child of the portrait, so that the places in the table count from the portrait and the
    // mark is hidden along with it.
    engine::Image* mark = UiStyle::Icon(portrait->gameObject(), "HardModeFX", "World/HardModeMark", {120.0f, 120.0f});
    view->hardModeFX = &mark->gameObject();
    mark->gameObject().SetActive(false);
    engine::Image* fist = UiStyle::Icon(root, "ObsidianFist", "ObsidianLevelFist", {200.0f, 200.0f}, {0.0f, -20.0f});
    view->obsidianFist = &fist->gameObject();
    fist->gameObject().SetActive(false);

    view->levelName = LevelName::Create(root, {0.0f, -110.0f});
    engine::Label* language = UiStyle::Body(root, "LanguageText", Tr("Loading.Language"), {800.0f, 40.0f}, {0.0f, -300.0f});
    view->languageText = &language->gameObject();
    UiStyle::Title(root, "Loading", Tr("Loading.Title"), {0.0f, -250.0f});
    return view;
}

void LoadingView::OnOpenView() {
    const auto level = static_cast<LocationID>(SceneHandOver::Level);
    if (LevelName* name = levelName.Get()) name->ShowName(static_cast<int>(level), false);
    // Switched off first; only a hard-mode level whose boss has a place for the mark turns it on
    // again below.
    if (engine::GameObject* mark = hardModeFX.Get()) mark->SetActive(false);
    if (engine::GameObject* language = languageText.Get())
        language->SetActive(LocalizationManager::Instance().ChoosenLanguage != LanguageGame::English);
    const std::string background = SceneHandOver::GetBackground();
    // With no background handed over, the image keeps what it shows.
    if (engine::Image* image = backgroundImage.Get(); image && !background.empty()) image->SetSprite(background);

    const EnemyPrefab boss = GameBalancer::GetBossFromLocationID(level);
    engine::Image* portrait = enemyPortrait.Get();
    if (portrait) {
        portrait->gameObject().SetActive(boss != EnemyPrefab::None);
        if (boss != EnemyPrefab::None) {
            portrait->SetSprite(GameBalancer::GetBossPicture(boss, true));
            if (auto* rect = portrait->gameObject().GetComponent<engine::RectTransform>()) {
                const float height = rect->sizeDelta().y;
                // The width follows from the height: at 360 the throne boss gets 241.875 by 360,
                // the others 360 by 360. The height itself stays the same, so opening the view
                // again gives the same size.
                rect->SetSizeDelta({boss == EnemyPrefab::ThroneBoss ? height * kThroneWidthRatio : height, height});
            }
        }
    }
    if (Party::Instance().GetCurrentHardMode(LocationID::None) > 0) {
        // A level without a boss finds no row here, so no mark appears over the hidden portrait.
        const BossTalkEntry* entry = FindBossTalk(boss);
        if (entry && entry->hardModeMark) ShowHardMode({entry->hardModeMark->x, entry->hardModeMark->y, 0.0f});
    }
    if (engine::GameObject* fist = obsidianFist.Get()) fist->SetActive(ExtensionMethods::IsObsidianLevel(level));
}

void LoadingView::ShowHardMode(engine::Vec3 position) {
    engine::GameObject* mark = hardModeFX.Get();
    if (!mark) return;
    mark->SetActive(true);
    mark->transform().SetLocalPosition({position.x, position.y, 0.0f});
}

}  // namespace game

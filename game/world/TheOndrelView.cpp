/*
 * Builds the boss gallery in code and fills it each time it is opened. One table ties a boss to
 * its area and red dot, the other gives the portraits their order and the fights that colour and
 * cross them. Opening clears the texts, then runs Init on the portraits; the one for the current
 * area selects itself through the same view calls a tap uses. A selection stores activeBoss, which
 * the travel button, the journey and the red dot check then read.
 */
#include "game/world/TheOndrelView.h"

#include <array>

#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/HubLinks.h"
#include "game/world/RedDot.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

// Links a boss, its area and its lore dot. The static lookups search the table in either direction
// and take the first match, so a boss or an area must stay unique in it; the order of the rows has
// no effect on them.
struct BossRow {
    EnemyPrefab boss;
    WorldID area;
    RedDotType dot;
};

constexpr std::array<BossRow, 8> kBossRows{{
    {EnemyPrefab::WorldBoss_Thorn, WorldID::World1, RedDotType::LoreBossThorn},
    {EnemyPrefab::WorldBoss_Hvespa, WorldID::World2, RedDotType::LoreBossHvespa},
    {EnemyPrefab::WorldBoss_WitchCanibales, WorldID::World3, RedDotType::LoreBossWicthOfCanibales},
    {EnemyPrefab::WorldBoss_Gorlak, WorldID::World4, RedDotType::LoreBossGorlak},
    {EnemyPrefab::WorldBoss_Madstone, WorldID::World5, RedDotType::LoreBossMadstone},
    {EnemyPrefab::WorldBoss_Ashen, WorldID::World8, RedDotType::LoreBossAshen},
    {EnemyPrefab::WorldBoss_Ulfgar, WorldID::World7, RedDotType::LoreBossUlfgar},
    {EnemyPrefab::ThroneBoss, WorldID::World6, RedDotType::ThroneBoss},
}};

// The gallery's portraits in area order: the boss, the fight that opens its area (it is in
// colour from then on) and the boss's own fight (crossed out once beaten).
struct PortraitRow {
    EnemyPrefab boss;
    int colouredBy;
    int crossedBy;
};

// A row's crossedBy is the next row's colouredBy: 1008 crosses out Hvespa and brings
// WitchCanibales into colour. A fight inserted in the middle has to be changed in both neighbours.
constexpr std::array<PortraitRow, 8> kPortraits{{
    {EnemyPrefab::WorldBoss_Thorn, 0, 1002},
    {EnemyPrefab::WorldBoss_Hvespa, 1002, 1008},
    {EnemyPrefab::WorldBoss_WitchCanibales, 1008, 1012},
    {EnemyPrefab::WorldBoss_Gorlak, 1012, 1015},
    {EnemyPrefab::WorldBoss_Madstone, 1015, 1020},
    {EnemyPrefab::ThroneBoss, 1020, 1025},
    {EnemyPrefab::WorldBoss_Ulfgar, 1025, 1030},
    {EnemyPrefab::WorldBoss_Ashen, 1030, 1034},
}};

constexpr engine::Vec2 kPortraitSize{118.0f, 118.0f};
constexpr float kPortraitRowY = 170.0f;
// Wider than a frame, which is drawn at 118 * 1.12 = 132.16, so neighbours keep a gap of 3.84.
constexpr float kPortraitStep = 136.0f;

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

bool Finished(LocationID id) { return Party::Instance().GetHeroCharacter().HasFinishedMission(id); }

TheOndrelView* Gallery() {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views ? views->GetView<TheOndrelView>(ViewType::TheOndrelView) : nullptr;
}

void Tint(engine::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->SetColor(color);
}

}  // namespace

// ---- OndrelPortrait ----

bool OndrelPortrait::IsColoured() const {
    return locationToUnlockColored == LocationID::None || Finished(locationToUnlockColored);
}

// Refreshes the portrait from the hero's progress and, if selected, hands its boss to the view.
// That selection tints the pictures and names of the whole row; Init itself tints only the frame,
// so portraits that come later in the view's loop don't undo it.
void OndrelPortrait::Init(bool isSelected) {
    if (engine::Label* label = nameLabel.Get()) label->SetText(GameBalancer::GetBossName(boss));
    if (IsColoured()) {
        const std::string sprite = boss == EnemyPrefab::None || boss == EnemyPrefab::ThroneBoss
                                       ? portraitName
                                       : "Portrait_" + std::string(engine::EnumName(boss));
        if (engine::Image* picture = Portrait.Get()) {
            // A sprite that can't be loaded leaves the present picture in place, at first the
            // silhouette set by Create.
            if (auto loaded = HelperMethods::LoadSpriteFromResources(sprite)) picture->SetSprite(*loaded);
        }
        Tint(Frame.Get(), engine::Color::White());
        // The label's parent is the name plate, so plate and name show and hide together.
        if (engine::Label* label = nameLabel.Get()) label->transform().parentObject()->SetActive(true);
    } else {
        Tint(Frame.Get(), TheOndrelView::kGrey);
        if (engine::Label* label = nameLabel.Get()) label->transform().parentObject()->SetActive(false);
    }
    // None works the other way round here than for the colour: a portrait without a crossing fight
    // is not crossed out.
    if (engine::GameObject* cross = Cross.Get())
        cross->SetActive(locationToUnlockCross != LocationID::None &&
                         Finished(GameBalancer::GetLocationID(locationToUnlockCross)));
    if (!isSelected) return;
    if (boss == EnemyPrefab::ThroneBoss) {
        SetInfoThrone(true);
    } else {
        SetInfo(true);
    }
}

void OndrelPortrait::SetInfo(bool isSettingFromInit) {
    if (TheOndrelView* view = Gallery()) view->SetInfo(boss, locationToUnlockColored, isSettingFromInit);
}

void OndrelPortrait::SetInfoThrone(bool isSettingFromInit) {
    if (TheOndrelView* view = Gallery()) view->SetInfoThrone(locationToUnlockColored, isSettingFromInit);
}

void OndrelPortrait::OnClick() { SetInfo(false); }
void OndrelPortrait::OnThroneClick() { SetInfoThrone(false); }

// ---- TheOndrelView ----

TheOndrelView::TheOndrelView() { RegisterMethod("HandleRedDot", [this] { HandleRedDot(); }); }

// Builds the panel once; names, lore and button states are filled in by OnOpenView. The click
// handlers capture a Ref and test it on each click instead of keeping a bare pointer, so a handler
// whose component is gone does nothing.
TheOndrelView* TheOndrelView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<TheOndrelView>(manager, "TheOndrelView", ViewType::TheOndrelView);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", {1200.0f, 680.0f})->gameObject();
    UiStyle::Title(panel, "Title", Tr("OndrelView.Title"), {0.0f, 290.0f});
    engine::Ref<TheOndrelView> ref(view);
    engine::Button* close = UiStyle::CloseButton(panel);
    close->gameObject().AddComponent<ButtonClickSound>();
    close->onClick.AddListener([ref] {
        if (TheOndrelView* v = ref.Get()) v->CloseView();
    });

    engine::Image* marker = UiStyle::Icon(panel, "Marker", "Icon/arrowdown", {44.0f, 44.0f});
    marker->SetColor(UiStyle::kTitleColor);
    marker->SetRaycastTarget(false);
    view->Marker = &marker->gameObject();

    for (size_t i = 0; i < kPortraits.size(); ++i) {
        const PortraitRow& row = kPortraits[i];
        // Centres eight portraits on the panel: 3.5 is (8 - 1) / 2, so x runs from 136 * -3.5 =
        // -476 to 476. Another number of portraits needs another offset.
        const engine::Vec2 at{kPortraitStep * (static_cast<float>(i) - 3.5f), kPortraitRowY};
        engine::Image* frame = UiStyle::Icon(panel, "Portrait_" + std::to_string(i), "World/PortraitFrame",
                                             {kPortraitSize.x * 1.12f, kPortraitSize.y * 1.12f}, at);
        // The frame carries the button and takes the clicks; picture, cross and plate have
        // raycasts turned off so that they don't intercept them.
        frame->SetRaycastTarget(true);
        auto* button = frame->gameObject().AddComponent<engine::Button>();
        button->gameObject().AddComponent<ButtonClickSound>();
        auto* portrait = frame->gameObject().AddComponent<OndrelPortrait>();
        portrait->boss = row.boss;
        portrait->portraitName = row.boss == EnemyPrefab::ThroneBoss ? "Portrait_Throne" : "";
        portrait->locationToUnlockColored = static_cast<LocationID>(row.colouredBy);
        portrait->locationToUnlockCross = static_cast<LocationID>(row.crossedBy);
        portrait->Frame = frame;
        // Until reached, the layout's grey silhouette.
        engine::Image* picture = UiStyle::Icon(frame->gameObject(), "Picture",
                                               GameBalancer::GetBossPicture(row.boss, true), kPortraitSize);
        picture->SetRaycastTarget(false);
        portrait->Portrait = picture;
        engine::Image* cross = UiStyle::Icon(frame->gameObject(), "Cross", "Icon/close", {90.0f, 90.0f});
        cross->SetRaycastTarget(false);
        portrait->Cross = &cross->gameObject();
        engine::Image* plate = UiStyle::Icon(frame->gameObject(), "NamePlate", UiStyle::kPanelSprite, {130.0f, 34.0f}, {0.0f, -80.0f});
        plate->SetPreserveAspect(false);
        plate->SetRaycastTarget(false);
        engine::Label* name = UiStyle::Body(plate->gameObject(), "Name", "", {126.0f, 32.0f});
        name->SetFontSize(18.0f);
        name->SetFontSizeMin(12.0f);
        portrait->nameLabel = name;
        RedDotType dot{};
        if (RedDotOf(row.boss, dot)) RedDot::Create(frame->gameObject(), dot, kPortraitSize);
        engine::Ref<OndrelPortrait> portraitRef(portrait);
        const bool throne = row.boss == EnemyPrefab::ThroneBoss;
        button->onClick.AddListener([portraitRef, throne] {
            if (OndrelPortrait* p = portraitRef.Get()) throne ? p->OnThroneClick() : p->OnClick();
        });
        view->portraits.emplace_back(portrait);
    }

    engine::Label* name = UiStyle::Title(panel, "NameLabel", "", {0.0f, 45.0f}, {900.0f, 56.0f});
    view->nameLabel = name;
    engine::Label* info = UiStyle::Body(panel, "InfoLabel", "", {1080.0f, 250.0f}, {0.0f, -125.0f});
    info->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Top);
    view->infoLabel = info;
    // Kept before OnOpenView can replace it with the Arabic minimum, so that switching back to
    // another language restores the styled size.
    view->bodyMinFontSize_ = info->fontSizeMin();

    engine::Button* travel = UiStyle::TextButton(panel, "TravelButton", Tr("OndrelView.Travel"), {280.0f, 72.0f},
                                                 {0.0f, -290.0f}, UiStyle::ButtonKind::Accept);
    travel->gameObject().AddComponent<ButtonClickSound>();
    travel->onClick.AddListener([ref] {
        if (TheOndrelView* v = ref.Get()) v->OnPressTravelButton();
    });
    view->TravelButton = &travel->gameObject();
    return view;
}

// None is the answer for a boss without a row; SetTravelButton then hides the button and
// OnPressTravelButton stays put.
WorldID TheOndrelView::EnemyPrefabToWorld(EnemyPrefab boss) {
    for (const BossRow& row : kBossRows)
        if (row.boss == boss) return row.area;
    return WorldID::None;
}

EnemyPrefab TheOndrelView::WorldIdToEnemyPrefab(WorldID worldId) {
    for (const BossRow& row : kBossRows)
        if (row.area == worldId) return row.boss;
    return EnemyPrefab::None;
}

bool TheOndrelView::RedDotOf(EnemyPrefab boss, RedDotType& type) {
    for (const BossRow& row : kBossRows) {
        if (row.boss != boss) continue;
        type = row.dot;
        return true;
    }
    return false;
}

// The order matters: texts and travel button are cleared before the Init loop, since the portrait
// of the current area fills them again from inside it. In an area without a portrait they stay
// blank and hidden.
void TheOndrelView::OnOpenView() {
    if (engine::Label* info = infoLabel.Get())
        info->SetFontSizeMin(LocalizationManager::Instance().ChoosenLanguage == LanguageGame::Arabic ? kArabicMinFontSize
                                                                                                    : bodyMinFontSize_);
    for (const BossRow& row : kBossRows) RedDotManager::Check(row.dot);
    if (engine::Label* name = nameLabel.Get()) name->SetText("");
    if (engine::Label* info = infoLabel.Get()) info->SetText("");
    if (engine::GameObject* travel = TravelButton.Get()) travel->SetActive(false);
    for (const auto& ref : portraits)
        if (OndrelPortrait* portrait = ref.Get())
            portrait->Init(EnemyPrefabToWorld(portrait->boss) == SceneHandOver::CurrentWorld);
    saveOnClose = false;
}

// SetLore has to come before SetTravelButton, which reads the activeBoss that SetLore stores.
void TheOndrelView::SetInfo(EnemyPrefab boss, LocationID id, bool isSettingFromInit) {
    if (engine::Label* name = nameLabel.Get()) name->SetText("<u>" + GameBalancer::GetBossName(boss) + "</u>");
    SetLore(boss, isSettingFromInit);
    SetTravelButton(id);
}

void TheOndrelView::SetInfoThrone(LocationID id, bool isSettingFromInit) {
    if (engine::Label* name = nameLabel.Get()) name->SetText("<u>" + Tr("OndrelView.TheThrone") + "</u>");
    SetLore(EnemyPrefab::ThroneBoss, isSettingFromInit);
    SetTravelButton(id);
}

// Selects a boss: lights its picture and name, greys the others, moves the marker and joins the
// lore pages into one text. Building the text has a lasting effect, since the pages it reads are
// no longer new at the next selection.
void TheOndrelView::SetLore(EnemyPrefab boss, bool isSettingFromInit) {
    activeBoss = boss;
    for (const auto& ref : portraits) {
        OndrelPortrait* portrait = ref.Get();
        if (!portrait) continue;
        const engine::Color tint = portrait->boss == boss ? engine::Color::White() : kGrey;
        Tint(portrait->Portrait.Get(), tint);
        Tint(portrait->nameLabel.Get(), tint);
        if (portrait->boss == boss) {
            engine::GameObject* marker = Marker.Get();
            const auto* at = portrait->gameObject().GetComponent<engine::RectTransform>();
            auto* rect = marker ? marker->GetComponent<engine::RectTransform>() : nullptr;
            if (rect && at) {
                const engine::Vec2 p = at->anchoredPosition();
                // Marker and portraits are both children of the panel, so the anchored position
                // can be carried over. The marker takes the portrait's x and lands at 170 + 118 /
                // 2 + 28 = 257, just above the picture.
                rect->SetAnchoredPosition({p.x, p.y + kPortraitSize.y / 2.0f + 28.0f});
            }
        }
    }
    std::string text;
    for (const HubLinks::BossLorePage& page : HubLinks::GetLoreForBoss(boss)) {
        // Asked before the text is read: reading marks the page as read.
        const bool isNew = page.unlockedButNotViewed;
        if (isNew) {
            saveOnClose = true;
            text += "<B>";
        }
        text += page.text ? page.text() : std::string();
        text += "<BR><BR>";
        if (isNew) text += "</B>";
    }
    if (engine::Label* info = infoLabel.Get()) info->SetText(text);
    // A tap checks the dot at once, the selection made on opening 1.5 seconds later. Invoke goes
    // by the name registered in the constructor, so the two strings must match. HandleRedDot reads
    // activeBoss when it runs, so after a tap within the delay the late check acts on the newly
    // tapped boss.
    if (isSettingFromInit) {
        Invoke("HandleRedDot", kRedDotDelaySeconds);
    } else {
        HandleRedDot();
    }
}

// Shows the button only for a boss with an area whose condition is met. For Gorlak the id is 1012,
// so travel appears once that fight is finished; None needs no fight.
void TheOndrelView::SetTravelButton(LocationID id) {
    engine::GameObject* travel = TravelButton.Get();
    if (!travel) return;
    // A portrait without an area has nowhere to travel to.
    const bool hasArea = EnemyPrefabToWorld(activeBoss) != WorldID::None;
    travel->SetActive(hasArea && (id == LocationID::None || Finished(GameBalancer::GetLocationID(id))));
}

void TheOndrelView::HandleRedDot() {
    RedDotType type{};
    if (RedDotOf(activeBoss, type)) RedDotManager::Check(type);
}

// OnCloseView doesn't clear activeBoss, so the target can still be read after closing. Choosing
// the area already on screen just closes the gallery, without movement or sound.
void TheOndrelView::OnPressTravelButton() {
    CloseView();
    const WorldID target = EnemyPrefabToWorld(activeBoss);
    const WorldID current = SceneHandOver::CurrentWorld;
    if (target == WorldID::None || target == current) return;
    if (WorldMovement* movement = WorldMovement::Instance()) movement->MoveToWorldLocation(target, current, true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::StoneDragging, kTravelSoundVolume);
}

void TheOndrelView::OnCloseView() {
    RedDotManager::Check(RedDotType::LoreHud);
    if (saveOnClose) SaveHandler::Instance().SaveToFile(false);
}

}  // namespace game

/*
 * Lays out a horizontal strip for the stretch between the hero and the end chest and moves an
 * arrow along it on each update. Create builds the fixed widgets once; RoadOf gathers world x
 * values from the running level, and Init turns them into a strip width, a mapping and fresh
 * markers. GetPositionOnBar is that mapping, and the arrow, camps, bosses and personal best go
 * through it, so Init has to run before their positions mean anything. Marker images are also
 * collected in fadeOutObjects, which the two fade methods recolour and ClearMarkers empties.
 */
#include "game/battle_ui/DistanceBar.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle/EndChest.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/levels/Camp.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"

namespace game {

namespace {

constexpr float kMarkerSide = 34.0f;
constexpr float kPointerSide = 12.0f;
constexpr float kBottomMarker = -25.3f;
constexpr float kBottomPointer = 17.9f;
constexpr float kChestShift = 6.0f;
// A strip wider than this is moved right by kWideShift on top of half its width: 1130 gives a
// shift of 565, 1131 gives 635.
constexpr int kWideStrip = 1130;
constexpr int kWideShift = 70;
constexpr float kFadedAlpha = 1.0f / 3.0f;
constexpr engine::Color kStripColor{0.1f, 0.08f, 0.07f, 0.8f};
constexpr engine::Color kStripEdge{0.85f, 0.78f, 0.6f, 1.0f};

// The triangle points up when unrotated, so the half turn makes it point down from a marker that
// sits above the strip. The rect is returned so that a camp can move and flip its pointer later.
engine::RectTransform* Pointer(engine::GameObject& parent, float y) {
    engine::Image* pointer =
        battleui::Picture(parent, "Pointer", "Shape/Triangle", {kPointerSide, kPointerSide}, {0.0f, y});
    pointer->transform().SetLocalRotation(180.0f);
    return &pointer->rectTransform();
}

}  // namespace

// ---- camp marker ----

DistanceBarCamp* DistanceBarCamp::Create(engine::GameObject& parent) {
    engine::RectTransform* rect =
        battleui::Rect(parent, "DistanceBarCamp", {kMarkerSide, kMarkerSide + kPointerSide});
    auto* camp = rect->gameObject().AddComponent<DistanceBarCamp>();
    camp->arrow = Pointer(rect->gameObject(), -kMarkerSide / 2.0f - 2.0f);
    camp->campImage = battleui::Picture(rect->gameObject(), "CampImage", "Icon/flame",
                                        {kMarkerSide, kMarkerSide}, {0.0f, 4.0f});
    return camp;
}

// Reads putInBottom, so the flag has to be set before this call, as Init does. Above the strip the
// pointer stays where Create put it; below the strip it moves over the picture.
void DistanceBarCamp::PositionCamp(float x) {
    if (putInBottom) {
        transform().SetLocalPosition({x, kBottomMarker, 0.0f});
        engine::Vec3 p = arrow->transform().localPosition();
        arrow->transform().SetLocalPosition({p.x, kBottomPointer, 0.0f});
        // Pointer has already turned the triangle by 180 degrees, so the negative y scale makes it
        // point up again, toward the strip.
        arrow->transform().SetLocalScale({1.0f, -1.0f, 0.0f});
    } else {
        transform().SetLocalPosition({x, DistanceBar::kMarkerHeight, 0.0f});
    }
}

std::vector<engine::Image*> DistanceBarCamp::GetImages() const {
    return {arrow->GetComponent<engine::Image>(), campImage};
}

// ---- the bar ----

DistanceBar::DistanceBar() {
    // Invoke and CancelInvoke find the method by this string, so the name has to stay the same
    // here, in UpdateArrowPosition and in TryMoveBestRecordToCurrentArrow.
    RegisterMethod("FadeOutNewRecord", [this] { FadeOutNewRecord(); });
}

DistanceBar* DistanceBar::Create(engine::GameObject& parent, engine::Vec2 position) {
    // The bar hangs from the top centre; the strip's right end sits at its local x, the end
    // chest just beyond it.
    engine::RectTransform* root =
        battleui::Rect(parent, "DistanceBar", {0.0f, 0.0f}, position, battleui::kTop);
    // The scale sits on the root, so the sizes and positions below it stay in unscaled units: a
    // full strip of 1200 covers 1080 units of the parent.
    root->transform().SetLocalScale({kScale, kScale, 1.0f});
    auto* bar = root->gameObject().AddComponent<DistanceBar>();
    engine::GameObject& o = root->gameObject();
    bar->distanceBarParent = &o;

    // With the pivot on the right, a new width extends the strip to the left of its anchored x.
    // Init relies on this when it passes the strip's right end as the position.
    engine::RectTransform* strip =
        battleui::Rect(o, "Strip", {100.0f, kStripHeight}, {}, battleui::kCenter, battleui::kRight);
    auto* fill = strip->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*fill, "Panel/plain", kStripColor);
    fill->SetRaycastTarget(false);
    engine::RectTransform* edge = engine::RectTransform::Create("Edge", strip);
    edge->StretchToParent({-2.0f, -2.0f}, {2.0f, 2.0f});
    auto* edgeImage = edge->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*edgeImage, "Panel/outline", kStripEdge);
    edgeImage->SetRaycastTarget(false);
    bar->distanceBar = strip;

    engine::Image* chest =
        battleui::Picture(o, "EndChest", "Icon/chest", {48.0f, 48.0f}, {}, engine::Color::White());
    chest->rectTransform().SetPivot(battleui::kLeft);
    bar->endChestInBar = &chest->rectTransform();

    // Everything placed by bar position hangs from the strip's centre.
    engine::RectTransform* track = battleui::Rect(o, "Track", {0.0f, 0.0f});
    bar->track_ = track;
    // Camps and bosses get a container of their own, so ClearMarkers can drop its children without
    // touching the hero's arrow or the personal best.
    bar->campParent = &battleui::Rect(track->gameObject(), "Markers", {0.0f, 0.0f})->gameObject();

    // The personal best: an arrow under the strip pointing up, its text below.
    engine::RectTransform* best =
        battleui::Rect(track->gameObject(), "ArrowPersonalBest", {30.0f, 30.0f}, {0.0f, -20.0f});
    bar->ArrowPersonalBest = best;
    engine::Image* bestArrow = battleui::Picture(best->gameObject(), "PersonalBestArrow", "Shape/Triangle",
                                                 {18.0f, 16.0f}, {0.0f, 4.0f}, Colors::GOLDUICOLOR.ToColor());
    bar->personalBestArrow = &bestArrow->gameObject();
    bar->PersonalBestText = battleui::Text(best->gameObject(), "PersonalBestText", {300.0f, 32.0f},
                                           {0.0f, -18.0f}, 26.0f, Colors::GOLDUICOLOR.ToColor());
    bar->PersonalBestText->SetBold(true);

    // The hero's arrow rides on the strip.
    engine::RectTransform* arrow = battleui::Rect(track->gameObject(), "Arrow", {30.0f, 30.0f});
    battleui::Picture(arrow->gameObject(), "Outline", "Shape/Circle", {30.0f, 30.0f}, {},
                      {0.1f, 0.08f, 0.07f, 1.0f});
    battleui::Picture(arrow->gameObject(), "Fill", "Shape/Circle", {22.0f, 22.0f}, {},
                      Colors::GOLDUICOLOR.ToColor());
    bar->Arrow = arrow;
    return bar;
}

// Collects world x values without touching the bar. With no hero the start stays at 0, and expired
// camp references are skipped.
DistanceBarRoad DistanceBar::RoadOf(const Level& level) {
    DistanceBarRoad road;
    if (Being* hero = battleui::Hero()) {
        road.heroX = hero->transform().position().x;
    }
    if (auto* chest = level.GetComponentInChildren<EndChest>(true)) {
        road.endChestX = chest->transform().position().x;
    } else {
        // Without a chest the road gets length zero, which Init shows as a full strip.
        road.endChestX = road.heroX;
    }
    // The registry the level builder filled: its camps in road order, and its bosses.
    if (const LevelController* registry = LevelController::Instance()) {
        for (const auto& ref : registry->camps) {
            if (const Camp* camp = ref.Get()) road.camps.push_back(camp->transform().position().x);
        }
        for (const Enemy* boss : registry->GetBosses()) {
            road.bosses.push_back({boss->transform().position().x, boss->IsWorldBoss()});
        }
    }
    road.campsAtBottom = static_cast<int>(level.locationdID) == 1025;
    const auto fight = static_cast<LocationID>(SceneHandOver::Level);
    road.showBosses =
        !ExtensionMethods::IsOfLevelType(fight, LevelType::PvP) && !ExtensionMethods::IsObsidianLevel(fight);
    road.personalBest = Party::Instance().GetPersonalBest(level.locationdID);
    road.isMission = ExtensionMethods::IsOfLevelType(level.locationdID, LevelType::Mission);
    return road;
}

void DistanceBar::Init(const Level& level) {
    Init(RoadOf(level));
}

// Can be called again for another road, since the old markers are cleared first. The width and the
// mapping fields are set before the first GetPositionOnBar call, because that method reads them.
void DistanceBar::Init(const DistanceBarRoad& road) {
    ClearMarkers();
    const float length = road.endChestX - road.heroX;
    // A chest at or before the start: the whole strip, the arrow at its end.
    const int width =
        length > 0.0f ? std::min(maxWidthAllowed, static_cast<int>(length * 3.0f)) : maxWidthAllowed;
    stripWidth_ = width;
    noRoad_ = !(length > 0.0f);
    distanceBar->SetSizeDelta({static_cast<float>(width), kStripHeight});
    const int shift = width / 2 + (width > kWideStrip ? kWideShift : 0);
    distanceBar->SetAnchoredPosition({static_cast<float>(shift), 0.0f});
    endChestInBar->SetAnchoredPosition({static_cast<float>(shift) + kChestShift, 0.0f});
    // The track goes to the strip's centre: a width of 300 gives 150 - 150 = 0, a width of 1200
    // gives 670 - 600 = 70.
    track_->SetAnchoredPosition({static_cast<float>(shift) - static_cast<float>(width) / 2.0f, 0.0f});

    // Negative on a normal road, since the chest lies at the larger x. GetPositionOnBar divides by
    // it, which cancels the sign.
    startingDistance = road.heroX - road.endChestX;
    endChestX_ = road.endChestX;
    arrowStartPosition = -static_cast<float>(width) / 2.0f;
    Arrow->SetAnchoredPosition({GetPositionOnBar(road.heroX), 0.0f});

    for (float campX : road.camps) {
        DistanceBarCamp* camp = DistanceBarCamp::Create(*campParent);
        camp->putInBottom = road.campsAtBottom;
        camp->PositionCamp(GetPositionOnBar(campX));
        for (engine::Image* image : camp->GetImages()) fadeOutObjects.push_back(image);
    }
    if (road.showBosses) {
        for (const DistanceBarRoad::Boss& boss : road.bosses) {
            engine::GameObject& marker =
                battleui::Rect(*campParent, boss.isWorldBoss ? "DistanceBarWorldBoss" : "DistanceBarBoss",
                               {kMarkerSide, kMarkerSide + kPointerSide})
                    ->gameObject();
            Pointer(marker, -kMarkerSide / 2.0f - 2.0f);
            battleui::Picture(marker, "Skull", "Icon/skull", {kMarkerSide, kMarkerSide}, {0.0f, 4.0f});
            if (boss.isWorldBoss) {
                battleui::Picture(marker, "Crown", "Icon/crown", {24.0f, 24.0f},
                                  {0.0f, kMarkerSide / 2.0f + 10.0f});
            }
            // The pointer, skull and crown are direct children of the marker, so one pass over
            // them registers the whole marker for fading.
            for (engine::GameObject* child : marker.transform().children()) {
                if (auto* image = child->GetComponent<engine::Image>()) fadeOutObjects.push_back(image);
            }
            marker.transform().SetLocalPosition({GetPositionOnBar(boss.x), kMarkerHeight, 0.0f});
        }
    }
    // Zero means no stored best, so there is nothing to beat and UpdateArrowPosition never
    // announces a record on this road.
    if (road.personalBest != 0.0f && road.isMission) {
        canSetRecord = true;
        ArrowPersonalBest->gameObject().SetActive(true);
        personalBestArrow->SetActive(true);
        const engine::Vec2 p = ArrowPersonalBest->anchoredPosition();
        ArrowPersonalBest->SetAnchoredPosition({GetPositionOnBar(road.personalBest), p.y});
    } else {
        ArrowPersonalBest->gameObject().SetActive(false);
        canSetRecord = false;
    }
    PersonalBestText->SetText("");
}

void DistanceBar::ClearMarkers() {
    // The list is copied because detaching a child changes the parent's own list during the loop.
    std::vector<engine::GameObject*> old = campParent->transform().children();
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        // Detached before being destroyed, so the container holds no old markers when Init adds
        // the new ones.
        child->transform().SetParent(nullptr);
        engine::GameObject::Destroy(child);
    }
    // The list holds plain pointers to images of the markers just destroyed, so it has to be
    // emptied with them.
    fadeOutObjects.clear();
}

// Maps the start to the strip's left end and the chest to its right end, without clamping. Start
// 0, chest 100, width 300: for x = 25 the fraction is (-100 + 75) / -100 = 0.25, so the result is
// -150 + 75 = -75.
float DistanceBar::GetPositionOnBar(float worldX) const {
    const float width = static_cast<float>(stripWidth_);
    // Without a road startingDistance can be zero, so this return also keeps the division below
    // from running; each position lands on the right end.
    if (noRoad_) return width / 2.0f;
    return arrowStartPosition + (startingDistance - (worldX - endChestX_)) / startingDistance * width;
}

void DistanceBar::Update() {
    UpdateArrowPosition();
}

// Follows the hero's current x and announces a new record at most once per Init, since
// canSetRecord is dropped on the first pass. Without a hero the arrow stays where it was.
void DistanceBar::UpdateArrowPosition() {
    if (Battlefield::doTest) return;
    Being* hero = battleui::Hero();
    if (!hero) return;
    Arrow->SetAnchoredPosition({GetPositionOnBar(hero->transform().position().x), 0.0f});
    // Both arrows hang from the track, so their x values compare directly. The small margin keeps
    // a hero standing exactly on his best from counting as a new record.
    if (canSetRecord &&
        Arrow->anchoredPosition().x > ArrowPersonalBest->anchoredPosition().x + kRecordMargin) {
        ExtensionMethods::SetTranslatedText(*PersonalBestText, battleui::Tr("General.NewRecord"));
        Invoke("FadeOutNewRecord", kNewRecordFadeAfter);
        personalBestArrow->SetActive(false);
        canSetRecord = false;
    }
}

// Does nothing unless the arrow is strictly beyond the best marker. Otherwise the marker takes
// over the arrow's place and the arrow is hidden, so the two don't overlap.
void DistanceBar::TryMoveBestRecordToCurrentArrow() {
    const float arrowX = Arrow->anchoredPosition().x;
    if (arrowX <= ArrowPersonalBest->anchoredPosition().x) return;
    // The record text may be fading already or still waiting for its delayed fade. Both are
    // stopped before the alpha is restored, or the text would vanish again.
    engine::Tween::KillAll(*PersonalBestText);
    CancelInvoke("FadeOutNewRecord");
    PersonalBestText->SetColor(PersonalBestText->color().WithAlpha(1.0f));
    ArrowPersonalBest->SetAnchoredPosition({arrowX, ArrowPersonalBest->anchoredPosition().y});
    personalBestArrow->SetActive(true);
    Arrow->gameObject().SetActive(false);
}

void DistanceBar::Hide() {
    distanceBarParent->SetActive(false);
}

// Replaces the colour of each marker image with translucent white, and hides the chest outright
// instead of dimming it.
void DistanceBar::PartialFadeout() {
    for (engine::Image* image : fadeOutObjects)
        image->SetColor(engine::Color::White().WithAlpha(kFadedAlpha));
    endChestInBar->gameObject().SetActive(false);
}

// Restores plain white and not a remembered colour, so an image with its own tint would lose it if
// added to fadeOutObjects.
void DistanceBar::RemoveFade() {
    for (engine::Image* image : fadeOutObjects) image->SetColor(engine::Color::White());
    endChestInBar->gameObject().SetActive(true);
}

void DistanceBar::FadeOutNewRecord() {
    engine::Tween::Fade(*PersonalBestText, 0.0f, kNewRecordFade);
}

}  // namespace game

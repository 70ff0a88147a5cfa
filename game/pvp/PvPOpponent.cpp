/*
 * Builds the league ghosts and the grave from code, dresses a ghost from its opponent record, and
 * walks and poses it along the road. RegisterTemplates has to run before a ghost or grave can be
 * made by name. Init comes next, since it stores the record and looks up the movement, animation
 * and rig components the other methods rely on. RunToSpot only sets a target; Update does the
 * walking and fires the callback on arrival. MoveToDeathSpot cuts a run short and puts the figure
 * at the record's end point, while the display above its head is shown, hidden and moved by
 * separate calls.
 */
#include "game/pvp/PvPOpponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Text.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingMovement.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/HelperMethods.h"
#include "game/common/PrefabManager.h"
#include "game/common/RandomHelper.h"
#include "game/common/TextExtensions.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/pvp/PvPSprites.h"

namespace game {

namespace {

constexpr float kCanvasScale = 0.01f;
constexpr engine::Vec2 kDisplaySize{240.0f, 110.0f};
constexpr engine::Color kPlate{0.08f, 0.07f, 0.07f, 0.78f};
constexpr engine::Color kTrophyColor{1.0f, 0.86f, 0.35f, 1.0f};
constexpr float kBodyHeight = 1.8f;

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(position);
    return child;
}

// Both body types share this figure; Init picks the parts that fit the record. The child must keep
// the name "Root": Init finds the figure by it, and MoveToDeathSpot hides that figure when a grave
// takes its place.
void BuildGhost(engine::GameObject& ghost) {
    engine::GameObject* rigRoot = Child(ghost, "Root");
    CharacterViewer::AddHeadBones(*rigRoot, kBodyHeight);
    rigRoot->AddComponent<CharacterViewer>();
    auto* animator = ghost.AddComponent<engine::Animator>();
    BeingAnimationController::AddRigStates(*animator);
    ghost.AddComponent<BeingAnimationController>();
    // No body of its own: a ghost walks the flat road and nothing runs into it.
    ghost.AddComponent<BeingMovement>();
    // The hero's detection meets this as he passes, and the scoreboard moves.
    engine::GameObject* marker = Child(ghost, "PvPTrigger");
    marker->SetTag(FightDetection::kPvPOpponentTag);
    auto* area = marker->AddComponent<engine::BoxCollider2D>();
    area->SetIsTrigger(true);
    area->SetSize({0.3f, kBodyHeight});
    // Raised by half its height, the box reaches from the feet at 0 up to 1.8.
    area->SetOffset({0.0f, kBodyHeight / 2.0f});
    auto* opponent = ghost.AddComponent<PvPOpponent>();
    opponent->pvpOpponentUI = PvPOpponentUI::Create(ghost, 2.45f);
}

void BuildGrave(engine::GameObject& grave) {
    PvPSprites::Register();
    auto* picture = grave.AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(engine::SpriteLibrary::Get(PvPSprites::kGrave));
    picture->sortingOrder = 15;
}

}  // namespace

// ---- the display ----

PvPOpponentUI* PvPOpponentUI::Create(engine::GameObject& owner, float height) {
    // The pictures are registered here because Init later asks the sprite library for the crown by
    // name.
    PvPSprites::Register();
    engine::Canvas* canvas = engine::Canvas::Create("PvPOpponentUI", engine::RenderMode::WorldSpace);
    engine::GameObject& root = canvas->gameObject();
    root.transform().SetParent(&owner.transform(), false);
    root.transform().SetLocalPosition({0.0f, height, 0.0f});
    root.transform().SetLocalScale({kCanvasScale, kCanvasScale, 1.0f});
    canvas->SetSortingOrder(30);
    engine::RectTransform::Require(root).SetSizeDelta(kDisplaySize);
    auto* ui = root.AddComponent<PvPOpponentUI>();

    engine::Image* namePlate = battleui::Picture(root, "Name", "Panel/plain", {190.0f, 40.0f}, {0.0f, 26.0f}, kPlate);
    ui->Name = &namePlate->gameObject();
    ui->nameLable = battleui::Text(namePlate->gameObject(), "NameLabel", {184.0f, 36.0f}, {}, 26.0f,
                                   engine::Color::White());
    // Names come from other players and the name table: shown as they are, never as markup.
    ui->nameLable->SetRichText(false);

    engine::Image* countPlate =
        battleui::Picture(root, "TrophyCount", "Panel/plain", {130.0f, 42.0f}, {0.0f, -20.0f}, kPlate);
    ui->newTrophyCount = &countPlate->gameObject();
    battleui::Picture(countPlate->gameObject(), "TrophyIcon", "Glyph/Trophy", {30.0f, 30.0f}, {-44.0f, 0.0f},
                      kTrophyColor);
    // Unlike the name, this label is not switched to plain text, because TrophyChangeText writes
    // colour tags into it.
    ui->trophyLabel = battleui::Text(countPlate->gameObject(), "TrophyLabel", {84.0f, 38.0f}, {16.0f, 0.0f}, 28.0f,
                                     engine::Color::White());
    ui->trophyLabel->SetBold(true);
    ui->Crown = battleui::Picture(root, "Crown", "", {34.0f, 34.0f}, {-96.0f, -20.0f});
    return ui;
}

void PvPOpponentUI::Awake() {
    SetNameLabel("");
    HideTrophyCount();
}

std::string PvPOpponentUI::CrownSprite(int tier) {
    if (tier < 1 || tier > 5) return {};
    return PvPSprites::CrownName(tier);
}

// Prepares the crown without showing it. hasCrown_ remembers whether the tier has a picture, so
// that ShowCurrentTrophyCount can bring the crown back after HideTrophyCount without needing the
// record again.
void PvPOpponentUI::Init(const PvPOpponentDTO& opponent) {
    const std::string sprite = CrownSprite(opponent.Ascension);
    hasCrown_ = !sprite.empty();
    if (Crown == nullptr) return;
    if (hasCrown_) {
        Crown->SetSprite(engine::SpriteLibrary::Get(sprite));
        Crown->SetColor(engine::Color::White());
    } else {
        Crown->gameObject().SetActive(false);
    }
}

void PvPOpponentUI::ShowCurrentTrophyCount(int count) {
    if (Crown != nullptr && hasCrown_) Crown->gameObject().SetActive(true);
    if (newTrophyCount != nullptr) newTrophyCount->SetActive(true);
    if (trophyLabel != nullptr) ExtensionMethods::SetTranslatedText(*trophyLabel, std::to_string(count));
}

// A gain needs its plus sign written out, while a loss already carries its minus: 5 gives a green
// "+5", -3 a red "-3".
std::string PvPOpponentUI::TrophyChangeText(int trophyChange) {
    std::string text;
    if (trophyChange > 0) {
        text = "<color=green>+" + std::to_string(trophyChange);
    } else if (trophyChange < 0) {
        text = "<color=red>" + std::to_string(trophyChange);
    } else {
        text = "<color=grey> 0";
    }
    return text + "</color>";
}

void PvPOpponentUI::ShowNewTrophyCount(int trophyChange) {
    if (newTrophyCount != nullptr) newTrophyCount->SetActive(true);
    if (trophyLabel != nullptr) ExtensionMethods::SetTranslatedText(*trophyLabel, TrophyChangeText(trophyChange));
}

// Counts and cuts by code point, not by byte, so a letter of several UTF-8 bytes is never split. A
// 12-letter name stays whole; one of 13 keeps its first 10 letters plus "..", which is 12 again.
std::string PvPOpponentUI::NameText(std::string_view name) {
    const std::u32string points = engine::CodePoints(name);
    if (static_cast<int>(points.size()) <= kNameMax) return std::string(name);
    return engine::FromCodePoints(std::u32string_view(points).substr(0, kNameCut)) + "..";
}

// An empty name hides the whole plate, not just the text; Awake and HidePvPUI hide it this way.
void PvPOpponentUI::SetNameLabel(const std::string& name) {
    if (Name != nullptr) Name->SetActive(!name.empty());
    if (nameLable != nullptr) nameLable->SetText(NameText(name));
}

void PvPOpponentUI::HideTrophyCount() {
    if (newTrophyCount != nullptr) newTrophyCount->SetActive(false);
    if (Crown != nullptr) Crown->gameObject().SetActive(false);
}

// ---- the ghost ----

void PvPOpponent::Init(int i, const PvPOpponentDTO& pvpData) {
    PvPData = pvpData;
    movement = GetComponent<BeingMovement>();
    bac = GetComponent<BeingAnimationController>();
    characterViewer = GetComponentInChildren<CharacterViewer>();
    // Each ghost draws its own speed, so the group spreads out instead of moving in step.
    if (movement != nullptr) movement->SetRunSpeed(RandomHelper::RangeRandomFloat(3.2f, 3.8f));
    index = i;
    if (pvpOpponentUI != nullptr) {
        pvpOpponentUI->Init(PvPData);
        // Remembers the display's place above the head, because MoveToDeathSpot moves it far down
        // and ResetUiPosition needs the way back.
        livingPosition = pvpOpponentUI->transform().localPosition();
    }
    if (characterViewer != nullptr) {
        platform::CharacterRig& rig = characterViewer->rig;
        const bool male = PvPData.apperance.isMale;
        ExtensionMethods::SetCharacterAppearance(rig, PvPData);
        // The default clothes go on first and the record's parts replace them slot by slot. A
        // record with no legs part, or one with an empty name, therefore keeps the default pants.
        rig.EquipPart(platform::SlotCategory::Pants,
                      male ? ItemsFactory::DefaultPantsIfNaked : ItemsFactory::DefaultFemalePantsIfNaked);
        rig.EquipPart(platform::SlotCategory::Armor, male ? "" : ItemsFactory::DefaultChestIfNaked);
        for (const PvPOpponentEquipment& part : PvPData.equipment) {
            if (part.PartName.empty()) continue;
            // Records hold part names without the body type, so the name the rig needs is worked
            // out here from the slot and the sex.
            const std::string name = ExtensionMethods::GetPrePartName(
                part.PartName, ExtensionMethods::ToItemCategory(part.slotCategory), male);
            rig.EquipPart(part.slotCategory, name);
            rig.SetPartColors(part.slotCategory, part.Color1, part.Color2, part.Color3);
        }
        characterViewer->Refresh();
    }
    if (engine::Transform* figure = transform().Find("Root")) root = figure;
}

void PvPOpponent::Start() {
    // Reads the level from the record, so Init has to have run by now; otherwise the level is
    // still 0.
    GameBalancer::SetCharacterTransformSizeIncrease(transform(), nullptr, PvPData.Level);
}

void PvPOpponent::Update() {
    if (!run) return;
    // A ghost only walks right. It stops on the first frame at or past the target, so it may stand
    // slightly beyond it, and a target already behind it counts as reached at once.
    if (transform().position().x < runToXPosition) {
        if (movement != nullptr) movement->Move(Direction::Right);
        return;
    }
    // The flag must drop before the pose is rolled, since RollDoRandomIdlePose does nothing during
    // a run.
    run = false;
    RollDoRandomIdlePose();
    if (onReachSpot) {
        // The callback is taken out and the member emptied before the call, so a callback that
        // starts another run with RunToSpot does not have its new target or callback wiped.
        auto arrived = std::move(onReachSpot);
        onReachSpot = nullptr;
        arrived();
    }
}

// Of the values 0 to 100, 61 and up give "Idle", 41 to 60 "Idle Relaxed", 16 to 40 "Idle Wide" and
// 0 to 15 "Idle Narrow".
const char* PvPOpponent::IdlePoseFor(int roll) {
    if (roll > 60) return "Idle";
    if (roll > 40) return "Idle Relaxed";
    if (roll > 15) return "Idle Wide";
    return "Idle Narrow";
}

void PvPOpponent::RollDoRandomIdlePose() {
    if (run) return;
    // Held as a string_view so that the comparisons below check the text and not the pointer.
    const std::string_view pose = IdlePoseFor(RandomHelper::RangeRandom(0, 100));
    if (bac == nullptr) return;
    if (pose == "Idle") {
        bac->PlayIdleAnimation();
    } else if (pose == "Idle Relaxed") {
        bac->PlayIdleRelaxedAnimation();
    } else if (pose == "Idle Wide") {
        bac->PlayIdleWide();
    } else {
        bac->PlayIdleNarrow();
    }
}

void PvPOpponent::ResetToIdle() {
    if (!run && bac != nullptr) bac->PlayIdleAnimation();
}

// Replaces any earlier target; a callback still waiting from that run is dropped without being
// called.
void PvPOpponent::RunToSpot(float xPosition, std::function<void()> OnReachSpot) {
    onReachSpot = std::move(OnReachSpot);
    runToXPosition = xPosition;
    run = true;
    if (bac != nullptr) bac->PlayRunAnitmation();
}

// Ends the run at once. Update then returns early, so a callback still waiting for arrival is not
// called by this move.
void PvPOpponent::MoveToDeathSpot() {
    run = false;
    if (pvpOpponentUI != nullptr) pvpOpponentUI->transform().SetLocalPosition({0.0f, kDisplayHidden, 0.0f});
    const engine::Vec3 at = transform().position();
    const float end = PvPData.xPosResult;
    transform().SetPosition({end, at.y, 0.0f});
    const bool reachedEnd = end >= kLevelEnd;
    // On a low-end device a fallen ghost is swapped for a still grave picture. One that reached
    // the road's end crouches on either kind of device, so it never gets a grave.
    if (HelperMethods::IsLowLevelDevice()) {
        if (reachedEnd) {
            if (bac != nullptr) bac->PlayCrouchAnimation();
            return;
        }
        if (root != nullptr) root->gameObject().SetActive(false);
        // The grave hangs two levels above the ghost, not on it, so it stays put when the ghost is
        // moved afterwards.
        engine::Transform* parent = transform().parent();
        engine::Transform* above = parent != nullptr ? parent->parent() : nullptr;
        const std::string& name = PrefabManager::Instance() ? PrefabManager::Instance()->PvPGrave : std::string("PvPGrave");
        engine::GameObject* made =
            engine::Templates::Instantiate(name, above != nullptr ? &above->gameObject() : nullptr);
        if (made != nullptr) {
            made->transform().SetLocalPosition({end, kGraveY, 0.0f});
            grave = made;
        }
        return;
    }
    if (bac == nullptr) return;
    if (reachedEnd) {
        bac->PlayCrouchAnimation();
    } else {
        bac->PlayDeathAnimation();
    }
}

void PvPOpponent::ShowOpponentUI() {
    ShowName();
    if (pvpOpponentUI != nullptr) pvpOpponentUI->ShowCurrentTrophyCount(PvPData.TrophyCount);
}

// Shows the name alone; ShowOpponentUI adds the trophies and the crown.
void PvPOpponent::ShowName() {
    if (pvpOpponentUI != nullptr) pvpOpponentUI->SetNameLabel(PvPData.Name);
}

void PvPOpponent::HidePvPUI() {
    if (pvpOpponentUI == nullptr) return;
    pvpOpponentUI->SetNameLabel("");
    pvpOpponentUI->HideTrophyCount();
}

void PvPOpponent::ResetUiPosition() {
    if (pvpOpponentUI != nullptr) pvpOpponentUI->transform().SetLocalPosition(livingPosition);
}

namespace PvPGhosts {

void RegisterTemplates() {
    engine::Templates::Register("PvPOpponentMale", BuildGhost);
    engine::Templates::Register("PvPOpponentFemale", BuildGhost);
    engine::Templates::Register("PvPGrave", BuildGrave);
}

}  // namespace PvPGhosts

}  // namespace game

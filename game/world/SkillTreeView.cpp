/*
 * Builds the skill tree screen from SkillTreeData and runs its purchases. Create makes the
 * widgets, but the lists that the other methods walk are filled from the holders' children when
 * the view first opens. A click or an arrow key goes to SetClickedSkill, which fills the panel;
 * OnPressUnlock records the purchase with Party and hands over to the node, which fills its lines
 * frame by frame, lights up and has the view refresh the nodes that depend on it. Nodes store no
 * bought state: they ask CharacterLevelUpManager each time, so the purchase must be recorded
 * before anything is repainted.
 */
#include "game/world/SkillTreeView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/audio/AudioManager.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/common/GlobalShaders.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/gear/ViewKeys.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/InventoryView.h"
#include "game/world/SkillTreeData.h"

namespace game {

namespace {

using engine::Vec2;

// Besides sizing the viewport, this is the smallest size of the scrolled content and the window
// that ScrollTo reckons with, so the three stay in step.
constexpr Vec2 kViewport{1240.0f, 470.0f};
constexpr float kViewportY = 42.0f;
constexpr Vec2 kBar{1240.0f, 150.0f};
constexpr float kBarY = -278.0f;
constexpr float kLineThickness = 8.0f;
constexpr engine::Color kLineFill{1.0f, 0.78f, 0.25f, 1.0f};
constexpr engine::Color kTextBacking{0.0f, 0.0f, 0.0f, 0.35f};

// The panels of the nodes themselves. The selection bar has its own pair, `lockedSprite` and
// `unlockedSprite`, set in Create.
constexpr const char* kNodeLocked = "Rarity/rare/Panel";
constexpr const char* kNodeUnlocked = "Rarity/legendary/Panel";

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// The scene's grey look; a scene without the shared looks still greys its nodes.
const GreyMaterial& Grey() {
    // Static, because a reference to it is returned. The shared looks are looked up afresh on each
    // call, so no look of an earlier scene is held on to.
    static const GreyMaterial fallback;
    const GlobalShaders* shaders = GlobalShaders::Instance();
    return shaders ? shaders->greyShader : fallback;
}

// Null is allowed so that SetGrayStatus can pass its whole list of images; BuildNode, for one,
// assigns no `frame`.
void SetMaterial(engine::Image* image, bool grey) {
    if (image == nullptr) return;
    if (grey) {
        Grey().Apply(*image);
    } else {
        Grey().Remove(*image);
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// The catalogue's resource name wins; an entry without one, or an id without an entry, falls back
// to the id's own name, so MaxHP1 would give the prefix followed by "MaxHP1".
std::string IconOf(LevelUnlockID id) {
    const LevelUnlock* entry = CharacterLevelUpManager::FindLevelUnlock(id);
    const std::string stem = entry && !entry->ResourceName.empty() ? entry->ResourceName : engine::EnumToString(id);
    return UnlockAtLevelUI::kIconPrefix + stem;
}

// Tree units (origin top left, y down) to the content's local space (origin top left, y up).
Vec2 ToContent(Vec2 position) { return {position.x, -position.y}; }

// A node's place in the content's local space.
Vec2 PlaceOf(const SkillTreeSkill& node) {
    // Nodes are anchored to the top left of a holder that shares the content's origin, so this is
    // the value ToContent gave: tree place (70, 60) reads back as (70, -60). Without a rect the
    // origin is returned.
    const auto* rect = node.GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition() : Vec2{};
}

// Makes one node with picture, cost badge and button, in its locked look. Cost text, grey look and
// bought look are not known here; they come from Set and SetGrayStatus when the view opens.
SkillTreeSkill* BuildNode(engine::GameObject& holder, const SkillTreeData::Node& data, SkillTreeView& view) {
    const float side = SkillTreeSkill::kSide;
    engine::RectTransform* root = battleui::Rect(holder, engine::EnumToString(data.id), {side, side},
                                                 ToContent(data.position), battleui::kTopLeft, battleui::kCenter);
    auto* node = root->gameObject().AddComponent<SkillTreeSkill>();
    node->ID = data.id;
    node->view = &view;
    // Kept on the node for SetUnlockApperance, which swaps it in for the locked panel set just
    // below. No other method puts the locked panel back.
    node->unlocked = kNodeUnlocked;
    node->background = root->gameObject().AddComponent<engine::Image>();
    node->background->SetSprite(kNodeLocked);
    node->skillImage = battleui::Picture(root->gameObject(), "SkillImage", IconOf(data.id), {side - 12.0f, side - 12.0f});
    node->skillImage->SetPreserveAspect(true);

    engine::RectTransform* cost = battleui::Rect(root->gameObject(), "CostParent", {44.0f, 22.0f},
                                                 {side / 2.0f - 14.0f, -side / 2.0f + 4.0f});
    battleui::Picture(cost->gameObject(), "Backing", "Panel/plain", {44.0f, 22.0f}, {}, {0.08f, 0.07f, 0.1f, 0.9f});
    node->skillPointImage = battleui::Picture(cost->gameObject(), "SkillPointImage", UnlockAtLevelUI::kSkillPointIcon,
                                              {18.0f, 18.0f}, {-11.0f, 0.0f});
    node->costLabel = battleui::Text(cost->gameObject(), "CostLabel", {24.0f, 22.0f}, {10.0f, 0.0f}, 17.0f,
                                     engine::Color::White());
    node->costLabel->SetBold(true);
    node->costParent = &cost->gameObject();

    auto* button = root->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(node->background);
    // The view is reached through a reference that is asked at each click, so a click without a
    // view does nothing. The node may be captured directly, because it sits on the same object as
    // the button.
    engine::Ref<SkillTreeView> owner(&view);
    button->onClick.AddListener([owner, node] {
        if (SkillTreeView* v = owner.Get()) v->SetClickedSkill(node);
    });
    return node;
}

// Lays a bar between two nodes whose centres are `a` and `b` in content space. Grey base and
// coloured fill are separate images, so that SetGrayStatus can tint the base while the slider
// drives the fill.
SkillTreeLine* BuildLine(engine::GameObject& holder, SkillTreeSkill& from, SkillTreeSkill& to, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    // Half a node's side is taken off at each end, so the bar does not run to the centres; nodes
    // closer than one side get length 0 rather than a negative one. From (70, -60) to (70, -160)
    // the offset is (0, -100): the length is 100 less one side, the angle -90 degrees and the
    // middle (70, -110).
    const float length = std::max(0.0f, std::sqrt(d.x * d.x + d.y * d.y) - SkillTreeSkill::kSide);
    const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    const std::string name = engine::EnumToString(from.ID) + "-" + engine::EnumToString(to.ID);
    engine::RectTransform* root = battleui::Rect(holder, name, {length, kLineThickness}, (a + b) * 0.5f,
                                                 battleui::kTopLeft, battleui::kCenter);
    root->transform().SetLocalRotation(degrees);
    auto* line = root->gameObject().AddComponent<SkillTreeLine>();
    line->from = &from;
    line->to = &to;
    line->image = root->gameObject().AddComponent<engine::Image>();
    line->image->SetSprite("Panel/plain");
    line->image->SetColor(SkillTreeLine::kGreyLine);
    line->image->SetRaycastTarget(false);
    engine::RectTransform* fill = UiStyle::Fill(root->gameObject(), "Fill");
    fill->StretchToParent({1.0f, 1.0f}, {-1.0f, -1.0f});
    auto* fillImage = fill->gameObject().AddComponent<engine::Image>();
    fillImage->SetColor(kLineFill);
    fillImage->SetRaycastTarget(false);
    line->slider = root->gameObject().AddComponent<engine::Slider>();
    // The slider serves as a progress bar: the player cannot drag it, and without a transition its
    // state leaves the colours alone.
    line->slider->SetInteractable(false);
    line->slider->SetTransition(engine::Selectable::Transition::None);
    line->slider->SetFillRect(fill);
    line->slider->SetValueWithoutNotify(0.0f);
    return line;
}

}  // namespace

// ---- lines ----

void SkillTreeLine::SetFill(float value) {
    if (slider) slider->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

// ---- nodes ----

bool SkillTreeSkill::IsUnlocked() const {
    return CharacterLevelUpManager::IsUnlocked(ID);
}

// Any one bought prerequisite is enough, and a node without prerequisites is open from the start.
// Skill points are not considered here, and a bought node may answer true as well.
bool SkillTreeSkill::CanBeUnlocked() const {
    if (requirments.empty()) return true;
    return std::any_of(requirments.begin(), requirments.end(),
                       [](const SkillTreeSkill* required) { return required != nullptr && required->IsUnlocked(); });
}

// Finds the lines that touch this node and whose other end is bought, whichever way round they
// were drawn. With MaxHP1 bought and MaxHP2 not, their line belongs to the result for MaxHP2 but
// not for MaxHP1. The view's line list is filled on first opening, so before that the result is
// empty.
std::vector<SkillTreeLine*> SkillTreeSkill::GetUnlockedLinesLeadingToMe() const {
    std::vector<SkillTreeLine*> lines;
    if (view == nullptr) return lines;
    for (SkillTreeLine* line : view->skillTreeLines) {
        if (line == nullptr || line->from == nullptr || line->to == nullptr) continue;
        if ((line->to->ID == ID && line->from->IsUnlocked()) || (line->from->ID == ID && line->to->IsUnlocked()))
            lines.push_back(line);
    }
    return lines;
}

// Runs for each catalogued node on every opening. A bought node gets its final look at once,
// without animation; the look of one not yet bought is left as it is. The stored cost later
// decides the size of the effect in PlayFx.
void SkillTreeSkill::Set(const LevelUnlock& unlock) {
    if (costLabel) ExtensionMethods::SetTranslatedText(*costLabel, std::to_string(unlock.CostToUnlock));
    cost = unlock.CostToUnlock;
    if (IsUnlocked()) SetUnlockApperance();
}

// Gives the node its bought look and passes the change on. It may run repeatedly, once per
// finished line, since each step sets a fixed result. The dependents are refreshed last, through
// the view, because this purchase may have opened them.
void SkillTreeSkill::SetUnlockApperance() {
    if (background) {
        background->SetSprite(unlocked);
    }
    SetActive(costParent, false);
    for (SkillTreeLine* line : GetUnlockedLinesLeadingToMe()) line->SetFill(1.0f);
    SetGrayStatus();
    if (view) view->CheckGrayStatus(*this);
}

// Three states are shown: bought and open nodes in colour, the others grey. `bought` is tested
// besides `open` so that a bought node keeps its colours even if none of its prerequisites is
// bought.
void SkillTreeSkill::SetGrayStatus() {
    const bool open = CanBeUnlocked();
    const bool bought = IsUnlocked();
    if (open || bought) {
        if (costLabel) costLabel->SetColor(engine::Color::White());
        for (engine::Image* image : {background, skillImage, skillPointImage, frame}) SetMaterial(image, false);
        // The base of each line from a bought neighbour turns white, marking the ways to a node
        // that could be bought next. The fill stays empty until the purchase.
        if (open && !bought) {
            for (SkillTreeLine* line : GetUnlockedLinesLeadingToMe())
                if (line->image) line->image->SetColor(engine::Color::White());
        }
    } else {
        if (costLabel) costLabel->SetColor(kGreyText);
        for (engine::Image* image : {background, skillImage, skillPointImage, frame}) SetMaterial(image, true);
    }
}

// Expects the purchase to be recorded already. Lines to bought neighbours start to fill side by
// side, each in its own coroutine, and the node lights up when the first is full. A root without
// bought neighbours has no such line and takes the direct way below.
void SkillTreeSkill::UnlockMe() {
    const std::vector<SkillTreeLine*> lines = GetUnlockedLinesLeadingToMe();
    bool animating = false;
    for (SkillTreeLine* line : lines) {
        if (line->Fill() >= 1.0f) continue;
        StartCoroutine(UnlockOverTime(line));
        animating = true;
    }
    // Without a line still to fill, the node lights up at once.
    if (!animating) {
        SetUnlockApperance();
        PlayFx();
    }
}

// Fills one line by a fixed step per frame, so the time it takes follows the frame rate: 25 frames
// are about 0.4 seconds at 60 frames a second. Only the look depends on it; the purchase itself
// was made before.
engine::Routine SkillTreeSkill::UnlockOverTime(SkillTreeLine* line) {
    // The lines live in the same view as the node and end with it.
    while (line->Fill() < 1.0f) {
        const float next = line->Fill() + SkillTreeLine::kFillPerFrame;
        // 25 steps of 0.04 make a whole line even where the sum falls a hair short of 1.
        line->SetFill(next > 1.0f - 1e-4f ? 1.0f : next);
        co_await engine::WaitForEndOfFrame();
    }
    // The first coroutine to get here also sets the node's other lines to full, which ends their
    // loops. They still arrive here, and the flag lets sound and effect play just once; it is not
    // cleared again, as a node is bought only once.
    SetUnlockApperance();
    if (!IsPlayingAudio) {
        IsPlayingAudio = true;
        PlayFx();
    }
}

// The sound needs an AudioManager and the effect a view; either one may be absent without stopping
// the other.
void SkillTreeSkill::PlayFx() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::Victory, SkillTreeView::kVictoryVolume);
    if (view) view->PlayFx(cost, transform());
}

// ---- the view ----

SkillTreeView* SkillTreeView::Create(engine::GameObject& manager) {
    // A tree that cannot be read still yields a view, with no nodes in it, so callers get an
    // object to open and close. Load reports the cause, the message below the consequence.
    auto tree = SkillTreeData::Load();
    if (!tree) {
        engine::Log::Error("The skill tree has no nodes: " + std::string(SkillTreeData::kFile) + " could not be read");
        tree = SkillTreeData{};
    }
    return Create(manager, *tree);
}

// Builds the widgets from the given tree, without asking what has been bought. The steps depend on
// each other: nodes come before their prerequisites, since these are pointers to nodes, and before
// the lines, which join two finished nodes.
SkillTreeView* SkillTreeView::Create(engine::GameObject& manager, const SkillTreeData& tree) {
    // Comes first because the pictures made further down are named by UnlockAtLevelUI's icon
    // names.
    UnlockAtLevelUI::RegisterIcons();
    auto* view = UiStyle::CreateView<SkillTreeView>(manager, "SkillTreeView", ViewType::SkillTreeView);
    view->lockedSprite = "Panel/dark";
    view->unlockedSprite = "Rarity/legendary/Panel";
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root)->SetColor({0.04f, 0.04f, 0.06f, 0.94f});

    // Title and the points to spend.
    UiStyle::Title(root, "Title", T("SkillTree.Title"), {-380.0f, 318.0f}, {480.0f, 56.0f});
    engine::GameObject& points = UiStyle::Rect(root, "SkillPoints", {300.0f, 56.0f}, {260.0f, 318.0f})->gameObject();
    battleui::Text(points, "Caption", {190.0f, 40.0f}, {-50.0f, 0.0f}, 24.0f, UiStyle::kTextColor,
                   engine::Label::AlignH::Right)
        ->SetText(T("SkillTree.SkillPoints"));
    UiStyle::Icon(points, "Icon", UnlockAtLevelUI::kSkillPointIcon, {44.0f, 44.0f}, {72.0f, 0.0f});
    view->availableSkillPoints = battleui::Text(points, "AvailableSkillPoints", {70.0f, 44.0f}, {128.0f, 0.0f}, 34.0f,
                                                UiStyle::kTitleColor, engine::Label::AlignH::Left);
    view->availableSkillPoints->SetBold(true);
    view->menuFx = FightDoneBurst::Create(points, "MenuFx", {100.0f, 0.0f}, "Shape/Star", UiStyle::kTitleColor, 10, 70.0f);
    engine::Button* close = UiStyle::IconButton(root, "CloseButton", "Icon/close", {60.0f, 60.0f}, {600.0f, 312.0f},
                                                UiStyle::ButtonKind::Decline);
    close->onClick.AddListener([view] { view->PressXButton(); });
    battleui::KeyCap(*close, "Esc");
    view->closeButton = close;

    // The tree, scrolling in both directions inside its viewport.
    engine::RectTransform* viewport = UiStyle::Rect(root, "Viewport", kViewport, {0.0f, kViewportY});
    viewport->gameObject().AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.14f, 0.6f});
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // The content is at least as large as the viewport: a tree of 600 by 300 gets 1240 by 470, one
    // of 2220 by 1674 keeps its size. ScrollTo relies on this, as its clamp ranges would otherwise
    // be turned round.
    const Vec2 size{std::max(tree.size.x, kViewport.x), std::max(tree.size.y, kViewport.y)};
    engine::RectTransform* content =
        battleui::Rect(viewport->gameObject(), "Content", size, {}, battleui::kTopLeft, battleui::kTopLeft);
    view->scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    view->scroll->SetContent(content);
    view->scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    view->scroll->SetScrollSensitivity(60.0f);
    // Nodes and lines get a holder each, with the content's size and origin, so that tree places
    // hold in both. OnOpenView reads the children of each holder as one kind, so anything else
    // must be put elsewhere.
    engine::RectTransform* lines = battleui::Rect(content->gameObject(), "Lines", size, {}, battleui::kTopLeft,
                                                  battleui::kTopLeft);
    engine::RectTransform* nodes = battleui::Rect(content->gameObject(), "Skills", size, {}, battleui::kTopLeft,
                                                  battleui::kTopLeft);
    view->lineHolder = &lines->transform();
    view->skillHolder = &nodes->transform();

    // built[i] belongs to tree.nodes[i], and the next loop counts on that. Prerequisites are
    // resolved in a second pass because they may be listed after the node that needs them.
    std::vector<SkillTreeSkill*> built;
    for (const SkillTreeData::Node& data : tree.nodes) built.push_back(BuildNode(nodes->gameObject(), data, *view));
    // Returns the first node with the id, or null if the tree has none.
    const auto byId = [&built](LevelUnlockID id) -> SkillTreeSkill* {
        for (SkillTreeSkill* node : built)
            if (node->ID == id) return node;
        return nullptr;
    };
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        // A prerequisite that is no node in the tree is passed over, so it does not appear in
        // `requirments`.
        for (LevelUnlockID required : tree.nodes[i].prerequisites) {
            if (SkillTreeSkill* node = byId(required)) built[i]->requirments.push_back(node);
        }
    }
    for (const SkillTreeData::Line& data : tree.lines) {
        SkillTreeSkill* from = byId(data.from);
        SkillTreeSkill* to = byId(data.to);
        const SkillTreeData::Node* a = tree.FindNode(data.from);
        const SkillTreeData::Node* b = tree.FindNode(data.to);
        // A line lacking an end is logged and skipped; the rest of the tree is still built.
        if (!from || !to || !a || !b) {
            engine::Log::Error("The skill tree's line from " + engine::EnumToString(data.from) + " to " +
                               engine::EnumToString(data.to) + " does not join two nodes");
            continue;
        }
        BuildLine(lines->gameObject(), *from, *to, ToContent(a->position), ToContent(b->position));
    }

    // One marker serves all nodes: SetClickedSkill hangs it under the chosen one. Until then it
    // waits, hidden, in the content.
    engine::RectTransform* marker =
        battleui::Rect(content->gameObject(), "SelectionMarker", {SkillTreeSkill::kSide + 12.0f, SkillTreeSkill::kSide + 12.0f});
    auto* rim = marker->gameObject().AddComponent<engine::Image>();
    rim->SetSprite("Panel/outline");
    rim->SetColor(UiStyle::kTitleColor);
    rim->SetRaycastTarget(false);
    view->selectionMarker = &marker->gameObject();
    view->selectionMarker->SetActive(false);

    // The effects, moved onto the bought node when they play.
    view->big = FightDoneBurst::Create(content->gameObject(), "BigFx", {}, "Shape/Star", {1.0f, 0.8f, 0.3f, 1.0f}, 16, 110.0f);
    view->medium =
        FightDoneBurst::Create(content->gameObject(), "MediumFx", {}, "Shape/Star", {1.0f, 0.86f, 0.45f, 1.0f}, 11, 80.0f);
    view->small =
        FightDoneBurst::Create(content->gameObject(), "SmallFx", {}, "Shape/Star", {1.0f, 0.92f, 0.6f, 1.0f}, 7, 55.0f);

    // The selection panel.
    engine::GameObject& bar = UiStyle::Rect(root, "SelectionBar", kBar, {0.0f, kBarY})->gameObject();
    // The bar's panel shows the state of the chosen node: locked to begin with, swapped by
    // SetClickedSkill once a bought node is chosen.
    view->backgroundSkill = bar.AddComponent<engine::Image>();
    view->backgroundSkill->SetSprite(view->lockedSprite);
    engine::Label* hint = UiStyle::Body(bar, "Hint", T("SkillTree.Hint"), {kBar.x - 80.0f, kBar.y - 40.0f});
    hint->SetFontSizeMax(26.0f);
    view->hint = &hint->gameObject();
    view->imagebehindText =
        &battleui::Picture(bar, "ImageBehindText", "Panel/plain", {760.0f, kBar.y - 24.0f}, {-80.0f, 0.0f}, kTextBacking)
             ->gameObject();
    engine::GameObject& chosen = UiStyle::Fill(bar, "ClickedSkill")->gameObject();
    view->clickedSkill = &chosen;
    battleui::Picture(chosen, "Cover", "", kBar, {}, {0.0f, 0.0f, 0.0f, 0.0f});
    view->imageClickedSkill = battleui::Picture(chosen, "ImageClickedSkill", "", {104.0f, 104.0f},
                                                {-kBar.x / 2.0f + 78.0f, 0.0f});
    view->imageClickedSkill->SetPreserveAspect(true);
    view->nameClickedSkill = battleui::Text(chosen, "NameClickedSkill", {720.0f, 40.0f}, {-80.0f, 42.0f}, 28.0f,
                                            UiStyle::kTitleColor, engine::Label::AlignH::Left);
    view->nameClickedSkill->SetBold(true);
    view->descClickedSkill = battleui::Text(chosen, "DescClickedSkill", {720.0f, 74.0f}, {-80.0f, -18.0f}, 22.0f,
                                            UiStyle::kTextColor, engine::Label::AlignH::Left, true);
    view->descClickedSkill->SetOverflow(engine::Label::Overflow::Truncate);
    engine::GameObject& cost = UiStyle::Rect(chosen, "CostParent", {120.0f, 48.0f}, {380.0f, 30.0f})->gameObject();
    view->costParent = &cost;
    view->costImageClickedSkill = UiStyle::Icon(cost, "CostImageClickedSkill", UnlockAtLevelUI::kSkillPointIcon,
                                                {40.0f, 40.0f}, {-28.0f, 0.0f});
    view->costClickedSkill = battleui::Text(cost, "CostClickedSkill", {60.0f, 44.0f}, {28.0f, 0.0f}, 32.0f,
                                            engine::Color::White(), engine::Label::AlignH::Left);
    view->costClickedSkill->SetBold(true);
    view->upgradeButton = UiStyle::TextButton(chosen, "UpgradeButton", T("SkillTree.Unlock"), {200.0f, 60.0f},
                                              {500.0f, -28.0f}, UiStyle::ButtonKind::Accept);
    battleui::KeyCap(*view->upgradeButton, "Enter");
    view->upgradeButton->onClick.AddListener([view] { view->OnPressUnlock(); });
    // Before a choice the bar shows the hint alone; SetClickedSkill swaps the two, and OnOpenView
    // puts this state back.
    chosen.SetActive(false);
    view->imagebehindText->SetActive(false);
    return view;
}

// Brings the screen in line with the current save on each opening and drops the former selection.
// Nodes and lines are collected in full before any node is Set, because a bought node walks both
// lists to fill its lines and refresh its dependents.
void SkillTreeView::OnOpenView() {
    // 1.
    if (backgroundSkill) backgroundSkill->SetSprite(lockedSprite);
    // 2. The nodes and lines of the layout, once per scene; a stray child is skipped.
    if (skillTreesSkills.empty()) {
        if (skillHolder) {
            for (engine::GameObject* child : skillHolder->children()) {
                if (auto* node = child->GetComponent<SkillTreeSkill>()) {
                    // Set repaints bought nodes only, so this call is what first greys the locked
                    // ones. The line list is still empty at this point; lines to open nodes are
                    // whitened later, when their bought neighbour is Set and calls
                    // CheckGrayStatus.
                    node->SetGrayStatus();
                    skillTreesSkills.push_back(node);
                } else {
                    engine::Log::Error("The skill tree's " + child->name() + " is no node; it is left out");
                }
            }
        }
        if (lineHolder) {
            for (engine::GameObject* child : lineHolder->children()) {
                if (auto* line = child->GetComponent<SkillTreeLine>()) {
                    skillTreeLines.push_back(line);
                } else {
                    engine::Log::Error("The skill tree's " + child->name() + " is no line; it is left out");
                }
            }
        }
    }
    // 3.
    for (SkillTreeSkill* node : skillTreesSkills) {
        // A node unknown to the catalogue is logged and stays in the list, greyed or not, but with
        // no cost filled in; SetClickedSkill refuses to choose it.
        if (const LevelUnlock* entry = CharacterLevelUpManager::FindLevelUnlock(node->ID)) {
            node->Set(*entry);
        } else {
            engine::Log::Error("The skill tree's node " + engine::EnumToString(node->ID) + " is in no catalogue");
        }
    }
    // 4.
    SetAvailableSkillPoints();
    // 5.
    activeSkill = nullptr;
    // With the active node cleared above, OnPressUnlock does nothing until the player chooses
    // again.
    SetActive(selectionMarker, false);
    SetActive(hint, true);
    SetActive(clickedSkill, false);
    SetActive(imagebehindText, false);
}

// Purchases made here change the number of points left, which the inventory view shows as well.
// Without a manager or an inventory view there is nothing to refresh.
void SkillTreeView::OnCloseView() {
    auto* views = ViewManagerWorld::Instance();
    if (auto* inventory = views ? views->GetView<InventoryView>(ViewType::Inventory) : nullptr)
        inventory->SetAvailableCardsAndSkillPoints();
}

void SkillTreeView::SetAvailableSkillPoints() {
    if (availableSkillPoints)
        ExtensionMethods::SetTranslatedText(*availableSkillPoints,
                                            std::to_string(Party::Instance().GetNumberOfAvailableSkillPoints()));
}

// Looks one step ahead only: a purchase can open just those nodes that list it as a prerequisite,
// as what lies beyond them needs a purchase of its own.
void SkillTreeView::CheckGrayStatus(const SkillTreeSkill& unlocked) {
    for (SkillTreeSkill* node : skillTreesSkills) {
        const bool depends = std::any_of(node->requirments.begin(), node->requirments.end(),
                                         [&](const SkillTreeSkill* r) { return r && r->ID == unlocked.ID; });
        if (depends) node->SetGrayStatus();
    }
}

// Makes a node the active one and fills the panel from it. Clicks and arrow keys come here, and so
// does OnPressUnlock, which uses it to repaint the panel after buying. A null or uncatalogued node
// leaves the former choice standing.
void SkillTreeView::SetClickedSkill(SkillTreeSkill* node) {
    if (node == nullptr) return;
    const LevelUnlock* entry = CharacterLevelUpManager::FindLevelUnlock(node->ID);
    if (entry == nullptr) {
        engine::Log::Error("The skill tree's node " + engine::EnumToString(node->ID) + " is in no catalogue");
        return;
    }
    // 1.
    activeSkill = node;
    if (selectionMarker) {
        // Under the node the marker moves along with the scrolling tree; the position is set to
        // zero so that it sits on the node and not at its former offset.
        selectionMarker->transform().SetParent(&node->transform(), false);
        selectionMarker->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        selectionMarker->SetActive(true);
    }
    SetActive(clickedSkill, true);
    SetActive(imagebehindText, true);
    SetActive(hint, false);
    // 2.
    if (costClickedSkill) ExtensionMethods::SetTranslatedText(*costClickedSkill, std::to_string(entry->CostToUnlock));
    // The picture is taken from the node itself, so panel and tree show the same one. Its grey
    // look is lifted here and put back below for a locked node.
    if (imageClickedSkill && node->skillImage && node->skillImage->sprite()) {
        imageClickedSkill->SetSprite(*node->skillImage->sprite());
        SetMaterial(imageClickedSkill, false);
    }
    if (descClickedSkill) ExtensionMethods::SetTranslatedText(*descClickedSkill, entry->GetColoredDescriptionWithValues());
    if (nameClickedSkill) nameClickedSkill->SetText(entry->GetName());
    SetMaterial(costImageClickedSkill, false);
    // 3.
    const bool bought = node->IsUnlocked();
    if (backgroundSkill) backgroundSkill->SetSprite(bought ? unlockedSprite : lockedSprite);
    // 4.
    const bool open = node->CanBeUnlocked();
    // Bought: neither button nor price. Open: both. Locked: the price in grey, but no button.
    // Bought is tested first, since a bought node usually counts as open too.
    if (bought) {
        SetActive(upgradeButton, false);
        SetActive(costParent, false);
        SetMaterial(imageClickedSkill, false);
        if (costClickedSkill) costClickedSkill->SetColor(engine::Color::White());
    } else if (open) {
        SetActive(upgradeButton, true);
        SetActive(costParent, true);
        SetMaterial(imageClickedSkill, false);
        if (costClickedSkill) costClickedSkill->SetColor(engine::Color::White());
    } else {
        SetActive(upgradeButton, false);
        SetActive(costParent, true);
        SetMaterial(imageClickedSkill, true);
        SetMaterial(costImageClickedSkill, true);
        if (costClickedSkill) costClickedSkill->SetColor(SkillTreeSkill::kGreyText);
    }
    // 5.
    const int points = Party::Instance().GetNumberOfAvailableSkillPoints();
    // The button can be pressed when the points cover the price: for a price of 3, 2 points
    // disable it and 3 enable it. For a bought or locked node with enough points its state is left
    // alone, which does not show, as the button is hidden then.
    if (upgradeButton && (points < entry->CostToUnlock || (open && !bought)))
        upgradeButton->SetInteractable(points >= entry->CostToUnlock);
    // Needed for the arrow keys, which can choose a node outside the shown part of the tree.
    ScrollTo(*node);
}

// Buys the active node. Party must record the purchase before UnlockMe runs, because the node's
// look, its lines and its dependents all ask whether it is bought. The panel and the point counter
// change at once, while the lines may still be filling. Saving comes last, so the purchase is
// already recorded when the file is written.
void SkillTreeView::OnPressUnlock() {
    SkillTreeSkill* node = activeSkill;
    if (node == nullptr) return;
    // The button may be stale (two presses in one frame): the rules are asked again here, so the
    // points never go below zero and nothing is bought twice.
    const LevelUnlock* entry = CharacterLevelUpManager::FindLevelUnlock(node->ID);
    // Points equal to the price are enough: 3 points buy a node that costs 3 and leave none. On
    // refusal nothing is played, changed or saved.
    if (entry == nullptr || node->IsUnlocked() || !node->CanBeUnlocked() ||
        Party::Instance().GetNumberOfAvailableSkillPoints() < entry->CostToUnlock)
        return;
    // 1.
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::StartLevel, kStartLevelVolume);
    // 2.
    Party::Instance().UnlockTreeSkill(node->ID);
    // 3.
    node->UnlockMe();
    // 4.
    SetClickedSkill(node);
    // The counter is not part of what SetClickedSkill repaints, so it needs its own refresh once
    // the points are spent.
    SetAvailableSkillPoints();
    // 5.
    SaveHandler::Instance().SaveToFile(false);
}

void SkillTreeView::PlayFx(int cost, engine::Transform& node) {
    // A price of 5 or more gets the big burst, exactly 1 the small one, and the rest, such as 2 to
    // 4, the medium one. The same three objects are used again and again, so the burst is moved
    // onto the node before it plays.
    FightDoneBurst* effect = cost >= 5 ? big : cost == 1 ? small : medium;
    if (effect != nullptr) {
        effect->transform().SetParent(&node, false);
        effect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        effect->Play();
    }
    // Plays beside the point counter whatever the price was.
    if (menuFx) menuFx->Play();
}

// Searches the list filled by OnOpenView, so it finds nothing before the view was first opened.
SkillTreeSkill* SkillTreeView::FindNode(LevelUnlockID id) const {
    for (SkillTreeSkill* node : skillTreesSkills)
        if (node->ID == id) return node;
    return nullptr;
}

// Picks the node an arrow key leads to; `direction` has length 1, with y pointing up. With nothing
// chosen yet it starts at the first node that is open and not bought, or else at the first of all.
// With no node that way the active one is returned, so null comes back only when there are no
// nodes.
SkillTreeSkill* SkillTreeView::NextNode(Vec2 direction) const {
    if (skillTreesSkills.empty()) return nullptr;
    if (activeSkill == nullptr) {
        for (SkillTreeSkill* node : skillTreesSkills)
            if (node->CanBeUnlocked() && !node->IsUnlocked()) return node;
        return skillTreesSkills.front();
    }
    const Vec2 from = PlaceOf(*activeSkill);
    SkillTreeSkill* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (SkillTreeSkill* node : skillTreesSkills) {
        if (node == activeSkill) continue;
        const Vec2 d = PlaceOf(*node) - from;
        // Splits the offset into a part along the direction and a part across it. Nodes behind, or
        // at most one unit ahead, are left out.
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // The nearest node within a wide cone that way.
        if (across > 1.5f * along) continue;
        // Going right, an offset of (100, 120) has 100 along and 120 across, within the limit of
        // 150, and scores 10000 + 14400 = 24400. An offset of (140, 0) scores 19600 and wins. One
        // of (60, 100) falls outside the cone, as 100 is more than 90. The score is the squared
        // distance, and on a tie the earlier node stays.
        const float score = along * along + across * across;
        if (score < bestScore) {
            bestScore = score;
            best = node;
        }
    }
    return best ? best : activeSkill;
}

// Shifts the content by the least amount that shows the node with some room around it; a node
// already well in view causes no movement.
void SkillTreeView::ScrollTo(const SkillTreeSkill& node) {
    if (scroll == nullptr || scroll->content() == nullptr) return;
    engine::RectTransform* content = scroll->content();
    const Vec2 size = content->size();
    const Vec2 view = kViewport;
    if (size.x <= view.x && size.y <= view.y) return;
    const Vec2 p = PlaceOf(node);
    // The content's top-left origin: x right, y down into it.
    const float x = p.x;
    // Node places count y upwards from the top edge and are therefore negative; the sign is turned
    // so that both numbers measure into the content.
    const float y = -p.y;
    Vec2 position = content->anchoredPosition();
    // Measured from the centre, a whole side leaves half a side free beyond the node's edge.
    const float margin = SkillTreeSkill::kSide;
    // Shown part: x from -position.x to -position.x + view.x; y from position.y to position.y + view.y.
    if (x - margin < -position.x) position.x = -(x - margin);
    // From position 0, a node at x = 1500 moves the content to -(1500 + margin - 1240), that is
    // 260 plus the margin to the left, which brings its right-hand margin to the viewport's edge.
    if (x + margin > -position.x + view.x) position.x = -(x + margin - view.x);
    if (y - margin < position.y) position.y = y - margin;
    if (y + margin > position.y + view.y) position.y = y + margin - view.y;
    // Near the border the margin would pull the content past its own edge. A tree of 2220 by 1674
    // may move between -980 and 0 across and between 0 and 1204 down.
    position.x = std::clamp(position.x, -(size.x - view.x), 0.0f);
    position.y = std::clamp(position.y, 0.0f, size.y - view.y);
    content->SetAnchoredPosition(position);
}

void SkillTreeView::PressXButton() {
    ViewKeys::Close(*this);
}

// Handles the keyboard while the view holds the keys: first buying, then moving, so a purchase
// applies to the node that was chosen before an arrow pressed in the same frame.
void SkillTreeView::Update() {
    if (!ViewKeys::HasKeys(*this)) return;
    // Enter buys the chosen node; the focus ring takes the press first when it highlights a widget.
    if (ViewKeys::Take(*this, engine::Key::Return) || ViewKeys::Take(*this, engine::Key::Space)) {
        // The key does what a click on the button could do, so it is ignored while the button is
        // hidden or disabled. OnPressUnlock tests the rules again by itself.
        if (upgradeButton && upgradeButton->gameObject().activeInHierarchy() && upgradeButton->IsInteractable())
            OnPressUnlock();
    }
    // Up is +1 because the directions are compared with places in content space, where y grows
    // upwards.
    const struct {
        engine::Key key;
        Vec2 direction;
    } moves[] = {{engine::Key::Left, {-1.0f, 0.0f}},
                 {engine::Key::Right, {1.0f, 0.0f}},
                 {engine::Key::Up, {0.0f, 1.0f}},
                 {engine::Key::Down, {0.0f, -1.0f}}};
    for (const auto& move : moves) {
        // Two arrows taken in one frame act one after the other, the second starting from the node
        // that the first one chose.
        if (!ViewKeys::Take(*this, move.key)) continue;
        SkillTreeSkill* next = NextNode(move.direction);
        if (next == nullptr) continue;
        SetClickedSkill(next);
        // The ring stands on what Enter does now: the buy button, else the node itself.
        if (upgradeButton == nullptr || !engine::FocusRing::Focus(upgradeButton)) {
            if (auto* button = next->GetComponent<engine::Button>()) engine::FocusRing::Focus(button);
        }
    }
}

}  // namespace game

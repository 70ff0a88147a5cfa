/*
 * Builds the two meta screens where achievement and contract rewards are paid out in rubies. The
 * achievement list destroys and rebuilds its rows on each opening, while the contract buttons are
 * built once and refilled. Both show the manager's own shared records, so a press changes the
 * record itself, then the widgets, then the ruby count and burst, and saves last. Opening a view
 * forces its red dot off and closing it has the dot checked again. A button finds its view through
 * ViewManagerWorld and still pays and saves when there is none.
 */
#include "game/meta/AchievementViews.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/MetaScreens.h"
#include "game/meta/MetaRedDots.h"
#include "game/meta/RubyBurst.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

using MetaScreens::SetAlpha;
using MetaScreens::T;

using engine::Vec2;

constexpr Vec2 kPanelSize{1100.0f, 660.0f};
constexpr Vec2 kListSize{1040.0f, 480.0f};
// Distance from one row to the next: a row height of 96 plus a gap of 10 gives 106.
constexpr float kRowStep = AchievementEntryUI::kSize.y + 10.0f;
constexpr engine::Color kTrack{0.15f, 0.13f, 0.12f, 1.0f};
constexpr engine::Color kFill = Colors::HEALCOLORRGB.ToColor();
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.8f;

// The ruby icon with the player's rubies beside it, at the panel's top left.
engine::Label* RubyCount(engine::GameObject& panel) {
    // With a panel of 1100 by 660 this is (-440, 282). The icon then goes to x -500 and the number
    // to x -420, at the same height as the view titles.
    const Vec2 at{-kPanelSize.x / 2.0f + 110.0f, kPanelSize.y / 2.0f - 48.0f};
    battleui::Picture(panel, "RubyIcon", "Icon/ruby", {40.0f, 40.0f}, {at.x - 60.0f, at.y});
    return battleui::Text(panel, "Rubies", {140.0f, 44.0f}, {at.x + 20.0f, at.y}, 32.0f, UiStyle::kTextColor,
                          engine::Label::AlignH::Left);
}

RubyBurst* AddBurst(engine::GameObject& root) {
    // The burst hangs under the view's root and not under the list, so the list's mask does not
    // cut it off.
    engine::RectTransform* rect = UiStyle::Rect(root, "RubyFx", {10.0f, 10.0f});
    return rect->gameObject().AddComponent<RubyBurst>();
}

// The bar's maximum is at least 1, so a goal of 0 still leaves a valid range. The value is clamped
// into it: progress 130 towards 100 fills the bar at 100 and does not overshoot. The listener is
// not notified because this is display only.
void SetBar(engine::Slider& slider, int value, int max) {
    slider.SetMaxValue(static_cast<float>(std::max(max, 1)));
    slider.SetValueWithoutNotify(static_cast<float>(std::clamp(value, 0, std::max(max, 1))));
}

}  // namespace

// --- The achievement list -------------------------------------------------------------------------

AchievementEntryUI* AchievementEntryUI::Create(engine::GameObject& parent, float y) {
    engine::RectTransform* row = battleui::Rect(parent, "AchievementEntryUI", kSize, {0.0f, y},
                                                {0.5f, 1.0f});
    auto* back = row->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*back, "Panel/plain", {0.22f, 0.19f, 0.17f, 1.0f});
    back->SetRaycastTarget(false);
    auto* entry = row->gameObject().AddComponent<AchievementEntryUI>();
    engine::GameObject& o = row->gameObject();
    // Centre of the two 560 wide text labels: -500 + 20 + 280 = -200, which puts their left edge
    // 20 inside the row's left edge. The 280 is half the label width, so the two must change
    // together.
    const float left = -kSize.x / 2.0f + 20.0f + 280.0f;
    entry->NameLabel = battleui::Text(o, "NameLabel", {560.0f, 36.0f}, {left, 20.0f}, 30.0f, UiStyle::kTitleColor,
                                      engine::Label::AlignH::Left);
    entry->NameLabel->SetBold(true);
    entry->DescriptionLabel = battleui::Text(o, "DescriptionLabel", {560.0f, 30.0f}, {left, -20.0f}, 24.0f,
                                             UiStyle::kTextColor, engine::Label::AlignH::Left);
    engine::GameObject& reward = UiStyle::Rect(o, "Reward", {140.0f, 50.0f}, {130.0f, 0.0f})->gameObject();
    entry->diamond = &battleui::Picture(reward, "Diamond", "Icon/ruby", {36.0f, 36.0f}, {-40.0f, 0.0f})->gameObject();
    entry->RewardLabel = battleui::Text(reward, "RewardLabel", {80.0f, 40.0f}, {20.0f, 0.0f}, 30.0f,
                                        UiStyle::kTextColor, engine::Label::AlignH::Left);
    entry->progressSlider = battleui::Bar(o, "ProgressSlider", {240.0f, 22.0f}, {360.0f, -18.0f}, kFill, kTrack);
    // The three number labels are children of the slider, so SetButtonState hides them together
    // with the bar.
    entry->CurrentProgressLabel = battleui::Text(entry->progressSlider->gameObject(), "CurrentProgressLabel",
                                                 {120.0f, 30.0f}, {-60.0f, 32.0f}, 24.0f, UiStyle::kTextColor,
                                                 engine::Label::AlignH::Right);
    battleui::Text(entry->progressSlider->gameObject(), "Slash", {20.0f, 30.0f}, {10.0f, 32.0f}, 24.0f,
                   UiStyle::kTextColor)
        ->SetText("/");
    entry->ProgressToReachLabel = battleui::Text(entry->progressSlider->gameObject(), "ProgressToReachLabel",
                                                 {120.0f, 30.0f}, {80.0f, 32.0f}, 24.0f, UiStyle::kTextColor,
                                                 engine::Label::AlignH::Left);
    // Button, bar and Done label share the same spot around x 360. That works because
    // SetButtonState leaves just one of them showing.
    entry->collectButton = UiStyle::TextButton(o, "CollectButton", T("AchievementView.Collect"), {220.0f, 64.0f},
                                               {360.0f, 0.0f}, UiStyle::ButtonKind::Accept);
    // The listener keeps a plain pointer to the entry. The button is a child of the entry's own
    // object, so the two go together when the row is destroyed.
    entry->collectButton->onClick.AddListener([entry] { entry->OnPressCollect(); });
    entry->DoneLabel = battleui::Text(o, "DoneLabel", {220.0f, 50.0f}, {360.0f, 0.0f}, 34.0f, kFill);
    entry->DoneLabel->SetBold(true);
    entry->DoneLabel->SetText(T("AchievementView.Done"));
    return entry;
}

void AchievementEntryUI::Init(const std::shared_ptr<Achievement>& a) {
    achievement = a;
    NameLabel->SetText(a->GetHeader());
    ExtensionMethods::SetTranslatedText(*DescriptionLabel, a->GetDescription());
    RewardLabel->SetText(std::to_string(a->RubyReward));
    ProgressToReachLabel->SetText(std::to_string(a->ProgressToReach));
    CurrentProgressLabel->SetText(ExtensionMethods::ToCurrencyString(a->CurrentProgress));
    SetBar(*progressSlider, a->CurrentProgress, a->ProgressToReach);
    // Hidden here because SetButtonState only ever turns this label on. The order matters: hiding
    // it afterwards would blank a collected row.
    DoneLabel->gameObject().SetActive(false);
    SetButtonState(*a);
}

// Three cases: goal not reached shows the bar, reached but unpaid shows the collect button,
// reached and paid shows Done without the reward. The reward group is switched off but never on
// again here, so an entry that has shown a collected record is not fit for another one; the list
// makes new rows for each opening.
void AchievementEntryUI::SetButtonState(const Achievement& a) {
    const bool reached = a.ProgressGoalReached();
    collectButton->gameObject().SetActive(reached && !a.RewardCollected);
    progressSlider->gameObject().SetActive(!reached);
    if (reached && a.RewardCollected) {
        if (engine::GameObject* group = RewardLabel->transform().parentObject()) group->SetActive(false);
        DoneLabel->gameObject().SetActive(true);
    }
}

void AchievementEntryUI::OnPressCollect() {
    // Checked before paying, so a press on a row without a record, or with one that cannot be
    // collected, neither pays nor saves.
    if (!achievement || !achievement->CanBeCollected()) return;
    achievement->CollectReward();
    SetButtonState(*achievement);
    auto* views = ViewManagerWorld::Instance();
    if (auto* view = views ? views->GetView<AchievementView>(ViewType::Achievement) : nullptr) {
        view->SetRubyLabel();
        // The ruby icon sits in the reward group that SetButtonState may just have hidden; only
        // its position is needed, as the starting point of the burst.
        const engine::Vec3 at = diamond->transform().position();
        view->PlayFxOnPosition(at.x, at.y);
    }
    // Saving comes last so that the file holds the state after the payment. It is outside the view
    // check and so happens even when no view was found.
    SaveHandler::Instance().SaveToFile(false);
}

AchievementView* AchievementView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<AchievementView>(manager, "AchievementView", ViewType::Achievement);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();
    UiStyle::Title(panel, "Title", T("AchievementView.Title"), {0.0f, kPanelSize.y / 2.0f - 48.0f});
    view->rubiesAmount = RubyCount(panel);
    UiStyle::CloseButton(panel)->onClick.AddListener([view] { view->CloseView(); });

    engine::RectTransform* viewport = UiStyle::Rect(panel, "List", kListSize, {0.0f, -50.0f});
    // Alpha 0 keeps the viewport's image invisible, so the panel behind the rows shows through.
    viewport->gameObject().AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    view->scrollView = viewport->gameObject().AddComponent<engine::ScrollRect>();
    view->scrollView->SetHorizontal(false);
    view->scrollView->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::RectTransform* content = engine::RectTransform::Create("Content", viewport);
    // The content is anchored to the viewport's top edge, spans its full width and has its pivot
    // at the top, so a larger height extends it downwards. OnOpenView sets that height once it
    // knows the number of rows.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, kListSize.y});
    view->scrollView->SetContent(content);
    view->AchievementParent = &content->gameObject();
    view->rubyFx = AddBurst(root);
    return view;
}

std::vector<std::shared_ptr<Achievement>> AchievementView::SortForList(std::vector<std::shared_ptr<Achievement>> records) {
    // Group 0 can be collected, 1 is still open, 2 is paid out. The group outweighs the order: a
    // collectable record with OrderInUI 9 comes before an open one with OrderInUI 1. Equal orders
    // keep the sequence they came in.
    const auto group = [](const Achievement& a) { return a.CanBeCollected() ? 0 : !a.RewardCollected ? 1 : 2; };
    std::stable_sort(records.begin(), records.end(), [&group](const auto& a, const auto& b) {
        if (group(*a) != group(*b)) return group(*a) < group(*b);
        return a->OrderInUI < b->OrderInUI;
    });
    return records;
}

void AchievementView::OnOpenView() {
    auto records = AchievementManager::Instance().GetAllProgressAchievements();
    MetaRedDots::ForceOff(MetaRedDots::Dot::Achievements);
    // Rows left from an earlier opening go first, in case the view opens again without having been
    // closed. The objects must be destroyed before the vector is cleared, since it holds the
    // pointers to them.
    for (AchievementEntryUI* entry : entries) engine::GameObject::Destroy(&entry->gameObject());
    entries.clear();
    float y = -5.0f;
    for (const auto& record : SortForList(std::move(records))) {
        // An order of -1 keeps a record off the list. It is skipped before y moves, so it leaves
        // no gap.
        if (record->OrderInUI == -1) continue;
        AchievementEntryUI* entry = AchievementEntryUI::Create(*AchievementParent, y);
        entry->Init(record);
        // The order is fixed for this opening: collecting changes the row in place, and the record
        // moves to the end of the list only when the view opens again.
        entries.push_back(entry);
        y -= kRowStep;
    }
    if (auto* content = AchievementParent->GetComponent<engine::RectTransform>()) {
        // After the loop -y is 5 plus 106 per row. Four rows need 429, so the content stays at the
        // viewport's 480 and there is nothing to scroll; five need 535 and the content grows to
        // that.
        content->SetSizeDelta({0.0f, std::max(kListSize.y, -y)});
    }
    // The list opens at its top, where the rewards waiting to be collected are.
    scrollView->SetVerticalNormalizedPosition(1.0f);
    SetRubyLabel();
}

void AchievementView::OnCloseView() {
    for (AchievementEntryUI* entry : entries) engine::GameObject::Destroy(&entry->gameObject());
    entries.clear();
    // Opening forced the dot off, so it is checked again now that rewards may have been collected
    // or left waiting.
    MetaRedDots::Check(MetaRedDots::Dot::Achievements);
}

void AchievementView::SetRubyLabel() {
    rubiesAmount->SetText(ExtensionMethods::ToCurrencyString(Party::Instance().GetRubys()));
}

void AchievementView::PlayFxOnPosition(float x, float y) {
    if (rubyFx) rubyFx->PlayAt({x, y, 0.0f});
}

// --- The contracts --------------------------------------------------------------------------------

ContractUIButton* ContractUIButton::Create(engine::GameObject& parent, std::string name, Vec2 size, Vec2 position) {
    engine::Button* button = UiStyle::TextButton(parent, std::move(name), "", size, position, UiStyle::ButtonKind::Neutral);
    engine::GameObject& o = button->gameObject();
    auto* contract = o.AddComponent<ContractUIButton>();
    contract->button = button;
    // The shape picks the layout. The weekly button is wide, as 1000 is more than 2 * 130, and
    // gets its texts on the left and the reward on the right. The daily one is not, as 320 is less
    // than 2 * 250, and stacks everything in the centre.
    const bool wide = size.x > size.y * 2.0f;
    const Vec2 nameAt = wide ? Vec2{-170.0f, 18.0f} : Vec2{0.0f, 60.0f};
    const Vec2 nameSize = wide ? Vec2{620.0f, 70.0f} : Vec2{size.x - 30.0f, 110.0f};
    contract->NameLabel = battleui::Text(o, "NameLabel", nameSize, nameAt, 28.0f, UiStyle::kTextColor,
                                         wide ? engine::Label::AlignH::Left : engine::Label::AlignH::Center, true);
    const Vec2 barAt = wide ? Vec2{-170.0f, -36.0f} : Vec2{0.0f, -40.0f};
    contract->progressSlider = battleui::Bar(o, "ProgressSlider", {wide ? 600.0f : size.x - 60.0f, 22.0f}, barAt,
                                             kFill, kTrack);
    const Vec2 progressAt = wide ? Vec2{barAt.x + 380.0f, barAt.y} : Vec2{barAt.x, barAt.y + 28.0f};
    contract->ProgressLabel = battleui::Text(o, "ProgressLabel", {200.0f, 30.0f}, progressAt, 24.0f, UiStyle::kTextColor);
    const Vec2 rewardAt = wide ? Vec2{size.x / 2.0f - 110.0f, 0.0f} : Vec2{0.0f, -size.y / 2.0f + 32.0f};
    contract->Reward = &UiStyle::Rect(o, "Reward", {130.0f, 44.0f}, rewardAt)->gameObject();
    battleui::Picture(*contract->Reward, "RubyIcon", "Icon/ruby", {34.0f, 34.0f}, {-34.0f, 0.0f});
    contract->RewardLabel = battleui::Text(*contract->Reward, "RewardLabel", {70.0f, 40.0f}, {24.0f, 0.0f}, 30.0f,
                                           UiStyle::kTextColor, engine::Label::AlignH::Left);
    // The collect label takes the bar's place; Init shows one or the other.
    contract->CollectLabel = battleui::Text(o, "CollectLabel", {260.0f, 50.0f}, barAt, 36.0f, UiStyle::kTitleColor);
    contract->CollectLabel->SetBold(true);
    contract->CollectLabel->SetText(T("ContractsView.Collect"));
    button->onClick.AddListener([contract] { contract->OnPress(); });
    return contract;
}

// The same button is filled again on later openings, so everything a finished or collected
// contract changed is first put back to the open state, and the rest of the method then departs
// from it. A widget newly altered for one state needs its reset here too.
void ContractUIButton::Init(const std::shared_ptr<Achievement>& a) {
    achievement = a;
    gameObject().SetActive(true);
    ExtensionMethods::SetTranslatedText(*NameLabel, a->GetDescription());
    // Restores the full colour after an earlier contract left the name faded or grey.
    NameLabel->SetColor(UiStyle::kTextColor);
    RewardLabel->SetText(std::to_string(a->RubyReward));
    ProgressLabel->SetText(std::to_string(a->CurrentProgress) + "/" + std::to_string(a->ProgressToReach));
    SetBar(*progressSlider, a->CurrentProgress, a->ProgressToReach);
    CollectLabel->gameObject().SetActive(false);
    progressSlider->gameObject().SetActive(true);
    Reward->SetActive(true);
    button->SetInteractable(true);
    // Ends the pulses of the contract shown before. Without this, starting new ones below would
    // drop the handles of tweens still running on the same transforms.
    OnClose();
    if (!a->ProgressGoalReached()) return;
    progressSlider->gameObject().SetActive(false);
    SetAlpha(*NameLabel, 0.1f);
    if (a->RewardCollected) {
        // This also replaces the faded name with an opaque grey, so the text of a collected
        // contract can be read again.
        SetButtonIsCollected();
        return;
    }
    CollectLabel->gameObject().SetActive(true);
    CollectLabel->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Reward->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Label and reward swing between scale 1 and 1.15, 0.8 seconds each way, until OnClose kills
    // them.
    collectPulse = engine::Tween::Scale(CollectLabel->transform(), kPulseScale, kPulseSeconds)
                       .SetLoops(-1, engine::LoopType::Yoyo);
    rewardPulse = engine::Tween::Scale(Reward->transform(), kPulseScale, kPulseSeconds)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Used both by Init for a contract already paid and by OnPress right after paying. It leaves the
// bar alone, because Init has hidden it for a contract that reached its goal.
void ContractUIButton::SetButtonIsCollected() {
    OnClose();
    Reward->SetActive(false);
    button->SetInteractable(false);
    CollectLabel->gameObject().SetActive(false);
    NameLabel->SetColor(kGrey);
}

// Stops the pulses and can be called repeatedly, also on a button that never pulsed. The tweens
// are killed before the scales are reset, so they cannot write over the reset, and the emptied
// handles refer to no tween afterwards.
void ContractUIButton::OnClose() {
    collectPulse.Kill();
    rewardPulse.Kill();
    collectPulse = {};
    rewardPulse = {};
    CollectLabel->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Reward->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ContractUIButton::OnPress() {
    // The record is null on a button the view has hidden for want of a contract.
    if (!achievement || !achievement->CanBeCollected()) return;
    achievement->CollectReward();
    SetButtonIsCollected();
    auto* views = ViewManagerWorld::Instance();
    if (auto* view = views ? views->GetView<ContractsView>(ViewType::Contracts) : nullptr) {
        view->SetRubiessLabel();
        const engine::Vec3 at = Reward->transform().position();
        view->PlayFx(at.x, at.y, at.z);
    }
    AchievementManager& manager = AchievementManager::Instance();
    // A paid contract is itself a countable moment for other achievements. It is counted before
    // the save below, so the payment and this progress reach the file together.
    if (achievement->Type == AchievementType::Weekly) {
        manager.AddFinishedWeeklyQuestProgress();
    } else {
        manager.AddFinishedDailyQuestProgress();
    }
    SaveHandler::Instance().SaveToFile(false);
}

ContractsView* ContractsView::Create(engine::GameObject& manager) {
    auto* view = UiStyle::CreateView<ContractsView>(manager, "ContractsView", ViewType::Contracts);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();
    UiStyle::Title(panel, "Title", T("ContractsView.Title"), {0.0f, kPanelSize.y / 2.0f - 48.0f});
    view->rubyLabel = RubyCount(panel);
    UiStyle::CloseButton(panel)->onClick.AddListener([view] { view->CloseView(); });
    battleui::Text(panel, "DailyCaption", {600.0f, 36.0f}, {0.0f, 222.0f}, 28.0f, UiStyle::kTitleColor)
        ->SetText(T("ContractsView.Daily"));
    for (int i = 0; i < AchievementManager::kDailyContracts; ++i) {
        view->dailyContracts.push_back(ContractUIButton::Create(panel, "Daily" + std::to_string(i + 1),
                                                                ContractUIButton::kDailySize,
                                                                {(static_cast<float>(i) - 1.0f) * 345.0f, 70.0f}));
    }
    battleui::Text(panel, "WeeklyCaption", {600.0f, 36.0f}, {0.0f, -90.0f}, 28.0f, UiStyle::kTitleColor)
        ->SetText(T("ContractsView.Weekly"));
    view->weeklyContracts.push_back(
        ContractUIButton::Create(panel, "Weekly", ContractUIButton::kWeeklySize, {0.0f, -190.0f}));
    view->rubyFx = AddBurst(root);
    return view;
}

void ContractsView::OnOpenView() {
    AchievementManager& manager = AchievementManager::Instance();
    // This call may draw new contracts and save them, so the buttons must be filled from its
    // result and not from a list fetched earlier.
    std::vector<std::shared_ptr<Achievement>> held = manager.GetContracts(AchievementType::Daily);
    const auto weekly = manager.GetContracts(AchievementType::Weekly);
    held.insert(held.end(), weekly.begin(), weekly.end());
    MetaRedDots::ForceOff(MetaRedDots::Dot::Contracts);
    // A button without a contract is hidden rather than left showing the one it had before.
    const auto fill = [&held](const std::vector<ContractUIButton*>& buttons, AchievementType type) {
        std::size_t next = 0;
        for (const auto& contract : held) {
            // Takes only contracts of the wanted type and ignores those beyond the last button.
            // With two daily contracts, buttons 0 and 1 are filled and the loop below clears
            // button 2.
            if (contract->Type != type || next >= buttons.size()) continue;
            contract->IsActiveInUI = true;
            buttons[next++]->Init(contract);
        }
        for (; next < buttons.size(); ++next) {
            buttons[next]->OnClose();
            // Dropping the record makes OnPress return at once and lets go of this button's share
            // in it.
            buttons[next]->achievement = nullptr;
            buttons[next]->gameObject().SetActive(false);
        }
    };
    fill(dailyContracts, AchievementType::Daily);
    fill(weeklyContracts, AchievementType::Weekly);
    SetRubiessLabel();
}

void ContractsView::OnCloseView() {
    // The buttons outlive the closing of the view, so their endless pulses have to be stopped
    // here. The next opening starts them again through Init.
    for (ContractUIButton* button : dailyContracts) button->OnClose();
    for (ContractUIButton* button : weeklyContracts) button->OnClose();
    MetaRedDots::Check(MetaRedDots::Dot::Contracts);
}

void ContractsView::SetRubiessLabel() { rubyLabel->SetText(std::to_string(Party::Instance().GetRubys())); }

void ContractsView::PlayFx(float x, float y, float z) {
    if (rubyFx) rubyFx->PlayAt({x, y, z});
}

}  // namespace game

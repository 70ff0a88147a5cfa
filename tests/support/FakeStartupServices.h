/*
 * Stands in for four sets of services that game code calls through installed interfaces, so that
 * tests can see and steer those calls. An override hands its name, its hook from `on` and the
 * interface's method pointer to Notify, or to Answer when a result is needed; the name is recorded
 * first, then the hook, `forward` or a neutral result settles the call. `calls` holds names
 * without arguments, and each fake keeps its own list, so the order of calls between two fakes
 * cannot be read from them.
 */
#pragma once
// Fakes of the interfaces the start-up implements for the profile, the hero, the offers and the
// inventory (HeroServices, MonetisationServices, InventoryServices). Every test starts with them
// installed and no hooks set, so the lower floors answer as a game without the hub: nothing
// reported, 0, false, no potion slot. A test sets the hooks it needs, or starts the game
// (StartupGame::ConnectServices), which installs the real ones; a process reset puts the fakes
// back.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/hero/HeroServices.h"
#include "game/meta/MetaRedDots.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/world/InventoryServices.h"
#include "tests/support/FakeOf.h"

namespace testsupport {

// At most one of hook and `forward` runs. With a real implementation watched and
// GetPotionUnlockCount hooked to return 3, the caller gets 3 and the real one is not asked.
// `forward` must not point back at this fake, or an unhooked call would recurse without end.
class FakeHeroServices final : public FakeOf<game::HeroServices> {
public:
    using H = game::HeroServices;
    // A hook has the name and parameters of the interface method it answers, so a new interface
    // method needs an entry here as well as an override below. Keeping the hooks in one struct
    // lets `on = {}` drop them together.
    struct Hooks {
        std::function<void(int amount)> AddGetGoldProgress;
        std::function<void(int cost)> AddSpendGoldProgress;
        std::function<void(int cost)> AddPremiumProgress;
        std::function<void()> AddTryDifferentSkillsProgress;
        std::function<void(std::string_view view, std::string_view spentOn, int cost)> TrackPremiumCurrencySpend;
        std::function<void(game::LocationID id)> HasTriedLevel;
        std::function<void(game::LocationID id)> StartAttemptLevel;
        std::function<void(int levelUpTo)> LevelUp;
        std::function<void()> SendFinishGameStats;
        std::function<bool()> IsWorldHudShown;
        std::function<void()> SetGoldLabel;
        std::function<void(int amount)> AddGoldJustCollected;
        std::function<void()> SetRubyLabel;
        std::function<void(int amount)> AddRubiesJustCollected;
        std::function<int()> GetPotionUnlockCount;
        std::function<std::vector<std::pair<game::LevelUnlockID, int>>()> GetNonRewardUnlockCosts;
        std::function<bool(int itemSeedNumber)> IsItemFromLevelup;
        std::function<void(game::SkillID skill)> IncreaseCountIfPlayerHasIt;
        std::function<void(game::SkillID skill)> ResetCountIfPlayerHasIt;
        std::function<void()> ResetHaltingCounters;
        std::function<void()> CountAttackSinceHalting;
        std::function<std::shared_ptr<game::PotionSlot>()> CreatePotionSlot;
        std::function<void(std::function<void()> atDark)> FadeToDarkAndThenFadeToLight;
        std::function<void(bool comingFromFightScene)> LoadWorldScene;
    };
    // Hooks are called in place, not from a copy, so a hook must not replace itself or reinstall
    // the fakes while it runs: that would destroy the function being executed.
    Hooks on;

    // The pointer names the interface's method, not this override, because `forward` is a pointer
    // to the interface. Calling through it is still virtual and reaches the real implementation.
    void AddGetGoldProgress(int amount) override {
        Notify("AddGetGoldProgress", on.AddGetGoldProgress, &H::AddGetGoldProgress, amount);
    }
    void AddSpendGoldProgress(int cost) override {
        Notify("AddSpendGoldProgress", on.AddSpendGoldProgress, &H::AddSpendGoldProgress, cost);
    }
    void AddPremiumProgress(int cost) override {
        Notify("AddPremiumProgress", on.AddPremiumProgress, &H::AddPremiumProgress, cost);
    }
    void AddTryDifferentSkillsProgress() override {
        Notify("AddTryDifferentSkillsProgress", on.AddTryDifferentSkillsProgress, &H::AddTryDifferentSkillsProgress);
    }
    // The views are passed on without copying the text, so a hook that keeps it past the call must
    // store its own string.
    void TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost) override {
        Notify("TrackPremiumCurrencySpend", on.TrackPremiumCurrencySpend, &H::TrackPremiumCurrencySpend, view,
               spentOn, cost);
    }
    // Reports a level rather than asking about one: nothing is returned, so a hook can take note
    // of the id but not answer.
    void HasTriedLevel(game::LocationID id) override {
        Notify("HasTriedLevel", on.HasTriedLevel, &H::HasTriedLevel, id);
    }
    void StartAttemptLevel(game::LocationID id) override {
        Notify("StartAttemptLevel", on.StartAttemptLevel, &H::StartAttemptLevel, id);
    }
    void LevelUp(int levelUpTo) override { Notify("LevelUp", on.LevelUp, &H::LevelUp, levelUpTo); }
    void SendFinishGameStats() override {
        Notify("SendFinishGameStats", on.SendFinishGameStats, &H::SendFinishGameStats);
    }
    bool IsWorldHudShown() override {
        return Answer("IsWorldHudShown", on.IsWorldHudShown, &H::IsWorldHudShown, false);
    }
    void SetGoldLabel() override { Notify("SetGoldLabel", on.SetGoldLabel, &H::SetGoldLabel); }
    void AddGoldJustCollected(int amount) override {
        Notify("AddGoldJustCollected", on.AddGoldJustCollected, &H::AddGoldJustCollected, amount);
    }
    void SetRubyLabel() override { Notify("SetRubyLabel", on.SetRubyLabel, &H::SetRubyLabel); }
    void AddRubiesJustCollected(int amount) override {
        Notify("AddRubiesJustCollected", on.AddRubiesJustCollected, &H::AddRubiesJustCollected, amount);
    }
    int GetPotionUnlockCount() override {
        return Answer("GetPotionUnlockCount", on.GetPotionUnlockCount, &H::GetPotionUnlockCount, 0);
    }
    // Answer takes its return type from the neutral argument alone, so the empty vector has to be
    // written with its full type; a bare {} would not compile.
    std::vector<std::pair<game::LevelUnlockID, int>> GetNonRewardUnlockCosts() override {
        return Answer("GetNonRewardUnlockCosts", on.GetNonRewardUnlockCosts, &H::GetNonRewardUnlockCosts,
                      std::vector<std::pair<game::LevelUnlockID, int>>{});
    }
    // The neutral result goes before the call's own arguments. Swapping the two here would still
    // compile, since bool and int convert to each other, and the seed number would become the
    // neutral answer.
    bool IsItemFromLevelup(int itemSeedNumber) override {
        return Answer("IsItemFromLevelup", on.IsItemFromLevelup, &H::IsItemFromLevelup, false, itemSeedNumber);
    }
    // With neither hook nor `forward`, no counter moves even while a fight runs.
    // AnswerHeroEntriesFromTheFight connects this entry and the reset below to SkillChecker.
    void IncreaseCountIfPlayerHasIt(game::SkillID skill) override {
        Notify("IncreaseCountIfPlayerHasIt", on.IncreaseCountIfPlayerHasIt, &H::IncreaseCountIfPlayerHasIt, skill);
    }
    void ResetCountIfPlayerHasIt(game::SkillID skill) override {
        Notify("ResetCountIfPlayerHasIt", on.ResetCountIfPlayerHasIt, &H::ResetCountIfPlayerHasIt, skill);
    }
    void ResetHaltingCounters() override {
        Notify("ResetHaltingCounters", on.ResetHaltingCounters, &H::ResetHaltingCounters);
    }
    void CountAttackSinceHalting() override {
        Notify("CountAttackSinceHalting", on.CountAttackSinceHalting, &H::CountAttackSinceHalting);
    }
    // The neutral answer is an empty pointer, so a test that needs a slot must supply one through
    // the hook or `forward`. It is typed because a plain nullptr would give Answer a return type
    // that the hook's result cannot convert to.
    std::shared_ptr<game::PotionSlot> CreatePotionSlot() override {
        return Answer("CreatePotionSlot", on.CreatePotionSlot, &H::CreatePotionSlot,
                      std::shared_ptr<game::PotionSlot>{});
    }
    // In the neutral case `atDark` is dropped without being run, so whatever the caller put in it
    // does not happen. A test that needs that step sets a hook that calls it.
    void FadeToDarkAndThenFadeToLight(std::function<void()> atDark) override {
        Notify("FadeToDarkAndThenFadeToLight", on.FadeToDarkAndThenFadeToLight, &H::FadeToDarkAndThenFadeToLight,
               std::move(atDark));
    }
    // Neutrally this leaves the name in `calls` and loads nothing, so the current scene stays as
    // it was.
    void LoadWorldScene(bool comingFromFightScene) override {
        Notify("LoadWorldScene", on.LoadWorldScene, &H::LoadWorldScene, comingFromFightScene);
    }
};

// Has only notifications, so there is no neutral value to choose: an unhooked call is recorded and
// has no other effect unless `forward` is set.
class FakeMonetisationServices final : public FakeOf<game::MonetisationServices> {
public:
    using M = game::MonetisationServices;
    struct Hooks {
        std::function<void()> SetFreeIAPButton;
        std::function<void(double dollarCost, bool validated, float localizedPrice, std::string_view currency,
                           std::string_view storeSpecificId, std::string_view receipt)>
            AddPurchaseHistory;
        std::function<void(game::ItemPtr item)> ShowItem;
    };
    Hooks on;

    void SetFreeIAPButton() override { Notify("SetFreeIAPButton", on.SetFreeIAPButton, &M::SetFreeIAPButton); }
    // As `calls` keeps only the name, checking the price, currency or receipt takes a hook. Text
    // from the views must be copied there if it is read after the call.
    void AddPurchaseHistory(double dollarCost, bool validated, float localizedPrice, std::string_view currency,
                            std::string_view storeSpecificId, std::string_view receipt) override {
        Notify("AddPurchaseHistory", on.AddPurchaseHistory, &M::AddPurchaseHistory, dollarCost, validated,
               localizedPrice, currency, storeSpecificId, receipt);
    }
    // The item is moved on to whichever of hook or `forward` receives it; with neither set, this
    // parameter is released when the call ends.
    void ShowItem(game::ItemPtr item) override { Notify("ShowItem", on.ShowItem, &M::ShowItem, std::move(item)); }
};

// Its red-dot call is separate from FakeMetaRedDots::ForceOffDot, though both take a RedDotType:
// each lands in its own fake's `calls`, so a test must watch the one its code goes through.
class FakeInventoryServices final : public FakeOf<game::InventoryServices> {
public:
    using I = game::InventoryServices;
    struct Hooks {
        std::function<void(game::RedDotType type)> ForceTurnOffRedDot;
        std::function<int()> GetCurrentCardTier;
    };
    Hooks on;

    void ForceTurnOffRedDot(game::RedDotType type) override {
        Notify("ForceTurnOffRedDot", on.ForceTurnOffRedDot, &I::ForceTurnOffRedDot, type);
    }
    // Tier 0 is the neutral answer; a test of behaviour at another tier hooks this, for example to
    // return 2.
    int GetCurrentCardTier() override {
        return Answer("GetCurrentCardTier", on.GetCurrentCardTier, &I::GetCurrentCardTier, 0);
    }
};

// The meta screens' red dots and new-lore notice: recorded by kind, answered by hooks.
class FakeMetaRedDots final : public FakeOf<game::MetaRedDots> {
public:
    using R = game::MetaRedDots;
    // The recorded names do not tell one RedDotType from another, so a test that cares which dot
    // was checked or forced off reads the type in the hook.
    struct Hooks {
        std::function<void(game::RedDotType type)> CheckDot;
        std::function<void(game::RedDotType type)> ForceOffDot;
        std::function<void()> ShowNewLoreNotice;
    };
    Hooks on;

    void CheckDot(game::RedDotType type) override { Notify("CheckDot", on.CheckDot, &R::CheckDot, type); }
    void ForceOffDot(game::RedDotType type) override {
        Notify("ForceOffDot", on.ForceOffDot, &R::ForceOffDot, type);
    }
    void ShowNewLoreNotice() override {
        Notify("ShowNewLoreNotice", on.ShowNewLoreNotice, &R::ShowNewLoreNotice);
    }
};

// These references lead to the same objects for the whole process, so one may be kept across
// installs. Hooks set through it last only until the next install, and setting them does not
// install the fake.
FakeHeroServices& HeroAnswers();
FakeMetaRedDots& MetaDotAnswers();
FakeMonetisationServices& OfferAnswers();
FakeInventoryServices& InventoryAnswers();
// Fresh fakes installed (each test's start, a process reset).
void InstallFakeStartupServices();
// The hero's entries the running fight answers (skill counters, halting counters, potion slots)
// answered by the battle as the start-up does; the others stay neutral.
void AnswerHeroEntriesFromTheFight();

}  // namespace testsupport

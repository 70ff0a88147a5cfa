/*
 * Turns each virtual call on four game interfaces into one line of dispatch: a void method passes
 * through Notify, a method with a result through Answer, both inherited from FakeOf. Each override
 * hands over the name to record, its own slot in `on`, the interface's member pointer for
 * forwarding and then the arguments. The fakes hold no game state, so a setter on one does not
 * alter what a getter on the same or another fake returns; a test links them by letting several
 * hooks share captured variables. Three of the fakes can be installed together by the function at
 * the end, while the enemy registry has to be created and handed over by its user.
 */
#pragma once
// Fakes of the interfaces a fight asks during play: those its scene installs when it is built
// (BattleInterface, SkillServices, StopServices) and the level's registry (EnemyRegistry). Each
// call is written to `calls` by name and answered by the hook of the same name in `on` when a test
// set one, else by `forward` when set, else neutrally: nothing shown, 0, false, none (and a stop
// stands within the hero's activator). Every test program starts each test with the first three
// installed and no hooks set (FightSeamsForTests.h); a real fight scene installs the real ones.
// Header-only, so benchmarks and tools can use them without the test libraries.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/BattleInterface.h"
#include "game/battle/EnemyRegistry.h"
#include "game/levels/StopServices.h"
#include "game/skills/SkillServices.h"
#include "tests/support/FakeOf.h"

namespace testsupport {

// Each override names its method three times: as text, as hook and as member pointer. The compiler
// checks the last two against the arguments but not the text, so a slip made while copying an
// override would still run the right hook and yet record the wrong name. Keep the three in step
// when a method is added.
class FakeBattleInterface final : public FakeOf<game::BattleInterface> {
public:
    // One slot per method, with the same parameters as the override. A default-constructed
    // std::function is empty, which is how an unset hook is recognised. References passed to a
    // hook are only sure to live during the call, so a test that wants to look at a Damage, text
    // or SkillList later must copy it. Beings arrive as non-const references, so a hook can change
    // one or start another action on it.
    struct Hooks {
        std::function<void(const game::Damage& damage, game::Being& being, bool isOnlyArmor)> ShowDmgNumber;
        std::function<void(const std::string& text, game::Being& being, const game::SkillList& skills)>
            ShowDodgeText;
        std::function<void(const game::Heal& heal, game::Being& being)> ShowHealNumber;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowStunText;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowMarkedText;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowExplodeText;
        std::function<void(game::Being& being, int value, const game::SkillList& skills)> ShowIncreaseMaxHP;
        std::function<void(game::Being& being, int value, const game::SkillList& skills)>
            ShowIncreaseMaxArmor;
        // Dodge and critical values are floats, whereas the attack speed below is an int.
        // std::function accepts a lambda with merely convertible parameters, so one written with
        // `int value` compiles here and turns 0.15 into 0.
        std::function<void(game::Being& being, float value, const game::SkillList& skills)>
            ShowIncreaseMeleeDodge;
        std::function<void(game::Being& being, float value, const game::SkillList& skills)>
            ShowIncreaseRangedDodge;
        std::function<void(game::Being& being, float value, const game::SkillList& skills)>
            ShowIncreasedCriticalChance;
        std::function<void(game::Being& being, float value, const game::SkillList& skills)>
            ShowIncreasedCriticalDamage;
        std::function<void(game::Being& being, int percent, const game::SkillList& skills)>
            ShowIncreaseAttackSpeed;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowExecuteText;
        // The font size is a float here but an int in ShowTextOverHead, and this hook also gets
        // the follow flag and the icon. The two slots are independent: text shown through one does
        // not reach the other's hook.
        std::function<void(game::Being& being, const std::string& text, engine::Color color, float fontSize,
                           bool followCharacter, const game::TextIcon& icon)>
            ShowIconTextOverHead;
        std::function<void(game::Being& being)> InitBeingUI;
        std::function<void(game::Being& being, const game::StatusEffect& effect)> AddStatusEffect;
        std::function<void(game::Being& being, const game::StatusEffect& effect)> UpdateStatusEffect;
        std::function<void(game::Being& being, game::StatusEffectType type)> RemoveStatusEffect;
        std::function<void(game::Being& being, int hp, int maxHP)> UpdateHPSlider;
        std::function<void(game::Being& being, bool active)> SetBeingUIActive;
        std::function<void(int armor, int maxArmor)> SetArmorLabel;
        std::function<void(int level)> SetRageLevel;
        std::function<void(float value, float max, bool instantly)> UpdateRageSlider;
        std::function<void()> ResetRage;
        std::function<void()> HideLevelUpPanel;
        // The offer comes as a shared_ptr by value, so a hook may copy it into the test and
        // resolve the level-up after the call has returned; without such a copy the hook does not
        // prolong the offer's life.
        std::function<void(std::shared_ptr<game::BattleLevelUp> offer)> ShowLevelUpUI;
        // This is the one slot of this struct that returns something. The pointers in the vector
        // do not own their skills, so the test must keep those alive for as long as the caller may
        // use them.
        std::function<std::vector<game::Skill*>()> GetSkillsPendingLevelUp;
        std::function<void(game::SkillID skill)> AddSkillToUI;
        std::function<void()> UpdateTextCountAll;
        std::function<void(bool visible)> SetVisablityWorldCanvasUI;
        std::function<void()> DoNewSkillTutorial;
        std::function<void(game::BuffType type)> AddBattleHudIndicator;
        std::function<void(game::BuffType type)> RemoveBattleHudIndicator;
        std::function<void(int gold)> SetGoldLabel;
        std::function<void(int amount)> AddGoldJustCollected;
        std::function<void(int rubies)> SetRubyLabel;
        std::function<void(int amount)> AddRubiesJustCollected;
        std::function<void(game::SkillID skill)> AddHudMessage;
        std::function<void()> TryMoveBestRecordToCurrentArrow;
        std::function<void()> HideInteractButton;
        std::function<void()> HideFightInterface;
        // `value` and `isMax` are an int and a bool, which convert to each other without an error.
        // A lambda that lists them the other way round still compiles and would see a value of 7
        // as true.
        std::function<void(game::Being& being, int value, bool isMax, const game::SkillList& skills)>
            ShowDmgIncreaseNumbers;
        std::function<void(const game::Repair& repair, game::Being& being)> ShowRepairNumber;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowAngelOfDeathText;
        std::function<void(game::Being& being, int value, const game::SkillList& skills)> ShowRerollText;
        std::function<void(game::Being& being, const std::string& text, engine::Color color, int fontSize)>
            ShowTextOverHead;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowUpgradePotionsMessage;
        std::function<void(game::Being& being, const game::SkillList& skills)> ShowRefillPotionText;
        std::function<void(game::Being& being, const game::SkillList& skills)> AddNewPotionSlot;
        std::function<void(game::Being& being, float points)> ShowGoldBuffText;
    };
    // Public, so that a test assigns single hooks, as in `fake.on.ResetRage = ...`. Assigning a
    // fresh Hooks{} empties all slots at once. A hook should not reassign its own slot while it
    // runs, since this may destroy the lambda being executed.
    Hooks on;

    // The pattern shared by the void overrides: the member pointer names the interface's virtual
    // method, so a call through it on a `forward` object reaches that object's own override.
    // Because a hook takes precedence over `forward`, a hook that should only observe must call
    // the real implementation itself if its effect is still wanted.
    void ShowDmgNumber(const game::Damage& damage, game::Being& being, bool isOnlyArmor) override {
        Notify("ShowDmgNumber", on.ShowDmgNumber, &game::BattleInterface::ShowDmgNumber, damage, being,
               isOnlyArmor);
    }
    // The text comes before the being here, as do the damage, heal and repair in their methods,
    // while most of the other text methods start with the being. Hook lambdas have to follow the
    // order of their own slot.
    void ShowDodgeText(const std::string& text, game::Being& being, const game::SkillList& skills) override {
        Notify("ShowDodgeText", on.ShowDodgeText, &game::BattleInterface::ShowDodgeText, text, being, skills);
    }
    void ShowHealNumber(const game::Heal& heal, game::Being& being) override {
        Notify("ShowHealNumber", on.ShowHealNumber, &game::BattleInterface::ShowHealNumber, heal, being);
    }
    void ShowStunText(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowStunText", on.ShowStunText, &game::BattleInterface::ShowStunText, being, skills);
    }
    void ShowMarkedText(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowMarkedText", on.ShowMarkedText, &game::BattleInterface::ShowMarkedText, being, skills);
    }
    void ShowExplodeText(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowExplodeText", on.ShowExplodeText, &game::BattleInterface::ShowExplodeText, being, skills);
    }
    // Only reports a value: the being's maximum HP is not touched here, so a test that checks it
    // must look at the being and not at this call.
    void ShowIncreaseMaxHP(game::Being& being, int value, const game::SkillList& skills) override {
        Notify("ShowIncreaseMaxHP", on.ShowIncreaseMaxHP, &game::BattleInterface::ShowIncreaseMaxHP, being,
               value, skills);
    }
    void ShowIncreaseMaxArmor(game::Being& being, int value, const game::SkillList& skills) override {
        Notify("ShowIncreaseMaxArmor", on.ShowIncreaseMaxArmor, &game::BattleInterface::ShowIncreaseMaxArmor,
               being, value, skills);
    }
    void ShowIncreaseMeleeDodge(game::Being& being, float value, const game::SkillList& skills) override {
        Notify("ShowIncreaseMeleeDodge", on.ShowIncreaseMeleeDodge,
               &game::BattleInterface::ShowIncreaseMeleeDodge, being, value, skills);
    }
    void ShowIncreaseRangedDodge(game::Being& being, float value, const game::SkillList& skills) override {
        Notify("ShowIncreaseRangedDodge", on.ShowIncreaseRangedDodge,
               &game::BattleInterface::ShowIncreaseRangedDodge, being, value, skills);
    }
    void ShowIncreasedCriticalChance(game::Being& being, float value,
                                     const game::SkillList& skills) override {
        Notify("ShowIncreasedCriticalChance", on.ShowIncreasedCriticalChance,
               &game::BattleInterface::ShowIncreasedCriticalChance, being, value, skills);
    }
    void ShowIncreasedCriticalDamage(game::Being& being, float value,
                                     const game::SkillList& skills) override {
        Notify("ShowIncreasedCriticalDamage", on.ShowIncreasedCriticalDamage,
               &game::BattleInterface::ShowIncreasedCriticalDamage, being, value, skills);
    }
    // The percentage is handed on as the whole number received, with no scaling: a caller's 25
    // reaches the hook as 25, not as 0.25.
    void ShowIncreaseAttackSpeed(game::Being& being, int percent, const game::SkillList& skills) override {
        Notify("ShowIncreaseAttackSpeed", on.ShowIncreaseAttackSpeed,
               &game::BattleInterface::ShowIncreaseAttackSpeed, being, percent, skills);
    }
    void ShowExecuteText(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowExecuteText", on.ShowExecuteText, &game::BattleInterface::ShowExecuteText, being, skills);
    }
    // All six arguments are passed on unchanged, including the icon by reference; nothing is drawn
    // and no text object is created that a test could search for in the scene.
    void ShowIconTextOverHead(game::Being& being, const std::string& text, engine::Color color,
                              float fontSize, bool followCharacter, const game::TextIcon& icon) override {
        Notify("ShowIconTextOverHead", on.ShowIconTextOverHead, &game::BattleInterface::ShowIconTextOverHead,
               being, text, color, fontSize, followCharacter, icon);
    }
    void InitBeingUI(game::Being& being) override {
        Notify("InitBeingUI", on.InitBeingUI, &game::BattleInterface::InitBeingUI, being);
    }
    // No list of effects is kept. An update or removal without an earlier add is therefore handled
    // like any other call, and a test that cares about the pairing must track it in the three
    // hooks.
    void AddStatusEffect(game::Being& being, const game::StatusEffect& effect) override {
        Notify("AddStatusEffect", on.AddStatusEffect, &game::BattleInterface::AddStatusEffect, being, effect);
    }
    void UpdateStatusEffect(game::Being& being, const game::StatusEffect& effect) override {
        Notify("UpdateStatusEffect", on.UpdateStatusEffect, &game::BattleInterface::UpdateStatusEffect, being,
               effect);
    }
    // Gets just the type, not the effect itself, so a hook that needs the stacks or the source of
    // the removed effect has to remember them from the add or update call.
    void RemoveStatusEffect(game::Being& being, game::StatusEffectType type) override {
        Notify("RemoveStatusEffect", on.RemoveStatusEffect, &game::BattleInterface::RemoveStatusEffect, being,
               type);
    }
    // The current HP comes first and the maximum second. Both are ints, so the compiler would not
    // notice a swap: 30 of 100 would be reported as 100 of 30. The values are not clamped or
    // compared here.
    void UpdateHPSlider(game::Being& being, int hp, int maxHP) override {
        Notify("UpdateHPSlider", on.UpdateHPSlider, &game::BattleInterface::UpdateHPSlider, being, hp, maxHP);
    }
    void SetBeingUIActive(game::Being& being, bool active) override {
        Notify("SetBeingUIActive", on.SetBeingUIActive, &game::BattleInterface::SetBeingUIActive, being,
               active);
    }
    void SetArmorLabel(int armor, int maxArmor) override {
        Notify("SetArmorLabel", on.SetArmorLabel, &game::BattleInterface::SetArmorLabel, armor, maxArmor);
    }
    // The level is not stored, and ResetRage does not set it back. FakeStopServices::GetRage is a
    // separate answer too, so a test that follows rage across both interfaces needs one counter
    // used by the hooks of both fakes.
    void SetRageLevel(int level) override {
        Notify("SetRageLevel", on.SetRageLevel, &game::BattleInterface::SetRageLevel, level);
    }
    // `value` and `max` go through as they are, without a division, so a `max` of 0 causes no
    // trouble here; a hook that works out the filled share has to handle that case itself.
    void UpdateRageSlider(float value, float max, bool instantly) override {
        Notify("UpdateRageSlider", on.UpdateRageSlider, &game::BattleInterface::UpdateRageSlider, value, max,
               instantly);
    }
    void ResetRage() override { Notify("ResetRage", on.ResetRage, &game::BattleInterface::ResetRage); }
    void HideLevelUpPanel() override {
        Notify("HideLevelUpPanel", on.HideLevelUpPanel, &game::BattleInterface::HideLevelUpPanel);
    }
    // The pointer is moved on, which avoids a needless change of the reference count and leaves
    // the local `offer` empty. Any code added after this line must not use it.
    void ShowLevelUpUI(std::shared_ptr<game::BattleLevelUp> offer) override {
        Notify("ShowLevelUpUI", on.ShowLevelUpUI, &game::BattleInterface::ShowLevelUpUI, std::move(offer));
    }
    // Answer needs a value to fall back on, so an empty vector is passed after the member pointer.
    // With neither hook nor `forward` the caller sees no pending skills, even right after
    // ShowLevelUpUI was called with an offer.
    std::vector<game::Skill*> GetSkillsPendingLevelUp() override {
        return Answer<std::vector<game::Skill*>>("GetSkillsPendingLevelUp", on.GetSkillsPendingLevelUp,
                                                 &game::BattleInterface::GetSkillsPendingLevelUp,
                                                 std::vector<game::Skill*>{});
    }
    // Adding a skill here does not make it appear in GetSkillsPendingLevelUp or remove it from
    // there; the two calls share no list.
    void AddSkillToUI(game::SkillID skill) override {
        Notify("AddSkillToUI", on.AddSkillToUI, &game::BattleInterface::AddSkillToUI, skill);
    }
    void UpdateTextCountAll() override {
        Notify("UpdateTextCountAll", on.UpdateTextCountAll, &game::BattleInterface::UpdateTextCountAll);
    }
    void SetVisablityWorldCanvasUI(bool visible) override {
        Notify("SetVisablityWorldCanvasUI", on.SetVisablityWorldCanvasUI,
               &game::BattleInterface::SetVisablityWorldCanvasUI, visible);
    }
    void DoNewSkillTutorial() override {
        Notify("DoNewSkillTutorial", on.DoNewSkillTutorial, &game::BattleInterface::DoNewSkillTutorial);
    }
    // Adds are not counted per buff type: adding the same type twice and removing it once gives
    // three independent calls, and no indicator remains that could be queried.
    void AddBattleHudIndicator(game::BuffType type) override {
        Notify("AddBattleHudIndicator", on.AddBattleHudIndicator,
               &game::BattleInterface::AddBattleHudIndicator, type);
    }
    void RemoveBattleHudIndicator(game::BuffType type) override {
        Notify("RemoveBattleHudIndicator", on.RemoveBattleHudIndicator,
               &game::BattleInterface::RemoveBattleHudIndicator, type);
    }
    // Receives the amount to display and keeps no copy. SetGoldLabel(20) followed by
    // AddGoldJustCollected(5) produces two calls, but nowhere a total of 25; the same holds for
    // the ruby pair below.
    void SetGoldLabel(int gold) override {
        Notify("SetGoldLabel", on.SetGoldLabel, &game::BattleInterface::SetGoldLabel, gold);
    }
    void AddGoldJustCollected(int amount) override {
        Notify("AddGoldJustCollected", on.AddGoldJustCollected, &game::BattleInterface::AddGoldJustCollected,
               amount);
    }
    void SetRubyLabel(int rubies) override {
        Notify("SetRubyLabel", on.SetRubyLabel, &game::BattleInterface::SetRubyLabel, rubies);
    }
    void AddRubiesJustCollected(int amount) override {
        Notify("AddRubiesJustCollected", on.AddRubiesJustCollected,
               &game::BattleInterface::AddRubiesJustCollected, amount);
    }
    // Takes a skill id, unlike the method of the same name in StopServices, which takes a text and
    // a sprite. They are unrelated virtual methods with a hook each.
    void AddHudMessage(game::SkillID skill) override {
        Notify("AddHudMessage", on.AddHudMessage, &game::BattleInterface::AddHudMessage, skill);
    }
    void TryMoveBestRecordToCurrentArrow() override {
        Notify("TryMoveBestRecordToCurrentArrow", on.TryMoveBestRecordToCurrentArrow,
               &game::BattleInterface::TryMoveBestRecordToCurrentArrow);
    }
    void HideInteractButton() override {
        Notify("HideInteractButton", on.HideInteractButton, &game::BattleInterface::HideInteractButton);
    }
    void HideFightInterface() override {
        Notify("HideFightInterface", on.HideFightInterface, &game::BattleInterface::HideFightInterface);
    }
    // The flag travels with the value in the same call, so one hook sees both kinds of increase
    // and has to test `isMax` to tell them apart.
    void ShowDmgIncreaseNumbers(game::Being& being, int value, bool isMax,
                                const game::SkillList& skills) override {
        Notify("ShowDmgIncreaseNumbers", on.ShowDmgIncreaseNumbers,
               &game::BattleInterface::ShowDmgIncreaseNumbers, being, value, isMax, skills);
    }
    void ShowRepairNumber(const game::Repair& repair, game::Being& being) override {
        Notify("ShowRepairNumber", on.ShowRepairNumber, &game::BattleInterface::ShowRepairNumber, repair,
               being);
    }
    void ShowAngelOfDeathText(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowAngelOfDeathText", on.ShowAngelOfDeathText, &game::BattleInterface::ShowAngelOfDeathText,
               being, skills);
    }
    void ShowRerollText(game::Being& being, int value, const game::SkillList& skills) override {
        Notify("ShowRerollText", on.ShowRerollText, &game::BattleInterface::ShowRerollText, being, value,
               skills);
    }
    // Declared with an int font size to match the interface exactly; with a float it would be a
    // different signature, and `override` would make the compiler reject it.
    void ShowTextOverHead(game::Being& being, const std::string& text, engine::Color color,
                          int fontSize) override {
        Notify("ShowTextOverHead", on.ShowTextOverHead, &game::BattleInterface::ShowTextOverHead, being, text,
               color, fontSize);
    }
    void ShowUpgradePotionsMessage(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowUpgradePotionsMessage", on.ShowUpgradePotionsMessage,
               &game::BattleInterface::ShowUpgradePotionsMessage, being, skills);
    }
    void ShowRefillPotionText(game::Being& being, const game::SkillList& skills) override {
        Notify("ShowRefillPotionText", on.ShowRefillPotionText, &game::BattleInterface::ShowRefillPotionText,
               being, skills);
    }
    void AddNewPotionSlot(game::Being& being, const game::SkillList& skills) override {
        Notify("AddNewPotionSlot", on.AddNewPotionSlot, &game::BattleInterface::AddNewPotionSlot, being,
               skills);
    }
    // The points stay a float all the way to the hook. A test that records them in an int loses
    // the fraction, so 2.5 becomes 2.
    void ShowGoldBuffText(game::Being& being, float points) override {
        Notify("ShowGoldBuffText", on.ShowGoldBuffText, &game::BattleInterface::ShowGoldBuffText, being,
               points);
    }
};

// Stands in for what skills ask about the hero and the level. Its numeric answers are zero and its
// yes-or-no answer is false by default, so a skill whose effect scales with one of them may show
// no effect until the test sets a hook.
class FakeSkillServices final : public FakeOf<game::SkillServices> {
public:
    // Four of these slots must return a value on each call. A lambda can read a captured variable,
    // which lets a test change the answer midway without replacing the hook.
    struct Hooks {
        std::function<int()> GetHeroBaseMaxArmor;
        std::function<int()> GetHeroLevelUpRerolls;
        std::function<float()> GetHeroTotalTimeSpentRunning;
        std::function<void(game::ParticleType type)> PlayParticleEffectOnHero;
        std::function<void(game::SkillID skill)> OnSkillAdded;
        std::function<bool()> LevelHasRangedEnemies;
    };
    Hooks on;

    // Zero is the fallback here, not the armour of some hero object: setting `maxArmor` on a
    // FakeBeing does not change this answer. A test that needs the two to agree must hook this one
    // with the same number.
    int GetHeroBaseMaxArmor() override {
        return Answer<int>("GetHeroBaseMaxArmor", on.GetHeroBaseMaxArmor,
                           &game::SkillServices::GetHeroBaseMaxArmor, 0);
    }
    int GetHeroLevelUpRerolls() override {
        return Answer<int>("GetHeroLevelUpRerolls", on.GetHeroLevelUpRerolls,
                           &game::SkillServices::GetHeroLevelUpRerolls, 0);
    }
    // Without a hook or `forward` the time stands at 0 however many frames are stepped. A test of
    // something that depends on elapsed running time needs a hook that returns a growing value,
    // for example 0, 1.5 and then 3.
    float GetHeroTotalTimeSpentRunning() override {
        return Answer<float>("GetHeroTotalTimeSpentRunning", on.GetHeroTotalTimeSpentRunning,
                             &game::SkillServices::GetHeroTotalTimeSpentRunning, 0.0f);
    }
    void PlayParticleEffectOnHero(game::ParticleType type) override {
        Notify("PlayParticleEffectOnHero", on.PlayParticleEffectOnHero,
               &game::SkillServices::PlayParticleEffectOnHero, type);
    }
    // A notification without a reply: the fake does not register the skill, so later questions
    // about the hero still get the same answers as before.
    void OnSkillAdded(game::SkillID skill) override {
        Notify("OnSkillAdded", on.OnSkillAdded, &game::SkillServices::OnSkillAdded, skill);
    }
    // The fallback is false even if the test has created beings with `ranged` set, as nothing here
    // looks at the scene.
    bool LevelHasRangedEnemies() override {
        return Answer<bool>("LevelHasRangedEnemies", on.LevelHasRangedEnemies,
                            &game::SkillServices::LevelHasRangedEnemies, false);
    }
};

// Covers what stops on a level request from the running fight: rewards, buttons, texts, potions
// and rage. Requests are passed to hooks but add up to nothing by themselves, so a reward is
// checked by its calls or by a hook that sums the amounts.
class FakeStopServices final : public FakeOf<game::StopServices> {
public:
    // Some names also occur in FakeBattleInterface, such as HideInteractButton and
    // SetVisablityWorldCanvasUI. The slots are separate, so a test must set the one on the
    // interface its code really calls, or both if either route is possible.
    struct Hooks {
        std::function<void(int amount, bool skipSound)> AddBattleGold;
        std::function<void(int amount)> AddBattleRuby;
        std::function<void(int amount)> AddBattleCard;
        std::function<void(int amount, game::SkillID skillAffecting)> AddRage;
        std::function<int()> GetRage;
        std::function<int()> GetBattleLevel;
        std::function<void()> AddAngelOfDeathBuff;
        std::function<void(game::Skill& skill, bool isFromLevelUp)> ActivateSkill;
        std::function<void(float bonus)> AddStatueXpBonus;
        std::function<void()> SetDidOpenObsidianChest;
        std::function<bool(float x)> IsWithinBattleActivator;
        std::function<void(bool visible)> SetVisablityWorldCanvasUI;
        std::function<void()> ShowContinueButton;
        std::function<void()> HideInteractButton;
        std::function<void()> HideChestButton;
        std::function<void(engine::Vec3 position)> ShowChestButton;
        // Both parameters are strings, text first and sprite second, so a lambda with the two
        // exchanged compiles and mixes them up unnoticed.
        std::function<void(const std::string& text, const std::string& sprite)> AddHudMessage;
        // Takes a GameObject and not a Being, as ShowBountyChest does, so that the text can belong
        // to something which is not a fighter. A hook that needs a being has to look for that
        // component itself and cope with finding none.
        std::function<void(engine::GameObject& over, const std::string& text, engine::Color color,
                           float fontSize)>
            ShowMiscHappeningText;
        std::function<void(engine::GameObject& over)> ShowBountyChest;
        std::function<void(game::Being& over, int amount)> ShowRageFountainLabel;
        std::function<void(game::Being& over, int amount)> ShowCardPieceDrop;
        std::function<void(game::Being& over, const game::SkillList& skills)> ShowExtraXpOnKillNumbers;
        std::function<void(game::Being& over, const game::SkillList& skills)> ShowSuperExtraXpOnKillNumbers;
        std::function<int()> CountAllPotions;
        std::function<int()> CountUsedPotions;
        std::function<void(const game::SkillList& skills, bool upgradePotion)> RefillRandomPotion;
        std::function<void(const game::SkillList& skills)> UpgradeAllPotions;
        std::function<void(game::Being& enemy)> HideBeingUI;
        std::function<void(game::Being& enemy)> TryDoRageTutorial;
    };
    // Separate from the `on` of the other fakes. Clearing it leaves hooks on the battle interface
    // and the skill services in place.
    Hooks on;

    // `skipSound` is handed to the hook like the amount; no sound is played in either case, so the
    // flag can be checked only from a hook or a forwarded call.
    void AddBattleGold(int amount, bool skipSound) override {
        Notify("AddBattleGold", on.AddBattleGold, &game::StopServices::AddBattleGold, amount, skipSound);
    }
    void AddBattleRuby(int amount) override {
        Notify("AddBattleRuby", on.AddBattleRuby, &game::StopServices::AddBattleRuby, amount);
    }
    void AddBattleCard(int amount) override {
        Notify("AddBattleCard", on.AddBattleCard, &game::StopServices::AddBattleCard, amount);
    }
    // No total is kept: after AddRage(5, skill) an unhooked GetRage still returns 0. For a running
    // total, let this hook add to a captured int and let GetRage return the same int, which then
    // gives 5.
    void AddRage(int amount, game::SkillID skillAffecting) override {
        Notify("AddRage", on.AddRage, &game::StopServices::AddRage, amount, skillAffecting);
    }
    int GetRage() override { return Answer<int>("GetRage", on.GetRage, &game::StopServices::GetRage, 0); }
    // The fallback level is 0. Code that uses the level as a divisor, an index or a lower bound
    // may need a hook that returns a realistic value first.
    int GetBattleLevel() override {
        return Answer<int>("GetBattleLevel", on.GetBattleLevel, &game::StopServices::GetBattleLevel, 0);
    }
    void AddAngelOfDeathBuff() override {
        Notify("AddAngelOfDeathBuff", on.AddAngelOfDeathBuff, &game::StopServices::AddAngelOfDeathBuff);
    }
    // The skill is passed by reference and not activated here. Nor does this lead to
    // SkillServices::OnSkillAdded, so a test that expects the follow-up call must make it from the
    // hook.
    void ActivateSkill(game::Skill& skill, bool isFromLevelUp) override {
        Notify("ActivateSkill", on.ActivateSkill, &game::StopServices::ActivateSkill, skill, isFromLevelUp);
    }
    void AddStatueXpBonus(float bonus) override {
        Notify("AddStatueXpBonus", on.AddStatueXpBonus, &game::StopServices::AddStatueXpBonus, bonus);
    }
    void SetDidOpenObsidianChest() override {
        Notify("SetDidOpenObsidianChest", on.SetDidOpenObsidianChest,
               &game::StopServices::SetDidOpenObsidianChest);
    }
    // The one fallback in these fakes that is true instead of false: a false would keep a stop out
    // of the hero's reach in each test that did not set the hook. The fallback comes before `x`,
    // since the call's own arguments are last in Answer. To test the border, hook it with a range,
    // such as `x >= 2 && x <= 4`, where 3 gives true and 5 gives false.
    bool IsWithinBattleActivator(float x) override {
        return Answer<bool>("IsWithinBattleActivator", on.IsWithinBattleActivator,
                            &game::StopServices::IsWithinBattleActivator, true, x);
    }
    void SetVisablityWorldCanvasUI(bool visible) override {
        Notify("SetVisablityWorldCanvasUI", on.SetVisablityWorldCanvasUI,
               &game::StopServices::SetVisablityWorldCanvasUI, visible);
    }
    void ShowContinueButton() override {
        Notify("ShowContinueButton", on.ShowContinueButton, &game::StopServices::ShowContinueButton);
    }
    void HideInteractButton() override {
        Notify("HideInteractButton", on.HideInteractButton, &game::StopServices::HideInteractButton);
    }
    void HideChestButton() override {
        Notify("HideChestButton", on.HideChestButton, &game::StopServices::HideChestButton);
    }
    // The position is passed by value, so a hook may store it without caring how long the caller's
    // vector lives. No button object is created at that place.
    void ShowChestButton(engine::Vec3 position) override {
        Notify("ShowChestButton", on.ShowChestButton, &game::StopServices::ShowChestButton, position);
    }
    void AddHudMessage(const std::string& text, const std::string& sprite) override {
        Notify("AddHudMessage", on.AddHudMessage, &game::StopServices::AddHudMessage, text, sprite);
    }
    // Nothing is attached to `over`. A hook that keeps its address for later has to make sure the
    // object has not been destroyed in the meantime.
    void ShowMiscHappeningText(engine::GameObject& over, const std::string& text, engine::Color color,
                               float fontSize) override {
        Notify("ShowMiscHappeningText", on.ShowMiscHappeningText, &game::StopServices::ShowMiscHappeningText,
               over, text, color, fontSize);
    }
    void ShowBountyChest(engine::GameObject& over) override {
        Notify("ShowBountyChest", on.ShowBountyChest, &game::StopServices::ShowBountyChest, over);
    }
    void ShowRageFountainLabel(game::Being& over, int amount) override {
        Notify("ShowRageFountainLabel", on.ShowRageFountainLabel, &game::StopServices::ShowRageFountainLabel,
               over, amount);
    }
    void ShowCardPieceDrop(game::Being& over, int amount) override {
        Notify("ShowCardPieceDrop", on.ShowCardPieceDrop, &game::StopServices::ShowCardPieceDrop, over,
               amount);
    }
    void ShowExtraXpOnKillNumbers(game::Being& over, const game::SkillList& skills) override {
        Notify("ShowExtraXpOnKillNumbers", on.ShowExtraXpOnKillNumbers,
               &game::StopServices::ShowExtraXpOnKillNumbers, over, skills);
    }
    void ShowSuperExtraXpOnKillNumbers(game::Being& over, const game::SkillList& skills) override {
        Notify("ShowSuperExtraXpOnKillNumbers", on.ShowSuperExtraXpOnKillNumbers,
               &game::StopServices::ShowSuperExtraXpOnKillNumbers, over, skills);
    }
    // Total and used potions are two unrelated answers. If just CountUsedPotions is hooked to
    // return 2, the caller sees 2 used out of 0, so hook both and keep the used count between 0
    // and the total.
    int CountAllPotions() override {
        return Answer<int>("CountAllPotions", on.CountAllPotions, &game::StopServices::CountAllPotions, 0);
    }
    int CountUsedPotions() override {
        return Answer<int>("CountUsedPotions", on.CountUsedPotions, &game::StopServices::CountUsedPotions, 0);
    }
    // No slot is drawn and neither count changes. After a refill CountUsedPotions returns what its
    // hook says, so a hook here that lowers the shared counter, say from 2 to 1, is needed before
    // the caller can see the effect.
    void RefillRandomPotion(const game::SkillList& skills, bool upgradePotion) override {
        Notify("RefillRandomPotion", on.RefillRandomPotion, &game::StopServices::RefillRandomPotion, skills,
               upgradePotion);
    }
    void UpgradeAllPotions(const game::SkillList& skills) override {
        Notify("UpgradeAllPotions", on.UpgradeAllPotions, &game::StopServices::UpgradeAllPotions, skills);
    }
    // Does not lead to FakeBattleInterface::SetBeingUIActive; a test that waits for that call on
    // the other fake will not see it unless this hook makes it.
    void HideBeingUI(game::Being& enemy) override {
        Notify("HideBeingUI", on.HideBeingUI, &game::StopServices::HideBeingUI, enemy);
    }
    void TryDoRageTutorial(game::Being& enemy) override {
        Notify("TryDoRageTutorial", on.TryDoRageTutorial, &game::StopServices::TryDoRageTutorial, enemy);
    }
};

// Answers the questions about which enemies are where without holding any. Queries do not draw on
// each other: three enemies returned by the GetAllEnemies hook leave GetAllEnemiesAlive and the
// distance queries empty. For answers that agree, hook each query from one shared list or set
// `forward` to a registry that works them out.
class FakeEnemyRegistry final : public FakeOf<game::EnemyRegistry> {
public:
    // Overloads cannot share a member name, so the variants with parameters carry the parameter
    // names as a suffix, for example `_count`. Enemies are returned as plain pointers which nobody
    // owns here; the test must keep them alive while callers use them.
    struct Hooks {
        std::function<std::vector<game::Enemy*>()> GetAllEnemies;
        std::function<std::vector<game::Enemy*>()> GetEnemiesWithinDistanceFromCharacter;
        std::function<std::vector<game::Enemy*>(int count)> GetEnemiesWithinDistanceFromCharacter_count;
        std::function<game::Enemy*()> GetNextEnemyWithinDistanceFromCharacter;
        std::function<std::vector<game::Enemy*>()> GetAllEnemiesAlive;
        std::function<std::vector<game::Enemy*>(int count)> GetAllEnemiesAlive_count;
        std::function<std::vector<game::Enemy*>()> GetEnemiesWithinDistanceFromCharactarNoAttacking;
        std::function<std::vector<game::Enemy*>()> GetEnemiesWithinDistanceInBehind;
        std::function<game::Enemy*()> GetRandomEnemyWithinDistanceBehindFrontline;
        std::function<std::vector<game::Enemy*>(int count)> GetRandomEnemiesWithinDistanceBehindFrontline;
        std::function<game::Enemy*()> GetRandomEnemyWithinDistance;
        // Neither argument is applied by the fake. The hook itself has to leave out the enemies in
        // `exclude` and decide on `includeGroup`, and should return null when no candidate
        // remains.
        std::function<game::Enemy*(const std::vector<game::Enemy*>& exclude, bool includeGroup)>
            GetRandomEnemyWithinDistance_exclude_includeGroup;
        std::function<game::Enemy*()> GetNextEnemyBehindFrontline;
        std::function<game::Enemy*(const game::Enemy* enemy)> GetEnemyInFrontOfEnemy;
        std::function<game::Enemy*(const game::Enemy* enemy)> GetEnemyBehindEnemy;
        std::function<bool(const game::Being& being)> IsBehindTheLine;
        // Returns a Being and not an Enemy, as does the slot below, so a test can answer with a
        // FakeBeing here, which the slots typed as Enemy would not accept.
        std::function<game::Being*()> GetRandomEnemyWithinSight;
        std::function<game::Being*(const game::Being& being)> GetRandomLivingInGroup;
    };
    // The overrides below are const, yet their hooks can still change captured counters or lists:
    // calling a std::function is itself a const operation.
    Hooks on;

    // Returns a vector by value, so the caller can reorder or shorten its copy without affecting
    // the next answer. An enemy that dies stays in the answer until the hook's own list drops it.
    std::vector<game::Enemy*> GetAllEnemies() const override {
        return Answer<std::vector<game::Enemy*>>("GetAllEnemies", on.GetAllEnemies,
                                                 &game::EnemyRegistry::GetAllEnemies,
                                                 std::vector<game::Enemy*>{});
    }
    // The name is overloaded, so `&EnemyRegistry::Get...` alone would be ambiguous when passed to
    // a template; the cast picks the version without parameters. It has to repeat the return type
    // and the const exactly, or no overload matches.
    std::vector<game::Enemy*> GetEnemiesWithinDistanceFromCharacter() const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetEnemiesWithinDistanceFromCharacter", on.GetEnemiesWithinDistanceFromCharacter,
            static_cast<std::vector<game::Enemy*> (game::EnemyRegistry::*)() const>(
                &game::EnemyRegistry::GetEnemiesWithinDistanceFromCharacter),
            std::vector<game::Enemy*>{});
    }
    // Recorded under the same name as the version without a count, so the recorded calls do not
    // tell the two apart; set the `_count` hook to recognise this one. The list is not cut to
    // `count` here: for a count of 2, a hook that returns five enemies delivers all five.
    std::vector<game::Enemy*> GetEnemiesWithinDistanceFromCharacter(int count) const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetEnemiesWithinDistanceFromCharacter", on.GetEnemiesWithinDistanceFromCharacter_count,
            static_cast<std::vector<game::Enemy*> (game::EnemyRegistry::*)(int count) const>(
                &game::EnemyRegistry::GetEnemiesWithinDistanceFromCharacter),
            std::vector<game::Enemy*>{}, count);
    }
    // The result type is written out for Answer because nullptr does not say which pointer is
    // meant. Null is the fallback and means no enemy, so callers under test take their no-target
    // branch until a hook is set.
    game::Enemy* GetNextEnemyWithinDistanceFromCharacter() const override {
        return Answer<game::Enemy*>("GetNextEnemyWithinDistanceFromCharacter",
                                    on.GetNextEnemyWithinDistanceFromCharacter,
                                    &game::EnemyRegistry::GetNextEnemyWithinDistanceFromCharacter, nullptr);
    }
    std::vector<game::Enemy*> GetAllEnemiesAlive() const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetAllEnemiesAlive", on.GetAllEnemiesAlive,
            static_cast<std::vector<game::Enemy*> (game::EnemyRegistry::*)() const>(
                &game::EnemyRegistry::GetAllEnemiesAlive),
            std::vector<game::Enemy*>{});
    }
    // `count` is the last argument, after the empty fallback list. As with the distance query
    // above, limiting the result and dropping dead enemies are left to the hook.
    std::vector<game::Enemy*> GetAllEnemiesAlive(int count) const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetAllEnemiesAlive", on.GetAllEnemiesAlive_count,
            static_cast<std::vector<game::Enemy*> (game::EnemyRegistry::*)(int count) const>(
                &game::EnemyRegistry::GetAllEnemiesAlive),
            std::vector<game::Enemy*>{}, count);
    }
    std::vector<game::Enemy*> GetEnemiesWithinDistanceFromCharactarNoAttacking() const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetEnemiesWithinDistanceFromCharactarNoAttacking",
            on.GetEnemiesWithinDistanceFromCharactarNoAttacking,
            &game::EnemyRegistry::GetEnemiesWithinDistanceFromCharactarNoAttacking,
            std::vector<game::Enemy*>{});
    }
    std::vector<game::Enemy*> GetEnemiesWithinDistanceInBehind() const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetEnemiesWithinDistanceInBehind", on.GetEnemiesWithinDistanceInBehind,
            &game::EnemyRegistry::GetEnemiesWithinDistanceInBehind, std::vector<game::Enemy*>{});
    }
    // Nothing random happens here: the hook decides, so a fixed return value makes the caller's
    // choice of target repeatable without seeding a generator.
    game::Enemy* GetRandomEnemyWithinDistanceBehindFrontline() const override {
        return Answer<game::Enemy*>(
            "GetRandomEnemyWithinDistanceBehindFrontline", on.GetRandomEnemyWithinDistanceBehindFrontline,
            &game::EnemyRegistry::GetRandomEnemyWithinDistanceBehindFrontline, nullptr);
    }
    // The fallback list is empty whatever `count` is, so callers have to cope with fewer enemies
    // than they asked for, including none when they ask for 3.
    std::vector<game::Enemy*> GetRandomEnemiesWithinDistanceBehindFrontline(int count) const override {
        return Answer<std::vector<game::Enemy*>>(
            "GetRandomEnemiesWithinDistanceBehindFrontline", on.GetRandomEnemiesWithinDistanceBehindFrontline,
            &game::EnemyRegistry::GetRandomEnemiesWithinDistanceBehindFrontline, std::vector<game::Enemy*>{},
            count);
    }
    game::Enemy* GetRandomEnemyWithinDistance() const override {
        return Answer<game::Enemy*>("GetRandomEnemyWithinDistance", on.GetRandomEnemyWithinDistance,
                                    static_cast<game::Enemy* (game::EnemyRegistry::*)() const>(
                                        &game::EnemyRegistry::GetRandomEnemyWithinDistance),
                                    nullptr);
    }
    // The cast selects the overload by its full parameter list, and both arguments then follow the
    // null fallback. This version also shares its recorded name with the one without parameters,
    // and setting the hook of one leaves the other at null.
    game::Enemy* GetRandomEnemyWithinDistance(const std::vector<game::Enemy*>& exclude,
                                              bool includeGroup) const override {
        return Answer<game::Enemy*>(
            "GetRandomEnemyWithinDistance", on.GetRandomEnemyWithinDistance_exclude_includeGroup,
            static_cast<game::Enemy* (game::EnemyRegistry::*)(const std::vector<game::Enemy*>& exclude,
                                                              bool includeGroup) const>(
                &game::EnemyRegistry::GetRandomEnemyWithinDistance),
            nullptr, exclude, includeGroup);
    }
    game::Enemy* GetNextEnemyBehindFrontline() const override {
        return Answer<game::Enemy*>("GetNextEnemyBehindFrontline", on.GetNextEnemyBehindFrontline,
                                    &game::EnemyRegistry::GetNextEnemyBehindFrontline, nullptr);
    }
    // The argument is handed on without a null check or a look at positions. A hook used for
    // several enemies has to compare the pointer: in a row A, B, C it may return A for B, and null
    // for A, which has no one in front.
    game::Enemy* GetEnemyInFrontOfEnemy(const game::Enemy* enemy) const override {
        return Answer<game::Enemy*>("GetEnemyInFrontOfEnemy", on.GetEnemyInFrontOfEnemy,
                                    &game::EnemyRegistry::GetEnemyInFrontOfEnemy, nullptr, enemy);
    }
    game::Enemy* GetEnemyBehindEnemy(const game::Enemy* enemy) const override {
        return Answer<game::Enemy*>("GetEnemyBehindEnemy", on.GetEnemyBehindEnemy,
                                    &game::EnemyRegistry::GetEnemyBehindEnemy, nullptr, enemy);
    }
    // False by default for any being, wherever it stands. Hooking the behind-the-line queries does
    // not change this answer, so a test that uses both must keep them consistent.
    bool IsBehindTheLine(const game::Being& being) const override {
        return Answer<bool>("IsBehindTheLine", on.IsBehindTheLine, &game::EnemyRegistry::IsBehindTheLine,
                            false, being);
    }
    game::Being* GetRandomEnemyWithinSight() const override {
        return Answer<game::Being*>("GetRandomEnemyWithinSight", on.GetRandomEnemyWithinSight,
                                    &game::EnemyRegistry::GetRandomEnemyWithinSight, nullptr);
    }
    // The being asked about is passed to the hook, which decides whether it may be its own answer.
    // Unhooked, the result is null even for a being that is alive.
    game::Being* GetRandomLivingInGroup(const game::Being& being) const override {
        return Answer<game::Being*>("GetRandomLivingInGroup", on.GetRandomLivingInGroup,
                                    &game::EnemyRegistry::GetRandomLivingInGroup, nullptr, being);
    }
};

// For a program that builds fights or levels by hand, without a fight scene (benchmarks, the
// level checker): one set of these fakes, installed; the returned fakes take hooks.
struct FakeFightSeams {
    // The three members are plain objects whose addresses are given to the interfaces, so a copy
    // of this struct would carry its own hooks and not be the one the game calls.
    FakeBattleInterface ui;
    FakeSkillServices skills;
    FakeStopServices stops;
};

// Call this before any code that reaches the interfaces, and bind the result with `auto&`: with
// plain `auto`, hooks would be set on a copy that is not installed. No enemy registry is included,
// so code that asks for one needs it from elsewhere.
inline FakeFightSeams& InstallFakeFightSeamsForPrograms() {
    // Static, so the installed pointers stay valid after the function returns and until the
    // program shuts down. As the function is inline, all source files share this one object. A
    // second call installs the same fakes again and does not clear their hooks, so a benchmark
    // that runs several cases must reset `on` itself.
    static FakeFightSeams fakes;
    game::BattleInterface::Install(&fakes.ui);
    game::SkillServices::Install(&fakes.skills);
    game::StopServices::Install(&fakes.stops);
    return fakes;
}

}  // namespace testsupport

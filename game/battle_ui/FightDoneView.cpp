/*
 * Ends a fight by paying first and showing afterwards. Opening takes a copy of the hero's run,
 * pays it into the profile and saves, while the shown totals keep the values from before the
 * payment. The GiveLoot coroutine then counts those totals up: gold, rubies, then experience,
 * which stops for every level reached. A watched advert pays a second time through GiveAdReward,
 * whose own count waits for the first and uses the same helpers. The two running flags decide
 * which of the counts brings up the end buttons. Update maps keys to the same methods the buttons
 * use.
 */
#include "game/battle_ui/FightDoneView.h"


#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battlefield.h"
#include "game/levels/Level.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/InventoryArrow.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/common/LocalizationManager.h"
#include "game/common/ProcessReset.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/battle_ui/RewardedAdverts.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/AdButton.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

[[maybe_unused]] const bool kReset =
    ProcessReset::Register("FightDoneView", [] { FightDoneView::ResetForTests(); });

// Gold or rage of the run from which the advert is offered; 30 is enough, 29 is not.
constexpr int kAdvertThreshold = 30;
// Gold or experience above this sets the fast-count flags: 100 still counts slowly, 101 does not.
constexpr int kFastThreshold = 100;
constexpr int kManyGold = 500;
constexpr int kManyXP = 300;
// Extra units per fast tick for middling amounts, so four are counted at once. Above kManyGold or
// kManyXP the extra grows with the amount.
constexpr int kFastExtraUnits = 3;
constexpr int kArrowTextSize = 36;
constexpr float kRageTipArrowGap = 4.0f;
// Close enough above its button that the hint keeps off the reward rows.
constexpr int kArrowAboveButton = 128;
constexpr int kBuyItemsGold = 75;

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

void Play(AudioClipID clip, float volume) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

void PlayCoin() {
    if (auto* audio = AudioManager::Instance()) audio->PlayCoinSound();
}

void SetText(engine::Label* label, std::string_view text) {
    if (label) ExtensionMethods::SetTranslatedText(*label, text);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Asks for the state in the hierarchy: a button that is active itself but sits under a hidden
// parent does not count as shown and takes no key.
bool IsShown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

LocationID ActiveLevel() {
    return GameBalancer::GetActiveLevelId();
}

LocationID HandedOverLevel() {
    return static_cast<LocationID>(SceneHandOver::Level);
}

// A press of a shown button by its key: as if the pointer pressed it.
bool Pressed(engine::Key key, const engine::GameObject* button) {
    // A hidden button ignores its key. An object without a Button in it or its children counts as
    // pressable, and one with a locked Button does not, so keys keep to the same locks as the
    // pointer.
    if (!IsShown(button) || !engine::Input::GetKeyDown(key)) return false;
    const auto* selectable = button->GetComponentInChildren<engine::Button>();
    return selectable == nullptr || selectable->IsInteractable();
}

bool ConfirmPressed() {
    return engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::Return);
}

bool ClosePressed() {
    return ConfirmPressed() || engine::Input::GetKeyDown(engine::Key::Escape);
}

}  // namespace

FightDoneView::FightDoneView() = default;

// Copies the run's results out of the hero, so that the hero's own counters can be cleared while
// the view still shows the figures. Without a hero the default run is returned and the view opens
// with that.
FightDoneRun FightDoneView::ReadRun() {
    FightDoneRun run;
    const BattleCharacter* hero = BattleCharacter::Hero();
    if (hero == nullptr) {
        engine::Log::Error("The fight-done view opened without a hero in the fight: nothing to count");
        return run;
    }
    run.battleGold = hero->battleGold;
    run.battleRuby = hero->battleRuby;
    run.rage = hero->rage;
    run.cards = hero->cards;
    run.didBeatLevel = hero->didBeatLevel;
    run.didOpenObsidianChest = hero->didOpenObsidianChest;
    run.statueXPBonus = hero->statueXPBonus;
    return run;
}

// ---- opening ----

void FightDoneView::OnOpenView() {
    // One run, one payout: opening the view again must not pay the hero's run twice.
    if (opened_) {
        engine::Log::Warning("The fight-done view was opened again; the run was paid when it first opened");
        return;
    }
    // Set before anything is paid, so a second opening stops at the check above whatever happens
    // further down.
    opened_ = true;
    presentedLevels_.clear();
    run_ = ReadRun();
    const std::string locationName = GameBalancer::GetLocationName(HandedOverLevel());
    SetText(locationLabel_, locationName);
    // The treasure level has no name: no empty plate for it.
    SetActive(locationPlate, !locationName.empty());

    // The road's markers go; the view covers the fight.
    if (const auto* fight = Battlefield::Instance(); fight && fight->ActiveLevel) {
        if (engine::GameObject* markers = fight->ActiveLevel->EnemyPositions.Get()) markers->SetActive(false);
    }
    HideFightInterface();
    // This button has to be set; unlike the objects in the list below, it is used without a null
    // check, here, at the end of GiveLoot and in Update.
    SetActive(&ShowMoreLevelsButton->gameObject(), false);
    for (engine::GameObject* hidden : {MoreLevels, retryButton, toWorldButton2, toMapButton, shopButton,
                                       inventoryButton, settingsButton}) {
        SetActive(hidden, false);
    }
    if (auto* arrow = TutorialArrow.Get()) arrow->Hide();

    SetCards();
    DeSelectLevelUI();
    for (engine::Label* label : {goldFromAdLabel, xpFromAdLabel, rubiesFromAdLabel}) SetText(label, "0");
    collectedGoldWas = 0;
    collectedXPWas = 0;
    goldInLoop = 0;

    // Paid and saved before anything is presented. The early return for the first defeat below
    // therefore holds back only the display, never the payout.
    PayRunIntoProfile();

    FightDoneServices::Get().TryTriggerStartFunnel("ViewAfterFight");
    if (run_.didBeatLevel) FightDoneServices::Get().TryTriggerStartFunnel("ViewAfterFightWin");
    SetObsidianPoints();

    const bool firstDefeatInFirstFight = !run_.didBeatLevel && ActiveLevel() == LocationID::Fight_1_1 &&
                                         Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1) == 1;
    // The explanation comes first and the result waits behind it: CloseFirstDeathText calls
    // ShowAfterFight once the player has closed it.
    if (firstDefeatInFirstFight) {
        SetActive(firstDeathText, true);
        return;
    }
    ShowAfterFight();
}

void FightDoneView::HideFightInterface() {
    if (CharacterUI* hero = CharacterUI::Instance()) {
        hero->Hide();
        hero->SetVisablityWorldCanvasUI(false);
        SetActive(hero->SkillUIParent, false);
    }
    if (HUD* hud = HUD::Instance()) {
        hud->HideHudHP();
        // The rest of the fight's HUD would show through the view's backdrop.
        hud->HideResources();
        hud->HideRage();
        hud->HidePotions();
        hud->HideInteractButton();
        hud->HideChestButton();
        // The pause button of the corner would peek out under the level's name plate.
        if (hud->pauseButton) hud->pauseButton->gameObject().SetActive(false);
    }
    if (DistanceBar* bar = DistanceBar::Instance()) bar->Hide();
    if (BattleSkillDisplayUI* skills = BattleSkillDisplayUI::Instance()) skills->Hide();
}

void FightDoneView::SetCards() {
    SetActive(Cards, run_.cards > 0);
    if (run_.cards > 0) SetText(CardsLabel, "+" + std::to_string(run_.cards));
    // The label has its number from the run's copy, so the hero's card count can be emptied here.
    if (BattleCharacter* hero = BattleCharacter::Hero()) hero->ResetBattleCards();
}

// Works out the number for the label, the sound in GiveLoot and the pop-up; nothing is added to
// the profile here. Obsidian levels are tested first, so a level that is both kinds gets the
// obsidian amount. A lost fight leaves zero and an untouched label.
void FightDoneView::SetObsidianPoints() {
    obsidianPoints = 0;
    if (!run_.didBeatLevel) return;
    const LocationID level = ActiveLevel();
    if (ExtensionMethods::IsObsidianLevel(level)) {
        obsidianPoints = GameBalancer::SkillPointsPerObsidianLevel;
    } else if (ExtensionMethods::IsBossLevel(level)) {
        obsidianPoints = GameBalancer::SkillPointsPerBossLevel;
    }
    SetText(ObsidianAmount, "+" + std::to_string(obsidianPoints));
}

// Computes the run's full worth, pays it and leaves behind what the count needs. The order
// matters: shown totals are taken before the payment, and the save comes after gold, rubies and
// experience are all in.
void FightDoneView::PayRunIntoProfile() {
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();
    // These four are the starting points of the count. Read after the payment, they would already
    // hold the run and the count would add it a second time on screen.
    shownGold_ = party.GetGold();
    shownRubies_ = party.GetRubys();
    shownXP_ = hero.XP;
    shownLevel_ = hero.Level;
    reachedMaxLevel = false;

    // At the top level the run's rage is worth nothing.
    if (hero.Level >= GameBalancer::MaxLevel) {
        if (BattleCharacter* hero = BattleCharacter::Hero()) hero->ClearRage();
        // With the rage at zero, the three experience bonuses below come out as zero too, since
        // each is a share of it.
        run_.rage = 0;
    }
    const int hardMode = party.GetCurrentHardMode(ActiveLevel());
    const float rage = static_cast<float>(run_.rage);
    const float itemBonus = hero.itemBonusManager.GetItemBonusValue(ItemBonusType::RageToXP, hero);
    // Item and statue bonuses are percentages, the fever dream bonus is a plain factor. With 50
    // rage, an item bonus of 20, a statue bonus of 10 and a factor of 0.5, the parts are 10, 5 and
    // 25, and the total is 90. Each part is rounded by itself so the bonus lines add up to the
    // total.
    xpBonusFromItemBonus = engine::mathf::RoundToInt(itemBonus / 100.0f * rage);
    xpBonusFromStatue = engine::mathf::RoundToInt(run_.statueXPBonus / 100.0f * rage);
    xpBonusFromFeverDream = engine::mathf::RoundToInt(GameBalancer::GetFeverDreamXPBonus(hardMode) * rage);
    goldBonusFromFeverDream = engine::mathf::RoundToInt(GameBalancer::GetFeverDreamGoldBonus(hardMode) *
                                                        static_cast<float>(run_.battleGold));
    const int gold = run_.battleGold + goldBonusFromFeverDream;
    const int xp = run_.rage + xpBonusFromItemBonus + xpBonusFromStatue + xpBonusFromFeverDream;
    // The advert pays the whole result again, fever dream and other bonuses included.
    goldFromAd = gold;
    xpFromAd = xp;
    rubiesFromAd = run_.battleRuby;
    collectedGoldWas = gold;
    collectedXPWas = xp;
    useExtraSpeedUpGold = gold > kFastThreshold;
    useExtraSpeedUpXP = xp > kFastThreshold;

    if (gold > 0) party.AddGold(gold, false);
    rubiesToCount_ = std::max(run_.battleRuby, 0);
    if (rubiesToCount_ > 0) {
        party.AddRuby(rubiesToCount_, false);
        // The hero gives up the rubies just paid, so they exist only in the profile from here on.
        if (BattleCharacter* hero = BattleCharacter::Hero()) hero->RemoveBattleRuby(rubiesToCount_);
    }
    // May be less than the run's worth near the top level; GiveLoot later trims its count to this
    // number.
    xpToCount_ = PayExperience(xp);
    SaveHandler::Instance().SaveToFileAndSyncToCloud(true);
}

// Adds experience to the profile's hero and returns how much was taken, which is all the caller
// may count on screen. Nothing is taken for zero or negative amounts or at the top level.
int FightDoneView::PayExperience(int amount) {
    Character& hero = Party::Instance().GetHeroCharacter();
    if (amount <= 0 || hero.Level >= GameBalancer::MaxLevel) return 0;
    // Experience stops where the hero reaches the top level.
    const int toTop = GameBalancer::GetNextLevelXPRequirement(GameBalancer::MaxLevel - 1) - hero.XP;
    // If the top level begins at 1000 and the hero has 960, a payment of 90 is cut to 40. The
    // inner maximum keeps the upper bound from falling below zero, which clamp does not allow.
    const int paid = std::clamp(amount, 0, std::max(toTop, 0));
    // Read before AddXP, because the rewards are given for the span between this level and the one
    // held afterwards.
    const int before = hero.Level;
    hero.AddXP(paid, true);
    // Every level passed pays its rewards, however many one payout crosses.
    CharacterLevelUpManager::GiveRewardsForLevelsReached(before, hero.Level);
    return paid;
}

// ---- the result ----

void FightDoneView::CloseFirstDeathText() {
    SetActive(firstDeathText, false);
    ShowAfterFight();
}

// Prepares the screen and starts the count. Init hides both result banners, so it has to run
// before SetWinLoseObjects shows one of them.
void FightDoneView::ShowAfterFight() {
    Init();
    SetBonusLines();
    if (goldFX) goldFX->gameObject().SetActive(collectedGoldWas > 0);
    if (rubyFX) rubyFX->gameObject().SetActive(run_.battleRuby > 0);
    if (rageFX) rageFX->gameObject().SetActive(collectedXPWas > 0);
    SetWinLoseObjects();

    SpeedUpFactor = 1.0f;
    SpeedUpFactorLoot = false;
    SetXPSlider();
    SetUnlockUI();
    SetActive(speedUpButton, true);
    // Raised before the coroutine starts, so that an advert payout sees the count as running from
    // the first moment.
    runningLootRoutine = true;
    StartCoroutine(GiveLoot());
}

void FightDoneView::Init() {
    for (engine::GameObject* hidden :
         {GoldFromBattle, RubiesFromBattle, XPFromBattle, retryButton, toWorldButton2, toMapButton, shopButton,
          inventoryButton, settingsButton, victoryObjects, defeatObjects, LevelUpDetailsParent, fromAd, adButton}) {
        SetActive(hidden, false);
    }
    if (adBob != nullptr) adBob->Hide();
    SetRubyLabel();
    // The plain battle gold; the fever dream share stands in its own line until GiveLoot folds it
    // into the counting number.
    SetLootGoldLabel(run_.battleGold);
    SetPartyGoldLabel();
    SetText(RubiesFromBattleLabel, ExtensionMethods::ToCurrencyString(std::max(run_.battleRuby, 0)));
    SetText(XPFromBattleLabel, std::to_string(run_.rage));
    SetText(CurrentLevel, std::to_string(shownLevel_));
    SetText(NextLevel, std::to_string(shownLevel_ + 1));
    // Has to come after the experience label is written, because at the top level it replaces that
    // number with a dash.
    SetMaxLevelReached();
}

void FightDoneView::SetBonusLines() {
    std::string xpLines;
    if (xpBonusFromItemBonus > 0)
        xpLines += "+" + std::to_string(xpBonusFromItemBonus) + T("AfterFight.XPFromItems") + "\n";
    if (xpBonusFromStatue > 0)
        xpLines += "+" + std::to_string(xpBonusFromStatue) + T("AfterFight.XPFromStatues") + " \n";
    if (xpBonusFromFeverDream > 0)
        xpLines += "+" + std::to_string(xpBonusFromFeverDream) + T("AfterFight.XpBonusFromFeverDream") + " \n";
    SetText(XpBonus, xpLines);
    SetText(goldBonus, goldBonusFromFeverDream > 0 ? "+" + std::to_string(goldBonusFromFeverDream) + " " +
                                                         T("AfterFight.GoldBonusFromFeverDream") + " \n"
                                                   : std::string());
}

void FightDoneView::SetWinLoseObjects() {
    bool won = run_.didBeatLevel;
    // A league fight is judged by its trophies instead of by the beaten level: a positive result
    // wins, zero or less loses.
    if (ExtensionMethods::IsOfLevelType(HandedOverLevel(), LevelType::PvP)) {
        SetActive(victoryObjects, false);
        SetActive(defeatObjects, false);
        won = SceneHandOver::PvPTrophyResult > 0;
    }
    if (won) {
        SetActive(victoryObjects, true);
        Play(AudioClipID::Victory, 0.6f);
    } else {
        SetActive(defeatObjects, true);
        Play(AudioClipID::Lose, 0.6f);
    }
}

// ---- the count ----

engine::Routine FightDoneView::GiveLoot() {
    runningLootRoutine = true;
    co_await engine::WaitForSeconds(0.33f * SpeedUpFactor);
    co_await engine::WaitForSeconds(0.33f * SpeedUpFactor);

    // Judged by the plain amounts without bonuses, each on its own: 29 gold and 29 rage do not add
    // up to an offer. Rage does not count if the obsidian chest was opened, while gold still does.
    const bool worthAnAdvert =
        run_.battleGold >= kAdvertThreshold || (run_.rage >= kAdvertThreshold && !run_.didOpenObsidianChest);
    if (worthAnAdvert && RewardedAdverts::Get().CanAdAppear(AdPlacement::DoubleRewardAfterFight)) {
        SetActive(adButton, true);
        LaidOut(*adButton);
        if (adBob != nullptr) adBob->Show();
    }
    co_await engine::WaitForSeconds(0.33f * SpeedUpFactor);

    SetActive(GoldFromBattle, true);
    if (run_.battleGold > 0) {
        PlayCoin();
        if (goldFX) goldFX->Play();
    }
    co_await engine::WaitForSeconds(SpeedUpFactor);

    SetActive(RubiesFromBattle, true);
    if (run_.battleRuby > 0) {
        Play(AudioClipID::CollectRuby, 1.0f);
        if (rubyFX) rubyFX->Play();
    }
    co_await engine::WaitForSeconds(SpeedUpFactor);

    if (obsidianPoints > 0) {
        Play(AudioClipID::RageLevelUp1, 1.0f);
        co_await engine::WaitForSeconds(SpeedUpFactor);
    }

    SetActive(XPFromBattle, true);
    if (run_.rage > 0) {
        Play(AudioClipID::RageBonus, 1.0f);
        if (rageFX) rageFX->Play();
    }
    co_await engine::WaitForSeconds(0.75f * SpeedUpFactor);

    // Gold: what the profile already holds, shown coming in.
    goldInLoop = run_.battleGold + goldBonusFromFeverDream;
    // The bonus is part of goldInLoop now, so its separate line goes. With 40 gold and a bonus of
    // 10, the row counts down from 50.
    SetText(goldBonus, "");
    // Passed by pointer, since AddOneGold writes this same member to the label while CountGold
    // lowers it.
    co_await CountGold(&goldInLoop, 0.01f);
    co_await engine::WaitForSeconds(SpeedUpFactor);

    while (rubiesToCount_ > 0) {
        co_await engine::WaitForSeconds(0.01f * SpeedUpFactor);
        TurnOneBattleRubyIntoRuby();
        // The sped-up count takes two rubies per tick; the second check keeps an odd last ruby
        // from driving the counter below zero.
        if (SpeedUpFactorLoot && rubiesToCount_ > 0) TurnOneBattleRubyIntoRuby();
    }
    co_await engine::WaitForSeconds(SpeedUpFactor);

    // Experience: the run's rage, then each bonus on top.
    rageTemp = reachedMaxLevel ? 0 : run_.rage;
    // The row climbs as each bonus joins: 50 rage with bonuses of 10, 5 and 25 reads 60, 65 and
    // 90. At the top level no bonus is added.
    for (int bonus : {xpBonusFromItemBonus, xpBonusFromStatue, xpBonusFromFeverDream}) {
        if (bonus <= 0 || reachedMaxLevel) continue;
        rageTemp += bonus;
        SetXpBattleLevel(std::to_string(rageTemp));
        co_await engine::WaitForSeconds(0.05f * SpeedUpFactor);
    }
    if (xpBonusFromItemBonus > 0 || xpBonusFromStatue > 0 || xpBonusFromFeverDream > 0) {
        SetText(XpBonus, "");
        co_await engine::WaitForSeconds(0.05f * SpeedUpFactor);
    }
    // Only what the hero could take is counted (nothing past the top level).
    rageTemp = reachedMaxLevel ? 0 : std::min(rageTemp, xpToCount_);
    SetXpBattleLevel(std::to_string(rageTemp));
    if (rageTemp > 0) Play(AudioClipID::ReceiveRage, 1.0f);

    co_await CountExperience(&rageTemp);
    co_await engine::WaitForSeconds(0.25f * SpeedUpFactor);

    // If an advert payout has begun, its own count follows and GiveAdLoot shows the buttons at its
    // end.
    if (!runningAdRoutine) ShowEndButtons();
    SetActive(speedUpButton, false);
    SetActive(&ShowMoreLevelsButton->gameObject(), true);
    // GiveAdLoot polls this flag and starts its count once it drops.
    runningLootRoutine = false;
    ShowInstructionArrow();
}

// Moves gold from the given counter to the shown total, one unit at a time even when a tick takes
// several. The same routine serves the run and the advert; the address tells it whether the advert
// labels need refreshing.
engine::Routine FightDoneView::CountGold(int* left, float tickSeconds) {
    while (*left > 0) {
        co_await engine::WaitForSeconds(tickSeconds * SpeedUpFactor);
        // Stops exactly at zero: with 2 left and 4 units per tick, only 2 are added. The speed is
        // asked for again on each tick.
        for (int units = FastGold() ? 1 + ExtraGoldUnits() : 1; units > 0 && *left > 0; --units) {
            --*left;
            AddOneGold();
        }
        if (left == &goldFromAd) SetAdLabels();
    }
}

engine::Routine FightDoneView::CountExperience(int* left) {
    // The top level, reached on the way, empties what is left.
    while (*left > 0) {
        // Kept from before the tick, so CheckForLevelUp can compare it with the level the new
        // experience reaches.
        const int level = shownLevel_;
        // The fast mode leaves out this pause and is paced by the frame wait at the end of the
        // loop alone.
        if (!FastXP()) co_await engine::WaitForSeconds(0.01f * SpeedUpFactor);
        for (int units = FastXP() ? 1 + ExtraXPUnits() : 1; units > 0 && *left > 0; --units) {
            --*left;
            AddOneXP();
        }
        if (left == &xpFromAd) {
            SetAdLabels();
        } else {
            SetXpBattleLevel(std::to_string(*left));
        }
        // Waits through every level panel. Closing the panel of the top level sets the counter to
        // zero, and the loop then ends.
        co_await CheckForLevelUp(level);
        // Every tick shows for a frame at least, in the fast mode too.
        co_await engine::NextFrame();
    }
}

void FightDoneView::TurnOneBattleRubyIntoRuby() {
    // Lowered first, because AddOneRuby writes the remaining number to the run's label.
    --rubiesToCount_;
    AddOneRuby();
}

// Changes the display only; the profile got the gold long before. The caller lowers its counter
// first, so the run's label shows what is left after this piece.
void FightDoneView::AddOneGold() {
    ++shownGold_;
    SetLootGoldLabel(goldInLoop);
    SetPartyGoldLabel();
    // One coin sound for every 5 pieces, or for every 50 in the fast count, where several pieces
    // fall into one tick.
    if (speedCount % (FastGold() ? 50 : 5) == 0) PlayCoin();
    ++speedCount;
}

void FightDoneView::AddOneRuby() {
    ++shownRubies_;
    SetText(RubiesFromBattleLabel, ExtensionMethods::ToCurrencyString(std::max(rubiesToCount_, 0)));
    SetRubyLabel();
    // At normal speed each ruby has its sound; sped up, every third one does.
    if (!SpeedUpFactorLoot) {
        PlayCoin();
        return;
    }
    if (speedCountRuby % 3 == 0) PlayCoin();
    ++speedCountRuby;
}

void FightDoneView::AddOneXP() {
    ++shownXP_;
    SetXPSlider();
}

// Large amounts are divided so that the number of ticks stays roughly level however much was won.
// If the divisor were 100, 600 gold would give 6 extra units, 7 per tick and 86 ticks. The
// starting amount is used, not what is left, so the pace does not drop towards the end.
int FightDoneView::ExtraGoldUnits() const {
    return collectedGoldWas > kManyGold ? collectedGoldWas / extraSpeedModifier : kFastExtraUnits;
}

int FightDoneView::ExtraXPUnits() const {
    return collectedXPWas > kManyXP ? collectedXPWas / extraSpeedModifier : kFastExtraUnits;
}

// Stays in force through the advert's count as well; only ShowAfterFight sets the speed back.
void FightDoneView::SpeedUpButton() {
    SpeedUpFactor = kSpeedUpFactor;
    SpeedUpFactorLoot = true;
    SetActive(speedUpButton, false);
}

// ---- the double-reward advert ----

void FightDoneView::OnPressDoubleReward() {
    // Only asks for the advert. The payment is made in GiveAdReward, and the button is hidden at
    // once so that the offer can be taken once.
    RewardedAdverts::Get().ShowAd(AdPlacement::DoubleRewardAfterFight);
    if (adBob != nullptr) adBob->Hide();
    SetActive(adButton, false);
}

void FightDoneView::GiveAdReward() {
    // Set before anything waits, so the count's end leaves the buttons to this payout.
    runningAdRoutine = true;
    Party& party = Party::Instance();
    if (goldFromAd > 0) party.AddGold(goldFromAd, false);
    if (rubiesFromAd > 0) party.AddRuby(rubiesFromAd, false);
    goldFromAd = std::max(goldFromAd, 0);
    rubiesFromAd = std::max(rubiesFromAd, 0);
    // The run's experience is in the profile already, so only the room left below the top level
    // can be filled. The member takes the amount really paid, and the count then shows no more
    // than that.
    xpFromAd = reachedMaxLevel ? 0 : PayExperience(xpFromAd);
    // Saved before the second count starts, so leaving during the animation costs the player
    // nothing.
    SaveHandler::Instance().SaveToFileAndSyncToCloud(true);

    if (fromAd) {
        engine::Transform& panel = LaidOut(*fromAd);
        // Only x is reset to the start of the slide; the panel keeps its height.
        engine::Vec3 start = panel.localPosition();
        start.x = 0.0f;
        panel.SetLocalPosition(start);
        fromAd->SetActive(true);
        SetAdLabels();
        fromAdMove_.Kill();
        fromAdMove_ = engine::Tween::LocalMoveX(panel, kFromAdShownX, 0.5f);
    }
    StartCoroutine(GiveAdLoot());
}

engine::Routine FightDoneView::GiveAdLoot() {
    // The run's count may have finished and shown these already. They go away again until the
    // second count is through.
    for (engine::GameObject* hidden : {retryButton, toMapButton, inventoryButton, shopButton}) SetActive(hidden, false);
    co_await engine::WaitForSeconds(0.2f);
    runningAdRoutine = true;
    while (runningLootRoutine) co_await engine::WaitForSeconds(0.1f);
    // From here on the two counts cannot overlap, which they must not, as both move the same shown
    // totals, levels and speed counters.
    co_await engine::WaitForSeconds(0.2f);

    co_await CountGold(&goldFromAd, 0.02f);
    co_await engine::WaitForSeconds(0.75f * SpeedUpFactor);

    while (rubiesFromAd > 0) {
        co_await engine::WaitForSeconds(0.02f * SpeedUpFactor);
        // Two rubies per tick, with the check repeated so that an odd number ends at zero.
        for (int n = 0; n < 2 && rubiesFromAd > 0; ++n) {
            --rubiesFromAd;
            AddOneRuby();
        }
        SetAdLabels();
    }
    co_await engine::WaitForSeconds(0.75f * SpeedUpFactor);
    if (xpFromAd > 0) Play(AudioClipID::ReceiveRage, 1.0f);

    co_await CountExperience(&xpFromAd);

    // Lowered before the buttons appear, so that their ways out find no payout running.
    runningAdRoutine = false;
    ShowEndButtons();
}

// ---- the end ----

void FightDoneView::ShowEndButtons() {
    ShowMapAndRetryButtons();
    for (engine::GameObject* shown : {shopButton, inventoryButton, settingsButton}) SetActive(shown, true);
}

void FightDoneView::ShowMapAndRetryButtons() {
    if (obsidianPoints > 0) {
        ShowObsidianPopUp();
        // Zeroed once shown, so the second call after an advert does not open the pop-up again.
        obsidianPoints = 0;
    }
    // The treasure level offers no retry and always the way to the world. Elsewhere a win shows
    // the world button and a defeat the retry button.
    if (HandedOverLevel() == LocationID::TreasureLevel) {
        SetActive(retryButton, false);
        SetActive(toWorldButton2, true);
    } else {
        ShowRetryButton();
        SetActive(toWorldButton2, run_.didBeatLevel);
    }
    SetActive(toMapButton, true);
}

void FightDoneView::ShowObsidianPopUp() {
    HideRetryFx();
    if (!ObsidianPopup) return;
    ObsidianPopup->SetActive(true);
    ObsidianPopup->transform().SetLocalPosition({0.0f, -100.0f, 0.0f});
    engine::Tween::LocalMoveY(ObsidianPopup->transform(), 0.0f, 0.5f);
    Play(AudioClipID::ObsidianSkillPoint, 0.75f);
}

void FightDoneView::HideObsidianPopUp() {
    SetActive(ObsidianPopup, false);
    SetActive(retryFx, true);
}

void FightDoneView::ShowRetryButton() {
    SetActive(retryButton, !run_.didBeatLevel);
}

void FightDoneView::HideRetryFx() {
    SetActive(retryFx, false);
}

// ---- ways out ----

void FightDoneView::PressToWorld() {
    // Nothing leaves before everything paid has been shown; it is saved already.
    if (IsCounting()) return;
    // Handed over before the load, so the result is in place when the world scene comes up.
    SceneHandOver::SetDidBeatLevel(run_.didBeatLevel);
    HeroServices::Get().LoadWorldScene(true);
}

void FightDoneView::PressRetry() {
    if (IsCounting()) return;
    LocationID level = HandedOverLevel();
    if (ExtensionMethods::IsOfLevelType(level, LevelType::PvP)) level = PvPGameBalancer::GetLevelFromLeague();
    auto* views = ViewManagerWorld::Instance();
    // Without the start-fight view in the scene the fight starts at once, as without potions.
    if (!GameBalancer::ShowStartFightView() || views == nullptr || views->GetView(ViewType::StartFightView) == nullptr) {
        FightDoneServices::Get().LoadFightScene(level);
        return;
    }
    // The view starts what it is handed: a league level's retry races in the league the
    // trophies reach now, not the one the hand-over names.
    SceneHandOver::StartFightViewLocation = static_cast<int>(level);
    SetActive(retryButton, false);
    // Counts only retries that go through the start-fight view. With a configured value of 3, the
    // third retry brings the offer and starts again from zero. Retries before the mission is
    // finished count too, so the first one after it may already qualify.
    ++RetriesThisSessionWithoutIapScreen;
    if (Party::Instance().GetHeroCharacter().HasFinishedMission(LocationID::Fight_2_1) &&
        RetriesThisSessionWithoutIapScreen >= RemoteConfigValues::Instance().ShowIAPScreenEveryXFight) {
        FightDoneServices::Get().OpenStartupIAP(false);
        RetriesThisSessionWithoutIapScreen = 0;
    }
    views->OpenView(ViewType::StartFightView, nullptr);
}

// Opens the view over this one if the scene has it. Otherwise the player is sent to the world and
// the callback is dropped; during a count PressToWorld refuses, and nothing happens.
void FightDoneView::OpenOrGoToWorld(game::ViewType type, std::function<void()> onClose) {
    auto* views = ViewManagerWorld::Instance();
    if (views != nullptr && views->GetView(type) != nullptr) {
        views->OpenView(type, std::move(onClose));
        return;
    }
    // The screen lives in the world hub: that is where the player finds it.
    PressToWorld();
}

void FightDoneView::PressStore() {
    HideRetryFx();
    // The callback holds a Ref instead of a bare pointer, so it does nothing if this view is gone
    // when the shop closes.
    OpenOrGoToWorld(ViewType::Shop, [self = engine::Ref<FightDoneView>(this)] {
        if (auto* view = self.Get()) view->OnComingBackFromStore();
    });
}

void FightDoneView::PressInventory() {
    SetActive(Cards, false);
    HideRetryFx();
    OpenOrGoToWorld(ViewType::Inventory, [self = engine::Ref<FightDoneView>(this)] {
        if (auto* view = self.Get()) view->OnComingBackFromInventory();
    });
}

void FightDoneView::PressSettings() {
    HideRetryFx();
    OpenOrGoToWorld(ViewType::Settings, nullptr);
}

void FightDoneView::OnComingBackFromStore() {
    SetActive(retryFx, true);
    SetPartyGoldLabel();
    // The visit may have settled what the arrow pointed at, so it is taken down and chosen anew
    // from the present state.
    if (auto* arrow = TutorialArrow.Get()) arrow->Hide();
    ShowEquipOrTutorialArrow();
}

void FightDoneView::OnComingBackFromInventory() {
    SetActive(retryFx, true);
    if (auto* arrow = TutorialArrow.Get()) arrow->Hide();
    ShowEquipOrTutorialArrow();
}

// ---- tutorial arrows ----

bool FightDoneView::ShowRageToXpTutorial() {
    return Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1) == 1 &&
           HandedOverLevel() == LocationID::Fight_1_1;
}

// Handed to the arrow as its condition. It holds at exactly level 2, with the first gloves owned
// and the glove slot still empty.
bool FightDoneView::EquipItemArrowRequirment() {
    const Character& hero = Party::Instance().GetHeroCharacter();
    return !hero.equipment.HasItemEquippedToSlot(ItemSlot::Gloves) &&
           hero.equipment.HasItem(ItemSeedController::FirstGloveItemFromLevelUp) && hero.Level == 2;
}

bool FightDoneView::BuyInStoreArrowRequirment() {
    const Party& party = Party::Instance();
    return party.GetGold() > kBuyItemsGold && !party.HasChoice(InGameChoices::HasPurchasedItem);
}

// The rage explanation takes precedence; if its condition fails, the arrow for the inventory or
// the shop is tried instead.
void FightDoneView::ShowInstructionArrow() {
    InstructionArrow* arrow = TutorialArrow.Get();
    const bool shown = arrow != nullptr &&
                       arrow->TryInitArrow(ExtensionMethods::ToColorString(T("Tutorial.Step4")), RagetToXpTutorialPoint,
                                           0, ShowRageToXpTutorial, 0.0f, false, {0.0f, 0.0f}, kRageTipTextSize);
    if (!shown) {
        ShowEquipOrTutorialArrow();
        return;
    }
    // Left of the bubble, pointing up at the experience row it explains.
    if (arrow->Arrow && arrow->backgroundTransform) {
        const float side = arrow->Arrow->GetComponent<engine::RectTransform>()->size().x;
        // Half the bubble, half the arrow and the gap, measured from the middle. A bubble 200 wide
        // and an arrow 40 wide put the arrow at -100 - 20 - 4 = -124.
        const float x = -arrow->backgroundTransform->size().x / 2.0f - side / 2.0f - kRageTipArrowGap;
        arrow->Arrow->transform().SetLocalPosition({x, kRageTipArrowY, 0.0f});
        arrow->Arrow->transform().SetLocalRotation(0.0f);
    }
}

void FightDoneView::ShowEquipOrTutorialArrow() {
    InstructionArrow* arrow = TutorialArrow.Get();
    if (arrow == nullptr) return;
    engine::Transform* inventory = inventoryButton ? &inventoryButton->transform() : nullptr;
    if (arrow->TryInitArrow(T("Inventory.Equip"), inventory, kArrowAboveButton, EquipItemArrowRequirment, 0.0f, false,
                            {0.0f, 0.0f}, kArrowTextSize)) {
        // The inventory points on at the item to equip.
        auto* views = ViewManagerWorld::Instance();
        // The cast gives null both for a missing inventory view and for one that does not take the
        // flag, so either case is skipped.
        if (auto* flag = dynamic_cast<InventoryArrowFlag*>(views ? views->GetView(ViewType::Inventory) : nullptr))
            flag->showInstructionArrow = true;
        return;
    }
    engine::Transform* shop = shopButton ? &shopButton->transform() : nullptr;
    // Reached only when the equip hint was refused; the last choice, so its result is not looked
    // at.
    arrow->TryInitArrow(T("AfterFight.BuyItems"), shop, kArrowAboveButton, BuyInStoreArrowRequirment, 0.0f, false,
                        {0.0f, 0.0f}, kArrowTextSize);
}

// ---- labels ----

void FightDoneView::SetRubyLabel() {
    SetText(CurrentDimaondsParty, ExtensionMethods::ToCurrencyString(shownRubies_));
}

void FightDoneView::SetLootGoldLabel(int gold) {
    SetText(GoldFromBattleLabel, ExtensionMethods::ToCurrencyString(std::max(gold, 0)));
}

void FightDoneView::SetPartyGoldLabel() {
    SetText(CurrentGoldParty, ExtensionMethods::ToCurrencyString(shownGold_));
}

void FightDoneView::SetXpBattleLevel(const std::string& text) {
    if (!reachedMaxLevel) SetText(XPFromBattleLabel, text);
}

void FightDoneView::SetAdLabels() {
    SetText(goldFromAdLabel, ExtensionMethods::ToCurrencyString(goldFromAd));
    SetText(rubiesFromAdLabel, ExtensionMethods::ToCurrencyString(rubiesFromAd));
    SetText(xpFromAdLabel, std::to_string(xpFromAd));
}

// Climbs from the shown level as far as the counted experience allows, but never past the
// profile's level. The profile was paid first, so it is the ceiling the display catches up with.
int FightDoneView::LevelOfShownXP() const {
    const int top = Party::Instance().GetHeroCharacter().Level;
    int level = shownLevel_;
    while (level < top && Character::ShouldLevelUp(shownXP_, level)) ++level;
    return level;
}

void FightDoneView::SetXPSlider() {
    if (XPSlider == nullptr || XPSlider->IsAtMax()) return;
    // Taken from the experience, since shownLevel_ lags behind until CheckForLevelUp has presented
    // the new level.
    const int level = LevelOfShownXP();
    const int previous = GameBalancer::GetNextLevelXPRequirement(level - 1);
    const int next = GameBalancer::GetNextLevelXPRequirement(level);
    // Requirements are running totals. If the level began at 200 and the next begins at 350, 260
    // experience fills 60 of 150.
    XPSlider->Set(shownXP_ - previous, next - previous);
}

// ---- keys ----

void FightDoneView::SelectNextUnlock(int step) {
    std::vector<UnlockAtLevelUI*> shown;
    const bool moreShown = IsShown(MoreLevels);
    for (const auto* row : {&levelUnlock, &levelUnlockNext1, &levelUnlockNext2, &levelUnlockNext3}) {
        // The three later rows can be stepped through only while they are folded out.
        if (row != &levelUnlock && !moreShown) continue;
        for (UnlockAtLevelUI* widget : *row)
            if (IsShown(&widget->gameObject())) shown.push_back(widget);
    }
    if (shown.empty()) return;
    const auto at = std::find(shown.begin(), shown.end(), pressedUnlocked);
    const int count = static_cast<int>(shown.size());
    // With nothing selected, stepping right begins at the first widget and stepping left at the
    // last.
    int next = step > 0 ? 0 : count - 1;
    // Adding the count before the remainder keeps it from going negative. With three widgets, a
    // step left from 0 gives (0 - 1 + 3) % 3 = 2, and a step right from 2 gives 0.
    if (at != shown.end()) next = (static_cast<int>(at - shown.begin()) + step + count) % count;
    PressLevelUiDetail(shown[static_cast<std::size_t>(next)]);
}

bool FightDoneView::OtherViewIsOpen() const {
    const auto* views = ViewManagerWorld::Instance();
    if (views == nullptr) return false;
    for (const auto& ref : views->views) {
        const View* view = ref.Get();
        if (view != nullptr && view != this && view->IsShowing) return true;
    }
    return false;
}

void FightDoneView::Update() {
    // Another open view has the keyboard to itself; without this check its keys would also work
    // the buttons underneath.
    if (!IsShowing || OtherViewIsOpen()) return;
    // The open panel takes the keys first.
    if (IsShown(ObsidianPopup)) {
        if (ClosePressed()) HideObsidianPopUp();
        // Returns even when no key was pressed. The key that closes a panel must not also speed up
        // the count or press a button behind it in the same frame.
        return;
    }
    if (IsShown(firstDeathText)) {
        if (ClosePressed()) CloseFirstDeathText();
        return;
    }
    if (IsShown(LevelUpDetailsParent)) {
        if (ClosePressed()) PressCloseLevelUpDetails();
        return;
    }
    if (IsShown(speedUpButton) && ConfirmPressed()) SpeedUpButton();
    if (Pressed(engine::Key::A, adButton)) OnPressDoubleReward();
    if (Pressed(engine::Key::L, &ShowMoreLevelsButton->gameObject())) OnPressShowMoreLevels();
    if (engine::Input::GetKeyDown(engine::Key::Right)) SelectNextUnlock(1);
    if (engine::Input::GetKeyDown(engine::Key::Left)) SelectNextUnlock(-1);
    // One chain, so at most one way out is taken per frame even if several keys go down together.
    if (Pressed(engine::Key::R, retryButton)) {
        PressRetry();
    } else if (Pressed(engine::Key::W, toWorldButton2) || Pressed(engine::Key::M, toMapButton)) {
        PressToWorld();
    } else if (Pressed(engine::Key::B, shopButton)) {
        PressStore();
    } else if (Pressed(engine::Key::I, inventoryButton)) {
        PressInventory();
    } else if (Pressed(engine::Key::S, settingsButton)) {
        PressSettings();
    }
}

}  // namespace game

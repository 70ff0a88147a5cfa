/*
 * Runs the two chests of the road as timed coroutines, from arrival to the hero running on. The
 * bounty chest opens by itself and counts its gold up coin by coin on the scene's black overlay,
 * ever faster. The secret chest shows a button first; once continued, it draws a random reward,
 * reveals it entry by entry on its own overlay and then pays it out. Both credit the reward after
 * the show has ended and call StartRunningAgain as their last step.
 */
#include "game/levels/ChestLocations.h"

#include <algorithm>
#include <array>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/levels/SecretChestOverlay.h"
#include "game/common/RandomHelper.h"
#include "game/common/TextExtensions.h"
#include "game/levels/StopServices.h"
#include "game/hero/Achievements.h"
#include "game/views/FadeInLevel.h"

namespace game {
namespace {

StopServices& Services() { return StopServices::Get(); }

// The scene's black overlay, which carries the chests' gold label. It switches itself off once the
// scene's opening fade is over, so it is looked up among inactive objects too.
FadeInLevel* Overlay() {
    const std::vector<FadeInLevel*> overlays = engine::FindObjectsOfType<FadeInLevel>(true);
    return overlays.empty() ? nullptr : overlays.front();
}

// Switches the overlay on with every update, since it may have turned itself off; without an
// overlay the count goes on unseen.
void SetGoldLabel(int amount) {
    FadeInLevel* overlay = Overlay();
    if (overlay == nullptr) return;
    overlay->gameObject().SetActive(true);
    overlay->SetGoldLabel(amount);
}

// An overlay whose background still has an alpha of 0.01 or more is left on, as it is still
// covering the scene.
void HideGoldLabel() {
    FadeInLevel* overlay = Overlay();
    if (overlay == nullptr) return;
    overlay->HideGoldLabel();
    // A clear overlay left on would catch every tap meant for the HUD.
    if (overlay->background == nullptr || overlay->background->GetColor().a < 0.01f) overlay->TurnOff();
}

// An empty sprite name keeps the picture the chest already has.
void ShowChest(engine::SpriteRenderer* chest, const std::string& sprite) {
    if (chest != nullptr && !sprite.empty()) chest->SetSprite(sprite);
}

void SetSortingOrder(engine::SpriteRenderer* chest, int order) {
    if (chest != nullptr) chest->sortingOrder = order;
}

void PlayCoinSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayCoinSound();
}

}  // namespace

// ---- ChestLocationEvent ----

ChestLocationEvent::ChestLocationEvent() { RegisterMethod("IncreaseLoopSpeed", [this] { IncreaseLoopSpeed(); }); }

// Setting loops back to 0 lets the pace of the coin count start from its slowest step again.
void ChestLocationEvent::Init() {
    Type = LevelLocationType::BountyChest;
    if (auto* fountain = chestOpenParticles.Get()) fountain->gameObject().SetActive(false);
    ShowChest(chestSprite.Get(), CloseSprite);
    loops = 0;
    LevelLocation::Init();
}

void ChestLocationEvent::TriggerOnCharacterEnterBehaviour() {
    LevelLocation::TriggerOnCharacterEnterBehaviour();
    StartCoroutine(DoChestRoutine());
}

engine::Routine ChestLocationEvent::DoChestRoutine() {
    Services().ShowBountyChest(gameObject());
    battlefx::Sound(AudioClipID::Victory, 0.6f);
    co_await engine::WaitForSeconds(0.4f);
    // Nobody has to press anything here: the chest continues by itself 0.4 seconds after the
    // fanfare.
    OnPressContinue();
}

void ChestLocationEvent::OnPressContinue() {
    StartCoroutine(DoRewardRoutine());
    AchievementProgress::Get().AddSecretChestProgress();
}

// The wait in seconds before the next coin. Loops 1 to 10 pick entries 0 to 9, so 1 gives 0.3 and
// 4 gives 0.03; a value outside that range gives the shortest wait, 0.002.
float ChestLocationEvent::GetGoldSpeed(int loops) {
    static constexpr std::array<float, 10> kSpeeds{0.3f, 0.2f, 0.06f, 0.03f, 0.016f, 0.012f, 0.008f, 0.004f, 0.002f, 0.002f};
    return loops >= 1 && loops <= 10 ? kSpeeds[static_cast<std::size_t>(loops - 1)] : 0.002f;
}

int ChestLocationEvent::GetGold() { return GameBalancer::GetGoldForBountyChest(); }

// One tick of the acceleration, which drives both the coin pace and the effects. At the tenth tick
// the fountain emits at a rate of 20 and the shake gains 1.0 speed, as it does again at 20, 30 and
// so on.
void ChestLocationEvent::IncreaseLoopSpeed() {
    ++loops;
    SetEmissionGoldFountain(2 * loops);
    if (loops % 10 == 0) {
        if (auto* shake = shaker.Get()) shake->SetSpeed(shake->speed() + 1.0f);
    }
}

void ChestLocationEvent::SetEmissionGoldFountain(int emissionOverTime) {
    if (auto* fountain = chestOpenParticles.Get()) fountain->rateOverTime = static_cast<float>(emissionOverTime);
}

engine::Routine ChestLocationEvent::DoRewardRoutine() {
    if (auto* idle = particles.Get()) idle->gameObject().SetActive(false);
    // Lifts the chest in the drawing order while the backdrop fades in; the end of the routine
    // puts it back to -1.
    SetSortingOrder(chestSprite.Get(), 5000);
    if (auto* backdrop = sr.Get()) engine::Tween::Fade(*backdrop, 0.8f, 1.0f);
    co_await engine::WaitForSeconds(1.0f);

    ShowChest(chestSprite.Get(), OpenSprite);
    battlefx::Sound(AudioClipID::OpenChest, 0.6f);
    PlayWiggle();
    if (auto* effect = onInterActFx.Get()) effect->Play();
    if (auto* fountain = chestOpenParticles.Get()) {
        fountain->gameObject().SetActive(true);
        fountain->Play();
    }
    SetGoldLabel(0);
    co_await engine::WaitForSeconds(0.35f);

    if (auto* shake = shaker.Get()) shake->Play();
    co_await engine::WaitForSeconds(0.45f);

    // Brings loops to 1 before the first coin. At 0, GetGoldSpeed would fall through to its
    // shortest wait and the count would begin at full speed.
    IncreaseLoopSpeed();
    // The name must match the one registered in the constructor and the one given to CancelInvoke
    // below.
    InvokeRepeating("IncreaseLoopSpeed", 0.1f, 0.1f);
    int goldToGet = GetGold();
    goldReceived = 0;
    while (goldToGet > 0) {
        // Reads loops anew for every coin, so the repeating ticks shorten the waits while the
        // count is under way.
        co_await engine::WaitForSeconds(GetGoldSpeed(loops));
        --goldToGet;
        ++goldReceived;
        // Goes by the coins still to come: with 7 gold the sound plays when 6, 3 and 0 are left.
        if (goldToGet % 3 == 0) PlayCoinSound();
        SetGoldLabel(goldReceived);
    }
    if (auto* fountain = chestOpenParticles.Get()) fountain->Stop();
    if (auto* shake = shaker.Get()) shake->Stop();
    // Without this the ticks would go on raising the fountain's rate and the shake's speed after
    // the count is over.
    CancelInvoke("IncreaseLoopSpeed");
    co_await engine::WaitForSeconds(0.5f);

    ShowChest(chestSprite.Get(), CloseSprite);
    co_await engine::WaitForSeconds(0.5f);

    if (auto* backdrop = sr.Get()) engine::Tween::Fade(*backdrop, 0.0f, 1.0f);
    // Lasts as long as the backdrop's fade, so the gold label stays up until the scene is clear
    // again.
    co_await engine::WaitForSeconds(1.0f);

    HideGoldLabel();
    // The coins counted above were for show; the whole sum is credited here in one go.
    Services().AddBattleGold(goldReceived, false);
    co_await engine::WaitForSeconds(0.5f);

    SetSortingOrder(chestSprite.Get(), -1);
    StartRunningAgain();
}

// ---- SecretChestLocation ----

void SecretChestLocation::Init() {
    Type = LevelLocationType::SecretChest;
    if (auto* burst = chestOpenParticles.Get()) burst->gameObject().SetActive(false);
    if (auto* overlay = SecretChestOverlay::Instance(); overlay != nullptr && overlay->chestUI != nullptr) {
        overlay->chestUI->gameObject().SetActive(false);
    }
    ShowChest(chestSprite.Get(), CloseSprite);
    // Cleared before the hero arrives; OnTouchedByHero may set it again.
    ForceCommonKey = false;
    LevelLocation::Init();
}

void SecretChestLocation::OnTouchedByHero() {
    // When the party's count of secret chests is exactly 1, the reward will hold at least one key.
    // The flag is used later, in DrawReward.
    if (Party::Instance().GetLevelLocationCount(LevelLocationType::SecretChest) == 1) ForceCommonKey = true;
    LevelLocation::OnTouchedByHero();
}

void SecretChestLocation::TriggerOnCharacterEnterBehaviour() {
    LevelLocation::TriggerOnCharacterEnterBehaviour();
    StartCoroutine(DoChestRoutine());
}

// Ends after showing the button; the reward waits for OnPressContinue, unlike the bounty chest's.
engine::Routine SecretChestLocation::DoChestRoutine() {
    co_await engine::WaitForSeconds(0.1f);
    Services().ShowChestButton(transform().position());
}

void SecretChestLocation::OnPressContinue() {
    battlefx::Sound(AudioClipID::StartLevel, 0.75f);
    StartCoroutine(DoRewardRoutine());
}

// Of the draws 0 to 99, 25 give nothing, 50 give 5, 15 give 20, 9 give 50 and the last one gives
// 100, an average of 11 rubies if they are equally likely.
int SecretChestLocation::RubysOfDraw(int draw) {
    if (draw < 25) return 0;
    if (draw < 75) return 5;
    if (draw < 90) return 20;
    if (draw < 99) return 50;
    return 100;
}

// Of the draws 0 to 99, 50 give one potion, 25 give two, 15 give allPotions and the top 10 give
// none, so the highest draws are not the best here. A draw of 80 with allPotions at 4 gives 4.
int SecretChestLocation::PotionsOfDraw(int draw, int allPotions) {
    if (draw < 50) return 1;
    if (draw < 75) return 2;
    if (draw < 90) return allPotions;
    return 0;
}

// Gives one key at most. Of the draws 0 to 99, 64 give none, 14 a Common, 17 a Rare, 3 an Epic and
// 2 a Set key; 77 is the last Common and 78 the first Rare.
std::vector<ChestViewChestType> SecretChestLocation::KeysOfDraw(int draw) {
    if (draw < 64 || draw >= 100) return {};
    if (draw < 78) return {ChestViewChestType::Common};
    if (draw < 95) return {ChestViewChestType::Rare};
    if (draw < 98) return {ChestViewChestType::Epic};
    return {ChestViewChestType::Set};
}

int SecretChestLocation::GetGold() { return GameBalancer::GetGoldForBountyChest() * 5; }

int SecretChestLocation::GetRubys() { return RubysOfDraw(RandomHelper::RangeRandom(0, 100)); }

int SecretChestLocation::GetPotionCount() {
    return PotionsOfDraw(RandomHelper::RangeRandom(0, 100), Services().CountAllPotions());
}

std::vector<ChestViewChestType> SecretChestLocation::GetKeys() { return KeysOfDraw(RandomHelper::RangeRandom(0, 100)); }

// Rolls rubies, potions and keys separately, so a poor draw of one says nothing about the others.
// Nothing is credited here; DoRewardRoutine does that after the reveal.
SecretChestLocation::Reward SecretChestLocation::DrawReward() const {
    Reward drawn;
    drawn.gold = GetGold();
    drawn.rubies = GetRubys();
    drawn.potions = GetPotionCount();
    drawn.keys = GetKeys();
    // Never more refills than there are empty slots to fill.
    drawn.potions = std::min(drawn.potions, Services().CountUsedPotions());
    // Fills an empty draw and does not add to a lucky one: a drawn Rare key stays the single key.
    if (ForceCommonKey && drawn.keys.empty()) drawn.keys = {ChestViewChestType::Common};
    return drawn;
}

// Works without an overlay too: its steps are skipped, while the waits, the draw and the payout
// still run. The world UI hidden at the start has to be shown again before the hero runs on.
engine::Routine SecretChestLocation::DoRewardRoutine() {
    SecretChestOverlay* overlay = SecretChestOverlay::Instance();
    Services().SetVisablityWorldCanvasUI(false);
    if (overlay != nullptr) overlay->Setup();
    Services().SetDidOpenObsidianChest();
    co_await engine::WaitForSeconds(0.15f);

    if (overlay != nullptr && overlay->chestUI != nullptr) overlay->chestUI->gameObject().SetActive(true);
    if (auto* effect = onInterActFx.Get()) effect->Play();
    PlayWiggle();
    HideFx();
    if (overlay != nullptr && overlay->Fade != nullptr) {
        overlay->Fade->gameObject().SetActive(true);
        engine::Tween::Fade(*overlay->Fade, 0.9f, 1.3f);
    }
    // Outlasts the 1.3 second fade, so the chest opens once the screen is fully dimmed.
    co_await engine::WaitForSeconds(1.5f);

    if (overlay != nullptr && overlay->chestUI != nullptr && !OpenSprite.empty()) overlay->chestUI->SetSprite(OpenSprite);
    ShowChest(chestSprite.Get(), OpenSprite);
    battlefx::Sound(AudioClipID::OpenChest, 0.6f);
    co_await engine::WaitForSeconds(0.05f);

    // Must come before Reveal, which reads the stored reward; the payout below uses the same one,
    // so the amounts match what was shown.
    reward = DrawReward();
    co_await Reveal();

    if (overlay != nullptr && overlay->chestUI != nullptr) {
        overlay->chestUI->gameObject().SetActive(false);
        // The overlay outlives this chest's show, so its picture is closed again for the next use.
        if (!CloseSprite.empty()) overlay->chestUI->SetSprite(CloseSprite);
    }
    if (overlay != nullptr) overlay->FadeOutAll();
    co_await engine::WaitForSeconds(1.2f);

    if (overlay != nullptr && overlay->Fade != nullptr) engine::Tween::Fade(*overlay->Fade, 0.0f, 0.75f);
    co_await engine::WaitForSeconds(1.0f);

    Services().AddBattleGold(reward.gold, false);
    Services().AddBattleRuby(reward.rubies);
    // Refills one potion per pass; DrawReward has already capped the number at the potions used.
    for (int i = 0; i < reward.potions; ++i) Services().RefillRandomPotion(SkillList{}, false);
    // The keys go straight into the profile.
    Party::Instance().AddChestKeys(reward.keys);
    SetSortingOrder(chestSprite.Get(), -1);
    Services().SetVisablityWorldCanvasUI(true);
    co_await engine::WaitForSeconds(1.0f);

    // The fade to clear took 0.75 seconds and is long over, so switching the object off causes no
    // visible jump.
    if (overlay != nullptr && overlay->Fade != nullptr) overlay->Fade->gameObject().SetActive(false);
    StartRunningAgain();
}

// Collects the parts of the reward that are above zero, in the order gold, rubies, potions, keys,
// then shows them one after another. A missing overlay leaves null entries, which keep their wait
// and sound but show nothing.
engine::Routine SecretChestLocation::Reveal() {
    SecretChestOverlay* overlay = SecretChestOverlay::Instance();
    struct Shown {
        engine::GameObject* entry;
        engine::Label* text;
        int count;
        AudioClipID sound;
    };
    std::vector<Shown> shown;
    auto add = [&](engine::GameObject* entry, engine::Label* text, int count, AudioClipID sound) {
        if (count > 0) shown.push_back({entry, text, count, sound});
    };
    add(overlay ? overlay->gold : nullptr, overlay ? overlay->goldText : nullptr, reward.gold, AudioClipID::PickUpCoins1);
    add(overlay ? overlay->rubies : nullptr, overlay ? overlay->rubiesText : nullptr, reward.rubies,
        AudioClipID::TrinketsEquip);
    add(overlay ? overlay->potions : nullptr, overlay ? overlay->potionsText : nullptr, reward.potions,
        AudioClipID::LightArmorEquip);
    const std::array<engine::GameObject*, 4> keyEntries{overlay ? overlay->key1 : nullptr, overlay ? overlay->key2 : nullptr,
                                                        overlay ? overlay->key3 : nullptr, overlay ? overlay->key4 : nullptr};
    const std::array<engine::Label*, 4> keyTexts{overlay ? overlay->key1Text : nullptr, overlay ? overlay->key2Text : nullptr,
                                                 overlay ? overlay->key3Text : nullptr, overlay ? overlay->key4Text : nullptr};
    // Relies on the chest types having the values 0 to 3 in the order of key1 to key4. Equal keys
    // share one entry with their count.
    for (int kind = 0; kind < 4; ++kind) {
        const auto type = static_cast<ChestViewChestType>(kind);
        const int count = static_cast<int>(std::count(reward.keys.begin(), reward.keys.end(), type));
        add(keyEntries[static_cast<std::size_t>(kind)], keyTexts[static_cast<std::size_t>(kind)], count,
            AudioClipID::LightArmorEquip);
    }
    for (const Shown& entry : shown) {
        // The number is set while the entry is still waiting to be switched on, so it appears
        // complete. With gold and one kind of key the reveal takes twice waitPerReveal plus the 3
        // seconds at the end.
        if (entry.text != nullptr) ExtensionMethods::SetTranslatedText(*entry.text, std::to_string(entry.count));
        co_await engine::WaitForSeconds(waitPerReveal);
        if (entry.entry != nullptr) entry.entry->SetActive(true);
        battlefx::Sound(entry.sound, 1.0f);
    }
    co_await engine::WaitForSeconds(3.0f);
}

}  // namespace game

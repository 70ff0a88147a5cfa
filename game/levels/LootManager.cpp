/*
 * Decides what a kill drops and carries gold, rubies and rage from the spill to the run's totals.
 * EnemyKilled rolls gold, cards and rage in turn; gold and rubies go through Spill to a pool and
 * come back as one payment, which a coroutine counts out unit by unit. Rage goes out as orbs that
 * each pay on arrival. Where a pool, an orb or its mover is lacking, the amount is credited
 * without the flight, so the totals don't depend on the visuals.
 */
#include "game/levels/LootManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/levels/Level.h"
#include "game/common/RandomHelper.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Party.h"
#include "game/levels/MoveCoin.h"
#include "game/levels/ResourcePoolGenerator.h"
#include "game/levels/StopHelpers.h"
#include "game/levels/StopServices.h"
#include "game/hero/Achievements.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

StopServices& Services() { return StopServices::Get(); }

// Waits until the end of `frames` frames.
engine::Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame();
}

}  // namespace

// The range test relies on the enum's order: any kind whose value falls between the two ends
// counts as a world boss.
bool KilledEnemy::IsWorldBoss() const {
    const int kind = static_cast<int>(prefabName);
    return (kind >= static_cast<int>(EnemyPrefab::WorldBoss_Thorn) && kind <= static_cast<int>(EnemyPrefab::WorldBoss_Ulfgar)) ||
           prefabName == EnemyPrefab::ThroneBoss;
}

LootManager* LootManager::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("LootManager", parent);
    auto* loot = root->AddComponent<LootManager>();
    loot->GoldParent = engine::GameObject::Create("GoldParent", root);
    loot->XPParent = engine::GameObject::Create("XPParent", root);
    loot->RubyParent = engine::GameObject::Create("RubyParent", root);
    loot->goldPool = root->AddComponent<ResourcePoolGenerator>();
    loot->rubyPool = root->AddComponent<ResourcePoolGenerator>();
    loot->xpPool = root->AddComponent<ResourcePoolGenerator>();
    return loot;
}

void LootManager::Start() {
    // Each pool is checked by itself, so a lost one doesn't keep the others from being filled.
    if (auto* pool = goldPool.Get()) pool->Init(GoldPrefab, GoldParent.Get(), kGoldPoolSize);
    if (auto* pool = xpPool.Get()) pool->Init(XPPrefab, XPParent.Get(), kXpPoolSize);
    if (auto* pool = rubyPool.Get()) pool->Init(rubyPrefab, RubyParent.Get(), kRubyPoolSize);
}

LocationID LootManager::ActiveLocation() {
    const Battlefield* fight = Battlefield::Instance();
    const Level* level = fight != nullptr ? fight->ActiveLevel.Get() : nullptr;
    // Without a running fight or level, the location comes from the scene hand-over.
    return level != nullptr ? level->locationdID : static_cast<LocationID>(SceneHandOver::Level);
}

// ---- a kill ----

void LootManager::EnemyKilled(Enemy& enemy, DamageResult& damageResult) {
    // Copies the few values the loot needs, so the overload below can also work from a record that
    // has no living enemy behind it.
    KilledEnemy killed;
    killed.being = &enemy;
    killed.Level = enemy.Level;
    killed.OrderInLevel = enemy.OrderInLevel;
    killed.prefabName = enemy.prefabName;
    killed.IsGoldenEnemy = enemy.IsGoldenEnemy;
    killed.IsCardEnemy = enemy.IsCardEnemy;
    EnemyKilled(killed, damageResult);
}

void LootManager::EnemyKilled(const KilledEnemy& enemy, DamageResult& damageResult) {
    // Gold is rolled first but spilled after the cards, and the two gold-drop skills run only when
    // there was gold. Without a being the coins start at the origin and the calls that need one
    // are left out.
    const int gold = GetGoldFromEnemy(enemy);
    if (enemy.being != nullptr) Services().TryDoRageTutorial(*enemy.being);
    GetCardsFromEnemy(enemy);
    if (gold > 0) {
        const engine::Vec3 at = enemy.being != nullptr ? enemy.being->transform().position() : engine::Vec3{};
        GenerateGoldInScene(gold, false, at.x, at.y);
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::GoldDropHeals);
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::GoldDropHurts);
    }
    if (enemy.being != nullptr) Services().HideBeingUI(*enemy.being);
    GiveXP(enemy, damageResult);
}

int LootManager::GetGoldFromEnemy(const KilledEnemy& enemy) {
    // This comes before the golden check, so a golden world boss drops no gold and adds no
    // achievement progress.
    if (enemy.IsWorldBoss()) return 0;
    if (enemy.IsGoldenEnemy) {
        AchievementProgress::Get().AddProgressGoldenEnemy();
        // A golden enemy skips the drop roll. The factor runs from 5 to 8: with two unlocks and a
        // base of 10 the drop is 7 * 10 = 70.
        int factor = 5;
        for (LevelUnlockID id : {LevelUnlockID::GoldenEnemyMoreGold1, LevelUnlockID::GoldenEnemyMoreGold2,
                                 LevelUnlockID::GoldenEnemyMoreGold3}) {
            if (stops::Unlocked(id)) ++factor;
        }
        return factor * GameBalancer::GetGoldFromEnemy(enemy.Level);
    }
    return RandomHelper::Roll(GameBalancer::ChanceForGoldDropEnemy()) ? GameBalancer::GetGoldFromEnemy(enemy.Level) : 0;
}

void LootManager::GetCardsFromEnemy(const KilledEnemy& enemy) {
    if (!enemy.IsCardEnemy) return;
    const bool firstHvespa =
        enemy.prefabName == EnemyPrefab::WorldBoss_Hvespa && static_cast<int>(ActiveLocation()) == 1008;
    // In this one case the amount is fixed at 2 and no roll is made.
    const int amount = firstHvespa ? 2 : GameBalancer::RollForNumberOfCards();
    // The same amount is booked twice, once with the party and once for the battle, whether or not
    // there is a hero to show the drop on.
    Party::Instance().AddCardPieces(amount);
    Services().AddBattleCard(amount);
    if (Being* hero = stops::Hero()) Services().ShowCardPieceDrop(*hero, amount);
}

void LootManager::GiveXP(const KilledEnemy& enemy, DamageResult& result) {
    int amount = enemy.Level;
    float chance = GameBalancer::GetChanceForExtraXpOnKill();
    float chance2 = GameBalancer::GetChanceForSuperExtraXpOnKill();
    SkillList skillsAffecting;
    // The bonus is due from a count of 4, and the count is reset as it is used.
    if (SkillChecker::GetSkillCount(SkillID::TrippleRageEveryFourthEnemy) > 3) {
        skillsAffecting.push_back(SkillID::TrippleRageEveryFourthEnemy);
        SkillChecker::ResetCountIfPlayerHasIt(SkillID::TrippleRageEveryFourthEnemy);
        // Zero steers past the doubling roll, and the huge second chance makes the tripling roll
        // win.
        chance = 0.0f;
        chance2 = 10000.0f;
    }
    // Both skills can apply to one kill. Both are then listed for the display, but the amount is
    // still tripled just once.
    if (result.WasCritical && SkillChecker::HasSkill(SkillID::CriticalKillsAlwaysGiveRageBonus)) {
        skillsAffecting.push_back(SkillID::CriticalKillsAlwaysGiveRageBonus);
        chance = 0.0f;
        chance2 = 10000.0f;
    }
    const bool firstLevelOpening =
        static_cast<int>(ActiveLocation()) == 1001 && (enemy.OrderInLevel == 2 || enemy.OrderInLevel == 3);
    // The first enemy of a level gets no bonus, nor do the second and third at location 1001.
    // Otherwise the second roll is made only when the first fails, so the bonuses never stack:
    // level 7 gives 7, 14 or 21.
    if (enemy.OrderInLevel != 1 && !firstLevelOpening) {
        if (RandomHelper::Roll(chance)) {
            if (enemy.being != nullptr) Services().ShowExtraXpOnKillNumbers(*enemy.being, skillsAffecting);
            amount *= 2;
            battlefx::Sound(AudioClipID::ReceiveRage, 0.35f);
        } else if (RandomHelper::Roll(chance2)) {
            if (enemy.being != nullptr) {
                Services().ShowSuperExtraXpOnKillNumbers(*enemy.being, skillsAffecting);
            }
            amount *= 3;
            battlefx::Sound(AudioClipID::ReceiveRage, 0.45f);
        }
    }
    GenerateXpInScene(amount, enemy.being != nullptr ? enemy.being->transform().position() : engine::Vec3{});
}

// ---- spills ----

void LootManager::GenerateGoldInScene(int amount, bool isChest, float x, float y) {
    battlefx::Sound(AudioClipID::PickUpCoins1, 0.3f);
    Spill(goldPool.Get(), amount, isChest, {x, y, 0.0f}, &LootManager::GiveGold, false);
}

void LootManager::GenerateGoldRubyInScene(int amount, bool isChest, float x, float y) {
    Spill(rubyPool.Get(), amount, isChest, {x, y, 0.0f}, &LootManager::GiveRuby, true);
}

void LootManager::Spill(ResourcePoolGenerator* pool, int amount, bool isChest, engine::Vec3 position,
                        void (LootManager::*pay)(int), bool rotate) {
    // With no pool to throw from, the full amount is paid at once.
    if (pool == nullptr) {
        (this->*pay)(amount);
        return;
    }
    // The payment comes later, when the manager may be gone. The Ref is checked at that moment,
    // where a captured raw pointer could dangle.
    const engine::Ref<LootManager> self(this);
    pool->GenerateGroundResources(amount, isChest, position, [self, pay](int paid) {
        if (LootManager* loot = self.Get()) (loot->*pay)(paid);
    }, rotate);
}

void LootManager::GenerateGoldInSceneInFrontOfHero(int amount, bool isChest, float distanceInFront) {
    Being* hero = stops::Hero();
    // Without a hero the distance is measured from the origin.
    const engine::Vec3 at = hero != nullptr ? hero->transform().position() : engine::Vec3{};
    GenerateGoldInScene(amount, isChest, at.x + distanceInFront, at.y);
}

void LootManager::GenerateXpInScene(int amount, engine::Vec3 position) {
    if (amount <= 0) return;
    ResourcePoolGenerator* pool = xpPool.Get();
    if (pool == nullptr) {
        Services().AddRage(amount, SkillID::None);
        return;
    }
    // The rage beyond what the orbs can show rides on the first orb, so none of it is lost.
    auto excess = std::make_shared<int>(0);
    const engine::Ref<LootManager> self(this);
    // For 70 rage, 50 orbs are asked for and the excess is 20. The first orb to report takes it
    // through std::exchange and carries 21, the other 49 carry 1 each, which makes 70 again. The
    // counter is shared because both callbacks may outlive this call.
    const int thrown = pool->GenerateMidResources(
        amount, kMaxOrbsPerBurst, position,
        [self, excess](engine::GameObject& orb) {
            if (LootManager* loot = self.Get()) loot->OnDoneXP(orb, 1 + std::exchange(*excess, 0));
        },
        [excess, amount] { *excess = amount - kMaxOrbsPerBurst; });
    // Orbs that could not be made add their rage at once (and the rest too when none flies).
    int unpaid = std::min(amount, kMaxOrbsPerBurst) - thrown;
    // With no orb to carry it, the excess is taken here too, and zeroing it rules out a second
    // payment.
    if (thrown == 0) unpaid += std::exchange(*excess, 0);
    if (unpaid > 0) Services().AddRage(unpaid, SkillID::None);
}

void LootManager::OnDoneXP(engine::GameObject& orb, int rage) {
    auto* mover = orb.GetComponent<MoveCoin>();
    // An orb that can't fly is put away and its rage added on the spot.
    if (mover == nullptr) {
        orb.SetActive(false);
        Services().AddRage(rage, SkillID::None);
        return;
    }
    mover->StartMoving(3.0f, 1.0f, [rage] {
        // The callback captures only the rage, so an orb in flight still pays if this manager is
        // gone.
        StopServices::Get().AddRage(rage, SkillID::None);
        battlefx::ParticleOnHero(ParticleType::CollectXP);
    }, false);
}

// ---- payouts ----

void LootManager::GiveGold(int amount) {
    // Zero or negative amounts start no coroutine. Two payments may run side by side, each
    // counting its own units.
    if (amount > 0) StartCoroutine(GiveGoldRoutine(amount));
}

void LootManager::GiveRuby(int amount) {
    if (amount > 0) StartCoroutine(GiveRubyRoutine(amount));
}

engine::Routine LootManager::GiveGoldRoutine(int amount) {
    for (int i = 0; i < amount; ++i) {
        bool sound = false;
        // Up to 20 coins take three frames each, so 20 need 60 frames. Above that, the first ten
        // take one frame each and the rest are added in a single frame, so a large sum is not slow
        // to count.
        if (amount <= 20) {
            co_await WaitFrames(3);
            sound = i % 2 == 1;
        } else if (i <= 9) {
            co_await WaitFrames(1);
            sound = i % 4 == 0;
        } else {
            // Sounds thin out as the pace rises: every second coin in small sums, every fourth in
            // the opening of large ones, every eighth in the rush.
            sound = i % 8 == 0;
        }
        Services().AddBattleGold(1, !sound);
    }
}

engine::Routine LootManager::GiveRubyRoutine(int amount) {
    for (int i = 0; i < amount; ++i) {
        // The unit is added before the wait, so the first ruby counts at once. Below 76 each is
        // followed by three frames; from 76 on, the first 25 are followed by one frame each and
        // the rest by none.
        Services().AddBattleRuby(1);
        if (amount < 76) {
            co_await WaitFrames(3);
        } else if (i <= 24) {
            co_await WaitFrames(1);
        }
    }
}

}  // namespace game

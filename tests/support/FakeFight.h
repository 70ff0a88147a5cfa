#pragma once
// A test fight: a stand-in hero and stand-in enemies built on Being, with the hooks the pipeline
// calls written to a log in order and a few scripting points to re-enter hits from inside hooks.
// Header-only, so benchmarks can use it without the test libraries.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"

namespace testsupport {

class FakeBeing : public game::Being {
public:
    // Scripting.
    bool enemy = false;
    bool ranged = false;
    float meleeDodge = 0.0f;
    float rangedDodge = 0.0f;
    int maxArmor = 0;
    // Hooks are written here as "Name" when set; the log is shared by the fight's beings.
    std::vector<std::string>* log = nullptr;
    std::function<void(FakeBeing&, game::DamageResult&, game::Damage&)> onBefore;
    std::function<void(FakeBeing&, game::DamageResult&, game::Damage&)> onAfter;
    std::function<void(FakeBeing&, game::DamageResult&)> onDie;
    int dieCount = 0;
    int hpChanges = 0;
    std::vector<game::StatusEffectType> effectsRunOut;
    std::vector<std::pair<int, int>> armorLosses;

    bool IsEnemy() override { return enemy; }
    bool IsRanged() override { return ranged; }
    int GetMaxArmor() override { return maxArmor; }
    float GetMeleeDodgeChance() override { return meleeDodge; }
    float GetRangedDodgeChance() override { return rangedDodge; }
    void OnHPChange() override { ++hpChanges; }
    void OnRemoveEffect(game::StatusEffectType type) override { effectsRunOut.push_back(type); }
    void OnLoseArmorChange(Being* attacker, int before, int after) override {
        Write("OnLoseArmorChange");
        armorLosses.emplace_back(before, after);
        Being::OnLoseArmorChange(attacker, before, after);
    }
    void ModifyIncomingDamage(game::Damage& damage) override {
        Write("ModifyIncomingDamage");
        Being::ModifyIncomingDamage(damage);
    }
    void SkillCheckDodge(game::Damage& damage, game::DamageResult& dr) override {
        Write("SkillCheckDodge");
        Being::SkillCheckDodge(damage, dr);
    }
    void OnMeleeDodge(game::Damage& damage) override {
        Write("OnMeleeDodge");
        Being::OnMeleeDodge(damage);
    }
    void OnRangedDodge(game::Damage& damage) override {
        Write("OnRangedDodge");
        Being::OnRangedDodge(damage);
    }
    void OnBeforeTakeDamage(game::DamageResult& result, game::Damage& damage) override {
        Write("OnBeforeTakeDamage");
        if (onBefore) onBefore(*this, result, damage);
    }
    void OnAfterTakeDamage(game::DamageResult& result, game::Damage& damage) override {
        Write("OnAfterTakeDamage");
        if (onAfter) onAfter(*this, result, damage);
    }
    void OnGiveDamage(game::Damage& damage, Being& attacked) override {
        Write("OnGiveDamage");
        Being::OnGiveDamage(damage, attacked);
    }
    void Die(game::DamageResult& result) override {
        Write("Die");
        ++dieCount;
        if (onDie) onDie(*this, result);
        Being::Die(result);
    }
    // As an enemy's instant death: a hit of the current HP, then the death.
    void InstaDie(game::SkillID skillId, bool, bool) override {
        game::Damage hit(game::battlefx::Hero(), game::DamageType::Normal, static_cast<float>(hp));
        if (skillId != game::SkillID::None) hit.AddSkillsAffecting(skillId);
        game::DamageResult result(hit);
        DieOnce(result);
    }

    void Write(const char* hook) {
        if (log) log->push_back((enemy ? "enemy." : "hero.") + std::string(hook));
    }
};

// A being in the scene with a root, a blood point and a hit squash, as every fight template has.
// It starts (Init, full HP) on the next frame.
inline FakeBeing* MakeBeing(const std::string& name, int maxHP, bool enemy) {
    auto* object = engine::GameObject::Create(name);
    engine::GameObject::Create("Root", object);
    auto* blood = engine::GameObject::Create("BloodPosition", object);
    object->AddComponent<engine::FeedbackPlayer>();
    auto* being = object->AddComponent<FakeBeing>();
    being->SetMaxHP(maxHP);
    being->enemy = enemy;
    being->bloodPosition = blood;
    return being;
}

}  // namespace testsupport

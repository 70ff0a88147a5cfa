#pragma once
// A scriptable skill set for fights in tests and benchmarks: which skills the hero has, their
// values, chances and counts, and what their effects do. Bind() puts it behind SkillChecker.
// Header-only, so benchmarks can use it without the test libraries.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "game/battle/BattleActs.h"
#include "game/battle/SkillChecker.h"

namespace testsupport {

class FakeSkillChecker : public game::SkillCheckerBackend {
public:
    struct Skill {
        bool active = false;
        float value = 0.0f;
        float chance = 0.0f;
        int count = 0;
        std::function<void(game::BattleContext&)> perform;
    };

    // Every skill counts as owned (with value 0 and chance 0 unless given): every hook answers.
    bool ownsEverySkill = false;
    // Keeps the hooks in `asked` and `performed`; off for benchmarks.
    bool record = true;
    // Every hook the fight asked for, owned or not, in order.
    std::vector<game::SkillID> asked;
    // The hooks that ran an owned skill, in order.
    std::vector<game::SkillID> performed;
    int activeSkillsShown = 0;

    static std::shared_ptr<FakeSkillChecker> Bind() {
        auto fake = std::make_shared<FakeSkillChecker>();
        game::SkillChecker::Bind(fake);
        return fake;
    }

    FakeSkillChecker() : skills_(engine::EnumCount<game::SkillID>() + 1) {}

    // The hero owns the skill.
    Skill& Give(game::SkillID id, float value = 0.0f, float chance = 0.0f) {
        Skill& skill = At(id);
        skill.active = true;
        skill.value = value;
        skill.chance = chance;
        return skill;
    }
    // What the skill does when its hook runs (the skill is given too).
    Skill& OnPerform(game::SkillID id, std::function<void(game::BattleContext&)> perform) {
        Skill& skill = At(id);
        skill.active = true;
        skill.perform = std::move(perform);
        return skill;
    }
    // The catalogue chance of a skill the hero may or may not have.
    void SetChance(game::SkillID id, float chance) { At(id).chance = chance; }
    Skill& At(game::SkillID id) {
        const auto index = static_cast<size_t>(static_cast<int>(id));
        return skills_[index < skills_.size() ? index : skills_.size() - 1];
    }
    int Performed(game::SkillID id) const {
        int n = 0;
        for (auto s : performed) n += s == id ? 1 : 0;
        return n;
    }

    bool HasSkill(game::SkillID id) override { return ownsEverySkill || At(id).active; }
    float GetSkillValue(game::SkillID id, game::BattleAct* act, float defaultValue) override {
        if (!HasSkill(id)) return defaultValue;
        if (act) act->AddSkillsAffecting(id);
        return At(id).value;
    }
    float GetSkillChanceValue(game::SkillID id) override { return At(id).chance; }
    void PerformSkillIfPlayerHasIt(game::SkillID id, game::BattleContext& context) override {
        if (record) asked.push_back(id);
        if (!HasSkill(id)) return;
        if (record) performed.push_back(id);
        // Copied first: the effect may script this very skill again.
        if (auto perform = At(id).perform) perform(context);
    }
    void IncreaseCountIfPlayerHasIt(game::SkillID id) override {
        if (HasSkill(id)) At(id).count += 1;
    }
    void DecreaseCountIfPlayerHasIt(game::SkillID id) override {
        if (HasSkill(id)) At(id).count -= 1;
    }
    void SetCountIfPlayerHasIt(game::SkillID id, int value) override {
        if (HasSkill(id)) At(id).count += value;
    }
    void ResetCountIfPlayerHasIt(game::SkillID id) override {
        if (HasSkill(id)) At(id).count = 0;
    }
    int GetSkillCount(game::SkillID id) override { return HasSkill(id) ? At(id).count : 0; }
    int GetNumberOfActiveSkills() override { return activeSkillsShown; }

private:
    std::vector<Skill> skills_;
};

}  // namespace testsupport

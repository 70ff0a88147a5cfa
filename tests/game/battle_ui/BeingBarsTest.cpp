// The bars over beings: HP text and fraction (a maximum of 0 included), level colours, the
// boss skull by level type, and status icons kept by their kind's name.
#include "tests/game/battle_ui/BattleUiFixture.h"

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/StatusEffect.h"
#include "game/battle_ui/BeingUI.h"

namespace battleuitest {
namespace {

using game::BeingUI;

// Reads one enemy's bar back through its own labels, slider, images and icon objects. SetUp builds
// a fight, adds an enemy of 120 HP and runs a frame before it takes the bar from the being. From
// there a test either changes the being and steps a frame, so that the bar has to follow by
// itself, or calls the bar directly and reads the result at once. The icon tests depend on that
// difference: what happens within one frame and what is left after it are checked separately.
class BeingBars : public BattleUiTest {
protected:
    void SetUp() override {
        BattleUiTest::SetUp();
        BuildFight();
        enemy = AddBeing("Enemy", 3.0f, true, 120);
        Step();
        bar = enemy->beingUi.Get();
        ASSERT_NE(bar, nullptr);
    }
    // Names come in child order, so comparing the list checks the icons' order as well as their
    // presence. Children without a name are left out.
    std::vector<std::string> IconNames() const {
        std::vector<std::string> names;
        for (engine::GameObject* child : bar->StatusEffectParent->transform().children()) {
            if (!child->name().empty()) names.push_back(child->name());
        }
        return names;
    }
    RoadBeing* enemy = nullptr;
    BeingUI* bar = nullptr;
};

TEST_F(BeingBars, EveryBeingGetsABarThatFollowsItsHP) {
    EXPECT_EQ(bar->percentage_txt->text(), "120/120");
    // Only the being is changed here; the frame carries it to the bar, where 90 of 120 gives 0.75.
    enemy->hp = 90;
    Step();
    EXPECT_EQ(bar->percentage_txt->text(), "90/120");
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.75f);
    // The hero's bar is his interface's.
    EXPECT_EQ(heroBeing->beingUi.Get(), ui.characterUI);
}

TEST_F(BeingBars, TheHPTextTruncatesTheValueAndNeverDividesByZero) {
    struct Case {
        float value, max;
        const char* text;
        float fraction;
    };
    // The text cuts the value but not the maximum, while the slider keeps the uncut value: 37.9 of
    // 120 reads "37/120" at about 0.316. A maximum of 0 gives an empty slider whatever the value,
    // and -3 of 10 stops at 0 instead of -0.3. The rows share one bar, so the first 0 has to
    // replace the 0.8 before it.
    const Case cases[] = {{37.9f, 120.0f, "37/120", 37.9f / 120.0f},
                          {50.0f, 62.5f, "50/62.5", 0.8f},
                          {0.0f, 0.0f, "0/0", 0.0f},
                          {5.0f, 0.0f, "5/0", 0.0f},
                          {-3.0f, 10.0f, "-3/10", 0.0f}};
    for (const Case& c : cases) {
        bar->UpdateHPSlider(c.value, c.max);
        EXPECT_EQ(bar->percentage_txt->text(), c.text);
        EXPECT_NEAR(bar->slider->value(), c.fraction, 1e-5f) << c.text;
    }
}

TEST_F(BeingBars, LevelsDarkenFromOrangeToRed) {
    struct Case {
        int level;
        engine::Color32 color;
    };
    // Green falls by 20 a level: 185 at level 1, 185 - 4 * 20 = 105 at level 5, 5 at level 10.
    // Another step would go below zero, so 11 gets a fixed colour, and 0 shares it.
    const Case cases[] = {{1, {255, 185, 90, 255}}, {2, {255, 165, 85, 255}}, {5, {255, 105, 80, 255}},
                          {10, {255, 5, 70, 255}},  {11, {255, 50, 70, 255}}, {0, {255, 50, 70, 255}}};
    for (const Case& c : cases) {
        EXPECT_EQ(BeingUI::GetLevelColor(c.level), c.color.ToColor()) << c.level;
        bar->SetLvl(c.level);
        EXPECT_EQ(bar->lvl_txt->text(), std::to_string(c.level));
        EXPECT_EQ(bar->lvl_txt->color(), c.color.ToColor());
    }
}

TEST_F(BeingBars, BossesShowTheirSkullAndNameOutsidePvPAndObsidianLevels) {
    struct Case {
        int fight;
        game::EnemyPrefab prefab;
        bool skull;
        bool red;
    };
    // The last two rows repeat the first prefab with another fight number, so the number alone
    // takes away both the skull and its red. The third row shows that a skull need not be red.
    const Case cases[] = {
        {1003, game::EnemyPrefab::WorldBoss_Thorn, true, true},
        {1003, game::EnemyPrefab::ThroneBoss, true, true},
        {1003, game::EnemyPrefab::SnowHardStartBoss, true, false},
        {3000, game::EnemyPrefab::WorldBoss_Thorn, false, false},
        {5000, game::EnemyPrefab::WorldBoss_Thorn, false, false},
    };
    for (const Case& c : cases) {
        // The level, the boss flag and the prefab all have to be in place before the frame below,
        // after which the bar is read.
        game::SceneHandOver::Level = c.fight;
        RoadBeing* boss = AddBeing("Boss", 5.0f, true, 300);
        boss->IsBoss = true;
        boss->prefabName = c.prefab;
        Step();
        BeingUI* b = boss->beingUi.Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Skull->activeSelf(), c.skull) << c.fight;
        EXPECT_EQ(b->Level->activeSelf(), !c.skull);
        if (c.skull) {
            EXPECT_EQ(b->nameText->text(), game::GameBalancer::GetBossName(c.prefab));
        }
        if (!c.skull) {
            EXPECT_EQ(b->nameText->text(), "");
        }
        // The colour is read on hidden skulls too, so a level without skulls must also leave them
        // untinted.
        const engine::Color skull = b->Skull->GetComponent<engine::Image>()->color();
        EXPECT_EQ(skull == engine::Color32(190, 0, 0, 255).ToColor(), c.red);
    }
}

TEST_F(BeingBars, StatusIconsAreFoundByTheirKindAndKeepTheirOrder) {
    game::StatusEffect fear(game::StatusEffectType::Fearful, "Skill_FearfulExecution");
    game::StatusEffect buff(game::StatusEffectType::EnemyDamageBuff, "EnemyBuff_Berserk");
    // Being stackable is what puts a count on the icon: this one starts at "1", while the fear
    // effect's label stays empty.
    buff.IsStackable = true;
    game::effects::StunEffect stun(2);
    bar->AddStatusEffect(fear);
    bar->AddStatusEffect(buff);
    bar->AddStatusEffect(stun);
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Fearful", "EnemyDamageBuff", "Stun"}));
    // Returns the first child with the name, so an icon being removed must no longer answer to its
    // kind, or the checks after the second gain would read the old one. Callers use the result
    // unchecked: ask only for icons that exist.
    auto icon = [&](const char* name) {
        for (engine::GameObject* c : bar->StatusEffectParent->transform().children())
            if (c->name() == name) return c->GetComponent<game::StatusEffectUI>();
        return static_cast<game::StatusEffectUI*>(nullptr);
    };
    EXPECT_EQ(icon("Fearful")->label->text(), "");
    EXPECT_EQ(icon("EnemyDamageBuff")->label->text(), "1");
    EXPECT_EQ(icon("Stun")->image->sprite()->name, "stun_effect");

    buff.NumberOfStacks = 2;
    bar->UpdateStatusEffect(buff);
    EXPECT_EQ(icon("EnemyDamageBuff")->label->text(), "2");

    bar->RemoveStatusEffect(game::StatusEffectType::EnemyDamageBuff);
    bar->RemoveStatusEffect(game::StatusEffectType::Frenzy);  // no icon: nothing changes
    // No frame has run since the removal, so the name has to be gone at once.
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Fearful", "Stun"}));
    // Gained again in the same frame: a new icon, not the one going away.
    bar->AddStatusEffect(buff);
    buff.NumberOfStacks = 3;
    bar->UpdateStatusEffect(buff);
    EXPECT_EQ(icon("EnemyDamageBuff")->label->text(), "3");
    Step();
    // The regained buff stands last, not in its old second place.
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Fearful", "Stun", "EnemyDamageBuff"}));
}

TEST_F(BeingBars, AStatusIconWithAMissingPictureIsStillWhole) {
    engine::LogCapture log;
    game::StatusEffect odd(game::StatusEffectType::Undodgeable, "NoSuchIcon");
    odd.IsStackable = true;
    // Goes through the battle interface, which has to find the enemy's own bar; the icon is then
    // looked for there as the first child.
    game::BattleInterface::Get().AddStatusEffect(*enemy, odd);
    EXPECT_TRUE(log.Contains("Failed to create sprite NoSuchIcon"));
    auto* icon =
        bar->StatusEffectParent->transform().GetChild(0)->gameObject().GetComponent<game::StatusEffectUI>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->label->text(), "1");
    // The image still has a sprite to read, but it must not be the library's placeholder.
    EXPECT_FALSE(engine::SpriteLibrary::IsPlaceholder(*icon->image->sprite()));
}

TEST_F(BeingBars, AKilledEnemysBarHides) {
    // Called directly with the enemy still at full HP, so this covers the hiding alone and not
    // what triggers it.
    bar->HideBeingUI();
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace
}  // namespace battleuitest

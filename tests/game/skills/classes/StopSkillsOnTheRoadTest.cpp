// The camp, stop, loot and gold skills of the real catalogue reached through the real road stops,
// the camp view and the fight's loot: the hero (60 of 100 HP, 0 of 10 armor) at x = 0 and the
// stop made from its template a few steps ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/FightStopViews.h"
#include "game/levels/LootManager.h"
#include "game/levels/RestoreLocations.h"
#include "game/levels/RewardLocations.h"
#include "game/fight/FightSeams.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/levels/StopTemplates.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

// Plays road stops, the camp and kill loot against the real hero and notes what reaches him. SetUp
// builds the views and stop templates on top of the fight, then hooks the number displays and the
// rage answer, so that maximum-HP rises, repairs and heals end up as text in one ordered list and
// rage in a sum. A test places a stop, writes its amount, gives the skills and triggers it. Heals
// are checked at once, while gold and rage are checked after the fight has run long enough for
// coins and orbs to arrive.
class RoadFight : public SkillFightTest {
public:
    void SetUp() override {
        // Comes first because it makes the hero, the level and the skills that the views and stops
        // work with.
        SkillFightTest::SetUp();
        // Needed because a test may call SetUp again between its cases, and the notes of the
        // former case would otherwise be compared too.
        events.clear();
        rage = 0;
        engine::EventSystem::Install();
        {
            // The view manager takes its views when it wakes, after they are made.
            engine::ConstructionScope scope;
            engine::Canvas* canvas = engine::Canvas::Create("Views", engine::RenderMode::ScreenSpaceOverlay, 100);
            views = canvas->gameObject().AddComponent<game::ViewManagerWorld>();
            game::StopTemplates::RegisterTemplates();
            game::FightStopViews::Build();
            road = engine::GameObject::Create("Road");
        }
        // Every rage orb that reaches the hero, noted on its way.
        // The fight's own answers, with the rage noted on its way.
        testsupport::FakeStopServices& stops = testsupport::StopAnswers();
        stops.forward = &game::FightSeams::Stops();
        stops.on.AddRage = [this](int amount, SkillID id) {
            // Counts the amount and then hands it on with its skill id. Without the second call
            // the orbs would be counted here but not passed to the fight's own answers.
            rage += amount;
            game::FightSeams::Stops().AddRage(amount, id);
        };
        auto& services = testsupport::BattleUi().on;
        services.ShowIncreaseMaxHP = [this](game::Being&, int v, const game::SkillList&) {
            events.push_back("max HP " + std::to_string(v));
        };
        services.ShowRepairNumber = [this](const game::Repair& r, game::Being&) {
            events.push_back("repair " + std::to_string(static_cast<int>(r.Amount)) + Credits(r));
        };
        services.ShowHealNumber = [this](const game::Heal& h, game::Being&) {
            events.push_back("heal " + std::to_string(static_cast<int>(h.Amount)) + Credits(h));
        };
        // The loot's pools fill on their first frame.
        Step();
    }

    // Each id is written with a space before it, so a repair of 8 credited to FountainsRepair
    // reads "repair 8 FountainsRepair". An act without credits adds nothing, which lets a test
    // tell an uncredited heal by its bare number.
    static std::string Credits(const game::BattleAct& act) {
        std::string text;
        for (SkillID id : act.GetSkillsAffecting()) text += std::string(" ") + std::string(engine::EnumName(id));
        return text;
    }

    // Makes a stop from its template and returns null, with a failure noted, when the template or
    // the component T is not there. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value, so callers assert the result themselves.
    template <class T>
    T* Place(const std::string& name, float x = 3.0f) {
        engine::GameObject* object = engine::Templates::Instantiate(name, road);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return nullptr;
        object->transform().SetPosition({x, 0.0f, 0.0f});
        T* stop = object->GetComponent<T>();
        EXPECT_NE(stop, nullptr) << name;
        if (!stop) return nullptr;
        // The rank is in place before Init runs. Tests write healAmount, rageAmount or gold only
        // after Place has returned, so their numbers replace whatever Init left there.
        stop->Rank = 1;
        stop->Init();
        return stop;
    }
    game::CampView* Camp() const { return views->GetView<game::CampView>(game::ViewType::Camp); }

    game::ViewManagerWorld* views = nullptr;
    engine::GameObject* road = nullptr;
    // The hero's maximum-HP rises, repairs and heals, in order, with their credits.
    std::vector<std::string> events;
    int rage = 0;
};

// The 4 of the fountain is doubled to 8 first, and the maximum HP, repair, heal and gold all use
// the 8: HP 60 + 8 = 68 and gold 2 x 8 = 16. Only the rage uses the undoubled 4. The list also
// fixes the order, with the maximum raised before the heal.
TEST_F(RoadFight, AHealingFountainWithEveryFountainSkill) {
    auto* fountain = Place<game::HealLocation>("HealLocation");
    ASSERT_NE(fountain, nullptr);
    fountain->healAmount = 4;
    Give(SkillID::BetterFountains);
    Give(SkillID::FountainsIncreasesMaxHP);
    Give(SkillID::FountainsAlsoGiveGold, 2.0f);
    Give(SkillID::FountainsRepair);
    Give(SkillID::HealFountainsGiveRage);
    fountain->InteractWithLocation();
    EXPECT_EQ(events, (std::vector<std::string>{"max HP 8", "repair 8 FountainsRepair", "heal 8 BetterFountains"}));
    EXPECT_EQ(hero->GetMaxHP(), 108);
    EXPECT_EQ(hero->hp, 68);
    Run(6.0);
    EXPECT_EQ(hero->GetBattleGold(), 16);
    EXPECT_EQ(rage, 4) << "the undoubled heal in rage orbs";
}

TEST_F(RoadFight, ARageFountainDoubledHealsItsRageAndAFullArmorHealsFully) {
    struct Case {
        int armor;
        std::vector<std::string> heals;
        int hp;
    };
    // Armor 9 is one short of the maximum of 10, so only the rage heal of 2 x 10 = 20 follows and
    // HP goes from 60 to 80. At 10 the full heal of 100 comes after it, and HP stops at the
    // maximum of 100.
    for (const Case& c : {Case{9, {"heal 20 RageFountainsHeal"}, 80},
                          Case{10, {"heal 20 RageFountainsHeal", "heal 100 ReachingFountainWithFullArmorHealsFully"}, 100}}) {
        if (c.armor == 10) {
            // The first case uses the fight that the framework set up; the second needs a fresh
            // hero, rage sum and event list.
            TearDown();
            SetUp();
        }
        hero->Armor = c.armor;
        auto* fountain = Place<game::RageLocation>("RageLocation");
        ASSERT_NE(fountain, nullptr);
        fountain->rageAmount = 10;
        Give(SkillID::BetterFountains);
        Give(SkillID::RageFountainsHeal);
        Give(SkillID::ReachingFountainWithFullArmorHealsFully);
        fountain->InteractWithLocation();
        EXPECT_EQ(events, c.heals) << c.armor;
        EXPECT_EQ(hero->hp, c.hp) << c.armor;
        EXPECT_EQ(fountain->rageAmount, 20) << "the stop keeps the doubled amount";
        Run(6.0);
        EXPECT_EQ(rage, 20) << c.armor;
    }
}

TEST_F(RoadFight, OneFountainPerGainBecomesACamp) {
    // Gained rather than simply given, so that the on-gain effects of the skill run.
    Gain(SkillID::TurnNextFountainIntoaCamp);
    auto* first = Place<game::HealLocation>("HealLocation", 3.0f);
    auto* second = Place<game::RageLocation>("RageLocation", 6.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->healAmount = 5;
    // Goes through the hero's arrival at the stop and not through InteractWithLocation, because
    // the camp has to open after the fountain's own effect.
    first->TriggerOnCharacterEnterBehaviour();
    EXPECT_EQ(hero->hp, 65) << "the fountain acts first";
    ASSERT_NE(Camp(), nullptr);
    EXPECT_TRUE(Camp()->IsShowing);
    // The view shows at once, but its choices open later. Choosing is only done once they are
    // confirmed open.
    Run(2.0);
    ASSERT_TRUE(Camp()->ChoicesOpen());
    Camp()->ChoosePotion();
    Run(1.0);
    EXPECT_FALSE(Camp()->IsShowing);

    // The skill was used up by the first fountain, so this one must not open the camp, and the
    // count is back at 0.
    second->TriggerOnCharacterEnterBehaviour();
    Run(1.0);
    EXPECT_FALSE(Camp()->IsShowing) << "the fountain after stays a fountain";
    EXPECT_EQ(Count(SkillID::TurnNextFountainIntoaCamp), 0);
}

// The chest's 6 gold is also the amount of the heal and of the rage, so HP goes from 60 to 66. The
// heal is checked before time runs; coins and orbs get six seconds to arrive.
TEST_F(RoadFight, ALootChestHealsAndGivesRageAsMuchAsItsGold) {
    auto* chest = Place<game::LootLocation>("LootLocation");
    ASSERT_NE(chest, nullptr);
    chest->gold = 6;
    Give(SkillID::LootChestsWillHealAndGiveRage);
    chest->InteractWithLocation();
    EXPECT_EQ(events, std::vector<std::string>{"heal 6"}) << "not credited";
    EXPECT_EQ(hero->hp, 66);
    Run(6.0);
    EXPECT_EQ(hero->GetBattleGold(), 6);
    EXPECT_EQ(rage, 6);
}

TEST_F(RoadFight, AtTheCampTheHeroLevelsUpOnceWhateverRageWasMissing) {
    int offers = 0;
    // Counts the level-up offers instead of showing them. The handler refers to a local variable,
    // so it is valid only while the test body runs.
    testsupport::BattleUi().on.ShowLevelUpUI = [&offers](std::shared_ptr<game::BattleLevelUp>) { ++offers; };
    // Both rounds share one fight, so the offers, level and rage are set again by hand. Whether
    // the hero holds 0 or 7 rage, he must go from level 2 to 3 with exactly one offer.
    for (int held : {0, 7}) {
        offers = 0;
        hero->BattleLevel = 2;
        hero->rage = held;
        Give(SkillID::InstantlyLevelUpWhenReachingCamp);
        views->OpenView(game::ViewType::Camp);
        Run(1.5);
        EXPECT_EQ(hero->BattleLevel, 3) << held;
        EXPECT_EQ(offers, 1) << held;
        Run(1.0);
        ASSERT_TRUE(Camp()->ChoicesOpen());
        // Closes the camp, so that the second round opens it anew.
        Camp()->ChoosePotion();
        Run(1.0);
    }
}

TEST_F(RoadFight, GetGoldDropsItsCoinsInFrontOfTheHero) {
    // The coins come from the on-gain effect, which Give would not run.
    Gain(SkillID::GetGold, 20.0f);
    Run(6.0);
    EXPECT_EQ(hero->GetBattleGold(), 20);
}

// A kill's loot, as the enemy's death hands it over.
struct KillCase {
    const char* name;
    // A golden enemy always drops gold; a world boss never does.
    game::EnemyPrefab prefab;
    bool golden;
    // The level's first enemy, with order 1, gets no critical rage bonus.
    int orderInLevel;
    bool critical;
    int heroHP;
    int inSightHP;
    // Rage of the kill of an enemy of level 2.
    int rage;
};

class KillLoot : public RoadFight, public ::testing::WithParamInterface<KillCase> {};

// Hands a made-up kill record straight to the loot manager, so no real death or strike adds to the
// result. Dropped gold heals 2 (60 to 62) and takes 3 from the enemy in sight (50 to 47); without
// gold both stay as they were. The level 2 kill is worth 2 rage, and a critical one 3 x 2 = 6.
TEST_P(KillLoot, GoldDropSkillsAndTheCriticalRageBonus) {
    const KillCase& c = GetParam();
    Give(SkillID::GoldDropHeals, 2.0f);
    Give(SkillID::GoldDropHurts, 3.0f);
    Give(SkillID::CriticalKillsAlwaysGiveRageBonus);
    game::Enemy* inSight = AddEnemy(4.0f);
    // AddEnemy steps the fight, so the hero is held again afterwards. A strike of his own would
    // change the HP that only the gold skill may touch.
    Hold();
    game::KilledEnemy killed;
    killed.Level = 2;
    killed.OrderInLevel = c.orderInLevel;
    killed.prefabName = c.prefab;
    killed.IsGoldenEnemy = c.golden;
    game::DamageResult result;
    result.WasCritical = c.critical;
    controller->lootManager->EnemyKilled(killed, result);
    Run(6.0);
    EXPECT_EQ(hero->hp, c.heroHP);
    EXPECT_EQ(inSight->hp, c.inSightHP);
    // Here the rage is left to chance and may be 2, 4 or 6. A critical kill and the first enemy's
    // kill have one fixed result and are compared exactly.
    if (!c.critical && c.orderInLevel != 1) {
        // Without the critical bonus the kill still rolls the ordinary double or triple rage.
        EXPECT_TRUE(rage == c.rage || rage == 2 * c.rage || rage == 3 * c.rage) << rage;
    } else {
        EXPECT_EQ(rage, c.rage);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, KillLoot, ::testing::Values(
    KillCase{"GoldHealsAndHurts", game::EnemyPrefab::StandardSoldier1, true, 2, false, 62, 47, 2},
    KillCase{"NoGoldNeither", game::EnemyPrefab::WorldBoss_Thorn, false, 2, false, 60, 50, 2},
    KillCase{"ACriticalKillTriplesTheRage", game::EnemyPrefab::WorldBoss_Thorn, false, 2, true, 60, 50, 6},
    KillCase{"NotForTheLevelsFirstEnemy", game::EnemyPrefab::WorldBoss_Thorn, false, 1, true, 60, 50, 2}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace skillfight

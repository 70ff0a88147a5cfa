/*
 * SetUp clears process-wide state, loads item data, builds the scene and then points the fight's
 * replaceable answers at a RunRecord. A test places stops, calls Start once, and drives them with
 * Reach, PressContinue and stepped frames; what they pay lands in the run record and in the hero's
 * own lists. Some record fields work the other way and are answers that a test sets for the stops
 * to read. TearDown puts the default fakes back before the record goes away.
 */
#pragma once
// A road for the stops: the fight controller with its loot manager and the stops' views, the
// packaged stop templates, a hero stand-in at x = 0 who notes his heals and repairs, the hero's
// reach (the real detection area, entered directly), the scriptable skill set, and a record of
// everything the stops hand to the hero's run, the HUD, the floating numbers and the potions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/Being.h"
#include "game/battle/DetectionTriggers.h"
#include "game/fight/FightController.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/battle_ui/FightStopViews.h"
#include "game/battle_ui/BattleUiSprites.h"
#include "game/battle_ui/SecretChestLocationAnimation.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/meta/AchievementManager.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/common/CSVReader.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/LootManager.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/levels/StopTemplates.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/startup/ProcessState.h"
#include "game/views/FadeInLevel.h"
#include "game/views/ViewManagerWorld.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeSkillChecker.h"
#include "tests/support/ScriptedRandom.h"

namespace stopstest {

using game::SkillID;

// The hero and the placed stops share this height, so they differ only in x.
inline constexpr float kRoadY = -1.45f;

// The hero as the stops see him: he notes every heal and repair (armor is repaired up to his
// maximum), and stands at x = 0 on the road.
class StopHero : public game::Being {
public:
    // The amount is the one asked for, before any cap by the hero's hit points or armor, together
    // with the skills that shaped it.
    struct Act {
        float amount;
        game::SkillList skills;
    };
    std::vector<Act> heals;
    std::vector<Act> repairs;
    // Zero until a test sets it, so a test about repairs has to give the hero some room for armor
    // first.
    int maxArmor = 0;

    int GetMaxArmor() override { return maxArmor; }
    void Heal(game::Heal heal, bool isHealFully) override {
        // The note has to come before the call below, which moves the heal away.
        heals.push_back({heal.Amount, heal.GetSkillsAffecting()});
        Being::Heal(std::move(heal), isHealFully);
    }
    void Repair(game::Repair repair) override {
        repairs.push_back({repair.Amount, repair.GetSkillsAffecting()});
        // Armor is added directly and the base class's Repair is not called. The cast drops any
        // fraction, so a repair of 2.5 adds 2 while the note keeps 2.5.
        AddArmor(static_cast<int>(repair.Amount), &repair);
    }
    // Sums the amounts asked for, so the result can exceed the hit points really gained when the
    // hero is nearly full.
    float Healed() const {
        float sum = 0.0f;
        for (const Act& act : heals) sum += act.amount;
        return sum;
    }
};

// Everything the stops handed to the rest of the fight.
struct RunRecord {
    int gold = 0;
    int rubies = 0;
    int cards = 0;
    // Both a total and an answer: the stops read it back through GetRage, so a test that resets it
    // also changes what they see.
    int rage = 0;
    // Set by the test and only read by the stops; nothing in the recorder raises it.
    int battleLevel = 0;
    // One entry per call: (frame, amount).
    std::vector<std::pair<int, int>> goldAdds;
    std::vector<std::pair<int, int>> rubyAdds;
    // Counts only the gold calls that did not ask to skip the sound, so it can be lower than the
    // number of entries in goldAdds.
    int goldSounds = 0;
    // Pairs of amount and the skill named as the source; no frame is kept here, unlike for gold
    // and rubies.
    std::vector<std::pair<int, SkillID>> rageAdds;
    int angelBuffs = 0;
    // Plain pointers that own nothing: they may be followed only while the skill's owner still
    // exists.
    std::vector<game::Skill*> activated;
    std::vector<float> statueBonuses;
    bool obsidianChest = false;
    // The answer to every activator query, whatever the distance. A test sets it to false to put
    // the hero out of reach.
    bool activatorReaches = true;
    int continueShown = 0;
    int interactHidden = 0;
    int chestHidden = 0;
    std::vector<engine::Vec3> chestButtons;
    // Pairs of message text and sprite name, in the order they were sent.
    std::vector<std::pair<std::string, std::string>> hudMessages;
    std::vector<std::string> floatingTexts;
    int bountyTexts = 0;
    std::vector<int> rageLabels;
    std::vector<int> cardDrops;
    int extraXpTexts = 0;
    int superXpTexts = 0;
    int allPotions = 0;
    // An input like allPotions: the default 0 means no slot is empty, and a recorded refill does
    // not change it.
    int usedPotions = 0;
    // The skills behind the refill, and whether that refill may also upgrade the potion.
    std::vector<std::pair<game::SkillList, bool>> refills;
    std::vector<game::SkillList> upgrades;
    // Each visibility asked for, in order, so a test can check that the canvas was hidden and then
    // shown again.
    std::vector<bool> worldCanvas;
    int barsHidden = 0;
    int tutorials = 0;
};

// Base for the stop tests. It owns the record and the skill set, while the scene objects are
// reached through plain pointers that are filled in while SetUp runs.
class StopsTest : public testsupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseNullBackend();
        engine::EventSystem::Install();
        // State kept for the whole process would otherwise carry unlocks and visit counts from one
        // test into the next, so it is reset before anything is loaded.
        game::ResetProcessStateForTests();
        platform::Translations::ResetSharedForTests();
        game::LocalizationManager::Instance().ResetForTests();
        // A table that cannot be read is skipped here without failing the test.
        if (auto items = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*items);
        if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
        game::GraphicalItemsFactory::Init();
        game::Party::Instance().Init();
        // Any level but 1001 would allow the extra fortune, which the loot chests refuse on the
        // first level.
        game::SceneHandOver::Level = 1003;
        // The contracts are written to the party's hero, so this has to follow the party's Init.
        TrackAchievements();
        skills = testsupport::FakeSkillChecker::Bind();
        BuildRoad();
        // After the scene woke: the fight controller installs its own hero when it wakes.
        game::Battlefield::StandInHero = [this]() -> game::Being* { return heroRef.Get(); };
        InstallRecorder();
    }
    void TearDown() override {
        game::SkillChecker::Unbind();
        // The recorder's functions hold references to run, which dies with this fixture, so the
        // default fakes take their place first.
        testsupport::InstallFakeFightSeams();
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    void BuildRoad() {
        // The scope lasts until this function returns, so the scene is put together as a whole,
        // and SetUp relies on it being awake afterwards.
        engine::ConstructionScope scope;
        controller = engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        engine::Canvas* views = engine::Canvas::Create("Views", engine::RenderMode::ScreenSpaceOverlay, 100);
        manager = views->gameObject().AddComponent<game::ViewManagerWorld>();
        engine::Canvas* fadeCanvas = engine::Canvas::Create("FadeCanvas", engine::RenderMode::ScreenSpaceOverlay, 90);
        fade = game::FadeInLevel::Create(fadeCanvas->gameObject());
        // Place looks templates up by name, so they have to be registered before the first stop is
        // made.
        game::StopTemplates::RegisterTemplates();
        game::FightStopViews::Build();
        // The secret chest's overlay as the fight's interface builds it.
        game::battleui::RegisterSprites();
        engine::Canvas* panels = engine::Canvas::Create("Panels", engine::RenderMode::ScreenSpaceOverlay, 95);
        game::SecretChestLocationAnimation::Create(panels->gameObject());
        road = engine::GameObject::Create("Road");

        auto* heroObject = engine::GameObject::Create("Hero");
        engine::GameObject::Create("Root", heroObject);
        heroObject->AddComponent<engine::FeedbackPlayer>();
        hero = heroObject->AddComponent<StopHero>();
        hero->SetMaxHP(100);
        heroObject->transform().SetPosition({0.0f, kRoadY, 0.0f});
        heroRef = hero;
        // The detection area sits on a child of the hero, and Reach calls it directly instead of
        // waiting for the physics to report a contact.
        reach = engine::GameObject::Create("FightDetection", heroObject)->AddComponent<game::FightDetection>();
    }

    // The records the stops count progress on.
    static void TrackAchievements() {
        // A small table in place of the packaged one keeps the goals fixed: one bounty chest for
        // the daily record, for example, and three for the weekly one.
        game::AchievementManager::Instance().Init(game::CSVReader::ReadFromString(
            "ID,Type,ProgressToReach,Reward,OrderInUI\n"
            "VisitCamps,Progress,10,5,1\nVisitCampsWeekly,Weekly,5,5,2\n"
            "FindBountyChestProgress,Progress,10,5,3\nFindBountyChestProgressDaily,Daily,1,5,4\n"
            "FindBountyChestProgressWeekly,Weekly,3,5,5\n"
            "DefeatGoldenEnemyDaily,Daily,1,5,6\nDefeatGoldenEnemiesWeekly,Weekly,3,5,7\n"));
        // The hero holds the contracts among them; a contract counts only while it is held.
        auto& manager = game::AchievementManager::Instance();
        // The list shares the manager's own records, so progress made through a contract is
        // visible to Progress as well.
        auto records = [&manager](std::initializer_list<game::AchievementID> ids) {
            std::vector<std::shared_ptr<game::Achievement>> list;
            for (game::AchievementID id : ids) list.push_back(manager.FindAchievement(id));
            return list;
        };
        game::Character& hero = game::Party::Instance().GetHeroCharacter();
        hero.WriteOverContracts(records({game::AchievementID::FindBountyChestProgressDaily, game::AchievementID::DefeatGoldenEnemyDaily}),
                                game::AchievementType::Daily);
        hero.WriteOverContracts(records({game::AchievementID::VisitCampsWeekly, game::AchievementID::FindBountyChestProgressWeekly,
                                         game::AchievementID::DefeatGoldenEnemiesWeekly}),
                                game::AchievementType::Weekly);
    }
    static int Progress(game::AchievementID id) {
        auto record = game::AchievementManager::Instance().FindAchievement(id);
        // An unknown record gives -1, which cannot be mistaken for a known one still at 0.
        return record ? record->CurrentProgress : -1;
    }

    void InstallRecorder() {
        auto& s = testsupport::StopAnswers().on;
        // The functions capture this reference and write straight into the fixture's record, so
        // they may be called only while the fixture lives.
        RunRecord& r = run;
        s.AddBattleGold = [&r](int amount, bool skipSound) {
            r.gold += amount;
            // The frame is kept with the amount so that a test can tell gold paid in one lump from
            // gold trickling in over several frames.
            r.goldAdds.emplace_back(engine::Time::frameCount(), amount);
            if (!skipSound) ++r.goldSounds;
        };
        s.AddBattleRuby = [&r](int amount) {
            r.rubies += amount;
            r.rubyAdds.emplace_back(engine::Time::frameCount(), amount);
        };
        s.AddBattleCard = [&r](int amount) { r.cards += amount; };
        s.AddRage = [&r](int amount, SkillID id) {
            r.rage += amount;
            r.rageAdds.emplace_back(amount, id);
        };
        s.GetRage = [&r] { return r.rage; };
        s.GetBattleLevel = [&r] { return r.battleLevel; };
        s.AddAngelOfDeathBuff = [&r] { ++r.angelBuffs; };
        s.ActivateSkill = [&r](game::Skill& skill, bool) { r.activated.push_back(&skill); };
        s.AddStatueXpBonus = [&r](float bonus) { r.statueBonuses.push_back(bonus); };
        s.SetDidOpenObsidianChest = [&r] { r.obsidianChest = true; };
        s.IsWithinBattleActivator = [&r](float) { return r.activatorReaches; };
        s.SetVisablityWorldCanvasUI = [&r](bool visible) { r.worldCanvas.push_back(visible); };
        s.ShowContinueButton = [&r] { ++r.continueShown; };
        s.HideInteractButton = [&r] { ++r.interactHidden; };
        s.HideChestButton = [&r] { ++r.chestHidden; };
        s.ShowChestButton = [&r](engine::Vec3 at) { r.chestButtons.push_back(at); };
        s.AddHudMessage = [&r](const std::string& text, const std::string& sprite) { r.hudMessages.emplace_back(text, sprite); };
        s.ShowMiscHappeningText = [&r](engine::GameObject&, const std::string& text, engine::Color, float) {
            r.floatingTexts.push_back(text);
        };
        s.ShowBountyChest = [&r](engine::GameObject&) { ++r.bountyTexts; };
        s.ShowRageFountainLabel = [&r](game::Being&, int amount) { r.rageLabels.push_back(amount); };
        s.ShowCardPieceDrop = [&r](game::Being&, int amount) { r.cardDrops.push_back(amount); };
        s.ShowExtraXpOnKillNumbers = [&r](game::Being&, const game::SkillList&) { ++r.extraXpTexts; };
        s.ShowSuperExtraXpOnKillNumbers = [&r](game::Being&, const game::SkillList&) { ++r.superXpTexts; };
        s.CountAllPotions = [&r] { return r.allPotions; };
        s.CountUsedPotions = [&r] { return r.usedPotions; };
        // Only the request is noted; no potion changes, so a stop that asks three times leaves
        // three entries and the same counts.
        s.RefillRandomPotion = [&r](const game::SkillList& skills, bool upgrade) { r.refills.emplace_back(skills, upgrade); };
        s.UpgradeAllPotions = [&r](const game::SkillList& skills) { r.upgrades.push_back(skills); };
        s.HideBeingUI = [&r](game::Being&) { ++r.barsHidden; };
        s.TryDoRageTutorial = [&r](game::Being&) { ++r.tutorials; };
    }

    // A stop made from its template on the road at `x`, with the slot's rank, initialised as level
    // building does.
    template <class T>
    T* Place(const std::string& name, int rank = 1, float x = 3.0f) {
        engine::GameObject* object = engine::Templates::Instantiate(name, road);
        EXPECT_NE(object, nullptr) << name;
        // EXPECT only records the failure and runs on, and ASSERT cannot be used in a function
        // that returns a value, so null is returned by hand. The caller then gets null and must
        // not follow it.
        if (object == nullptr) return nullptr;
        object->transform().SetPosition({x, kRoadY, 0.0f});
        T* stop = object->GetComponent<T>();
        EXPECT_NE(stop, nullptr) << name;
        if (stop == nullptr) return nullptr;
        // Init picks the amounts from the rank, so the rank has to be set first; rank 3 makes a
        // loot chest draw 4 to 9 gold.
        stop->Rank = rank;
        stop->Init();
        return stop;
    }

    // The hero's reach meets the stop's trigger.
    void Reach(game::LevelLocation& stop) { reach->OnTriggerEnter2D(*stop.GetComponent<engine::BoxCollider2D>()); }
    // Goes through the controller's own button handler, which lets the hero leave one stop before
    // the next is reached.
    void PressContinue() { controller->OnPressInteractButton(); }

    void Unlock(game::LevelUnlockID id, float value) {
        // Adding the same id again with another value replaces the old one, which lets a test
        // raise an unlock halfway through.
        game::CharacterLevelUpManager::AddLevelUnlock(game::LevelUnlock(id, 1, value, 1));
        // The tree skill is unlocked just once, since a repeated call for the same id is meant to
        // change only the value.
        if (!game::Party::Instance().HasUnlockedTreeSkill(id)) game::Party::Instance().UnlockTreeSkill(id);
    }

    static void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    static void StepSeconds(double seconds) {
        // Rounds up to whole frames at 60 a second: 0.26 s is 15.6 frames and becomes 16. Adding
        // 0.999 and not 1 keeps an exact 15 at 15.
        const int frames = static_cast<int>(seconds * 60.0 + 0.999);
        StepFrames(frames);
    }
    // The first frame starts everything made so far (the loot's pools, the hero's hit points).
    void Start() {
        Step();
        // Set after the step, because that first frame gives the hero his starting hit points and
        // would overwrite it. With 40 of 100 left, heals of up to 60 show in full.
        hero->hp = 40;
    }

    // Reads the party's saved count, which outlives a single stop, so it relies on the reset in
    // SetUp to begin afresh.
    int Count(game::LevelLocationType type) const { return game::Party::Instance().GetLevelLocationCount(type); }
    template <class T>
    T* View(game::ViewType type) const {
        return manager->GetView<T>(type);
    }
    static void Click(const engine::Component& target) { engine::UiTestDriver::Click(target); }

    // The bound skill set, empty until SetUp runs; tests give skills and attach hooks through it,
    // also after a stop has been placed.
    std::shared_ptr<testsupport::FakeSkillChecker> skills;
    RunRecord run;
    game::FightController* controller = nullptr;
    game::ViewManagerWorld* manager = nullptr;
    game::FadeInLevel* fade = nullptr;
    engine::GameObject* road = nullptr;
    StopHero* hero = nullptr;
    engine::Ref<StopHero> heroRef;
    game::FightDetection* reach = nullptr;
};

}  // namespace stopstest

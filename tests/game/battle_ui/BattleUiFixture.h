/*
 * Sets up clean global state and game data for every test, then leaves it to the test to call
 * BuildFight, which creates the scene and wires the interface to the scripted hero. From there a
 * test injects keys or taps, steps frames, and reads the widgets or the hero's records. The hero's
 * offers point into the skill factory's catalogue, so SetUp must have filled it before any offer
 * is made. Helpers that reach through ui, such as GivePotion and Panel, need BuildFight first.
 */
#pragma once
// The fight's interface without a real fight: the interface built as the fight scene builds it,
// a camera, a stand-in hero and enemies on the road, the packaged skill catalogue and a scripted
// hero behind the level-up panel. Input goes through the same events a player's would.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/Being.h"
#include "game/fight/FightController.h"
#include "game/battle/HeroSetup.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/battle/PotionManager.h"
#include "game/battle_ui/BattleUIScene.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/battle_ui/LevelUpHero.h"
#include "game/battle/PauseGame.h"
#include "game/common/CSVReader.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/DisplayCharacterStats.h"
#include "game/hero/Party.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/levels/Level.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "game/startup/ProcessState.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"

namespace battleuitest {

using game::SkillID;

// A being on the road: a hero or an enemy, with a head above it.
class RoadBeing : public game::Being {
public:
    bool enemy = false;
    bool IsEnemy() override { return enemy; }
};

// The hero behind the level-up panel, with every step of a pick written down.
class ScriptedHero : public game::LevelUpHero {
public:
    game::Being* being = nullptr;
    bool alive = true;
    int battleLevel = 1;
    int rerolls = 0;
    // Skills waiting to change a later level-up. ActivateSkill adds to it, and the caller gets it
    // by reference and can edit it in place.
    std::vector<SkillID> pending;
    // HasSkill reads this list, while activated is a plain log. A test can fill owned beforehand
    // to give the hero a skill without logging a pick.
    std::vector<SkillID> owned;
    std::vector<SkillID> activated;
    std::vector<std::vector<SkillID>> levelUpsDone;
    int offersMade = 0;
    // Offers DoLevelUp makes, oldest first.
    std::deque<std::vector<SkillID>> nextOffers;
    // Borrowed pointers that BuildFight fills in. DoLevelUp needs both and Offer needs the
    // manager.
    game::CharacterUI* ui = nullptr;
    game::SkillsManager* manager = nullptr;

    game::Being* GetBeing() override { return being; }
    bool IsAlive() const override { return alive; }
    int BattleLevel() const override { return battleLevel; }
    int LevelUpRerolls() const override { return rerolls; }
    void RemoveReroll() override { rerolls = std::max(0, rerolls - 1); }
    std::vector<SkillID>& SkillsThatWillAffectNextLevelUp() override { return pending; }
    void PerformPendingLevelUpSkillOnPickUp(game::BattleLevelUp& offer, game::Skill&) override {
        auto it = std::find(pending.begin(), pending.end(), SkillID::GainAllThreeNextOne);
        if (it == pending.end()) return;
        for (game::Skill* skill : offer.availableSkills) {
            // Skips what the hero already owns. If he owns the first of three offered skills, only
            // the other two are activated.
            if (!HasSkill(skill->ID)) ActivateSkill(*skill, true);
        }
        // Searches again instead of using the iterator from above, because ActivateSkill can
        // append to pending and so invalidate it. Only the oldest entry goes, so a copy gained
        // from this very offer stays for the next level-up.
        pending.erase(std::find(pending.begin(), pending.end(), SkillID::GainAllThreeNextOne));
    }
    bool HasSkill(SkillID id) const override {
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    void PerformSkillIfHeHasIt(SkillID id) override {
        // Of all skills passed in, only this one has an effect here, and only when owned: one more
        // reroll per call.
        if (id == SkillID::RerollEachLevelOnce && HasSkill(id)) ++rerolls;
    }
    void ActivateSkill(game::Skill& skill, bool) override {
        activated.push_back(skill.ID);
        owned.push_back(skill.ID);
        // These two act on a later offer, so besides being owned they wait in pending.
        if (skill.ID == SkillID::PickTwoSkillsNextLevelUP || skill.ID == SkillID::GainAllThreeNextOne) {
            pending.push_back(skill.ID);
        }
    }
    void OnLevelUpDone(const std::vector<game::Skill*>& offered) override {
        std::vector<SkillID> ids;
        for (const game::Skill* skill : offered) ids.push_back(skill->ID);
        levelUpsDone.push_back(ids);
    }
    void DoLevelUp() override {
        // The front offer is copied before it is popped. With none queued, the same three default
        // skills are offered each time, so a test needs to queue only the offers it cares about.
        std::vector<SkillID> ids = nextOffers.empty()
                                       ? std::vector<SkillID>{SkillID::Muscle, SkillID::Dodge, SkillID::MaxHP}
                                       : nextOffers.front();
        if (!nextOffers.empty()) nextOffers.pop_front();
        ui->ShowLevelUpUI(Offer(ids));
    }
    std::vector<std::string> StatsLines(const game::DisplayCharacterStats&) const override {
        return {"3-5", "5%", "1.5x", "4", "30", "2%", "1%"};
    }

    // An offer of exactly these skills.
    std::shared_ptr<game::BattleLevelUp> Offer(const std::vector<SkillID>& ids) {
        ++offersMade;
        auto offer = std::make_shared<game::BattleLevelUp>(*manager, battleLevel, std::vector<game::Skill*>{},
                                                           game::SkillRarity::Common);
        // Empties whatever the constructor put in, so that the offer holds exactly the given
        // skills in the given order.
        offer->availableSkills.clear();
        // The offer stores pointers to the factory's own skills, not copies, so a change to such a
        // skill shows in every offer that holds it.
        for (SkillID id : ids) offer->availableSkills.push_back(&game::SkillFactory::GetSkill(id));
        return offer;
    }
};

class BattleUiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::UseNullBackend();
        engine::Input::Install();
        engine::EventSystem::Install();
        platform::Translations::ResetSharedForTests();
        // Clears state left by an earlier test. It has to come before the tables, the party and
        // the skills are loaded below.
        game::ResetProcessStateForTests();
        testsupport::InstallFakeFightSeams();
        if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
        if (auto items = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*items);
        if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
        game::GraphicalItemsFactory::Init();
        game::Party::Instance().Init();
        game::Party::Instance().GetHeroCharacter().Level = 1;
        auto rows = game::CSVReader::Read("skillsdata");
        // The other tables are skipped when they can't be read, but without skills there is no
        // catalogue to offer from. A failure here leaves SetUp early, with manager_ still null.
        ASSERT_TRUE(rows.has_value());
        game::SkillFactory::CreateSkills(*rows);
        manager_ = std::make_unique<game::SkillsManager>(game::SkillFactory::GetAllSkills());
        game::SceneHandOver::Level = 1003;
    }
    void TearDown() override {
        // A test may end with the fight still paused, and that must not reach the next one.
        game::PauseGame::ReleaseAll();
        testsupport::InstallFakeFightSeams();
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    // The camera, the fight controller with a level, the hero at x = 0 and the interface.
    void BuildFight(int location = 1003) {
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->backgroundColor = {0.55f, 0.68f, 0.82f, 1.0f};
        camera->transform().SetPosition({3.0f, 0.6f, -10.0f});
        controller = engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        level = engine::GameObject::Create("Level")->AddComponent<game::Level>();
        level->locationdID = static_cast<game::LocationID>(location);
        controller->ActiveLevel = level;
        game::SceneHandOver::Level = location;
        heroBeing = AddBeing("Hero", 0.0f, false, 60);
        // Reads heroRef at each call, so it can be installed before heroRef is set on the next
        // line.
        game::Battlefield::StandInHero = [this]() -> game::Being* { return heroRef.Get(); };
        heroRef = heroBeing;
        // The potion buttons are the potion manager's; the HUD lays them out.
        engine::GameObject::Create("PotionManager")->AddComponent<game::PotionManager>();
        game::HeroSetup::CreatePotionBar();
        {
            // The scope covers only the building of the interface and closes before the interface
            // is installed and given its hero.
            engine::ConstructionScope scope;
            ui = game::BattleUIScene::Build();
        }
        // As the fight scene does: the battle asks the interface just built.
        game::BattleInterface::Install(&game::BattleUIScene::Interface());
        // The hero is wired up before the first frame runs, so the panel already has him when it
        // is first updated.
        hero.being = heroBeing;
        hero.ui = ui.characterUI;
        hero.manager = manager_.get();
        ui.characterUI->hero = &hero;
        Step();
        Step();
    }

    RoadBeing* AddBeing(const std::string& name, float x, bool enemy, int hp) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        object->AddComponent<engine::FeedbackPlayer>();
        // The rig's head, where the being's own start looks for it.
        engine::GameObject* head = object;
        std::string path = game::Being::kHeadPath;
        // Makes one nested child for each part of the path. For "A/B", at is 0 and end 1, giving
        // A; then at is 2 and end 3, giving B under A; at becomes 4 and the loop ends. Where no
        // slash is left, min turns the failed search into the end of the string.
        for (size_t at = 0; at <= path.size();) {
            const size_t end = std::min(path.find('/', at), path.size());
            head = engine::GameObject::Create(path.substr(at, end - at), head);
            at = end + 1;
        }
        head->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        // Added only after the head exists, because the being looks for it when it starts.
        auto* being = object->AddComponent<RoadBeing>();
        being->enemy = enemy;
        being->head = head;
        being->SetMaxHP(hp);
        being->hp = hp;
        return being;
    }

    // Whole frames covering the seconds.
    static void StepSeconds(double s) {
        // Part of a frame counts as a whole one: 0.02 s takes two frames. The small margin keeps
        // rounding errors in the sum from adding a frame, so 0.5 s takes 30. Zero or less takes
        // none.
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60.0) Step();
    }
    static void Press(engine::Key key) {
        // Down and up each get a frame of their own, so the game sees the key held before it sees
        // it released. One press costs two frames.
        engine::Input::InjectKey(key, true);
        Step();
        engine::Input::InjectKey(key, false);
        Step();
    }
    static void Tap(const engine::Component& widget) {
        engine::UiTestDriver::Tap(widget);
        Step();
    }
    std::string T(std::string_view key) const {
        return game::LocalizationManager::Instance().GetTranslation(key);
    }
    static std::vector<SkillID> Ids(std::initializer_list<SkillID> ids) { return ids; }
    // A potion of the type on the HUD's potion button, shown as the potion manager shows it.
    game::PotionButtonInFight& GivePotion(size_t button, game::PotionType type, bool used = false) {
        game::PotionButtonInFight& b = *ui.hud->potionButtons.at(button);
        auto slot = std::make_shared<game::PotionSlot>();
        slot->potion = std::make_shared<game::HealingPotion>(type);
        // Set before the button's appearance is chosen below, so a used potion is drawn as used.
        slot->potion->HasBeenUsed = used;
        b.AddPotionSlot(slot);
        b.SetButtonApperance(*slot->potion);
        b.gameObject().SetActive(true);
        return b;
    }

    game::CharacterUI& Panel() const { return *ui.characterUI; }
    // Also false when the card itself is switched on but the panel around it is hidden.
    bool CardShown(int index) const { return Panel().Card(index)->gameObject().activeInHierarchy(); }

    game::BattleUIScene::Parts ui;
    game::FightController* controller = nullptr;
    game::Level* level = nullptr;
    RoadBeing* heroBeing = nullptr;
    engine::Ref<game::Being> heroRef;
    ScriptedHero hero;
    // Owns the manager; hero.manager only borrows it.
    std::unique_ptr<game::SkillsManager> manager_;
};

}  // namespace battleuitest

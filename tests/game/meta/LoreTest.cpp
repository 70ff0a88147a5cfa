// The lore pages and the secrets of the world map: the unlock rules, a first read, the tap
// sequences of the puzzle, and a secret solved by taps in the running world scene.
#include <algorithm>

#include "engine/core/SceneManager.h"
#include "game/audio/MusicHandler.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/Lore.h"
#include "game/meta/LoreClickableManager.h"
#include "game/meta/LoreClickableWorld.h"
#include "game/world/WorldMovement.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/game/world/WorldFixture.h"

namespace metatest {
namespace {

using game::EnemyPrefab;
using game::InGameChoices;
using game::LocationID;
using game::LoreClickableLocation;
using game::LoreClickableManager;
using game::LoreFactory;

// Follows the lore from a tap on the map to a page that can be read. Taps raise static counters in
// LoreClickableManager, a finished sequence stores a choice on the profile, and a page's
// IsUnlocked answers from the finished fights and those choices. The first GetText of an open page
// stores a further choice that keeps it open. LorePages checks the pages alone, Puzzle the tap
// rules without a scene, and WorldLore the whole path in the loaded world. Profile, counters and
// page list are shared state, so each check has to begin from a known one.
class LorePages : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LoreFactory::Instance().Init();
    }
    // Page numbers count from 1 and the list from 0, so page 3 is index 2. A number outside the
    // list, 0 included, throws from at() instead of reading a wrong page.
    static const game::Lore& Page(EnemyPrefab boss, int page) {
        return *LoreFactory::Instance().GetLoreForBoss(boss).at(static_cast<std::size_t>(page - 1));
    }
};

TEST_F(LorePages, TwentyFourPagesUnlockByTheirFightsOrTheirSecret) {
    ASSERT_EQ(LoreFactory::Instance().GetAll().size(), 24u);
    // SetUp has already called Init, so this is the second call; pages added again would make 48.
    LoreFactory::Instance().Init();
    EXPECT_EQ(LoreFactory::Instance().GetAll().size(), 24u) << "built once";
    // The finished fights and choices of a row are the complete state for it, since the loop wipes
    // both before applying them.
    struct Case {
        EnemyPrefab boss;
        int page;
        std::vector<LocationID> finished;
        std::vector<InGameChoices> choices;
        bool unlocked;
    };
    // The rows pair each rule with its near miss: Fight_2_2 alone opens Hvespa's first page but
    // not her second, and Ulfgar's third page opens for the storm secret but not for the tower's.
    const Case cases[] = {
        {EnemyPrefab::WorldBoss_Thorn, 1, {}, {}, false},
        {EnemyPrefab::WorldBoss_Thorn, 1, {LocationID::Fight_1_1}, {}, true},
        {EnemyPrefab::WorldBoss_Hvespa, 1, {LocationID::Fight_2_1}, {}, true},
        {EnemyPrefab::WorldBoss_Hvespa, 1, {LocationID::Fight_2_2}, {}, true},
        {EnemyPrefab::WorldBoss_Hvespa, 2, {LocationID::Fight_2_2}, {}, false},
        {EnemyPrefab::WorldBoss_Ashen, 2, {LocationID::Fight_8_4}, {}, true},
        {EnemyPrefab::ThroneBoss, 1, {LocationID::Fight_6_2}, {}, true},
        // A third page only ever opens through its secret.
        {EnemyPrefab::WorldBoss_Thorn, 3, {LocationID::Fight_1_1, LocationID::Fight_1_2, LocationID::Fight_8_4}, {}, false},
        {EnemyPrefab::WorldBoss_Thorn, 3, {}, {InGameChoices::FinishedDoorLore}, true},
        {EnemyPrefab::WorldBoss_Ulfgar, 3, {}, {InGameChoices::FinishedStormLore}, true},
        {EnemyPrefab::WorldBoss_Ulfgar, 3, {}, {InGameChoices::FinishedTowerLore}, false},
        // A read page stays open whatever else changes.
        {EnemyPrefab::WorldBoss_Gorlak, 2, {}, {InGameChoices::ViewedLoreWorldBoss4_2}, true},
    };
    for (const Case& c : cases) {
        // Choices left from the row before would open pages by themselves. FinishedStormLore from
        // one Ulfgar row, for example, would unlock his page in the next row, which expects it
        // closed.
        Profile().GetInGameChoices().clear();
        // A copy, because the loop below removes entries from the hero's own list while walking
        // through this one.
        const std::vector<LocationID> done = Hero().GetFinishedMissions();
        for (LocationID id : done) Hero().RemoveFinishedMission(id);
        for (LocationID id : c.finished) Hero().AddFisihedMission(id);
        for (InGameChoices choice : c.choices) Profile().AddInGameChoices(choice);
        EXPECT_EQ(Page(c.boss, c.page).IsUnlocked(), c.unlocked)
            << engine::EnumToString(c.boss) << " page " << c.page;
    }
}

TEST_F(LorePages, TheFirstReadMarksCountsAndSavesOnceALockedPageIsTransparent) {
    const game::Lore& locked = Page(EnemyPrefab::WorldBoss_Gorlak, 1);
    // A locked page still returns its whole sentence, wrapped in a zero alpha tag. Asking for it
    // must not count as a read, which the next check confirms.
    EXPECT_EQ(locked.GetText(), "<alpha=#00>" + std::string("Gorlak the mountain giant throws boulders at anything that climbs his cliffs.") + "</alpha>");
    EXPECT_FALSE(Profile().HasChoice(InGameChoices::ViewedLoreWorldBoss4_1));

    Hero().AddFisihedMission(LocationID::Fight_4_1);
    EXPECT_TRUE(LoreFactory::Instance().HasUnlockedLoreNotViewed());
    EXPECT_TRUE(LoreFactory::Instance().HasUnlockedLoreNotViewed(EnemyPrefab::WorldBoss_Gorlak));
    EXPECT_FALSE(LoreFactory::Instance().HasUnlockedLoreNotViewed(EnemyPrefab::WorldBoss_Thorn));
    // Waits for pending writes before taking the count, so that an earlier save finishing late is
    // not taken for the one caused by reading.
    game::SaveHandler::Instance().WaitForWrites();
    const int saves = game::SaveHandler::SaveCount;
    const int read = Progress(game::AchievementID::UnlockLore);
    // This call is the first read, with its mark, count and save, so both starting values have to
    // be taken above it. A result of 0 from rfind with position 0 means that the text starts with
    // the given words.
    EXPECT_EQ(locked.GetText().rfind("<alpha=#FF>Gorlak", 0), 0u);
    locked.GetText();
    EXPECT_EQ(Progress(game::AchievementID::UnlockLore), read + 1) << "counted once";
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::SaveHandler::SaveCount, saves + 1) << "saved once";
    EXPECT_FALSE(LoreFactory::Instance().HasUnlockedLoreNotViewed());
    // Takes away the fight that opened the page, which leaves the stored read mark as the reason
    // it is still open.
    Hero().RemoveFinishedMission(LocationID::Fight_4_1);
    EXPECT_TRUE(locked.IsUnlocked()) << "read pages stay open";
}

class Puzzle : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        manager = engine::GameObject::Create("LoreClickableManager")->AddComponent<LoreClickableManager>();
        // Counts the notices raised through the red dot hooks, which lets a test tell a secret
        // solved once from one announced again.
        testsupport::MetaDotAnswers().on.ShowNewLoreNotice = [this] { ++notices; };
        game::MetaRedDots::Install(&testsupport::MetaDotAnswers());  // in front of the start-up's
    }
    // Hands the taps straight to the manager, past the map objects and their check for an open
    // view.
    void Tap(LoreClickableLocation location, int times = 1) {
        for (int i = 0; i < times; ++i) manager->HandleClick(location);
    }
    static bool Has(InGameChoices choice) { return game::Party::Instance().HasChoice(choice); }
    LoreClickableManager* manager = nullptr;
    int notices = 0;
};

TEST_F(Puzzle, TheStormTheDesertAndTheOneTapSecrets) {
    // The storm needs three taps within one area. Two taps, a reset and one more leave the count
    // at 1, and the next two bring it to 3.
    Tap(LoreClickableLocation::Storm, 2);
    manager->ResetCountWhenMovingBetweenParts();
    Tap(LoreClickableLocation::Storm);
    EXPECT_FALSE(Has(InGameChoices::FinishedStormLore)) << "an area change between the taps";
    Tap(LoreClickableLocation::Storm, 2);
    EXPECT_TRUE(Has(InGameChoices::FinishedStormLore));
    EXPECT_EQ(notices, 1);
    Tap(LoreClickableLocation::Storm, 3);
    EXPECT_EQ(notices, 1) << "a solved secret stays solved";

    // The second desert tree is remembered across areas; the tree and the tent are not.
    Tap(LoreClickableLocation::DesertTree2);
    manager->ResetCountWhenMovingBetweenParts();
    Tap(LoreClickableLocation::DesertTree);
    EXPECT_FALSE(Has(InGameChoices::FinishedDesertLore));
    // The last of the three places: the second tree still counts from before the area change, and
    // the first tree was tapped after it.
    Tap(LoreClickableLocation::DesertTent);
    EXPECT_TRUE(Has(InGameChoices::FinishedDesertLore));

    // These places keep no sequence, so a single tap must store the choice at once.
    for (auto [where, choice] : {std::pair{LoreClickableLocation::MountainTop, InGameChoices::FinsihedMountainTopLore},
                                 std::pair{LoreClickableLocation::Wagon, InGameChoices::FinishWagonLore},
                                 std::pair{LoreClickableLocation::Tower, InGameChoices::FinishedTowerLore}}) {
        Tap(where);
        EXPECT_TRUE(Has(choice)) << engine::EnumToString(where);
    }
    EXPECT_FALSE(manager->HasUnlockedAllLoreForMusic()) << "bones and doors are left";
}

TEST_F(Puzzle, TheDoorsFiveTapsEachOneDoorAfterAnother) {
    // Five taps would finish the door if it were open for counting, so 0 shows that the fight is
    // required and that early taps are not saved up.
    Tap(LoreClickableLocation::Door1, 5);
    EXPECT_EQ(LoreClickableManager::Door1, 0) << "nothing before Fight_8_4";
    Hero().AddFisihedMission(LocationID::Fight_8_4);

    // Three taps on the first door are lost as soon as the second is touched: the counts go from 3
    // and 0 to 0 and 1.
    Tap(LoreClickableLocation::Door1, 3);
    Tap(LoreClickableLocation::Door2);
    EXPECT_EQ(LoreClickableManager::Door1, 0) << "an unfinished door falls back";
    EXPECT_EQ(LoreClickableManager::Door2, 1);
    // The first of these taps drops the second door's count of 1. Five taps fill the first door
    // and the sixth restarts it at 1 instead of making 6.
    Tap(LoreClickableLocation::Door1, 5);
    Tap(LoreClickableLocation::Door1);
    EXPECT_EQ(LoreClickableManager::Door1, 1) << "a sixth tap starts the door over";
    EXPECT_EQ(LoreClickableManager::Door2, 0);
    EXPECT_EQ(LoreClickableManager::Door3, 0);

    // Clears the leftover 1. With it, the next five taps would pass 5 and restart at 1, leaving
    // the first door unfinished when the second begins.
    manager->ResetCountWhenMovingBetweenParts();
    Tap(LoreClickableLocation::Door1, 5);
    Tap(LoreClickableLocation::Door2, 5);
    // Makes 5 + 5 + 4 = 14 taps, one short of the full sequence.
    Tap(LoreClickableLocation::Door3, 4);
    EXPECT_FALSE(Has(InGameChoices::FinishedDoorLore));
    Tap(LoreClickableLocation::Door3);
    EXPECT_TRUE(Has(InGameChoices::FinishedDoorLore)) << "on the fifteenth tap";
}

TEST_F(Puzzle, TheBonesGorlakFirstAndTheThroneOnlyToTheHarp) {
    Hero().AddFisihedMission(LocationID::Fight_4_3);
    Tap(LoreClickableLocation::GorlakBones);
    EXPECT_EQ(LoreClickableManager::GorlakBones, 0) << "both fights first";
    Hero().AddFisihedMission(LocationID::Fight_8_4);
    // A tap out of order is simply not counted; the sequence can still be finished by starting
    // with Gorlak's bones.
    Tap(LoreClickableLocation::AshenBones);
    EXPECT_FALSE(Has(InGameChoices::FinishedBonesLore)) << "Ashen's before Gorlak's";
    Tap(LoreClickableLocation::GorlakBones);
    // This reset clears the storm's and the doors' counts but must leave the bones, as the two
    // sets can be tapped in different areas.
    manager->ResetCountWhenMovingBetweenParts();
    EXPECT_EQ(LoreClickableManager::GorlakBones, 1) << "remembered across areas";
    Tap(LoreClickableLocation::AshenBones);
    EXPECT_TRUE(Has(InGameChoices::FinishedBonesLore));

    // The bones were solved by taps above, and these six choices complete the set of seven that
    // the music check wants. The throne is not part of it, since the check passes while the throne
    // is still unsolved.
    for (InGameChoices c : {InGameChoices::FinishedTowerLore, InGameChoices::FinishedStormLore, InGameChoices::FinishedDesertLore,
                            InGameChoices::FinishWagonLore, InGameChoices::FinsihedMountainTopLore, InGameChoices::FinishedDoorLore})
        Profile().AddInGameChoices(c);
    EXPECT_TRUE(manager->HasUnlockedAllLoreForMusic());
    auto* music = engine::GameObject::Create("MusicHandler")->AddComponent<game::MusicHandler>();
    Tap(LoreClickableLocation::Throne);
    EXPECT_FALSE(Has(InGameChoices::FinishedThroneLore)) << "not without the harp";
    // The harp flag is the only thing changed between the two throne taps, so it alone accounts
    // for the different result.
    music->PlayingHeavenlyHarp = true;
    Tap(LoreClickableLocation::Throne);
    EXPECT_TRUE(Has(InGameChoices::FinishedThroneLore));
}

// Runs the taps through the map's own objects, with views and areas in play.
class WorldLore : public worldtest::WorldTest, public MetaHelpers {};

TEST_F(WorldLore, TappingTheStormThreeTimesUnlocksUlfgarsThirdPage) {
    ASSERT_TRUE(StartWorld());
    // The counters are static and outlive a test, so storm taps left by an earlier one would shift
    // the count of three here.
    LoreClickableManager::ResetCounters();
    game::LoreClickableWorld* storm = nullptr;
    game::LoreClickableWorld* mountain = nullptr;
    // Finds the objects by their location value, not by name; if two shared a location, the later
    // one would be used.
    for (auto* c : engine::FindObjectsOfType<game::LoreClickableWorld>(true)) {
        if (c->location == LoreClickableLocation::Storm) storm = c;
        if (c->location == LoreClickableLocation::MountainTop) mountain = c;
    }
    ASSERT_NE(storm, nullptr) << "the storm is on the map";
    ASSERT_NE(mountain, nullptr);
    ASSERT_NE(mountain->associatedObject, nullptr);
    EXPECT_FALSE(mountain->associatedObject->activeSelf()) << "the banner waits for the secret";
    EXPECT_EQ(engine::FindObjectsOfType<game::LoreClickableWorld>(true).size(), 13u);

    // The storm has to be active before it can be tapped, so the map moves to its area and is
    // given three seconds to arrive.
    game::WorldMovement::Instance()->MoveToWorldLocation(game::WorldID::World7, game::SceneHandOver::CurrentWorld, false);
    scene.StepSeconds(3.0);
    // A press while a view is open is not a tap on the map.
    Views()->OpenView(game::ViewType::Achievement);
    scene.StepFrames(2);
    // Calls OnPress directly, so the press reaches the storm even with the view in front, and the
    // 0 below shows that the storm itself refuses it.
    storm->OnPress();
    EXPECT_EQ(LoreClickableManager::Storm, 0);
    Views()->CloseAllViews();
    scene.StepFrames(2);
    ASSERT_TRUE(storm->gameObject().activeInHierarchy());
    for (int i = 0; i < 3; ++i) Tap(*storm);
    EXPECT_TRUE(Profile().HasChoice(InGameChoices::FinishedStormLore));
    // Makes sure the pages exist before they are looked up; a repeated Init does not add them
    // twice.
    LoreFactory::Instance().Init();
    const auto pages = LoreFactory::Instance().GetLoreForBoss(EnemyPrefab::WorldBoss_Ulfgar);
    // Index 2 is the third page. Solving the secret opens it but does not count as reading it.
    EXPECT_TRUE(pages.at(2)->HasBeenUnlockedButNotViewed());

    // Goes straight to the click handler, so the mountain need not be in view while the map shows
    // the storm's area. One click solves this secret and switches its associated object on.
    mountain->OnClick();
    EXPECT_TRUE(mountain->associatedObject->activeSelf()) << "the banner is raised";
}

}  // namespace
}  // namespace metatest

// The player profile: currencies that may go negative, tries and bests, keys, hard mode, the
// unlock tree and what each operation tells the achievement, analytics and HUD services.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/common/SceneHandOver.h"
#include "game/world/WorldHUD.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/support/TestSupport.h"

namespace herotest {
namespace {

using game::ChestViewChestType;
using game::InGameChoices;
using game::LocationID;
using game::Party;

// A plain cast: nothing checks that the enum has a name for the number.
LocationID Location(int id) {
    return static_cast<LocationID>(id);
}
// Works like Location(), for the nodes of the unlock tree.
game::LevelUnlockID Unlock(int id) {
    return static_cast<game::LevelUnlockID>(id);
}

// What the profile tells the services, in order.
class Recorder {
public:
    // Every handler holds a pointer to this recorder, so it has to exist before the profile is
    // used and stay alive through each call that may reach a service. Each handler turns its call
    // into one line of text, which lets a test compare kind, amount and order at once.
    Recorder() {
        auto& s = testsupport::HeroAnswers().on;
        s.AddGetGoldProgress = [this](int n) { Note("gold progress " + std::to_string(n)); };
        s.AddSpendGoldProgress = [this](int n) { Note("spend progress " + std::to_string(n)); };
        s.AddPremiumProgress = [this](int n) { Note("premium progress " + std::to_string(n)); };
        s.TrackPremiumCurrencySpend = [this](std::string_view view, std::string_view on, int n) {
            Note("premium spend " + std::string(view) + " " + std::string(on) + " " + std::to_string(n));
        };
        s.HasTriedLevel = [this](LocationID id) { Note("tried " + std::to_string(static_cast<int>(id))); };
        s.StartAttemptLevel = [this](LocationID id) {
            Note("start " + std::to_string(static_cast<int>(id)));
        };
        // As the start-up answers it: the loaded scene has a world HUD.
        s.IsWorldHudShown = [] { return game::WorldHUD::Instance() != nullptr; };
        s.SetGoldLabel = [this] { Note("gold label"); };
        s.AddGoldJustCollected = [this](int n) { Note("gold fly " + std::to_string(n)); };
        s.SetRubyLabel = [this] { Note("ruby label"); };
        s.AddRubiesJustCollected = [this](int n) { Note("ruby fly " + std::to_string(n)); };
        // Notes the world before running the callback, so the line shows what was already set when
        // the fade began. The callback runs at once instead of after an animation, which puts
        // whatever it triggers right behind the fade line.
        s.FadeToDarkAndThenFadeToLight = [this](std::function<void()> atDark) {
            Note("fade in world " + std::to_string(static_cast<int>(game::SceneHandOver::CurrentWorld)));
            atDark();
        };
        s.LoadWorldScene = [this](bool) { Note("load world"); };
    }
    void Note(std::string line) { lines.push_back(std::move(line)); }
    // Hands over the lines and leaves the list empty, so each expectation covers only what
    // happened since the previous Take().
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

}  // namespace

class ProfileTest : public HeroTest {
protected:
    // The profile is one shared object. The tests expect it to start with zero balances and
    // counts.
    Party& party = Party::Instance();
};

TEST_F(ProfileTest, CurrenciesMayGoNegativeTrophiesAndBoughtRubiesStopAtZero) {
    struct Step {
        std::function<void(Party&)> apply;
        int gold, rubies, cards, trophies;
    };
    // The steps build on each other, and each row lists all four balances afterwards, so an
    // operation that touches the wrong currency is caught as well. Gold goes 120 - 150 = -30 and
    // rubies 40 - 55 = -15, while removing 30 of 20 trophies stops at 0. That floor belongs to the
    // removal only: adding -5 trophies does give -5.
    const Step steps[] = {
        {[](Party& p) { p.AddGold(120, false); }, 120, 0, 0, 0},
        {[](Party& p) { p.RemoveGold(150); }, -30, 0, 0, 0},
        {[](Party& p) { p.AddRuby(40, true); }, -30, 40, 0, 0},
        {[](Party& p) { p.RemoveRubys("Shop", "Potion", 55); }, -30, -15, 0, 0},
        {[](Party& p) { p.ClearRubies(); }, -30, 0, 0, 0},
        {[](Party& p) { p.AddCardPieces(20); }, -30, 0, 20, 0},
        {[](Party& p) { p.RemoveCardPices(30); }, -30, 0, -10, 0},
        {[](Party& p) { p.AddTrophies(20); }, -30, 0, -10, 20},
        {[](Party& p) { p.RemoveTrohpies(30); }, -30, 0, -10, 0},
        {[](Party& p) { p.AddTrophies(-5); }, -30, 0, -10, -5},
        {[](Party& p) { p.ResetTrophies(); }, -30, 0, -10, 0},
    };
    for (const Step& step : steps) {
        step.apply(party);
        EXPECT_EQ(party.GetGold(), step.gold);
        EXPECT_EQ(party.GetRubys(), step.rubies);
        EXPECT_EQ(party.GetNumberOfCardPieces(), step.cards);
        EXPECT_EQ(party.GetTrophies(), step.trophies);
    }
    // With gold at -30 even a price of 0 is too much, while rubies at exactly 0 can pay 0. Card
    // pieces stand at -10, so an upgrade for 1 is refused.
    EXPECT_FALSE(party.CanAffordGold(0));
    EXPECT_TRUE(party.CanAffordRubys(0));
    EXPECT_FALSE(party.CanAffordToUpgradeCards(1));

    // AddResource takes a list of any type with these two members, so a local struct will do and
    // the member names must stay as they are.
    struct Resource {
        int Type;
        int Amount;
    };
    // Type 0 is added to gold, -30 + 50 = 20, and type 1 to rubies, 0 + 7 = 7. The 99 of type 2
    // must reach neither.
    party.AddResource(std::vector<Resource>{{0, 50}, {1, 7}, {2, 99}});
    EXPECT_EQ(party.GetGold(), 20);
    EXPECT_EQ(party.GetRubys(), 7);
}

TEST_F(ProfileTest, BoughtRubiesAreReportedWhenSpent) {
    Recorder recorder;
    // Bought rubies are counted apart. Spending 80 with 50 bought reports the full 80 as progress
    // but only 50 as bought, and leaves the bought count at 0 rather than -30. The next spend
    // therefore reports progress alone.
    party.AddPurchasedPremiumCurrency(50);
    party.RemoveRubys("Shop", "Chest", 80);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"premium progress 80", "premium spend Shop Chest 50"}));
    EXPECT_EQ(party.GetPurchasedPremiumCurrency(), 0);
    party.RemoveRubys("Shop", "Chest", 10);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"premium progress 10"}));
    party.AddPurchasedPremiumCurrency(100);
    // Tracking without removing rubies lowers only the bought count, 100 - 30 = 70, and sends no
    // progress line.
    party.TrackPurchasedPremiumCurrency("Brewery", "Slot", 30);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"premium spend Brewery Slot 30"}));
    EXPECT_EQ(party.GetPurchasedPremiumCurrency(), 70);
}

// The HUD hears of gold and rubies only in a scene that has one; achievements always.
TEST_F(ProfileTest, TheWorldHudIsToldOnlyWhereOneExists) {
    Recorder recorder;
    // No scene with a HUD is loaded yet, so asking for the collecting animation has no effect.
    // Gold still counts as progress, while gained rubies leave no line at all.
    party.AddGold(10, true);
    party.AddRuby(3, true);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"gold progress 10"}));

    // The registered builder creates the HUD when the scene loads. From then on the recorder's
    // IsWorldHudShown answers true, and the same calls also produce label and fly lines.
    engine::SceneManager::RegisterScene(
        "WorldScene", [] { engine::GameObject::Create("hud")->AddComponent<game::WorldHUD>(); });
    engine::SceneManager::LoadScene("WorldScene");
    Step();
    party.AddGold(10, true);
    // The flag decides only about the fly line: with false the progress and the label are still
    // reported. Spending never makes anything fly.
    party.AddGold(5, false);
    party.RemoveGold(4);
    party.AddRuby(3, true);
    party.RemoveRubys("View", "Thing", 2);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"gold progress 10", "gold label", "gold fly 10", "gold progress 5",
                                        "gold label", "spend progress 4", "gold label", "ruby label",
                                        "ruby fly 3", "premium progress 2", "ruby label"}));
}

TEST_F(ProfileTest, TriesAndPersonalBestsPerLocation) {
    Recorder recorder;
    // The first try of a location is reported as tried and as started, a repeat only as started.
    // Two tries at 1001 and one at 2000 therefore make five lines.
    party.AddNumberOfTry(Location(1001));
    party.AddNumberOfTry(Location(1001));
    party.AddNumberOfTry(Location(2000));
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"tried 1001", "start 1001", "start 1001",
                                                         "tried 2000", "start 2000"}));
    EXPECT_EQ(party.GetNumberOfTriesLevel(Location(1001)), 2);
    EXPECT_EQ(party.GetNumberOfTriesLevel(Location(1002)), 0);
    EXPECT_EQ(party.GetTotalNumberOfTries(), 3);

    // The runs follow one another at the same location and the best can only rise: 3 after 12.25
    // changes nothing, 40 replaces it. These lengths have exact float values, so comparing them
    // with == holds.
    struct Run {
        float length, best;
    };
    for (const Run& run :
         {Run{0.5f, 0.5f}, Run{12.25f, 12.25f}, Run{12.25f, 12.25f}, Run{3, 12.25f}, Run{40, 40}}) {
        party.TryAddPersonalBest(Location(1003), run.length);
        EXPECT_EQ(party.GetPersonalBest(Location(1003)), run.best);
    }
    EXPECT_EQ(party.GetPersonalBest(Location(1004)), 0.0f);

    // Visits are counted separately for each type, and a type never counted reads as 0.
    const auto stop = static_cast<game::LevelLocationType>(3);
    party.AddLevelLocationCount(stop);
    party.AddLevelLocationCount(stop);
    EXPECT_EQ(party.GetLevelLocationCount(stop), 2);
    EXPECT_EQ(party.GetLevelLocationCount(static_cast<game::LevelLocationType>(4)), 0);
}

TEST_F(ProfileTest, KeysAndOpenedChestsPerKind) {
    // One way of adding takes a kind and an amount, the other a list in which each entry is one
    // key, so naming Set twice gives two.
    party.AddChestKey(ChestViewChestType::Rare, 2);
    party.AddChestKeys({ChestViewChestType::Common, ChestViewChestType::Set, ChestViewChestType::Set});
    party.RemoveChestKey(ChestViewChestType::Epic);
    EXPECT_EQ(party.GetChestKeyCount(ChestViewChestType::Rare), 2);
    EXPECT_EQ(party.GetChestKeyCount(ChestViewChestType::Set), 2);
    EXPECT_EQ(party.GetChestKeyCount(ChestViewChestType::Epic), -1);
    EXPECT_FALSE(party.HasChestKey(ChestViewChestType::Epic));
    // The total is the plain sum of the kinds, with the negative one included: 2 rare + 1 common +
    // 2 set - 1 epic = 4.
    EXPECT_EQ(party.GetChestKeyCount(), 4);

    // A number that belongs to no chest kind must be ignored by adding, removing and counting
    // alike, and read back as 0 without disturbing the total.
    const auto outside = static_cast<ChestViewChestType>(7);
    party.AddChestKey(outside, 5);
    party.RemoveChestKey(outside);
    party.AddChestCount(outside);
    EXPECT_EQ(party.GetChestKeyCount(outside), 0);
    EXPECT_EQ(party.GetChestKeyCount(), 4);

    // Both calls feed the same counter, the first by one and the second by the given amount, so
    // the total is 1 + 3 = 4.
    party.AddChestCount(ChestViewChestType::Epic);
    party.AddTimesOpenedChest(ChestViewChestType::Common, 3);
    EXPECT_EQ(party.GetTimesOpenedChest(ChestViewChestType::Epic), 1);
    EXPECT_EQ(party.GetTimesOpenedChest(outside), 0);
    EXPECT_EQ(party.GetTimesOpenedChest(), 4);
}

TEST_F(ProfileTest, HardModeAppliesToMissionLevelsAndLocationZero) {
    Recorder recorder;
    // Another world is chosen beforehand, so the 0 in the recorded fade line shows that changing
    // the mode resets the world before the fade starts.
    game::SceneHandOver::SetCurrentWorld(game::WorldID::World4);
    party.SetCurrentHardMode(1);
    EXPECT_TRUE(party.HasChoice(InGameChoices::TryHardMode));
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"fade in world 0", "load world"}));
    struct Case {
        int location, mode;
    };
    // The mode is stored once, and the location decides whether it applies: 0 and the listed
    // locations in the 1000s, 4000s, 5000s and 6000s follow it, those in the 2000s and 3000s stay
    // at 0.
    for (const Case& c : {Case{0, 1}, Case{1012, 1}, Case{4025, 1}, Case{5001, 1}, Case{6003, 1},
                          Case{2000, 0}, Case{3000, 0}, Case{3007, 0}}) {
        EXPECT_EQ(party.GetCurrentHardMode(Location(c.location)), c.mode) << c.location;
    }
    // Loading sets the mode without fading or loading a scene, which is why the recorder must have
    // nothing to show.
    party.LoadCurrentHardMode(0);
    EXPECT_EQ(party.GetCurrentHardMode(Location(1012)), 0);
    EXPECT_TRUE(recorder.Take().empty());
}

// 4 x (level - 1) + 5 per obsidian level + 2 per boss level (hard copies count too) - purchases.
TEST_F(ProfileTest, SkillPointsFromLevelsBossesAndObsidianLevels) {
    // Gives the profile a small price list. Spent points are worked out from these costs for the
    // nodes that were unlocked.
    testsupport::HeroAnswers().on.GetNonRewardUnlockCosts = [] {
        return std::vector<std::pair<game::LevelUnlockID, int>>{
            {Unlock(9), 3}, {Unlock(26), 10}, {Unlock(27), 4}};
    };
    game::Character& hero = Hero();
    // Level 10 gives 4 x 9 = 36 points. The four finished missions add 4 for two boss levels and 5
    // for one obsidian level, 45 in all.
    hero.Level = 10;
    for (int id : {1002, 4002, 5001, 1003}) hero.AddFisihedMission(Location(id));
    EXPECT_EQ(party.GetSkillPointsFromBossLevel(), 4);
    EXPECT_EQ(party.GetSkillPointsFromObsidianLevels(), 5);
    EXPECT_EQ(party.GetNumberOfAvailableSkillPoints(), 36 + 5 + 4);

    party.UnlockTreeSkill(Unlock(9));
    party.UnlockTreeSkill(Unlock(27));
    engine::LogCapture log;
    // Unlocking a node again is only logged and costs nothing. The sum stays 3 + 4 = 7; charging
    // twice would make it 11. Node 26 is never bought, so its price of 10 does not count.
    party.UnlockTreeSkill(Unlock(27));
    EXPECT_EQ(log.Count("Has alreade been unlocked"), 1);
    EXPECT_EQ(party.GetUsedSkillPoints(), 7);
    EXPECT_EQ(party.GetNumberOfAvailableSkillPoints(), 45 - 7);
    EXPECT_TRUE(party.HasUnlockedTreeSkill(Unlock(9)));
    // Clearing the tree gives the points back, since the used points are derived from the unlocked
    // nodes.
    party.ClearAllTreeSkills();
    EXPECT_EQ(party.GetUsedSkillPoints(), 0);
}

TEST_F(ProfileTest, ChoicesPvPAndTheSavedScoreboardPlace) {
    // A choice is kept once however often it is added, so the size remains 1.
    party.AddInGameChoices(InGameChoices::HasViewedCapeUI);
    party.AddInGameChoices(InGameChoices::HasViewedCapeUI);
    EXPECT_EQ(party.GetInGameChoices().size(), 1u);
    EXPECT_TRUE(party.HasChoice(InGameChoices::HasViewedCapeUI));
    // Pins the numbers behind two late entries, so a value inserted or removed before them makes
    // the test fail.
    EXPECT_EQ(static_cast<int>(InGameChoices::BetaThankYou), 46);
    EXPECT_EQ(static_cast<int>(InGameChoices::FinishedThroneLore), 43);
    party.ClearInGameChoices();
    EXPECT_FALSE(party.HasChoice(InGameChoices::HasViewedCapeUI));

    const auto wooden = static_cast<game::PvPLeagueType>(0);
    // Gifts are counted for each league on its own, and a league that has given nothing reads as
    // 0.
    party.AddChestTypesGiven(wooden);
    party.AddChestTypesGiven(wooden);
    EXPECT_EQ(party.GetNumberOfChestTypesGiven(wooden), 2);
    EXPECT_EQ(party.GetNumberOfChestTypesGiven(static_cast<game::PvPLeagueType>(7)), 0);
    EXPECT_EQ(party.GetPvPPlayerName(), "");
    party.SetPvPPlayerName("Runner");
    party.SetPvPPlayerId("4a1f");
    EXPECT_EQ(party.GetPvPPlayerName(), "Runner");
    EXPECT_EQ(party.GetPvPPlayerId(), "4a1f");

    testsupport::TempDir dir;
    // The folder must be switched before the shared preferences are dropped, so that they are
    // opened again in the temporary folder and find nothing saved there.
    platform::DataFolder::SetForTests(dir.Path());
    platform::Preferences::ResetSharedForTests();
    EXPECT_EQ(party.GetSavedPvPPosition(), -1);
    party.SetSavedPvPPosition(4);
    // Dropping the shared preferences between writing and reading forces the 4 to come from the
    // saved file and not from memory.
    platform::Preferences::ResetSharedForTests();
    EXPECT_EQ(party.GetSavedPvPPosition(), 4);
    // The preferences and the folder override are let go while the temporary folder still exists,
    // so nothing refers to it in later tests.
    platform::Preferences::ResetSharedForTests();
    platform::DataFolder::SetForTests({});
}

TEST_F(ProfileTest, TheHeroIsTheFirstCharacter) {
    EXPECT_EQ(party.GetCharacters().size(), 1u);
    // Compares addresses: the hero getter and the lookup by type must return the same object, not
    // two equal ones. A type without a character gives null.
    EXPECT_EQ(&party.GetHeroCharacter(), party.GetCharacter(game::CharacterType::Hero));
    EXPECT_EQ(party.GetCharacter(game::CharacterType::Archer), nullptr);
    // Calling Init on a profile that already has its hero must not add a second one.
    party.Init();
    EXPECT_EQ(party.GetCharacters().size(), 1u);
}

}  // namespace herotest

// The offers: the "iapdata" rows, the eight eligibility rules in their order, the free gift's day,
// the grant and its message, the rotation windows and spending segments, the purchase history
// and the choice of the start-up pop-up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/common/CSVReader.h"
#include "game/common/LocalizationManager.h"
#include "game/common/StartupFlags.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/OfferTablesCheck.h"
#include "engine/core/Assets.h"
#include "platform/store/LocalStore.h"
#include "tests/game/hero/saving/SavingFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::IAP;
using game::IAPCategory;
using game::IAPGroup;
using game::IAPManager;
using game::IAPPurchaseHistoryManager;
using game::IAPRotationManager;

// Builds small offer tables in memory, loads them into the real managers and checks which offers
// come out, what they grant and what is logged. A test writes rows with Row, loads them under this
// header with Load, sets the clock, and then asks an offer or a manager. Load has to come before
// Registered, since Registered marks the offers already loaded. The clock, the purchase history
// and the managers are shared state, so a test that needs a fresh table or history resets that
// manager itself. The rotation tests also rebuild the week's windows after moving the clock.
constexpr const char* kHeader =
    "ID,Category,ViewCategory,IAPGroup,EstimatedDollarCost,GoldAmount,PremiumAmount,Segment,UnlockableMissions,"
    "DisqualifingMissions,ItemSeed,ValidFrom,ValidTo,NumberOfPurchasesAllowed,NumberOfPurchasesAllowedAllPurchases,"
    "CommonKeys,RareKeys,EpicKeys,SetKeys,OrderInUI,StartUpImage\n";

// When `extra` is given it holds everything after the ID, the category included, and `category` is
// ignored; callers then pass an empty one. The text must fill the other 20 columns in the header's
// order, with a list of several numbers in quotes so that its commas do not split the row.
std::string Row(const std::string& id, const std::string& category = "Static", const std::string& extra = "") {
    // A plain offer: 100 rubies for 1 dollar, all year.
    if (!extra.empty()) return id + "," + extra + "\n";
    // The two -1 values are the purchase limits, here meaning none. The closing comma leaves
    // StartUpImage empty, which completes the 21 columns.
    return id + "," + category + ",CurrencyTab,None,1,0,100,0,,,,01-01,12-31,-1,-1,0,0,0,0,1,\n";
}

// Device and game clock (no clock in the scene: both are the device's) at this local moment.
void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    // The parts are read as local time, the kind the offers' dates are compared in below, so a
    // test's day stays the same day in any time zone.
    engine::Clock::SetUnixMilliseconds(
        DateTime(year, month, day, hour, minute, second, DateTimeKind::Local).ToUnixTimeMilliseconds());
}

// Starts each test from the saving fixture's profile and gives short ways to load rows, mark them
// as registered and write purchases, without going through a store.
class OffersTest : public savingtest::SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        // Rows carry month and day without a year, so this date also settles the year they are
        // read in: 2026 unless a test moves the clock before loading.
        SetNow(2026, 3, 10);
    }
    static IAPManager& Manager() { return IAPManager::Instance(); }
    static void Load(const std::string& rows) { Manager().FetchLocalIAPConfigText(std::string(kHeader) + rows); }
    static std::vector<std::string> Ids(const std::vector<IAP*>& offers) {
        std::vector<std::string> ids;
        for (const IAP* iap : offers) ids.push_back(iap->ID);
        return ids;
    }
    // Does by hand what registration with the store would do. Without it ShouldShow refuses each
    // offer at its first rule, whatever the test set up.
    static void Registered() {
        for (IAP* iap : Manager().GetAllIaps()) iap->IsInitilized = true;
    }
    // Writes straight into the history: nothing is granted or saved, and the date may lie in the
    // past. The dollars count towards the spending segment, the entry itself towards the purchase
    // limits.
    static void Bought(const std::string& id, DateTime when, double dollars) {
        IAPPurchaseHistoryManager::Instance().purchaseHistory.emplace_back(id, when, dollars);
    }
};

// Each bad row breaks one column: a fraction where whole dollars are read, a blank number, a list
// with a letter in it, 30 February, and two IDs of digits alone that do not survive being read as
// numbers. 12345 does survive and loads.
TEST_F(OffersTest, RowsThatDoNotConvertAreSkippedAndLoggedTheOthersLoad) {
    engine::LogCapture log;
    Load(Row("first") +
         Row("decimal_dollars", "", "Static,CurrencyTab,None,1.5,0,100,0,,,,01-01,12-31,-1,-1,0,0,0,0,1,") +
         Row("blank_gold", "", "Static,CurrencyTab,None,1,,100,0,,,,01-01,12-31,-1,-1,0,0,0,0,1,") +
         Row("bad_list", "", "Static,CurrencyTab,None,1,0,100,0,\"1005,x\",,,01-01,12-31,-1,-1,0,0,0,0,1,") +
         Row("no_such_day", "", "Static,CurrencyTab,None,1,0,100,0,,,,02-30,12-31,-1,-1,0,0,0,0,1,") +
         Row("00123") + Row("123456789012345678901234") + Row("12345") +
         Row("lists", "", "Bogus,SeasonTab,FirstPurchase,3,10,20,4,\"1005,1010\",1020,106,01-01,12-31,1,2,1,2,3,4,7,Bg"));
    EXPECT_EQ(Ids(Manager().GetAllIaps()), (std::vector<std::string>{"first", "12345", "lists"}));
    // The index counts table rows from 0 without the header, and skipped rows keep their number:
    // "first" is 0, the six bad rows are 1 to 6, and the two good ones after them are 7 and 8.
    for (int index : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(log.Contains("Failed to parse data for IAP " + std::to_string(index))) << index;
    EXPECT_FALSE(log.Contains("Failed to parse data for IAP 0"));

    const IAP& lists = *Manager().FindIAP("lists");
    EXPECT_EQ(lists.Category, IAPCategory::Free) << "a name of no category leaves the first";
    EXPECT_EQ(lists.ViewCategory, game::IAPViewCategory::SeasonTab);
    EXPECT_EQ(lists.IAPGroup, IAPGroup::FirstPurchase);
    EXPECT_EQ(lists.unlockableMissions, (std::vector<int>{1005, 1010}));
    EXPECT_EQ(lists.disqualifingMissions, std::vector<int>{1020});
    EXPECT_EQ(lists.itemSeeds, std::vector<int>{106});
    EXPECT_EQ(lists.EstimatedDollarCost, 3.0);
    EXPECT_EQ((std::vector<int>{lists.commonKeys, lists.rareKeys, lists.epicKeys, lists.setKeys}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lists.OrderInUI, 7);
    EXPECT_EQ(lists.IAPBackground, "Bg");
    // A day range opens one second after midnight and closes at 23:59:59 of its last day, both in
    // the clock's year.
    EXPECT_EQ(lists.validFromDate, DateTime(2026, 1, 1, 0, 0, 1, DateTimeKind::Local));
    EXPECT_EQ(lists.validToDate, DateTime(2026, 12, 31, 23, 59, 59, DateTimeKind::Local));
}

TEST_F(OffersTest, TheTwentyNinthOfFebruaryReadsAsTheTwentyEighthInACommonYear) {
    Load(Row("leap", "", "Season,SeasonTab,None,1,0,100,0,,,,02-29,02-29,-1,-1,0,0,0,0,1,"));
    ASSERT_EQ(Manager().GetAllIaps().size(), 1u);
    EXPECT_EQ(Manager().FindIAP("leap")->validFromDate, DateTime(2026, 2, 28, 0, 0, 1, DateTimeKind::Local));
    // The table is emptied and the clock moved before the row is read again, so 02-29 now falls in
    // a leap year and keeps its day.
    Manager().ResetForTests();
    SetNow(2028, 1, 5);
    Load(Row("leap", "", "Season,SeasonTab,None,1,0,100,0,,,,02-29,02-29,-1,-1,0,0,0,0,1,"));
    EXPECT_EQ(Manager().FindIAP("leap")->validToDate, DateTime(2028, 2, 29, 23, 59, 59, DateTimeKind::Local));
}

// After the registration check, each refusal comes from one broken rule while the others hold, and
// that rule is satisfied again before the next is tried. The numbers in the messages are the
// rules' places in the order.
TEST_F(OffersTest, TheEligibilityRulesRunInOrderAndTheFirstFailureDecides) {
    Load(Row("offer", "", "Static,BundleTab,SinglePlayerProgress,1,0,100,0,\"1005,1010\",1020,,03-01,03-31,1,3,0,0,0,0,1,") +
         Row("other"));
    IAP& offer = *Manager().FindIAP("offer");
    EXPECT_FALSE(offer.ShouldShow(nullptr)) << "1: not registered";
    Registered();
    EXPECT_FALSE(offer.ShouldShow(nullptr)) << "3: neither required mission finished";
    // One of the two required missions is enough: 1010 stays unfinished for the whole test.
    Hero().AddFisihedMission(static_cast<game::LocationID>(1005));
    EXPECT_TRUE(offer.ShouldShow(nullptr));
    SetNow(2026, 4, 1, 0, 0, 0);
    EXPECT_FALSE(offer.ShouldShow(nullptr)) << "2: past its last day";
    SetNow(2026, 3, 31, 23, 59, 0);
    EXPECT_TRUE(offer.ShouldShow(nullptr));

    const IAP& other = *Manager().FindIAP("other");
    // The list stands for the offers already chosen for display. Entries are counted by group, so
    // the same offer twice fills the group's two places, while `other`, which has no group, takes
    // none.
    std::vector<const IAP*> two{&offer, &offer};
    EXPECT_FALSE(offer.ShouldShow(&two)) << "7: two of its group shown already";
    std::vector<const IAP*> one{&offer, &other};
    EXPECT_TRUE(offer.ShouldShow(&one));
    EXPECT_TRUE(other.ShouldShow(&two)) << "no group, no limit";

    // The limit over all purchases counts those of any offer: two of `other` leave room under the
    // limit of 3, and the third closes it although `offer` itself was never bought.
    Bought("other", DateTime::Now(), 1);
    Bought("other", DateTime::Now(), 1);
    EXPECT_TRUE(offer.ShouldShow(nullptr));
    Bought("other", DateTime::Now(), 1);
    EXPECT_FALSE(offer.ShouldShow(nullptr)) << "6: three purchases in all";
    // Emptied so that the next refusal can come only from the offer's own limit of 1; a single
    // purchase is far from the total of 3.
    IAPPurchaseHistoryManager::Instance().ResetForTests();
    Bought("offer", DateTime::Now(), 1);
    EXPECT_FALSE(offer.ShouldShow(nullptr)) << "5: bought its one time";
    IAPPurchaseHistoryManager::Instance().ResetForTests();
    Hero().AddFisihedMission(static_cast<game::LocationID>(1020));
    EXPECT_FALSE(offer.ShouldShow(nullptr)) << "4: disqualified for good";
}

// Both dates of a row take the clock's year. The range 12-20 to 01-10 therefore starts in December
// 2026 and ends in January 2026, and no moment lies between them. An offer over New Year needs two
// rows.
TEST_F(OffersTest, AWindowAcrossNewYearNeverShowsADecemberOneEveryDecemberDay) {
    Load(Row("december", "", "Season,SeasonTab,None,1,0,100,0,,,,12-01,12-31,-1,-1,0,0,0,0,1,") +
         Row("across", "", "Season,SeasonTab,None,1,0,100,0,,,,12-20,01-10,-1,-1,0,0,0,0,1,"));
    Registered();
    for (const auto& [month, day, december] : std::vector<std::tuple<int, int, bool>>{
             {12, 1, true}, {12, 31, true}, {11, 30, false}, {1, 5, false}}) {
        SetNow(2026, month, day);
        EXPECT_EQ(Manager().FindIAP("december")->ShouldShow(nullptr), december) << month << "-" << day;
        EXPECT_FALSE(Manager().FindIAP("across")->ShouldShow(nullptr));
    }
}

TEST_F(OffersTest, TheFreeGiftComesBackOnTheNextDayNeverOffline) {
    Load(Row("free", "Free"));
    Registered();
    IAP& free = *Manager().FindIAP("free");
    SetNow(2026, 3, 10, 23, 59);
    EXPECT_TRUE(free.ShouldShow(nullptr));
    // Collected at 23:59 and open again at 00:00:00, one minute later: the calendar day counts,
    // not 24 hours.
    Manager().SetCollectionDateFree();
    EXPECT_FALSE(free.ShouldShow(nullptr)) << "8: collected today";
    SetNow(2026, 3, 11, 0, 0, 0);
    EXPECT_TRUE(Manager().CanCollectFreeIAP());
    // The flag is global and outlives the check, so it is put back at once.
    game::StartupFlags::OfflineMode = true;
    EXPECT_FALSE(Manager().CanCollectFreeIAP());
    game::StartupFlags::OfflineMode = false;

    // Half the world advert's gold at the hero's level.
    for (const auto& [level, gold] : std::vector<std::pair<int, int>>{{4, 50}, {12, 100}, {49, 400}, {50, 450}}) {
        Hero().Level = level;
        // The row's own gold is 0. The amount is worked out from the hero's level at each call, so
        // one loaded offer follows the level through all four cases.
        EXPECT_EQ(free.GetGoldAmount(), gold) << level;
    }
}

// Purchase repeats the check that ShouldShow made, because a card may stay on screen after the
// answer has changed. The gold is there as soon as Purchase returns, with no Pump between: the
// gift does not wait for a store delivery.
TEST_F(OffersTest, TheGiftIsAskedForAgainAtTheTap) {
    Load(Row("free", "Free"));
    Registered();
    IAP& free = *Manager().FindIAP("free");
    const int gold = game::Party::Instance().GetGold();
    game::StartupFlags::OfflineMode = true;  // the card was filled before the game went offline
    free.Purchase(nullptr);
    EXPECT_EQ(game::Party::Instance().GetGold(), gold);
    game::StartupFlags::OfflineMode = false;
    free.Purchase(nullptr);
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 50);
    free.Purchase(nullptr);
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 50) << "once a day";
}

TEST_F(OffersTest, TheMessageListsItemsThenRubiesThenKeys) {
    Load(Row("mixed", "", "Static,BundleTab,None,5,0,100,0,,,106,01-01,12-31,-1,-1,0,0,2,0,1,"));
    const IAP& mixed = *Manager().FindIAP("mixed");
    const auto& t = game::LocalizationManager::Instance();
    // The item lines come from the caller and are put in as they are; the rubies and keys come
    // from the row. Amounts of 0 give no line, so there is none for gold or for the other three
    // key kinds. The two keys stand in the third key column, hence Key3.
    const std::string text = mixed.CompletedMessageText({"1 Item\n"});
    EXPECT_EQ(text, t.GetTranslation("IAP.PurchaseComplete") + "\n\n1 Item\n100 <color=#F14757>" +
                        t.GetTranslation("General.Rubies") + "</color>\n2 " + t.GetTranslation("General.Key3") + "\n");
}

TEST_F(OffersTest, TheGrantAddsEveryContentAndASeedOfNoSetItemIsLogged) {
    Load(Row("bundle", "", "Static,BundleTab,None,5,1000,100,0,,,\"106,999\",01-01,12-31,-1,-1,1,2,3,4,1,"));
    engine::LogCapture log;
    game::Party& party = game::Party::Instance();
    const int gold = party.GetGold(), rubies = party.GetRubys();
    const auto items = Equipment().GetAllItems().size();
    // Called directly, so the contents are granted with no store, no registration and no payment.
    Manager().FindIAP("bundle")->OnCompletePurchase();
    EXPECT_EQ(party.GetGold(), gold + 1000);
    EXPECT_EQ(party.GetRubys(), rubies + 100);
    // Two seeds are listed but one item arrives: 999 finds no set item, is logged, and does not
    // keep the rest of the bundle back.
    EXPECT_EQ(Equipment().GetAllItems().size(), items + 1);
    EXPECT_EQ(party.GetChestKeyCount(game::ChestViewChestType::Common), 1);
    EXPECT_EQ(party.GetChestKeyCount(game::ChestViewChestType::Set), 4);
    EXPECT_TRUE(log.Contains("Can't find set item with seed 999 for IAP bundle"));
}

TEST_F(OffersTest, TheOfferCheckerPassesThePackagedDataAndNamesEachFault) {
    // The IDs the local store sells. The checker compares each offer with them, since an offer
    // missing there could not be bought.
    std::vector<std::string> sold;
    for (const auto& product : platform::LocalStore::Catalogue()) sold.push_back(product.definition.id);
    EXPECT_EQ(game::OfferTablesCheck::CheckIapData(*engine::Assets::TryLoadText("tables/iapdata.csv"), sold),
              std::vector<std::string>{});
    EXPECT_EQ(game::OfferTablesCheck::CheckAdsData(*game::CSVReader::Read("adsdata")), std::vector<std::string>{});

    // The rows are numbered from 0, and the first is faultless. "crowded" has six contents: gold,
    // rubies, two items, common keys and rare keys. "rot" asks for segment 9, one past the last.
    const auto problems = game::OfferTablesCheck::CheckIapData(
        std::string(kHeader) + Row("rubies_pouch") + Row("rubies_pouch") + Row("007") + Row("not sold") +
            Row("lost_seed", "", "Static,CurrencyTab,None,1,0,100,0,,,77,01-01,12-31,-1,-1,0,0,0,0,1,") +
            Row("rot", "", "Rotation,BundleTab,None,1,0,100,9,,,,01-01,12-31,-1,-1,0,0,0,0,1,") +
            Row("crowded", "", "Static,BundleTab,None,1,10,100,0,,,\"100,101\",01-01,12-31,-1,-1,1,1,0,0,1,") +
            Row("backwards", "", "Season,SeasonTab,None,1,0,100,0,,,,12-20,01-10,-1,-1,0,0,0,0,1,"),
        {"rubies_pouch", "lost_seed", "rot", "crowded", "backwards"});
    // One fault does not end the checks of a row: 007 is reported for its spelling, and then again
    // because the store does not sell the 7 it was read as.
    const std::vector<std::string> expected{
        "row 1: rubies_pouch is used twice",          "row 2: the ID 007 reads as 7",
        "row 2: the store does not sell 7",           "row 3: not sold is no valid store id",
        "row 3: the store does not sell not sold",    "row 4: lost_seed grants the seed 77, no set item",
        "row 5: rot is a rotation offer of no segment from 1 to 8",
        "row 6: crowded grants more than the five contents a card shows",
        "row 7: backwards starts after it ends and never shows"};
    EXPECT_EQ(problems, expected);
    // WorldGold has a bad count but is present, so it is not listed among the missing placements.
    // Nowhere fills none of them, which leaves three without a row.
    EXPECT_EQ(game::OfferTablesCheck::CheckAdsData(game::CSVReader::ReadFromString(
                  "ID,AllowedDailyViewCount,CoolDownSeconds,BaseRollChance,LevelRequirement\nWorldGold,-1,0,5,0\n"
                  "Nowhere,1,1,1,1\n")),
              (std::vector<std::string>{"row 0: AllowedDailyViewCount is no whole number of 0 or more",
                                        "row 1: Nowhere names no placement", "no row for FinishPotions",
                                        "no row for DoubleRewardAfterFight", "no row for CampAd"}));
}

// ---- rotation ----

class RotationTest : public OffersTest {
protected:
    // Windows built on a process started at the local moment.
    static void StartedOn(int year, int month, int day) {
        // The clock is set first because Init builds the windows of the week the clock stands in.
        // The reset drops those of an earlier start.
        SetNow(year, month, day);
        IAPRotationManager::Instance().ResetForTests();
        IAPRotationManager::Instance().Init();
    }
    // Moves the clock but leaves the windows as StartedOn built them, like a game left running for
    // days. The clock stays at the asked moment afterwards.
    static bool InWindow(int year, int month, int day, int hour, int minute, int second) {
        SetNow(year, month, day, hour, minute, second);
        return IAPRotationManager::Instance().GetCurrentTimeFrame() != nullptr;
    }
};

// A moment equal to a bound is outside. The first window runs from Monday 00:00:01 to Tuesday
// 12:00:01, so 00:00:02 is its first whole second and 12:00:00 its last.
TEST_F(RotationTest, WindowsExcludeBothBounds) {
    StartedOn(2026, 3, 10);  // a Tuesday: the week of Sunday 8 March
    EXPECT_FALSE(InWindow(2026, 3, 9, 0, 0, 1)) << "Monday 00:00:01";
    EXPECT_TRUE(InWindow(2026, 3, 9, 0, 0, 2));
    EXPECT_TRUE(InWindow(2026, 3, 10, 12, 0, 0));
    EXPECT_FALSE(InWindow(2026, 3, 10, 12, 0, 1)) << "Tuesday 12:00:01";
    EXPECT_TRUE(InWindow(2026, 3, 12, 11, 0, 0)) << "Thursday morning";
    EXPECT_FALSE(InWindow(2026, 3, 12, 13, 0, 0));
    EXPECT_TRUE(InWindow(2026, 3, 15, 12, 0, 0)) << "Sunday noon, the Friday window";
    EXPECT_FALSE(InWindow(2026, 3, 15, 12, 0, 1));
}

// Weeks begin on Sunday, yet the Friday window ends at Sunday noon. The same Sunday 09:00 is
// inside for a process started on Saturday and outside for one started that Sunday, whose Friday
// is the 20th.
TEST_F(RotationTest, TheStartDayDecidesTheWeek) {
    StartedOn(2026, 3, 14);  // Saturday: this week's Friday window reaches into Sunday
    EXPECT_TRUE(InWindow(2026, 3, 15, 9, 0, 0));
    StartedOn(2026, 3, 15);  // Sunday: a new week, its Friday still to come
    EXPECT_FALSE(InWindow(2026, 3, 15, 9, 0, 0));
    EXPECT_TRUE(InWindow(2026, 3, 20, 9, 0, 0));
}

TEST_F(RotationTest, SegmentsByTheDollarsOfTheLastFourWeeks) {
    // The lower bound belongs to the higher segment: 4 dollars are segment 2 and 5 are segment 3.
    // Anything above 0 leaves segment 1, and from 100 up it stays 8.
    const std::pair<double, int> bounds[] = {{0, 1}, {0.5, 2}, {4, 2}, {5, 3}, {14, 3}, {15, 4}, {25, 5},
                                             {40, 6}, {60, 7}, {99, 7}, {100, 8}, {1000, 8}};
    for (const auto& [dollars, segment] : bounds) EXPECT_EQ(IAPRotationManager::SegmentForDollars(dollars), segment) << dollars;
    Bought("a", DateTime::Now().AddDays(-29), 100);
    EXPECT_EQ(IAPRotationManager::Instance().GetMySegment(), 1) << "29 days ago no longer counts";
    // The dollars add up over the 28 days: 4 gives segment 2, and 1 more makes 5, which gives 3.
    // The 100 from 29 days ago would have meant 8.
    Bought("a", DateTime::Now().AddDays(-2), 4);
    EXPECT_EQ(IAPRotationManager::Instance().GetMySegment(), 2);
    Bought("a", DateTime::Now().AddDays(-1), 1);
    EXPECT_EQ(IAPRotationManager::Instance().GetMySegment(), 3);
}

// In the Wednesday window the offers are taken in table order. Until one is kept, only the
// player's own segment, 3, is accepted; after that only segment 4. In 4, 3, 4 the first row comes
// too early and is dropped; in 3, 3, 4 the second 3 comes too late; 4, 5 never gets its first.
TEST_F(RotationTest, TheFirstKeptOfferIsOfTheSegmentLaterOnesOfTheNext) {
    StartedOn(2026, 3, 11);  // Wednesday
    SetNow(2026, 3, 11, 10, 0, 0);
    Bought("seed", DateTime::Now().AddDays(-3), 5);  // segment 3
    auto rotation = [](const std::vector<int>& segments) {
        std::string rows;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            rows += "r" + std::to_string(i) + ",Rotation,BundleTab,None,1,0,10," + std::to_string(segments[i]) +
                    ",,,,01-01,12-31,-1,-1,0,0,0,0,1,\n";
        }
        return rows;
    };
    const struct {
        std::vector<int> segments;
        std::vector<std::string> kept;
    } cases[] = {{{4, 3, 4}, {"r1", "r2"}}, {{3, 3, 4}, {"r0", "r2"}}, {{4, 5}, {}}};
    for (const auto& c : cases) {
        Manager().ResetForTests();
        // The static row sits on the currency tab and so stays out of the bundle tab's list.
        // Registered is not called: GetIAP lists offers the store has not confirmed.
        Load(rotation(c.segments) + Row("static"));
        std::vector<std::string> kept = Ids(Manager().GetIAP(game::IAPViewCategory::BundleTab));
        EXPECT_EQ(kept, c.kept);
    }
    // Monday: only the player's own segment, and an offer bought in the window comes back in the next.
    StartedOn(2026, 3, 9);
    SetNow(2026, 3, 9, 10, 0, 0);
    Manager().ResetForTests();
    Load(rotation({3, 3, 4}));
    EXPECT_EQ(Ids(Manager().GetIAP(game::IAPViewCategory::BundleTab)), (std::vector<std::string>{"r0", "r1"}));
    // Bought for 0 dollars so that the segment stays 3 and the purchase alone removes r0.
    Bought("r0", DateTime::Now(), 0);
    EXPECT_EQ(Ids(Manager().GetIAP(game::IAPViewCategory::BundleTab)), std::vector<std::string>{"r1"});
    // Same week, next window: r0 is back because its purchase lies before this window. The
    // Wednesday rule applies again, so r1 gives way to r2 of segment 4.
    SetNow(2026, 3, 11, 10, 0, 0);
    EXPECT_EQ(Ids(Manager().GetIAP(game::IAPViewCategory::BundleTab)), (std::vector<std::string>{"r0", "r2"}));
}

// There is no segment 9 to move on to, so after the first kept offer the later ones are still
// taken from segment 8. The row of segment 7 is left out.
TEST_F(RotationTest, SegmentEightGetsEverySegmentEightOffer) {
    StartedOn(2026, 3, 11);
    SetNow(2026, 3, 11, 10, 0, 0);
    Bought("seed", DateTime::Now().AddDays(-3), 150);
    Load("a,Rotation,BundleTab,None,1,0,10,8,,,,01-01,12-31,-1,-1,0,0,0,0,1,\n"
         "b,Rotation,BundleTab,None,1,0,10,7,,,,01-01,12-31,-1,-1,0,0,0,0,1,\n"
         "c,Rotation,BundleTab,None,1,0,10,8,,,,01-01,12-31,-1,-1,0,0,0,0,1,\n");
    EXPECT_EQ(Ids(Manager().GetIAP(game::IAPViewCategory::BundleTab)), (std::vector<std::string>{"a", "c"}));
}

// ---- history ----

TEST_F(OffersTest, HistoryQueriesExcludeTheirBounds) {
    auto& history = IAPPurchaseHistoryManager::Instance();
    const DateTime t0 = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Local);
    Bought("a", t0, 5);
    Bought("a", t0.AddDays(1), 20);
    // A purchase of 0 dollars counts as a purchase but adds nothing to the value: three entries, 5
    // + 20 + 0 = 25.
    Bought("b", t0.AddDays(2), 0);
    EXPECT_EQ(history.NumberOfPurchasesOfType("a"), 2);
    EXPECT_EQ(history.NumberOfPurchasesTotal(), 3);
    EXPECT_DOUBLE_EQ(history.GetTotalEstimatedValuePurchased(), 25.0);
    EXPECT_EQ(history.GetPurchaseHistory(t0).size(), 2u) << "one dated exactly then is not after it";
    // Both purchases of "a" lie exactly on the bounds and are left out. Moving the start back by
    // one second takes in the first. The last check shows that IDs are compared with their case.
    EXPECT_FALSE(history.AnyPurchasesBetweenDates("a", t0, t0.AddDays(1)));
    EXPECT_TRUE(history.AnyPurchasesBetweenDates("a", t0.AddSeconds(-1), t0.AddDays(1)));
    EXPECT_FALSE(history.AnyPurchasesBetweenDates("A", t0.AddSeconds(-1), t0.AddDays(1)));
}

// ---- the start-up choice ----

TEST_F(RotationTest, TheStartUpChoice) {
    StartedOn(2026, 3, 11);
    SetNow(2026, 3, 11, 10, 0, 0);  // Wednesday, segment 1: a rotation offer of 1, then of 2
    const std::string rot1 = "rot1,Rotation,BundleTab,None,2,0,10,1,,,,01-01,12-31,-1,-1,0,0,0,0,5,\n";
    const std::string rot2 = "rot2,Rotation,BundleTab,None,1,0,10,2,,,,01-01,12-31,-1,-1,0,0,0,0,3,\n";
    // Both limits are 1, and the second counts purchases of any offer; this is what makes it an
    // offer for players who have bought nothing.
    const std::string first = "first,Static,BundleTab,FirstPurchase,3,0,10,0,,,,01-01,12-31,1,1,0,0,0,0,4,\n";
    const std::string season = "season,Season,SeasonTab,None,9,0,10,0,,,,03-01,03-31,-1,-1,0,0,0,0,9,\n";
    // Each call starts from an empty table but keeps the clock and the history, so the purchase
    // added near the end affects the last choice alone.
    auto choice = [](const std::string& rows) {
        Manager().ResetForTests();
        Load(rows);
        Registered();
        return Ids(Manager().GetIapForStartUpView());
    };
    // OrderInUI decides, the lowest first: rot2 has 3, first has 4, rot1 has 5. With two rotation
    // offers two are shown, with one only the lowest, and a running season offer is shown alone in
    // spite of its 9.
    EXPECT_EQ(choice(rot1 + rot2 + first), (std::vector<std::string>{"rot2", "first"})) << "two lowest of the three";
    EXPECT_EQ(choice(rot1 + first), std::vector<std::string>{"first"}) << "one rotation: the single lowest";
    EXPECT_EQ(choice(rot1 + rot2 + first + season), std::vector<std::string>{"season"});
    EXPECT_TRUE(choice(Row("static")).empty());
    // At 40 days old it is outside the four weeks, so the player stays in segment 1 and rot1 is
    // still on offer.
    Bought("x", DateTime::Now().AddDays(-40), 1);  // any purchase hides the first-purchase offer
    EXPECT_EQ(choice(rot1 + first), std::vector<std::string>{"rot1"});
}

}  // namespace

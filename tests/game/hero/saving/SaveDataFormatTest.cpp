// The stored form of the save record: names and order of the fields, dates, and the checks that
// turn a damaged or tampered copy into an unreadable one instead of a half-loaded profile, while an
// entry naming something unknown only costs that entry.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/hero/SaveData.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "tests/game/hero/saving/SavingFixture.h"

namespace savingtest {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::SaveData;
using game::SaveRecordError;

// Adds nothing to SavingTest. It gives these tests their own suite name, and TEST_F builds a new
// fixture object for each of them.
class SaveDataFormatTest : public SavingTest {};

// Reads the names back out of the written text instead of asking the record, so it pins what is
// really stored. Adding, dropping, renaming or moving a field in ToJson fails the comparison until
// the list here is changed at the same position.
TEST_F(SaveDataFormatTest, FieldsAreWrittenByNameInRecordOrder) {
    // The stored names, misspellings included: copies written by every build use them.
    const std::vector<std::string> expected = {"saveCount",
                                               "gold",
                                               "rubies",
                                               "purchasedPremiumCurrency",
                                               "trophies",
                                               "xp",
                                               "cardPieces",
                                               "level",
                                               "currentHardMode",
                                               "commonKeys",
                                               "rareKeys",
                                               "epicKeys",
                                               "setKeys",
                                               "timesOpenedCommonChest",
                                               "timesOpenedRareChest",
                                               "timesOpenedEpicChest",
                                               "timesOpenedSetChest",
                                               "NumberOfTimesMiscQueueShown",
                                               "isInPvpFight",
                                               "isPvPDone",
                                               "isMale",
                                               "hairStyle",
                                               "hairColor",
                                               "eyes",
                                               "nose",
                                               "eyebrows",
                                               "mouth",
                                               "skinColor",
                                               "localTimeAtSave",
                                               "localTimeAtAdRefresh",
                                               "finishedLevels",
                                               "skillsTried",
                                               "inventoryItems",
                                               "breweryPotions",
                                               "achievements",
                                               "contracts",
                                               "purchaseHistory",
                                               "equippedToSlot",
                                               "numberOfUnlockedPotionSlots",
                                               "itemsInStore",
                                               "blackMarketSlot",
                                               "BlackMarketNextRefresh",
                                               "numberOfTiresWhenCreatingItemsInStore",
                                               "lastRefreshDailyContracts",
                                               "lastRefreshWeeklyContracts",
                                               "currentWorld",
                                               "dayOfLastTryTreasureGuards",
                                               "numberOfTries",
                                               "upgradedSkills",
                                               "levelLocationCount",
                                               "personalBest",
                                               "treeSkillUnlocks",
                                               "adData",
                                               "PvPEndResults",
                                               "inGameChoices",
                                               "lastFreeIAPCollected",
                                               "LastTimeBoughtCardOffer",
                                               "localCreateDate",
                                               "serverCreateDate",
                                               "PvPPlayerName",
                                               "PlayerID",
                                               "pvpChest",
                                               "grantedPurchaseTransactions"};
    // The record stays at its starting values except for one blank item with one blank bonus and
    // one blank potion. With those lists empty there would be no entry whose field names could be
    // checked. The pvpChest is left unset, and its name is still expected, so ToJson has to write
    // the field even when there is no chest.
    SaveData record;
    record.inventoryItems.resize(1);
    record.inventoryItems[0].itembonuses.resize(1);
    record.breweryPotions.resize(1);
    // It has to be ordered_json: that type keeps the members in the order of the text, while plain
    // nlohmann::json sorts them by name and would hide the order being tested.
    const auto json = nlohmann::ordered_json::parse(record.ToJson());
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items()) names.push_back(name);
    EXPECT_EQ(names, expected);

    // An item's own fields are pinned in order as well, with itembonuses last.
    const std::vector<std::string> itemFields = {
        "Seed",   "Armor",  "IndexNameFile",  "MinDamage",    "MaxDamage", "ItemLevel",  "Color1",
        "Color2", "Color3", "PrefabPartName", "ItemCategory", "ItemType",  "ItemRarity", "itembonuses"};
    names.clear();
    for (const auto& [name, value] : json["inventoryItems"][0].items()) names.push_back(name);
    EXPECT_EQ(names, itemFields);
    // For the bonus and the potion a single name each is checked, for presence and not for
    // position. The second one is stored as "finsihedAt", and correcting the spelling on the
    // writing side would break this check.
    EXPECT_TRUE(json["inventoryItems"][0]["itembonuses"][0].contains("ItemBonusLevel"));
    EXPECT_TRUE(json["breweryPotions"][0].contains("finsihedAt"));
}

TEST_F(SaveDataFormatTest, DatesKeepTheirInstantAndKind) {
    // The two ends of the range and one date of each kind. 02:30 on 29 March 2026 is skipped by
    // the clocks in Central Europe but exists in UTC, so a detour through local time could move
    // it. Two dates carry a part below the second, and the small 5 would come back as a different
    // value if its leading zeros were lost.
    const DateTime dates[] = {DateTime::MinValue(), DateTime::MaxValue(),
                              DateTime(2026, 3, 29, 2, 30, 0, 123, DateTimeKind::Utc),
                              DateTime(2026, 7, 1, 12, 0, 0, 5, DateTimeKind::Local),
                              DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Unspecified)};
    for (const DateTime& date : dates) {
        SaveData record;
        record.localCreateDate = date;
        // The same date also goes into a list entry, so the nested path through the writer and the
        // reader is covered along with the top-level field.
        record.purchaseHistory.push_back({"id", date, 1.5});
        const SaveData back = SaveData::FromJson(record.ToJson());
        // Ticks and kind are compared separately, so a date that keeps its clock reading but comes
        // back as another kind fails on the second check.
        EXPECT_EQ(back.localCreateDate.Ticks(), date.Ticks()) << date.ToRoundTripString();
        EXPECT_EQ(back.localCreateDate.Kind(), date.Kind()) << date.ToRoundTripString();
        EXPECT_EQ(back.purchaseHistory.at(0).purchaseDate, date);
    }
}

TEST_F(SaveDataFormatTest, UnknownFieldsAreIgnoredAndMissingOnesKeepTheirStart) {
    // Unknown names appear at the top level and inside an item, and both must be skipped. Gold of
    // -15 is accepted as it stands: a negative balance is valid, unlike a negative xp, which the
    // damage test below expects to be refused.
    const SaveData record = SaveData::FromJson(
        R"({"gold": -15, "pvpChest": null, "futureField": {"x": 1}, "inventoryItems": [{"Seed": 300000001,
            "ItemCategory": 1, "surprise": true}]})");
    // Starts from a fresh SaveData and sets just what the text names. The comparison of whole
    // records then proves that each field absent from the text kept its starting value, in the
    // record and in the item alike.
    SaveData expected;
    expected.gold = -15;
    expected.inventoryItems.resize(1);
    expected.inventoryItems[0].Seed = 300000001;
    expected.inventoryItems[0].ItemCategory = game::ItemCategory::Chest;
    EXPECT_EQ(record, expected);
    // A null chest means that there is none. It is not treated as a value of the wrong type.
    EXPECT_FALSE(record.pvpChest.has_value());
}

// A valid record with one of everything the checks look at; each case breaks one place.
nlohmann::json ValidRecord() {
    // The tests below reach into this record by path, such as /achievements/0/ID or
    // /pvpChest/ChestTypeToGive, so removing an entry here changes what their cases test.
    SaveData record;
    game::PersistItem weapon;
    weapon.Seed = 900000001;
    weapon.ItemCategory = game::ItemCategory::Weapon;
    // A weapon needs a kind. With ItemType 0 the item would be left out on loading, as one of the
    // cases further down shows.
    weapon.ItemType = game::ItemType::Sword;
    weapon.ItemLevel = 2;
    weapon.itembonuses.push_back({game::ItemBonusType::CriticalChance, 2});
    record.inventoryItems = {weapon};
    game::PersistStoreItem offer;
    offer.Seed = 600000001;
    offer.ItemCategory = game::ItemCategory::Legs;
    offer.ItemLevel = 3;
    record.itemsInStore = {offer};
    // Twelve potions and three black market slots load, while the cases with thirteen and four are
    // refused, so both lists sit exactly at their limit here.
    record.breweryPotions.resize(12);
    record.blackMarketSlot.resize(3);
    record.achievements.push_back({});
    record.pvpChest = game::PersistPvPChest(game::PvPLeagueType::Stone, game::ChestStatus::CanBeOpened, {});
    // Fight_1_1 is written under the key "1001", the number that the cases for numberOfTries use.
    record.numberOfTries[game::LocationID::Fight_1_1] = 2;
    return nlohmann::json::parse(record.ToJson());
}

TEST_F(SaveDataFormatTest, DamagedOrTamperedValuesMakeTheWholeCopyUnreadable) {
    // Checks the unbroken record first. If it were refused already, the cases below would throw
    // for a reason that has nothing to do with the value they put in.
    ASSERT_NO_THROW(SaveData::FromJson(ValidRecord().dump()));

    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* named;  // part of the error text
    };
    // The entries are empty objects, whose missing fields take their starting values, so it is the
    // count that breaks the limit and not the content of an entry.
    const nlohmann::json thirteenPotions =
        nlohmann::json(std::vector<nlohmann::json>(13, nlohmann::json::object()));
    const nlohmann::json fourSlots = nlohmann::json(std::vector<nlohmann::json>(4, nlohmann::json::object()));
    // The cases cover wrong types, numbers out of range, lists that are too long and wrong shapes.
    // 3000000000 is above 2147483647, the largest 32-bit int. In nlohmann's brace syntax {{"abc",
    // 1}} becomes an object with one key, while {1001, 2} becomes an array, which is the wrong
    // shape for a map. The two bad values under 1001 expect different spellings of the place:
    // "numberOfTries[1001]" for the negative count, "numberOfTries.1001" for the text.
    const Case cases[] = {
        {"/gold", "lots", "gold"},
        {"/gold", 3000000000LL, "gold"},
        {"/gold", 1.5, "gold"},
        {"/isMale", 1, "isMale"},
        {"/hairColor", "red", "hairColor"},
        {"/xp", -1, "xp"},
        {"/saveCount", -3, "saveCount"},
        {"/currentHardMode", 2, "currentHardMode"},
        {"/localCreateDate", "yesterday", "localCreateDate"},
        {"/localCreateDate", 5, "localCreateDate"},
        {"/inventoryItems/0", 5, "inventoryItems[0]"},
        {"/inventoryItems/0/ItemLevel", -1, "inventoryItems[0]"},
        {"/inventoryItems/0/Color1/r", 300, "0 to 255"},
        {"/itemsInStore/0/ItemLevel", -4, "itemsInStore[0]"},
        {"/blackMarketSlot", fourSlots, "blackMarketSlot"},
        {"/breweryPotions", thirteenPotions, "breweryPotions"},
        {"/numberOfUnlockedPotionSlots", 13, "numberOfUnlockedPotionSlots"},
        {"/numberOfTries", {{"abc", 1}}, "abc"},
        {"/numberOfTries", {{"1001", -1}}, "numberOfTries[1001]"},
        {"/numberOfTries", {{"1001", "two"}}, "numberOfTries.1001"},
        {"/numberOfTries", {1001, 2}, "numberOfTries"},
        {"/upgradedSkills", {{"54", -1}}, "upgradedSkills[54]"},
        {"/contracts", {{{"ID", 20}, {"CurrentProgress", -5}}}, "contracts[0]"},
        {"/purchaseHistory", {{{"estimatedDollarCost", "free"}}}, "purchaseHistory[0]"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = ValidRecord();
        // Assigning through a pointer creates a missing last member instead of failing. A
        // misspelled path would therefore add an unknown field, which the reader ignores, and the
        // case would be reported as accepted.
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            // The handler takes SaveRecordError alone. An exception of the json library leaving
            // FromJson would not be caught here and would fail the test, so the reader has to turn
            // such errors into its own type.
            SaveData::FromJson(json.dump());
            ADD_FAILURE() << c.pointer << " = " << c.value.dump() << " was accepted";
        } catch (const SaveRecordError& e) {
            // The text has to name the broken place, which also shows that the copy was refused
            // because of this value and not another one.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
                << c.pointer << " = " << c.value.dump() << ": " << e.what();
        }
    }
}

// An entry that names something this build does not know costs that entry (logged), never the
// whole save: a try at location 1035 once threw a player's save away.
TEST_F(SaveDataFormatTest, AnEntryNamingSomethingUnknownIsLeftOutAndTheRestLoads) {
    using L = game::LocationID;
    // Unlike the damage cases, each case carries a check on the loaded record, because the point
    // is what remains: the good neighbours of the bad entry, or the starting value.
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* logged;  // part of the log line
        std::function<bool(const SaveData&)> loaded;
    };
    // Many cases mix a known entry with an unknown one. For finishedLevels {1001, 999, 0} loads as
    // just 1001, and the log names index 1, the position of 999 in the stored list. In
    // equippedToSlot the keys 0 and 12 go, and 6, the weapon slot, keeps 900000001, the seed of
    // the weapon in ValidRecord. An unknown currentWorld falls back to World1. Entries of the
    // black market and the brewery are blanked instead of removed, since removing one would shift
    // those behind it.
    const Case cases[] = {
        {"/numberOfTries", {{"1001", 2}, {"1035", 1}}, "numberOfTries: the key 1035",
         [](const SaveData& r) { return r.numberOfTries == std::map<L, int>{{L::Fight_1_1, 2}}; }},
        {"/personalBest", {{"7", 1.0}, {"1002", 3.5}}, "personalBest",
         [](const SaveData& r) { return r.personalBest == std::map<L, float>{{L::Fight_1_2, 3.5f}}; }},
        {"/finishedLevels", {1001, 999, 0}, "finishedLevels[1]",
         [](const SaveData& r) { return r.finishedLevels == std::vector<int>{1001}; }},
        {"/skillsTried", {999, 54}, "skillsTried",
         [](const SaveData& r) { return r.skillsTried == std::set<game::SkillID>{game::SkillID(54)}; }},
        {"/upgradedSkills", {{"99999", 1}}, "upgradedSkills", [](const SaveData& r) { return r.upgradedSkills.empty(); }},
        {"/levelLocationCount", {{"-2", 1}, {"2", 4}}, "levelLocationCount",
         [](const SaveData& r) { return r.levelLocationCount.size() == 1; }},
        {"/treeSkillUnlocks", {9999, 8}, "treeSkillUnlocks",
         [](const SaveData& r) { return r.treeSkillUnlocks == std::set<game::LevelUnlockID>{game::LevelUnlockID::Potion1}; }},
        {"/inGameChoices", {47, 7}, "inGameChoices", [](const SaveData& r) { return r.inGameChoices.size() == 1; }},
        {"/adData", {{"4", 1}}, "adData", [](const SaveData& r) { return r.adData.empty(); }},
        {"/PvPEndResults", {{"8", 1}}, "PvPEndResults", [](const SaveData& r) { return r.PvPEndResults.empty(); }},
        {"/equippedToSlot", {{"0", 1}, {"12", 2}, {"6", 900000001}}, "the slot 12",
         [](const SaveData& r) { return r.equippedToSlot == std::map<game::ItemSlot, int>{{game::ItemSlot::Weapon, 900000001}}; }},
        {"/achievements/0/ID", 33, "achievements[0]", [](const SaveData& r) { return r.achievements.empty(); }},
        {"/currentWorld", 8, "currentWorld", [](const SaveData& r) { return r.currentWorld == game::WorldID::World1; }},
        {"/pvpChest/ChestTypeToGive", 9, "pvpChest", [](const SaveData& r) { return !r.pvpChest.has_value(); }},
        // Items: the one item goes, or only its bonus of an unknown kind.
        {"/inventoryItems/0/itembonuses/0/type", 12, "bonus kind 12",
         [](const SaveData& r) { return r.inventoryItems.size() == 1 && r.inventoryItems[0].itembonuses.empty(); }},
        {"/inventoryItems/0/ItemRarity", 4, "inventoryItems[0]", [](const SaveData& r) { return r.inventoryItems.empty(); }},
        {"/inventoryItems/0/ItemType", 0, "a weapon without a kind",
         [](const SaveData& r) { return r.inventoryItems.empty(); }},
        {"/inventoryItems/0/ItemCategory", 10, "a cape", [](const SaveData& r) { return r.inventoryItems.empty(); }},
        {"/itemsInStore/0/ItemCategory", 12, "itemsInStore[0]", [](const SaveData& r) { return r.itemsInStore.empty(); }},
        // Slots that go by position stay, empty.
        {"/blackMarketSlot/1", {{"Seed", 107}, {"ItemCategory", 1}, {"ItemRarity", 7}}, "blackMarketSlot[1]",
         [](const SaveData& r) { return r.blackMarketSlot.size() == 3 && r.blackMarketSlot[1].IsEmptySlot(); }},
        {"/breweryPotions/0/potionType", 8, "breweryPotions[0]",
         [](const SaveData& r) { return r.breweryPotions.size() == 12 && r.breweryPotions[0].potionType == game::PotionType::None; }},
    };
    for (const Case& c : cases) {
        nlohmann::json json = ValidRecord();
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        // A marker away from the broken place. ValidRecord leaves gold at its start, so reading 77
        // back shows that the rest of the record was loaded too.
        json["gold"] = 77;
        // A new capture for each case, so that a line logged by an earlier case cannot satisfy or
        // spoil the count below.
        engine::LogCapture log;
        SaveData record;
        try {
            record = SaveData::FromJson(json.dump());
        } catch (const SaveRecordError& e) {
            ADD_FAILURE() << c.pointer << " = " << c.value.dump() << " refused the save: " << e.what();
            // Without a loaded record the checks below would look at a blank one and add failures
            // that say nothing new.
            continue;
        }
        EXPECT_EQ(record.gold, 77) << c.pointer;
        EXPECT_TRUE(c.loaded(record)) << c.pointer << " = " << c.value.dump();
        // Exactly one matching line at error level: a silent loss fails, and so does reporting the
        // same entry twice.
        EXPECT_EQ(log.Count(c.logged, engine::LogLevel::Error), 1) << c.pointer << " = " << c.value.dump();
    }
}

// Rebuilding such an offer would leave the weapon without a kind, and naming it would throw half-way
// through the load: the offer is left out.
TEST_F(SaveDataFormatTest, ShopWeaponWithoutALookAtItsLevelIsLeftOut) {
    // A reference to the static list that the factory itself reads, so erasing from it changes
    // what the loader finds. The line below takes a full copy, from which the end of the test
    // restores the list for the tests that follow.
    auto& weapons = game::GraphicalItemsFactory::gisWeapons;
    const auto allWeapons = weapons;
    // Removes each weapon that lists level 2 among its levels, whatever other levels it has, so
    // that level has no look left.
    std::erase_if(weapons, [](const auto& weapon) {
        return std::find(weapon.AvailableLevels.begin(), weapon.AvailableLevels.end(), 2) !=
               weapon.AvailableLevels.end();
    });
    ASSERT_TRUE(game::GraphicalItemsFactory::GetAvailableWeapons(2).empty());
    nlohmann::json json = ValidRecord();
    // The offer in ValidRecord is a level 3 legs item. It needs both changes, to a weapon and to
    // level 2, to run into the emptied level.
    json["itemsInStore"][0]["ItemCategory"] = static_cast<int>(game::ItemCategory::Weapon);
    json["itemsInStore"][0]["ItemLevel"] = 2;
    EXPECT_TRUE(SaveData::FromJson(json.dump()).itemsInStore.empty());
    weapons = allWeapons;
}

TEST_F(SaveDataFormatTest, TextThatIsNoRecordIsUnreadable) {
    // Two kinds of bad text: the empty, plain and cut-off ones do not parse at all, while "[1, 2]"
    // and "42" are valid JSON that is not an object. Both kinds must end in the same error type.
    for (const char* text : {"", "not json", "[1, 2]", "{\"gold\": ", "42"}) {
        EXPECT_THROW(SaveData::FromJson(text), SaveRecordError) << text;
    }
    // Nesting no record has would crash whoever copies the parsed text.
    const std::string deep = "{\"gold\": 5, \"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The brackets are balanced and gold is valid, so the depth is all there is to object to. It
    // sits under the unknown name "x", which shows that the limit also holds for content the
    // reader would otherwise skip.
    try {
        SaveData::FromJson(deep);
        ADD_FAILURE() << "a text nested 200,000 levels deep was accepted";
    } catch (const SaveRecordError& e) {
        // Checks the reason as well, since a refusal on other grounds would not prove that the
        // depth limit works.
        EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace savingtest

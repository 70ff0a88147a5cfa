// The server's functions as a hostile client meets them: every forged request of the table is
// refused (or changes nothing it may not), and honest ones get the replies the game reads.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "platform/functions/CallData.h"
#include "platform/namefilter/NameFilter.h"
#include "platform/store/Receipt.h"
#include "server/GameServer.h"
#include "tests/server/ServerTestSupport.h"

namespace servertest {
namespace {

using nlohmann::json;

// The forged-request table sends this same text with the last digit changed from 42 to 43, so a
// token check must compare it to the end.
constexpr const char* kToken = "TestTokenForTheGameServer-only_inTests42";
constexpr const char* kReceiptKey = "receipt-key-of-the-tests";
constexpr int64_t kNow = 1767571200000;  // a Monday
// Tests step forward from kNow in these units. The longest stretch, in the forged-request test,
// covers less than three hours, so every test that starts at kNow stays within the same Monday and
// no week turns under it.
constexpr int64_t kMinute = 60'000;

namespace requests = testsupport::league;

std::string Id(int n) { return requests::PlayerId(n); }

// A request as the game sends it: through its typed values and the wire form.
json Wire(const platform::CallData& data) { return json::parse(data.ToJson().dump()); }

platform::CallData Base() { return requests::WithToken(kToken); }
json CreateUser(const std::string& name, const std::string& id) { return Wire(requests::CreateUser(kToken, name, id)); }
json Opponents(const std::string& id, int32_t level = 3000, int32_t claimedLeague = 0) {
    return Wire(requests::Opponents(kToken, id, level, claimedLeague));
}
json Result(const std::string& id, float distance, int32_t change, int32_t level = 3000) {
    return Wire(requests::Result(kToken, id, distance, change, level));
}

// By default the receipt is expected to be for gems_small. Validated is false in every report
// built here, which the purchase test relies on when it compares the client's claim with the
// server's verdict.
json Purchase(const std::string& id, const std::string& receipt, const std::string& package = "gems_small") {
    auto d = Base();
    d.Add("PlayerId", id);
    d.Add("PvPName", std::string("Buyer"));
    d.Add("DeviceId", std::string("dev-1"));
    d.Add("PurchaseAmount", 4.99);
    d.Add("Validated", false);
    d.Add("LocalizedPrice", 4.99f);
    d.Add("LocalizedCurrencyCode", std::string("EUR"));
    d.Add("PackageName", package);
    d.Add("Platform", std::string("iOS"));
    d.Add("Receipt", receipt);
    return Wire(d);
}

// The signing result is dereferenced unchecked, so product, transaction and key must be ones that
// can be signed. Passing another key yields a well-formed receipt whose signature the server
// cannot confirm.
std::string Receipt(const std::string& product, const std::string& transaction, const char* key = kReceiptKey) {
    return *platform::Receipt::Sign(product, transaction, key);
}

class GameServerTest : public testing::Test {
protected:
    void SetUp() override { Start({}); }

    // May be called again within a test to change the options. The old league goes first, because
    // the new one opens in the same directory, and the name filter is emptied so that the bad word
    // is not added twice. db_ is borrowed from the league, so a pointer copied before a second
    // Start would dangle.
    void Start(server::LeagueOptions options) {
        league_.reset();
        server::ServerConfig config;
        config.clientToken = kToken;
        config.receiptKey = kReceiptKey;
        config.knownProducts = {"gems_small", "gems_big"};
        config.levels = server::LeagueLevels::Load();
        names_.Clear();
        names_.AddWord("ogre", false);
        league_ = std::make_unique<SqliteLeague>(dir_.Path(), std::move(config), names_, options);
        db_ = league_->db.get();
    }

    // Time is an argument, not a clock, so a test can let minutes pass without waiting. Every call
    // comes from the same address, which matters wherever rate limits are on.
    server::CallReply Call(const std::string& function, const json& data, int64_t now = kNow) {
        return league_->game->Handle(function, data, {"10.0.0.7", now});
    }
    // For calls that must succeed, even if the answer is a refusal text such as REFUSED. An error
    // status fails the test with its name and yields an empty string, so the caller's own
    // comparison fails as well.
    std::string Text(const std::string& function, const json& data, int64_t now = kNow) {
        auto reply = Call(function, data, now);
        EXPECT_TRUE(reply.ok) << function << ": " << reply.error.name << " " << reply.message;
        return reply.ok ? platform::DataValueToText(reply.result) : std::string();
    }
    // The assertion returns from this helper only; the calling test goes on after a failed
    // registration. The player is registered at kNow, whatever time the test has reached.
    void Registered(int n, const std::string& name) { ASSERT_EQ(Text("createPvPUser", CreateUser(name, Id(n))), "200"); }

    // Declared before the league so that it is destroyed after it: the database is closed before
    // its directory goes away. The name filter likewise outlives the league that was given it.
    testsupport::TempDir dir_;
    platform::NameFilter names_;
    std::unique_ptr<SqliteLeague> league_;
    server::Database* db_ = nullptr;
};

TEST_F(GameServerTest, NamesAreCheckedAsTheGameDoesAndTakenOnesRefused) {
    struct Case {
        std::string name;
        const char* reply;
    } cases[] = {
        {"Bob", "502"},                  // three characters: the name view asks for more
        {"Bobb", "200"},
        {"    ", "200"},                 // spaces only are a name, as on the device
        {"SixteenCharsName", "200"},
        {"SeventeenCharName", "502"},
        {"<b>Bold", "502"},
        {"Tab\tName", "502"},
        {"TheOgreKing", "502"},          // a bad word
        {"BOBB", "501"},                 // taken, in another case
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "200"},  // two emoji: four UTF-16 units
    };
    int n = 1;
    // Each case gets an id of its own, so only the name decides the reply. Order matters: BOBB is
    // taken only because Bobb was registered earlier in the table. The accepted lengths run from 4
    // to 16 UTF-16 units, and the two emoji just reach the lower end with two units each.
    for (const auto& c : cases) EXPECT_EQ(Text("createPvPUser", CreateUser(c.name, Id(n++))), c.reply) << c.name;
    auto broken = CreateUser("Valid", Id(n++));
    // Written into the finished JSON instead of being passed to CreateUser, since the dump in Wire
    // throws on text that is not UTF-8. The byte C3 announces a two-byte character, and the
    // bracket after it cannot continue one.
    broken["pvPName"] = "Bad\xC3(";  // not UTF-8 (the HTTP reader refuses it before, too)
    EXPECT_EQ(Text("createPvPUser", broken), "502");

    // Not a player id, not a device: refused with an error, not a code.
    EXPECT_EQ(Call("createPvPUser", CreateUser("Valid", "not-a-guid")).error.name, std::string("INVALID_ARGUMENT"));
    auto noDevice = CreateUser("Valid", Id(50));
    noDevice["device"] = "";
    EXPECT_EQ(Call("createPvPUser", noDevice).error.name, std::string("INVALID_ARGUMENT"));
}

TEST_F(GameServerTest, ADatabaseFaultIsTheServersOwnCode) {
    // With the table gone, statements on players fail as they would in a real fault. Registration
    // reports that as the reply text 503 in a successful call, while the race functions answer
    // with an error status.
    db_->Acquire()->Run("DROP TABLE players");
    engine::LogCapture log;
    EXPECT_EQ(Text("createPvPUser", CreateUser("Valid", Id(1))), "503");
    auto race = Call("getPvPOpponents", Opponents(Id(1)));
    EXPECT_FALSE(race.ok);
    EXPECT_EQ(race.error.name, std::string("UNAVAILABLE"));
    EXPECT_FALSE(Call("addPvPResult", Result(Id(1), 10.0f, -1)).ok);  // a failure, never a text
}

TEST_F(GameServerTest, TheServerTimeIsDecimalMilliseconds) {
    EXPECT_EQ(Text("gettime", Wire(Base()), 1767225600123), "1767225600123");
}

TEST_F(GameServerTest, OpponentRecordsCarryTheFieldsAndTypesTheGameReads) {
    Registered(1, "First");
    Registered(2, "Second");
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(1))).ok);
    // Nobody has run on this level yet, so first place and its 15 trophies can be claimed. The
    // race asked for on the line before is needed: a result without a served race is refused.
    ASSERT_EQ(Text("addPvPResult", Result(Id(1), 261.25f, 15), kNow + kMinute), "OK");

    auto reply = Call("getPvPOpponents", Opponents(Id(2)), kNow + 2 * kMinute);
    ASSERT_TRUE(reply.ok);
    // Through the wire, as the game reads it.
    const json list = json::parse(platform::wire::EncodeResult(reply.result))["result"];
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    const json& r = list[0];
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.items()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    // Comparing the whole sorted list catches a field too many as well as a missing one.
    EXPECT_EQ(keys, (std::vector<std::string>{"ascension", "boots", "cape", "chest", "distance", "eye", "eyeBrow",
                                              "hairColor", "hairStyle", "helmet", "isMale", "legs", "mouth", "name",
                                              "nose", "shield", "skinColor", "trophyCount", "weapon"}));
    EXPECT_TRUE(r["distance"].is_number_float());
    // Exact comparison is sound here because 261.25 has an exact binary form in both float and
    // double.
    EXPECT_EQ(r["distance"].get<double>(), 261.25);
    EXPECT_TRUE(r["trophyCount"].is_number_integer());
    EXPECT_EQ(r["trophyCount"], 15);
    EXPECT_TRUE(r["ascension"].is_number_integer());
    EXPECT_EQ(r["name"], "First");  // the registered name, not the report's "Whatever"
    EXPECT_EQ(r["isMale"], "True");
    EXPECT_EQ(r["chest"], "Fantasy 01;A1B2C3;000000;FFFFFF");
    EXPECT_EQ(r["helmet"], "");

    // An end point that is a whole number still travels as a float.
    Registered(3, "Third");
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(3)), kNow).ok);
    ASSERT_EQ(Text("addPvPResult", Result(Id(3), 600.0f, 15, 3000), kNow + kMinute), "REFUSED");  // past the chest + 20
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(3)), kNow + 3 * kMinute).ok);
    ASSERT_EQ(Text("addPvPResult", Result(Id(3), 120.0f, -1), kNow + 4 * kMinute), "OK");
    auto again = Call("getPvPOpponents", Opponents(Id(2)), kNow + 5 * kMinute);
    // Looks at the raw text, because the decimal point itself is what must survive: written as
    // 120, the game would read an integer.
    const std::string wire = platform::wire::EncodeResult(again.result);
    EXPECT_NE(wire.find("\"distance\":120.0"), std::string::npos) << wire;
}

TEST_F(GameServerTest, ForgedRequestsAreRefused) {
    server::LeagueOptions options;
    // The table makes many calls from one address within the test, and the limits would answer
    // some of them before the check under test does.
    options.rateLimits = false;
    // A flagged player gets PVP DONE for his results, as a later test shows. The high threshold
    // keeps the replies at REFUSED, so each row sees the verdict on its own forgery.
    options.refusalsPerDayBeforeFlag = 1000;
    Start(options);
    Registered(1, "Honest");
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(1))).ok);
    ASSERT_EQ(Text("addPvPResult", Result(Id(1), 200.0f, -1), kNow + kMinute), "OK");  // a run ending at 200

    using Change = std::function<void(json&)>;
    // Each row sets either reply or status and leaves the other null; the loop looks at reply
    // first. A row with a reply expects a successful call carrying that text, a row with a status
    // expects an error.
    struct Forgery {
        const char* what;
        const char* function;
        Change change;
        const char* reply;   // the reply text, or nullptr for ...
        const char* status;  // ... an error status
    };
    // Both helpers return closures that own what they change: the value is copied in, and the key
    // is a string literal. Setting a key replaces the honest value or adds the key if it was
    // absent.
    const auto set = [](const char* key, json value) { return [key, value](json& d) { d[key] = value; }; };
    const auto drop = [](const char* key) { return [key](json& d) { d.erase(key); }; };
    // Two kinds of refusal meet here. Wrong types, absent keys, malformed ids and levels outside
    // the league give INVALID_ARGUMENT; well-formed reports that break the rules of the race or of
    // the character's look give REFUSED. That is why 150 fails for its type but 600.5 for its
    // value.
    const Forgery table[] = {
        {"no token", "gettime", drop("id"), nullptr, "UNAUTHENTICATED"},
        {"a wrong token", "addPvPResult", set("id", "TestTokenForTheGameServer-only_inTests43"), nullptr,
         "UNAUTHENTICATED"},
        {"a token as a number", "gettime", set("id", 42), nullptr, "UNAUTHENTICATED"},
        {"an unknown function", "dropTables", [](json&) {}, nullptr, "NOT_FOUND"},
        {"Distance as an integer", "addPvPResult", set("Distance", 150), nullptr, "INVALID_ARGUMENT"},
        {"LevelID as a float", "addPvPResult", set("LevelID", 3000.0), nullptr, "INVALID_ARGUMENT"},
        {"IsMale as a boolean", "addPvPResult", set("IsMale", true), nullptr, "INVALID_ARGUMENT"},
        {"TrophiesResult as a text", "addPvPResult", set("TrophiesResult", "15"), nullptr, "INVALID_ARGUMENT"},
        {"TrophiesResult past 32 bits", "addPvPResult", set("TrophiesResult", int64_t{1} << 40), nullptr,
         "INVALID_ARGUMENT"},
        {"a missing key", "addPvPResult", drop("Gloves"), nullptr, "INVALID_ARGUMENT"},
        {"a player id that is no id", "addPvPResult", set("PlayerID", "x' OR '1'='1"), nullptr, "INVALID_ARGUMENT"},
        {"not a league level", "addPvPResult", set("LevelID", 1001), nullptr, "INVALID_ARGUMENT"},
        {"an id never registered", "addPvPResult", set("PlayerID", Id(77)), "REFUSED", nullptr},
        {"no race for that level", "addPvPResult", set("LevelID", 3001), "REFUSED", nullptr},
        {"past the end chest + 20", "addPvPResult", set("Distance", 600.5), "REFUSED", nullptr},
        {"before the start", "addPvPResult", set("Distance", -3.0), "REFUSED", nullptr},
        {"first place behind a served run", "addPvPResult", set("TrophiesResult", 15), "REFUSED", nullptr},
        {"a change no place gives", "addPvPResult", set("TrophiesResult", 7), "REFUSED", nullptr},
        {"markup in an equipment text", "addPvPResult", set("Chest", "<b>;000000;000000;000000"), "REFUSED", nullptr},
        {"an unknown part", "addPvPResult", set("Weapon", "Laser 01;000000;000000;000000"), "REFUSED", nullptr},
        {"a colour that is no colour", "addPvPResult", set("HairColor", "#12345"), "REFUSED", nullptr},
        {"five equipment fields", "addPvPResult", set("Boots", "Fantasy 00;000000;000000;000000;000000"),
         "REFUSED", nullptr},
        {"a control character", "addPvPResult", set("Eye", "00\n"), "REFUSED", nullptr},
        {"a card tier of 9", "addPvPResult", set("Ascension", 9), "REFUSED", nullptr},
        {"IsMale neither True nor False", "addPvPResult", set("IsMale", "yes"), "REFUSED", nullptr},
        {"negative gold", "addPvPResult", set("Gold", -5), "REFUSED", nullptr},
        {"claimed trophies and league", "addPvPResult",
         [](json& d) {
             // Neither claim may have an effect, so the result is accepted and the trophy maximum
             // after the loop must not show the 5000.
             d["Trophies"] = 5000;
             d["PvPleague"] = 7;
         },
         "OK", nullptr},
    };
    // The 27 rows use ids 10 to 36, which keeps Id(77) unregistered for the row that needs an
    // unknown player.
    int n = 10;
    int64_t now = kNow + 10 * kMinute;
    for (const auto& f : table) {
        // A fresh player with a race served on 3000, where Honest's run ended at 200.
        const std::string id = Id(n);
        Registered(n, "Player" + std::to_string(n));
        ++n;
        ASSERT_TRUE(Call("getPvPOpponents", Opponents(id), now).ok);
        // The unchanged result would be accepted: only Honest's 200 lies ahead of 150, so second
        // place with +10 is the best possible, and +4 stays below it and belongs to a real place.
        // Whatever is refused is therefore refused for the one change. The other functions start
        // from a request that holds just the token.
        json data = std::string(f.function) == "addPvPResult" ? Result(id, 150.0f, 4) : Wire(Base());
        f.change(data);
        auto reply = Call(f.function, data, now + kMinute);
        if (f.reply) {
            EXPECT_TRUE(reply.ok) << f.what << ": " << reply.error.name;
            EXPECT_EQ(platform::DataValueToText(reply.result), f.reply) << f.what;
        } else {
            EXPECT_FALSE(reply.ok) << f.what;
            EXPECT_EQ(reply.error.name, std::string(f.status)) << f.what;
        }
        // The result came one minute after its race, and the next row starts four minutes later,
        // so time moves forward through the whole table.
        now += 5 * kMinute;
    }
    // None of it reached the league but the honest claim, whose claimed trophies changed nothing.
    EXPECT_EQ(server::AsInt(db_->Acquire()->Run("SELECT COUNT(*) FROM runs").rows[0][0]), 2);
    // The 4 is the change of the one accepted row, added to a new player's zero.
    EXPECT_EQ(server::AsInt(db_->Acquire()->Run("SELECT MAX(trophies) FROM players").rows[0][0]), 4);
    // A forged id of another player's race cannot use it: Honest's race was served to him alone.
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(1)), now).ok);
    Registered(200, "Thief");
    // The claim itself is modest and the thief is registered, so what he lacks is a race of his
    // own.
    EXPECT_EQ(Text("addPvPResult", Result(Id(200), 150.0f, -1), now + kMinute), "REFUSED");
}

TEST_F(GameServerTest, ClaimedLeaguesChooseNoOpponents) {
    Registered(1, "Wooden");
    Registered(2, "Obsidian");
    // Trophies are written directly because the league follows from them, and winning 320 would
    // take more than twenty first places.
    db_->Acquire()->Run("UPDATE players SET trophies = 320 WHERE player_id = ?", {Id(2)});
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(2))).ok);
    ASSERT_EQ(Text("addPvPResult", Result(Id(2), 100.0f, -1), kNow + kMinute), "OK");
    // The Wooden player claims Obsidian: he still races his own league, where nobody ran yet.
    auto race = Call("getPvPOpponents", Opponents(Id(1), 3000, 7), kNow + 2 * kMinute);
    ASSERT_TRUE(race.ok);
    EXPECT_TRUE(race.result.empty());
    // Unregistered ids get no race, and races come one at a time.
    EXPECT_EQ(Call("getPvPOpponents", Opponents(Id(9))).error.name, std::string("PERMISSION_DENIED"));
    // Only five seconds after his last race, which is too soon. The next check waits until minute
    // nine, so that its refusal comes from the level and not from the pace.
    EXPECT_EQ(Call("getPvPOpponents", Opponents(Id(1)), kNow + 2 * kMinute + 5000).error.name,
              std::string("RESOURCE_EXHAUSTED"));
    EXPECT_EQ(Call("getPvPOpponents", Opponents(Id(1), 1001), kNow + 9 * kMinute).error.name,
              std::string("INVALID_ARGUMENT"));
}

TEST_F(GameServerTest, RepliesToResultsHoldNoAccidentalSpaces) {
    Registered(1, "Flagme");
    auto spaces = [](const std::string& s) { return std::count(s.begin(), s.end(), ' '); };
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(1))).ok);
    const std::string accepted = Text("addPvPResult", Result(Id(1), 100.0f, -1), kNow + kMinute);
    EXPECT_EQ(accepted, "OK");
    EXPECT_EQ(spaces(accepted), 0);
    std::string last;
    // No race has been served since the result accepted at minute one, so these three claims at
    // minutes two, three and four are all refused. The test runs with the default options, and
    // their refusal limit is what the rest of it depends on.
    for (int i = 0; i < 3; ++i) last = Text("addPvPResult", Result(Id(1), 100.0f, 15), kNow + (2 + i) * kMinute);
    EXPECT_EQ(last, "REFUSED");  // the third refusal still says so ...
    EXPECT_EQ(spaces(last), 0);
    ASSERT_TRUE(Call("getPvPOpponents", Opponents(Id(1)), kNow + 10 * kMinute).ok);  // ... and he still races
    const std::string done = Text("addPvPResult", Result(Id(1), 100.0f, -1), kNow + 11 * kMinute);
    EXPECT_EQ(done, "PVP DONE");  // ... while later results are answered as done
    EXPECT_EQ(spaces(done), 1);
}

TEST_F(GameServerTest, PurchasesAreJudgedByTheirReceipt) {
    int64_t t = 0;
    // The verdict kept for a report; the game learns nothing either way.
    auto latest = [&](const json& request) {
        // Every report gets a millisecond of its own, so received_ms finds exactly the row this
        // request wrote.
        ++t;
        EXPECT_EQ(Text("purchaseMade", request, kNow + t), "OK");
        return server::AsText(db_->Acquire()->Run("SELECT verdict FROM purchases WHERE received_ms = ?", {kNow + t})
                                  .rows[0][0]);
    };
    EXPECT_EQ(latest(Purchase(Id(1), Receipt("gems_small", "T1"))), "valid");
    // The same transaction counts as repeated even when another player sends it, so one receipt
    // cannot be shared between accounts.
    EXPECT_EQ(latest(Purchase(Id(2), Receipt("gems_small", "T1"))), "repeated transaction");
    EXPECT_EQ(latest(Purchase(Id(1), Receipt("gems_small", "T2", "another key"))), "bad receipt: bad signature");
    // The receipt is properly signed and agrees with the package name; it fails because gems_free
    // is not among the products configured in Start.
    EXPECT_EQ(latest(Purchase(Id(1), Receipt("gems_free", "T3"), "gems_free")), "unknown product");
    // Both products are known, but the report names gems_small by default while the receipt was
    // signed for gems_big.
    EXPECT_EQ(latest(Purchase(Id(1), Receipt("gems_big", "T4"))), "receipt of another product");
    EXPECT_EQ(latest(Purchase(Id(1), "{\"Store\":\"AshroadLocalStore\"}")), "bad receipt: not a receipt");
    EXPECT_EQ(latest(Purchase(Id(1), "")), "bad receipt: not a receipt");
    // What the client claims is kept beside the verdict, never instead of it.
    EXPECT_EQ(server::AsInt(db_->Acquire()->Run("SELECT MAX(client_validated) FROM purchases").rows[0][0]), 0);
    auto bad = Purchase(Id(1), Receipt("gems_small", "T5"));
    // An unsupported platform is an error of the request itself, unlike a bad receipt, which is
    // answered with OK and recorded.
    bad["Platform"] = "Windows";
    EXPECT_EQ(Call("purchaseMade", bad).error.name, std::string("INVALID_ARGUMENT"));
}

}  // namespace
}  // namespace servertest

// The game server's client: every request as the server reads it (function, keys in order,
// spelling, types), each reply rule, the thread each continuation runs on, the transport's
// time-out reaching the name registration, and two profiles racing through one server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/core/Text.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/pvp/ServerManager.h"
#include "platform/common/Worker.h"
#include "platform/device/Device.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/functions/HttpFunctions.h"
#include "platform/functions/WireFormat.h"
#include "tests/game/hero/saving/SavingFixture.h"
#include "tests/support/LocalGameServer.h"

namespace pvptest {
namespace {

using game::Party;
using game::ServerManager;
using platform::CallData;
using platform::CallValue;
using platform::DataValue;

// Records every call and leaves its answer to the test.
class RecordingFunctions : public platform::Functions {
public:
    // One recorded request. The answer is a task source the test completes later, with a result or
    // an error, so a reply comes exactly when the test wants it.
    struct Made {
        std::string name;
        CallData data;
        platform::TaskSource<DataValue> answer;
    };
    platform::CallTask Call(std::string_view name, const CallData& data) override {
        // The name arrives as a view and is copied, because the record outlives the call. Adding a
        // record can move the earlier ones, so references into calls hold only until the next
        // request.
        calls.push_back({std::string(name), data, {}});
        return calls.back().answer.GetTask();
    }
    std::vector<Made> calls;
};

// The type of a request value: s(tring), i(nt32), f(loat), d(ouble), b(ool).
char TypeOf(const CallValue& v) { return "sifdb"[v.index()]; }

// Writes each entry as "key:letter" in the order of the request, for example "levelID:i". One
// comparison of two lists then covers spelling, order, type and missing or extra keys.
std::vector<std::string> KeysAndTypes(const CallData& data) {
    std::vector<std::string> out;
    for (const auto& [key, value] : data.Entries()) out.push_back(key + ":" + TypeOf(value));
    return out;
}

// A missing key and a value of another type both give the marker text, so a wrong request shows up
// as a failed comparison and not as an exception.
std::string TextOf(const CallData& data, std::string_view key) {
    const auto* v = data.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<not a text>";
}

// Puts a recording transport under the real ServerManager, with a registered player named Thorn.
// No request leaves the process unless a test installs another transport.
class ServerManagerTest : public savingtest::SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        // The fixture keeps its own share of the recorder, so the tests can read the calls and
        // answer them after it is installed.
        functions_ = std::make_shared<RecordingFunctions>();
        platform::Functions::Install(functions_);
        // The purchase history becomes the source of the purchase total that a race result
        // reports.
        game::PurchasedValue::Install(&game::IAPPurchaseHistoryManager::Instance());
        Party& party = Party::Instance();
        party.SetPvPPlayerId("0f8fad5b-d9cb-469f-a165-70867728950e");
        party.SetPvPPlayerName("Thorn");
    }
    void TearDown() override {
        // The order matters: a job still running on the worker could queue more work for the main
        // thread, so the worker is waited for first, then the queue is emptied, and only then is
        // the transport taken away.
        platform::Worker::WaitIdle(5.0);
        engine::MainThread::Clear();
        platform::Functions::Install(nullptr);
        SavingTest::TearDown();
    }

    // Needs at least one recorded call. The reference must not be kept across another request.
    RecordingFunctions::Made& Last() { return functions_->calls.back(); }

    std::shared_ptr<RecordingFunctions> functions_;
};

// Sends one request of each kind with a known hero, then compares the recorded calls with a table
// in the same order. Nothing is answered here, so the callbacks can stay empty.
TEST_F(ServerManagerTest, EveryRequestHasItsKeysInOrderWithTheirTypes) {
    Party& party = Party::Instance();
    game::Character& hero = party.GetHeroCharacter();
    hero.IsMale = true;
    hero.Level = 12;
    hero.HairStyle = "02";
    hero.HairColor = {0.2f, 0.4f, 1.5f, 0.5f};  // a channel past 1 is clamped, alpha dropped
    hero.SkinColor = {1.0f, 0.5f, 0.0f, 1.0f};
    hero.Eyes = "00";
    hero.Eyebrows = "01";
    hero.Nose = "04";
    hero.Mouth = "05";
    // One equipped item is enough to tell a filled slot from an empty one; the cape slot stays
    // empty for the check below.
    auto chest = game::ItemsFactory::CreateNewItem(3, game::ItemCategory::Chest, game::ItemRarity::Common);
    hero.equipment.AddAndEquipItem(chest, game::ItemSlot::Chest);
    party.AddTrophies(130);  // Silver
    party.AddGold(777, false);
    game::IAPPurchaseHistoryManager::Instance().purchaseHistory = {{"a", {}, 4.99}, {"b", {}, 20.0}};

    auto& manager = ServerManager::Instance();
    manager.CreatePvPUser("Briar", {}, {});
    manager.GetPvPOpponents(3004);
    manager.SendPvPResult(123.5f, 3004, -2);
    manager.AddPurchaseHistory(4.99, false, 5.49f, "EUR", "gems_small", "{receipt}");
    manager.SendBetaFeedback("Nice");
    manager.GetServerTime();

    const std::string token = platform::GameServerSettings::ClientToken().value();
    // The rows follow the order of the calls above. Spelling differs between functions, such as
    // PvPLeague and PvPleague or PlayerId and PlayerID. The names are what the server reads, so
    // they must not be made uniform.
    struct Expected {
        const char* function;
        std::vector<std::string> keys;
    } expected[] = {
        {"createPvPUser", {"id:s", "pvPName:s", "guid:s", "device:s"}},
        {"getPvPOpponents", {"id:s", "PvPLeague:i", "levelID:i", "PlayerId:s"}},
        {"addPvPResult", {"id:s",        "Distance:f",     "LevelID:i",        "Name:s",          "PlayerID:s",
                          "PvPleague:i", "PlayerLevel:i",  "Trophies:i",       "TrophiesResult:i", "DeviceId:s",
                          "Ascension:i", "Chest:s",        "Helmet:s",         "Legs:s",          "Boots:s",
                          "Gloves:s",    "Weapon:s",       "Shield:s",         "Cape:s",          "IsMale:s",
                          "HairStyle:s", "HairColor:s",    "SkinColor:s",      "Eye:s",           "EyeBrow:s",
                          "Nose:s",      "Mouth:s",        "Gold:i",           "Premium:i",       "TotalTries:i",
                          "Purchases:d", "ItemLevelTotal:i", "ItemLevelEquipped:i"}},
        {"purchaseMade", {"id:s", "PlayerId:s", "PvPName:s", "DeviceId:s", "PurchaseAmount:d", "Validated:b",
                          "LocalizedPrice:f", "LocalizedCurrencyCode:s", "PackageName:s", "Platform:s",
                          "Receipt:s"}},
        {"sendFeedback", {"id:s", "PvPName:s", "Feedback:s"}},
        {"gettime", {"id:s"}},
    };
    // Stops the test on a wrong count, because the loop and the checks after it index into the
    // recorded calls.
    ASSERT_EQ(functions_->calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& call = functions_->calls[i];
        EXPECT_EQ(call.name, expected[i].function);
        EXPECT_EQ(KeysAndTypes(call.data), expected[i].keys) << call.name;
        EXPECT_EQ(TextOf(call.data, "id"), token) << call.name;
    }
    const auto& user = functions_->calls[0].data;
    EXPECT_EQ(TextOf(user, "pvPName"), "Briar");
    EXPECT_EQ(TextOf(user, "guid"), party.GetPvPPlayerId());
    EXPECT_EQ(TextOf(user, "device"), platform::Device::UniqueIdentifier());
    const auto& race = functions_->calls[1].data;
    // 130 trophies are Silver, which goes out as the number 4.
    EXPECT_EQ(std::get<int32_t>(*race.Find("PvPLeague")), 4);
    EXPECT_EQ(std::get<int32_t>(*race.Find("levelID")), 3004);
    const auto& result = functions_->calls[2].data;
    EXPECT_EQ(std::get<float>(*result.Find("Distance")), 123.5f);
    EXPECT_EQ(TextOf(result, "Name"), "Thorn");
    EXPECT_EQ(std::get<int32_t>(*result.Find("PvPleague")), 4);
    EXPECT_EQ(std::get<int32_t>(*result.Find("Trophies")), 130);  // before this run's change
    EXPECT_EQ(std::get<int32_t>(*result.Find("TrophiesResult")), -2);
    EXPECT_EQ(std::get<int32_t>(*result.Find("PlayerLevel")), 12);
    EXPECT_EQ(std::get<int32_t>(*result.Find("Gold")), 777);
    EXPECT_EQ(TextOf(result, "Chest"), hero.equipment.GetStringForPvPResult(game::ItemSlot::Chest));
    // The equipment text is compared with the game's own above; here its form is pinned to four
    // fields separated by semicolons.
    EXPECT_EQ(engine::Split(TextOf(result, "Chest"), ";").size(), 4u);
    EXPECT_EQ(TextOf(result, "Cape"), "");  // an empty slot
    EXPECT_EQ(TextOf(result, "IsMale"), "True");
    // Each channel is scaled to 255 and written as two hex digits: 0.2 gives 51 or 33, 0.4 gives
    // 102 or 66, and 1.5 is clamped to FF.
    EXPECT_EQ(TextOf(result, "HairColor"), "3366FF");
    // 0.5 gives 127.5, which is rounded up to 128 or 80.
    EXPECT_EQ(TextOf(result, "SkinColor"), "FF8000");
    EXPECT_EQ(TextOf(result, "EyeBrow"), "01");
    // The sum of the two purchases set above, 4.99 and 20.0.
    EXPECT_DOUBLE_EQ(std::get<double>(*result.Find("Purchases")), 24.99);
    const auto& purchase = functions_->calls[3].data;
    EXPECT_FALSE(std::get<bool>(*purchase.Find("Validated")));  // as the purchase manager gives it
    EXPECT_EQ(std::get<float>(*purchase.Find("LocalizedPrice")), 5.49f);
    EXPECT_EQ(TextOf(purchase, "Platform"), "iOS");
    EXPECT_EQ(TextOf(purchase, "Receipt"), "{receipt}");
}

// Runs one registration per kind of reply and checks the callback, the name in memory, the number
// of saves and the name on disk. The reply must be exactly 200, as text or number; other replies
// are handed to the failure callback as they came.
TEST_F(ServerManagerTest, ANameIsStoredAndSavedOnlyWhenTheServerSays200) {
    struct Case {
        const char* what;
        std::optional<DataValue> reply;  // nothing: the call fails
        bool success;
        std::string failedWith;
    } cases[] = {
        {"the text 200", DataValue("200"), true, ""},
        {"the number 200", DataValue(200), true, ""},
        {"taken", DataValue("501"), false, "501"},
        {"not valid", DataValue("502"), false, "502"},
        {"200 with a space", DataValue("200 "), false, "200 "},
        {"a failed call", std::nullopt, false, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Set again for each case, so a name left from an earlier success cannot pass for this
        // one's result.
        Party::Instance().SetPvPPlayerName("Old");
        const int savesBefore = game::SaveHandler::SaveCount;
        bool succeeded = false;
        std::optional<std::string> failed;
        const std::string name = "Name" + std::to_string(n++);
        // The callbacks hold references to locals of this loop pass. They run in the Pump below,
        // while those locals still exist.
        ServerManager::Instance().CreatePvPUser(
            name, [&] { succeeded = true; }, [&](const std::string& text) { failed = text; });
        if (c.reply) {
            Last().answer.SetResult(*c.reply);
        } else {
            Last().answer.SetError("UNAVAILABLE");
        }
        EXPECT_FALSE(succeeded || failed) << c.what << ": the answer waits for the main thread";
        Pump();
        // The save has to be finished before the counter is compared and the profile is read back.
        game::SaveHandler::Instance().WaitForWrites();
        EXPECT_EQ(succeeded, c.success) << c.what;
        EXPECT_EQ(failed.has_value(), !c.success) << c.what;
        if (failed) {
            EXPECT_EQ(*failed, c.failedWith) << c.what;
        }
        EXPECT_EQ(Party::Instance().GetPvPPlayerName(), c.success ? name : "Old") << c.what;
        // The counter keeps rising through the whole run, so only the difference is compared: one
        // save for an accepted name, none for a refusal or failure.
        EXPECT_EQ(game::SaveHandler::SaveCount, savesBefore + (c.success ? 1 : 0)) << c.what;
        if (c.success) {
            EXPECT_EQ(game::SaveDataSerilizing::LoadKey(game::SaveDataSerilizing::name).PvPPlayerName, name);
        }
    }
}

// The reply's spaces are counted, not its words: "PVP DONE" has one, " a b" has two with the
// leading one, "a b c d" has three and is ignored. A number or a failed call leaves the flag alone
// too.
TEST_F(ServerManagerTest, OnlyOneOrTwoSpacesInAResultsReplyStopTheReports) {
    struct Case {
        std::optional<DataValue> reply;
        bool done;
    } cases[] = {
        {DataValue("OK"), false},      {DataValue("REFUSED"), false}, {DataValue("PVP DONE"), true},
        {DataValue(" a b"), true},     {DataValue("a b c d"), false}, {DataValue(""), false},
        {DataValue(200), false},       {std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Cleared before each send, or a case that set it would spill over into the next.
        Party::Instance().IsPvPDone = false;
        ServerManager::Instance().SendPvPResult(10.0f, 3000, -1);
        if (c.reply) {
            Last().answer.SetResult(*c.reply);
        } else {
            Last().answer.SetError("UNAVAILABLE");
        }
        Pump();
        EXPECT_EQ(Party::Instance().IsPvPDone, c.done) << (c.reply ? c.reply->dump() : "failure");
    }
}

// Opponent lists are handed over on the main thread, the server time on the worker. A failed call
// ends in a faulted task in both.
TEST_F(ServerManagerTest, RepliesReachTheirCallersOnTheirThreads) {
    auto& manager = ServerManager::Instance();
    auto opponents = manager.GetPvPOpponents(3000);
    const DataValue list = DataValue::array({{{"name", "Ghost"}, {"distance", 12.5}}});
    Last().answer.SetResult(list);
    EXPECT_FALSE(opponents.IsCompleted());  // on the main thread's next drain
    // The answer is already there; the task completes only when the main thread's queue is
    // drained.
    Pump();
    ASSERT_TRUE(opponents.IsCompletedSuccessfully());
    EXPECT_EQ(opponents.Result(), list);  // unchanged

    auto failing = manager.GetPvPOpponents(3000);
    Last().answer.SetError("DEADLINE_EXCEEDED");
    Pump();
    EXPECT_TRUE(failing.IsFaulted());

    auto time = manager.GetServerTime();
    // The value is far beyond 32 bits, so it must travel as a 64-bit integer. The caller gets it
    // as decimal text.
    Last().answer.SetResult(DataValue(int64_t{1767225600123}));
    // Wait blocks the main thread and nothing pumps its queue meanwhile. If the continuation were
    // moved there, this would run into the five seconds and fail.
    ASSERT_TRUE(time.Wait(5.0));  // on the worker: no main-thread drain needed
    EXPECT_EQ(time.Result(), "1767225600123");
    auto noTime = manager.GetServerTime();
    Last().answer.SetError("UNAVAILABLE");
    ASSERT_TRUE(noTime.Wait(5.0));
    EXPECT_TRUE(noTime.IsFaulted());
}

// The transport gives up after its time-out; the client adds none, so the name's registration
// ends in OnFailed("") and the name view can leave its loading screen.
TEST_F(ServerManagerTest, ASilentServerEndsTheRegistrationThroughTheTimeOut) {
    // Shared between the test thread and the server's handler, hence atomic. It is declared before
    // the server because the handler refers to it.
    std::atomic<bool> release{false};
    httplib::Server silent;
    silent.Post(R"(/(\w+))", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the reply back for up to 500 times 10 ms, about five seconds, against a client
        // limit of 0.3 seconds. Setting release ends the wait early.
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Even the late reply would be a valid 200, so the failure expected below can only come
        // from the time-out.
        res.set_content(platform::wire::EncodeResult("200"), "application/json");
    });
    // Binding before the thread starts gives the free port's number in time for the client's
    // options.
    const int port = silent.bind_to_any_port("127.0.0.1");
    std::thread serve([&] { silent.listen_after_bind(); });
    platform::HttpFunctionsOptions options;
    options.port = port;
    options.callTimeoutSeconds = 0.3;
    // Takes the place of the recorder from SetUp, so this test goes through real HTTP and
    // functions_ sees no calls.
    platform::Functions::Install(std::make_shared<platform::HttpFunctions>(options));

    std::optional<std::string> failed;
    ServerManager::Instance().CreatePvPUser("Patient", [] {}, [&](const std::string& text) { failed = text; });
    // Polls for about three seconds at most. The failure callback runs on the main thread, so the
    // loop has to pump between the pauses.
    for (int i = 0; i < 300 && !failed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Pump();
    }
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, "");
    EXPECT_EQ(Party::Instance().GetPvPPlayerName(), "Thorn");
    // Lets the waiting handler go, so that stopping the server does not have to sit out the rest
    // of its delay.
    release = true;
    platform::Functions::Install(nullptr);
    while (!silent.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stopping takes effect only on a server that is already running, which is why the loop above
    // waits for it. Otherwise the join could wait forever.
    silent.stop();
    serve.join();
}

// Two data folders, one server: the second profile races the first one's run.
TEST_F(ServerManagerTest, ASecondProfileRacesTheFirstOnesRun) {
    // The server keeps its data in a folder of its own, so it survives the change of profile
    // below. It is given the same token that the client sends.
    auto server = std::make_shared<testsupport::LocalGameServer>(
        dir_.Path() / "server", platform::GameServerSettings::ClientToken().value_or(""));
    auto control = server->Control();
    // Without a delay one Pump after each request is enough to bring the answer in.
    control.answer.delaySeconds = 0.0;
    server->SetControl(control);
    platform::Functions::Install(std::make_shared<testsupport::LocalFunctions>(server));
    auto& manager = ServerManager::Instance();
    // Registers the current profile and reports whether the server took the name. It waits for the
    // write, so the profile is on disk before the data folder is changed.
    auto registerAs = [&](const std::string& name) {
        bool ok = false;
        manager.CreatePvPUser(name, [&] { ok = true; }, [](const std::string&) {});
        Pump();
        game::SaveHandler::Instance().WaitForWrites();
        return ok;
    };

    Party::Instance().SetPvPPlayerId("11111111-2222-4333-8444-555555555555");
    ASSERT_TRUE(registerAs("First"));
    auto firstRace = manager.GetPvPOpponents(3000);
    Pump();
    ASSERT_TRUE(firstRace.IsCompletedSuccessfully()) << firstRace.Error();
    // Nobody has run yet, so the list is empty; an empty list is still a successful reply.
    EXPECT_TRUE(firstRace.Result().empty());
    manager.SendPvPResult(142.5f, 3000, -1);
    Pump();
    // Read now, because the restart replaces the party and its hero.
    const bool firstIsMale = Party::Instance().GetHeroCharacter().IsMale;
    EXPECT_FALSE(Party::Instance().IsPvPDone);

    // Another data folder: a new process with its own profile.
    testsupport::TempDir second;
    // The folder must change before the restart, or the new party would start from the first
    // profile's data.
    platform::DataFolder::SetForTests(second.Path());
    Restart();
    // A different player id makes this a second player to the server, which would otherwise see
    // the same one again.
    Party::Instance().SetPvPPlayerId("99999999-8888-4777-8666-555555555555");
    ASSERT_TRUE(registerAs("Second"));
    EXPECT_FALSE(registerAs("FIRST"));  // taken, in any case
    auto race = manager.GetPvPOpponents(3000);
    Pump();
    ASSERT_TRUE(race.IsCompletedSuccessfully()) << race.Error();
    const DataValue served = race.Result();
    // The one entry is the first player's run; the second has sent no result yet.
    ASSERT_EQ(served.size(), 1u);
    const DataValue& ghost = served[0];
    EXPECT_EQ(ghost["name"], "First");
    // The types are checked as well as the values: the distance stays a floating number, the
    // trophy count an integer, and the sex is the text "True" or "False", not a boolean.
    EXPECT_TRUE(ghost["distance"].is_number_float());
    EXPECT_EQ(ghost["distance"].get<double>(), 142.5);
    EXPECT_TRUE(ghost["trophyCount"].is_number_integer());
    EXPECT_EQ(ghost["isMale"], firstIsMale ? "True" : "False");
    // Put back before the temporary folder goes out of scope, so the tear-down works on the
    // fixture's own folder again.
    platform::DataFolder::SetForTests(dir_.Path());
}

}  // namespace
}  // namespace pvptest

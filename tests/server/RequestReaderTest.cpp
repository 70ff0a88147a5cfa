// The first reader of every request from the network: bounded, typed, and never a crash, whatever
// comes (a table of malformed requests, then mutated and random bodies through the reader and the
// functions).
#include <gtest/gtest.h>

#include <random>

#include "platform/functions/WireFormat.h"
#include "platform/namefilter/NameFilter.h"
#include "server/GameServer.h"
#include "server/RequestReader.h"
#include "tests/server/ServerTestSupport.h"

namespace servertest {
namespace {

using server::ReadRequest;
using server::RequestRefusal;

// Turns either outcome into one text, such as "404 NOT_FOUND", so a table row can state status and
// name together.
std::string Refusal(std::string_view path, std::string_view body) {
    auto read = ReadRequest(path, body);
    if (auto* r = std::get_if<RequestRefusal>(&read)) return std::to_string(r->status.http) + " " + r->status.name;
    return "read";
}

TEST(RequestReaderTest, RefusesWhatIsNoRequest) {
    // The object and 40 arrays nest 41 levels deep, which must be refused. The shallow body holds
    // 30 arrays inside two objects, 32 levels, and must still be read. The brackets are balanced
    // in both, so depth alone decides.
    const std::string deep = "{\"data\":" + std::string(40, '[') + std::string(40, ']') + "}";
    const std::string shallow = "{\"data\":{\"a\":" + std::string(30, '[') + std::string(30, ']') + "}}";
    // The filler alone is 64 KiB, and the JSON around it takes the body past that size.
    const std::string large = "{\"data\":{\"id\":\"" + std::string(64 * 1024, 'a') + "\"}}";
    struct Case {
        const char* path;
        std::string body;
        const char* expected;
    } cases[] = {
        {"/gettime", "{\"data\":{\"id\":\"x\"}}", "read"},
        {"/gettime", shallow, "read"},
        {"/gettime", deep, "400 INVALID_ARGUMENT"},
        {"/gettime", large, "413 INVALID_ARGUMENT"},
        {"/gettime", "", "400 INVALID_ARGUMENT"},
        {"/gettime", "[1]", "400 INVALID_ARGUMENT"},
        {"/gettime", "{\"data\":[]}", "400 INVALID_ARGUMENT"},
        {"/gettime", "{\"data\":\"x\"}", "400 INVALID_ARGUMENT"},
        {"/gettime", "{\"other\":{}}", "400 INVALID_ARGUMENT"},
        {"/gettime", "{\"data\":{\"id\":\"\xff\"}}", "400 INVALID_ARGUMENT"},  // not UTF-8
        {"/gettime", "{\"data\":{} trailing", "400 INVALID_ARGUMENT"},
        {"/getTime", "{\"data\":{}}", "404 NOT_FOUND"},
        {"/", "{\"data\":{}}", "404 NOT_FOUND"},
        {"gettime", "{\"data\":{}}", "404 NOT_FOUND"},
        {"/gettime/x", "{\"data\":{}}", "404 NOT_FOUND"},
    };
    // The message shows just the first 40 characters, since one body is larger than 64 KiB.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.path, c.body), c.expected) << c.path << " " << c.body.substr(0, 40);
}

class RequestFuzzTest : public testing::Test {
protected:
    void SetUp() override {
        server::ServerConfig config;
        // The seeds carry this same token, so a body whose token survives the mutations gets past
        // that check and reaches the code behind it.
        config.clientToken = "FuzzToken";
        config.receiptKey = "k";
        config.levels = server::LeagueLevels::Load();
        league_ = std::make_unique<SqliteLeague>(dir_.Path(), std::move(config), names_);
    }

    // Reads and, when it reads, handles: the reply is an answer or a refusal, never an exception.
    void Feed(const std::string& path, const std::string& body) {
        // The same two steps a request takes in the server: the reader first, and the functions
        // only for what it accepted. A refusal by the reader is a fine outcome and needs no
        // further check.
        auto read = ReadRequest(path, body);
        if (auto* request = std::get_if<server::Request>(&read)) {
            auto reply = league_->game->Handle(request->function, request->data, {"127.0.0.1", 1767571200000});
            if (reply.ok) {
                // An answer must also be encodable, as it may contain text that came from an
                // earlier mutated request.
                EXPECT_NO_THROW(platform::wire::EncodeResult(reply.result));
            } else {
                EXPECT_NE(reply.error.http, 200);
            }
        }
    }

    testsupport::TempDir dir_;
    platform::NameFilter names_;
    std::unique_ptr<SqliteLeague> league_;
};

TEST_F(RequestFuzzTest, MutatedAndRandomBodiesNeverCrash) {
    const std::vector<std::string> seeds = {
        R"({"data":{"id":"FuzzToken","pvPName":"Thorn","guid":"0000000a-0000-4000-8000-000000000010","device":"d"}})",
        R"({"data":{"id":"FuzzToken","PvPLeague":0,"levelID":3000,"PlayerId":"0000000a-0000-4000-8000-000000000010"}})",
        R"({"data":{"id":"FuzzToken","Distance":12.5,"LevelID":3000,"Name":"n","PlayerID":"0000000a-0000-4000-8000-000000000010","PvPleague":0,"PlayerLevel":1,"Trophies":0,"TrophiesResult":-1,"DeviceId":"d","Ascension":0,"Chest":"","Helmet":"","Legs":"","Boots":"","Gloves":"","Weapon":"","Shield":"","Cape":"","IsMale":"True","HairStyle":"","HairColor":"000000","SkinColor":"000000","Eye":"","EyeBrow":"","Nose":"","Mouth":"","Gold":0,"Premium":0,"TotalTries":0,"Purchases":0.0,"ItemLevelTotal":0,"ItemLevelEquipped":0}})",
        R"({"data":{"id":"FuzzToken","PlayerId":"0000000a-0000-4000-8000-000000000010","PvPName":"n","DeviceId":"d","PurchaseAmount":1.5,"Validated":true,"LocalizedPrice":1.5,"LocalizedCurrencyCode":"EUR","PackageName":"p","Platform":"iOS","Receipt":"{\"Store\":\"AshroadLocalStore\"}"}})",
    };
    const std::vector<std::string> paths = {"/gettime", "/createPvPUser", "/getPvPOpponents", "/addPvPResult",
                                            "/purchaseMade", "/sendFeedback"};
    // Characters that can break or bend JSON: its punctuation, parts of numbers and literals, a
    // control character, the two bytes of an accented letter, which become invalid when separated,
    // and FF, which cannot occur in UTF-8.
    const std::string alphabet = "{}[]\":,0123456789.eE-+tfnul\\\x01\xc3\xa9\xff ";
    // The seed is fixed and this generator's sequence is set by the C++ standard, so a failing run
    // can be repeated.
    std::mt19937 random(20260105);
    // n must not be zero, as it is the divisor. The edit loop therefore ends as soon as a body has
    // been erased completely.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int i = 0; i < 3000; ++i) {
        std::string body = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(6));
        for (int e = 0; e < edits && !body.empty(); ++e) {
            const std::size_t at = pick(body.size());
            switch (pick(4)) {
                case 0: body[at] = alphabet[pick(alphabet.size())]; break;
                // Erasing past the end is allowed and stops at the end of the text.
                case 1: body.erase(at, 1 + pick(8)); break;
                case 2: body.insert(at, 1 + pick(4), alphabet[pick(alphabet.size())]); break;
                // Copies a piece of the body into another place, which yields repeated keys,
                // doubled brackets and overlong numbers that single characters would rarely
                // produce.
                default: body.insert(at, body.substr(pick(body.size()), pick(30))); break;
            }
        }
        Feed(paths[pick(paths.size())], body);
    }
    // Random values of every type under every key the functions read.
    const std::vector<nlohmann::json> values = {nullptr, true, 0, -1, 2147483648LL, 1e308, -0.0, "", "x",
                                                std::string(300, 'a'), nlohmann::json::array(),
                                                nlohmann::json::object()};
    for (int i = 0; i < 1500; ++i) {
        // The copy is needed: the parsed document is a temporary that ends with this statement.
        auto data = nlohmann::json::parse(seeds[pick(seeds.size())])["data"];
        for (auto& [key, value] : data.items()) {
            // About a third of the fields change, the token among them at times. The loop variable
            // refers into data, so the assignment alters the request.
            if (pick(3) == 0) value = values[pick(values.size())];
        }
        // The path is drawn independently of the seed, so functions also receive the fields of
        // other functions.
        Feed(paths[pick(paths.size())], nlohmann::json{{"data", data}}.dump());
    }
}

}  // namespace
}  // namespace servertest

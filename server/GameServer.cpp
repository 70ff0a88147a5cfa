#include "server/GameServer.h"

#include <openssl/crypto.h>

#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "platform/common/Settings.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/namefilter/PvPNameRules.h"
#include "platform/store/Receipt.h"
#include "server/LeagueRules.h"
#include "server/TextChecks.h"

namespace server {
namespace {

using platform::SlotCategory;
namespace wire = platform::wire;

// Reads a request's values with the types the game sends them with; the first key missing or of
// another type is remembered and the rest read as neutral values.
class Fields {
public:
    explicit Fields(const nlohmann::json& data) : data_(data) {}

    std::string Text(const char* key) {
        const auto* v = Find(key);
        if (v && v->is_string()) return v->get<std::string>();
        Wrong(key, "a text");
        return {};
    }
    int64_t Int32(const char* key) {
        const auto* v = Find(key);
        if (v && v->is_number_integer()) {
            const auto i = v->get<int64_t>();
            if (v->is_number_unsigned() ? v->get<uint64_t>() <= INT32_MAX : (i >= INT32_MIN && i <= INT32_MAX))
                return i;
        }
        Wrong(key, "a 32-bit integer");
        return 0;
    }
    // A 32-bit float: its value as the game held it.
    double Float(const char* key) {
        const double d = Double(key);
        if (std::fabs(d) > FLT_MAX) {
            Wrong(key, "a 32-bit float");
            return 0.0;
        }
        return static_cast<double>(static_cast<float>(d));
    }
    double Double(const char* key) {
        const auto* v = Find(key);
        if (v && v->is_number_float() && std::isfinite(v->get<double>())) return v->get<double>();
        Wrong(key, "a float");
        return 0.0;
    }
    bool Bool(const char* key) {
        const auto* v = Find(key);
        if (v && v->is_boolean()) return v->get<bool>();
        Wrong(key, "a boolean");
        return false;
    }

    const std::string& Problem() const { return problem_; }
    bool Ok() const { return problem_.empty(); }

private:
    const nlohmann::json* Find(const char* key) const {
        auto it = data_.find(key);
        return it == data_.end() ? nullptr : &*it;
    }
    void Wrong(const char* key, const char* what) {
        if (problem_.empty()) problem_ = std::string("\"") + key + "\" must be " + what;
    }

    const nlohmann::json& data_;
    std::string problem_;
};

CallReply BadRequest(const std::string& message) { return CallReply::Failure(wire::kInvalidArgument, message); }

bool TokenMatches(const nlohmann::json& data, const std::string& expected) {
    if (expected.empty()) return false;
    auto it = data.find("id");
    if (it == data.end() || !it->is_string()) return false;
    const auto& token = it->get_ref<const std::string&>();
    // Constant time, so the answer's timing says nothing about how much of a guess was right.
    return token.size() == expected.size() && CRYPTO_memcmp(token.data(), expected.data(), token.size()) == 0;
}

struct EquipmentKey {
    const char* key;
    SlotCategory slot;
    std::string RunRecord::*field;
};

const EquipmentKey kEquipment[] = {
    {"Chest", SlotCategory::Armor, &RunRecord::chest},    {"Helmet", SlotCategory::Helmet, &RunRecord::helmet},
    {"Legs", SlotCategory::Pants, &RunRecord::legs},      {"Boots", SlotCategory::Boots, &RunRecord::boots},
    {"Gloves", SlotCategory::Gloves, &RunRecord::gloves}, {"Weapon", SlotCategory::MainHand, &RunRecord::weapon},
    {"Shield", SlotCategory::OffHand, &RunRecord::shield}, {"Cape", SlotCategory::Cape, &RunRecord::cape},
};

// What in a run's texts and numbers could not come from the game, or nothing.
std::optional<std::string> RunProblem(const RunRecord& run) {
    if (!texts::IsDeviceId(run.deviceId)) return "a malformed device id";
    for (const auto& e : kEquipment) {
        if (auto why = texts::EquipmentProblem(e.slot, run.*e.field)) return std::string(e.key) + ": " + *why;
    }
    if (run.isMale != "True" && run.isMale != "False") return "IsMale is neither True nor False";
    if (!texts::IsPartOrEmpty(SlotCategory::Hair, run.hairStyle) ||
        !texts::IsPartOrEmpty(SlotCategory::Eyes, run.eye) ||
        !texts::IsPartOrEmpty(SlotCategory::Eyebrow, run.eyeBrow) ||
        !texts::IsPartOrEmpty(SlotCategory::Nose, run.nose) || !texts::IsPartOrEmpty(SlotCategory::Mouth, run.mouth))
        return "an unknown face or hair part";
    if (!texts::IsHexColour(run.hairColor) || !texts::IsHexColour(run.skinColor)) return "a colour that is not RRGGBB";
    if (run.ascension < 0 || run.ascension > 5) return "a card tier outside 0-5";
    if (run.playerLevel < 0 || run.gold < 0 || run.premium < 0 || run.totalTries < 0 || run.itemLevelTotal < 0 ||
        run.itemLevelEquipped < 0 || run.purchases < 0.0)
        return "a negative count";
    return std::nullopt;
}

}  // namespace

std::string ShortId(std::string_view playerId) {
    return std::string(playerId.substr(0, std::min<std::size_t>(playerId.size(), 8))) + "...";
}

nlohmann::json OpponentRecord(const RunRecord& run) {
    nlohmann::json record = nlohmann::json::object();
    record["distance"] = run.distance;  // always written as a float
    record["trophyCount"] = run.trophies;
    record["ascension"] = run.ascension;
    record["name"] = run.name;
    record["isMale"] = run.isMale;
    record["hairStyle"] = run.hairStyle;
    record["hairColor"] = run.hairColor;
    record["skinColor"] = run.skinColor;
    record["eye"] = run.eye;
    record["eyeBrow"] = run.eyeBrow;
    record["nose"] = run.nose;
    record["mouth"] = run.mouth;
    record["chest"] = run.chest;
    record["helmet"] = run.helmet;
    record["legs"] = run.legs;
    record["boots"] = run.boots;
    record["weapon"] = run.weapon;
    record["shield"] = run.shield;
    record["cape"] = run.cape;
    return record;
}

std::optional<ServerConfig> ServerConfigFromSettings(std::string& why) {
    ServerConfig config;
    auto token = platform::GameServerSettings::ClientToken();
    if (!token || token->empty()) {
        why = "no client token in the settings (config/game_server.json)";
        return std::nullopt;
    }
    config.clientToken = *token;
    if (auto key = platform::Receipt::ReadReceiptKey()) {
        config.receiptKey = *key;
    } else {
        engine::Log::Warning("No receipt key: every purchase report is judged a bad receipt");
    }
    if (auto store = platform::Settings::Read("store.json")) {
        if (auto products = store->find("products"); products != store->end() && products->is_array()) {
            for (const auto& p : *products) {
                // The store's catalogue lists its products as objects with their id.
                if (p.is_string()) config.knownProducts.insert(p.get<std::string>());
                if (p.is_object() && p.contains("id") && p["id"].is_string())
                    config.knownProducts.insert(p["id"].get<std::string>());
            }
        }
    }
    config.levels = LeagueLevels::Load();
    if (config.levels.Count() == 0) {
        why = "no league level could be read from the assets";
        return std::nullopt;
    }
    return config;
}

GameServer::GameServer(ServerConfig config, LeagueStore& store, const platform::NameFilter& names)
    : config_(std::move(config)), store_(store), names_(names) {}

bool GameServer::IsFunction(std::string_view name) {
    return name == "gettime" || name == "createPvPUser" || name == "getPvPOpponents" || name == "addPvPResult" ||
           name == "purchaseMade" || name == "sendFeedback";
}

CallReply GameServer::Handle(std::string_view function, const nlohmann::json& data, const CallContext& context) {
    if (!data.is_object()) return BadRequest("the data is not an object");
    if (!TokenMatches(data, config_.clientToken))
        return CallReply::Failure(wire::kUnauthenticated, "wrong client token");
    try {
        if (function == "gettime") return CallReply::Success(std::to_string(context.nowMs));
        if (function == "createPvPUser") return CreatePvPUser(data, context);
        if (function == "getPvPOpponents") return GetPvPOpponents(data, context);
        if (function == "addPvPResult") return AddPvPResult(data, context);
        if (function == "purchaseMade") return PurchaseMade(data, context);
        if (function == "sendFeedback") return SendFeedback(data, context);
        return CallReply::Failure(wire::kNotFound, "no such function");
    } catch (const SqlError& e) {
        engine::Log::Error("League database: " + std::string(e.what()));
        return CallReply::Failure(wire::kUnavailable, "the league database failed");
    } catch (const std::exception& e) {
        engine::Log::Error("Game server function " + std::string(function) + " failed: " + e.what());
        return CallReply::Failure(wire::kInternal, "the server failed");
    }
}

CallReply GameServer::CreatePvPUser(const nlohmann::json& data, const CallContext& context) {
    Fields f(data);
    const std::string name = f.Text("pvPName");
    const std::string playerId = f.Text("guid");
    const std::string device = f.Text("device");
    if (!f.Ok()) return BadRequest(f.Problem());
    if (!texts::IsPlayerId(playerId)) return BadRequest("guid is not a player id");
    if (!texts::IsDeviceId(device)) return BadRequest("device is not a device id");
    if (platform::PvPNameRules::Check(name, names_) != platform::PvPNameProblem::None)
        return CallReply::Success("502");
    try {
        switch (store_.Register(playerId, name, device, context.address, context.nowMs)) {
            case Registration::Registered:
                engine::Log::Info("Registered player " + ShortId(playerId));
                return CallReply::Success("200");
            case Registration::NameTaken:
                return CallReply::Success("501");
            case Registration::AddressCapReached:
                engine::Log::Warning("Refused a new player from " + context.address + ": too many today");
                return CallReply::Failure(wire::kResourceExhausted, "too many new players from this address today");
        }
    } catch (const SqlError& e) {
        engine::Log::Error("League database: " + std::string(e.what()));
    }
    return CallReply::Success("503");
}

CallReply GameServer::GetPvPOpponents(const nlohmann::json& data, const CallContext& context) {
    Fields f(data);
    f.Int32("PvPLeague");  // the client's claim; the league comes from the server's trophies
    const int64_t level = f.Int32("levelID");
    const std::string playerId = f.Text("PlayerId");
    if (!f.Ok()) return BadRequest(f.Problem());
    if (!texts::IsPlayerId(playerId)) return BadRequest("PlayerId is not a player id");
    if (!config_.levels.Find(level)) return BadRequest("not a league level");
    RaceServed race = store_.ServeRace(playerId, level, context.nowMs);
    switch (race.status) {
        case RaceServed::Status::UnknownPlayer:
            return CallReply::Failure(wire::kPermissionDenied, "unknown player");
        case RaceServed::Status::TooSoon:
            return CallReply::Failure(wire::kResourceExhausted, "one race every few seconds");
        case RaceServed::Status::Served:
            break;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& run : race.runs) list.push_back(OpponentRecord(run));
    return CallReply::Success(std::move(list));
}

CallReply GameServer::AddPvPResult(const nlohmann::json& data, const CallContext& context) {
    Fields f(data);
    RunRecord run;
    run.distance = f.Float("Distance");
    run.levelId = f.Int32("LevelID");
    f.Text("Name");  // the registered name is served, never the report's
    const std::string playerId = f.Text("PlayerID");
    run.claimedLeague = f.Int32("PvPleague");
    run.playerLevel = f.Int32("PlayerLevel");
    run.claimedTrophies = f.Int32("Trophies");
    run.trophiesResult = f.Int32("TrophiesResult");
    run.deviceId = f.Text("DeviceId");
    run.ascension = f.Int32("Ascension");
    for (const auto& e : kEquipment) run.*e.field = f.Text(e.key);
    run.isMale = f.Text("IsMale");
    run.hairStyle = f.Text("HairStyle");
    run.hairColor = f.Text("HairColor");
    run.skinColor = f.Text("SkinColor");
    run.eye = f.Text("Eye");
    run.eyeBrow = f.Text("EyeBrow");
    run.nose = f.Text("Nose");
    run.mouth = f.Text("Mouth");
    run.gold = f.Int32("Gold");
    run.premium = f.Int32("Premium");
    run.totalTries = f.Int32("TotalTries");
    run.purchases = f.Double("Purchases");
    run.itemLevelTotal = f.Int32("ItemLevelTotal");
    run.itemLevelEquipped = f.Int32("ItemLevelEquipped");
    if (!f.Ok()) return BadRequest(f.Problem());
    if (!texts::IsPlayerId(playerId)) return BadRequest("PlayerID is not a player id");
    auto bounds = config_.levels.Find(run.levelId);
    if (!bounds) return BadRequest("not a league level");

    const ResultOutcome outcome = store_.AddResult(playerId, run, *bounds, RunProblem(run), context.nowMs);
    switch (outcome.status) {
        case ResultOutcome::Status::Accepted:
            return CallReply::Success(kResultAccepted);
        case ResultOutcome::Status::Flagged:
            return CallReply::Success(kResultDone);
        case ResultOutcome::Status::UnknownPlayer:
            return CallReply::Success(kResultRefused);
        case ResultOutcome::Status::Refused:
            engine::Log::Info("Refused a result of " + ShortId(playerId) + ": " + outcome.why);
            return CallReply::Success(kResultRefused);
    }
    return CallReply::Success(kResultRefused);
}

CallReply GameServer::PurchaseMade(const nlohmann::json& data, const CallContext& context) {
    Fields f(data);
    PurchaseReport report;
    report.playerId = f.Text("PlayerId");
    report.pvpName = f.Text("PvPName");
    report.deviceId = f.Text("DeviceId");
    report.purchaseAmount = f.Double("PurchaseAmount");
    report.clientValidated = f.Bool("Validated");
    report.localizedPrice = f.Float("LocalizedPrice");
    report.currencyCode = f.Text("LocalizedCurrencyCode");
    report.packageName = f.Text("PackageName");
    report.platform = f.Text("Platform");
    const std::string receiptText = f.Text("Receipt");
    report.address = context.address;
    if (!f.Ok()) return BadRequest(f.Problem());
    if (!texts::IsPlayerId(report.playerId)) return BadRequest("PlayerId is not a player id");
    if (!texts::IsDeviceId(report.deviceId)) return BadRequest("DeviceId is not a device id");
    if ((!report.pvpName.empty() && !texts::IsPlainText(report.pvpName, platform::PvPNameRules::kMaxLength)) ||
        !texts::IsPlainText(report.currencyCode, 8) || !texts::IsPlainText(report.packageName, 128) ||
        (report.platform != "Android" && report.platform != "iOS") || receiptText.size() > 4096)
        return BadRequest("a malformed text");

    std::optional<std::string> product;
    std::optional<std::string> transaction;
    std::string verdict;
    const std::optional<platform::Receipt> receipt = platform::Receipt::Parse(receiptText);
    if (!receipt) {
        verdict = "bad receipt: not a receipt";
    } else if (!platform::Receipt::Verify(receiptText, config_.receiptKey)) {
        verdict = "bad receipt: bad signature";
    } else {
        product = receipt->productId;
        transaction = receipt->transactionId;
        if (!config_.knownProducts.count(receipt->productId)) {
            verdict = "unknown product";
        } else if (receipt->productId != report.packageName) {
            verdict = "receipt of another product";
        } else {
            verdict = "valid";
        }
    }
    const std::string kept = store_.RecordPurchase(report, product, transaction, verdict, context.nowMs);
    engine::Log::Info("Purchase report of " + ShortId(report.playerId) + ": " + kept);
    return CallReply::Success(kResultAccepted);
}

CallReply GameServer::SendFeedback(const nlohmann::json& data, const CallContext& context) {
    Fields f(data);
    const std::string name = f.Text("PvPName");
    const std::string feedback = f.Text("Feedback");
    if (!f.Ok()) return BadRequest(f.Problem());
    if ((!name.empty() && !texts::IsPlainText(name, platform::PvPNameRules::kMaxLength)) ||
        !texts::IsPlainText(feedback, 2000))
        return BadRequest("a malformed text");
    store_.RecordFeedback(name, feedback, context.address, context.nowMs);
    return CallReply::Success(kResultAccepted);
}

}  // namespace server

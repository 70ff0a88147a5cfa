/*
 * Gathers hero, party and device values into a fresh ServerData, sends it to a named server
 * function and deals with the outcome in a continuation. Game state is read before the call, so a
 * request shows the profile as it was at sending. Every request goes through Call, which turns a
 * missing token into a failed task, so callers have a single failure path. Two replies can change
 * the profile: that of the user creation and that of a fight result.
 */
#include "game/pvp/ServerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/pvp/PurchasedValue.h"
#include "game/skills/SkillFactory.h"
#include "platform/device/Device.h"
#include "platform/functions/Functions.h"

namespace game {
namespace {

using platform::CallTask;
using platform::ContinueOn;

// RRGGBB, each channel clamped to 0..1, times 255, rounded; alpha dropped.
std::string HexColor(const engine::Color& c) {
    // 0.5 becomes 127.5, rounds to 128 and prints as "80". The clamp also holds each channel to
    // two digits, so the text is six characters long and fits the buffer.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// Worked out from the trophies at each call and not stored, so a request carries the league that
// fits the present count.
int32_t ProfileLeague() {
    return static_cast<int32_t>(PvPGameBalancer::GetLeagueFromTrophyCount(Party::Instance().GetTrophies()));
}

// The game runs on no Android device here.
constexpr const char* kPlatformName = "iOS";

}  // namespace

platform::Task<platform::DataValue> ServerManager::Call(const char* function, const ServerData& data) {
    // Callers attach their continuation in either case, so a missing token has to come back as a
    // task that has failed and not as an exception.
    if (data.test.empty()) {
        platform::TaskSource<platform::DataValue> failed;
        failed.SetError("No client token for the game server");
        return failed.GetTask();
    }
    return platform::Functions::Get().GetHttpsCallable(function).Call(data.GetData());
}

bool ServerManager::ReplyMarksPvPDone(const std::string& reply) {
    // Only the space character counts, wherever it stands: "a b" and "a b c" pass, "200" has none
    // and four words have three.
    const auto spaces = std::count(reply.begin(), reply.end(), ' ');
    return spaces == 1 || spaces == 2;
}

void ServerManager::CreatePvPUser(std::string userName, Action OnSuccess, ActionText OnFailed) {
    ServerData data;
    data.Add("pvPName", userName);
    data.Add("guid", Party::Instance().GetPvPPlayerId());
    data.Add("device", platform::Device::UniqueIdentifier());
    // The name goes along twice, inside the request and on its own, because it is stored only once
    // the server has agreed. It was copied into the request above, so it can be moved here.
    CallCreatePvPUser(std::move(data), std::move(OnSuccess), std::move(OnFailed), std::move(userName));
}

void ServerManager::CallCreatePvPUser(ServerData data, Action OnSuccess, ActionText OnFailed, std::string name) {
    // The callbacks and the name are moved into the handler because the reply arrives after this
    // method has returned. It runs on the main thread as it changes the party and saves.
    Call("createPvPUser", data)
        .ContinueWith(ContinueOn::MainThread, [OnSuccess = std::move(OnSuccess), OnFailed = std::move(OnFailed),
                                               name = std::move(name)](const CallTask& task) {
            // This test comes before Result(), which throws for a failed call.
            if (!task.IsCompletedSuccessfully()) {
                // An empty std::function throws when called, so a caller may leave out either
                // callback.
                if (OnFailed) OnFailed("");
                return;
            }
            const std::string reply = platform::DataValueToText(task.Result());
            if (reply != "200") {
                if (OnFailed) OnFailed(reply);
                return;
            }
            // The name is set before saving so that the save contains it, and OnSuccess comes last
            // so that it finds both done.
            Party::Instance().SetPvPPlayerName(name);
            SaveHandler::Instance().SaveToFileAndSyncToCloud(true);
            if (OnSuccess) OnSuccess();
        });
}

platform::Task<platform::DataValue> ServerManager::GetPvPOpponents(int levelID) {
    ServerData data;
    data.Add("PvPLeague", ProfileLeague());
    // The braces fix the integer type given to Add and make the compiler refuse a wider source.
    data.Add("levelID", int32_t{levelID});
    data.Add("PlayerId", Party::Instance().GetPvPPlayerId());
    // Result() of a failed call throws, which fails the continuation's task with its text.
    return Call("getPvPOpponents", data)
        .ContinueWith(ContinueOn::MainThread, [](const CallTask& task) { return task.Result(); });
}

// Collects a full snapshot of the hero and the party for one fight. "Trophies" is the party's
// count at this moment and "TrophiesResult" is the argument as passed; the two are not added up
// here.
void ServerManager::SendPvPResult(float distance, int levelId, int trohpyResult) {
    Party& party = Party::Instance();
    const Character& hero = party.GetHeroCharacter();
    ServerData data;
    data.Add("Distance", distance);
    data.Add("LevelID", int32_t{levelId});
    data.Add("Name", party.GetPvPPlayerName());
    data.Add("PlayerID", party.GetPvPPlayerId());
    // The key has a small l here and a capital one in GetPvPOpponents, so one shared constant
    // would change what is sent.
    data.Add("PvPleague", ProfileLeague());
    data.Add("PlayerLevel", int32_t{hero.Level});
    data.Add("Trophies", int32_t{party.GetTrophies()});
    data.Add("TrophiesResult", int32_t{trohpyResult});
    data.Add("DeviceId", platform::Device::UniqueIdentifier());
    data.Add("Ascension", int32_t{SkillFactory::GetCurrentCardTier()});
    // Each slot becomes one entry keyed by the text of its enumerator, so renaming an enumerator
    // also renames the key in the request.
    for (ItemSlot slot : {ItemSlot::Chest, ItemSlot::Helmet, ItemSlot::Legs, ItemSlot::Boots, ItemSlot::Gloves,
                          ItemSlot::Weapon, ItemSlot::Shield, ItemSlot::Cape}) {
        data.Add(engine::EnumToString(slot), hero.equipment.GetStringForPvPResult(slot));
    }
    // Goes out as the text "True" or "False", unlike "Validated" in AddPurchaseHistory, which is
    // passed as a bool.
    data.Add("IsMale", std::string(hero.IsMale ? "True" : "False"));
    data.Add("HairStyle", hero.HairStyle);
    data.Add("HairColor", HexColor(hero.HairColor));
    data.Add("SkinColor", HexColor(hero.SkinColor));
    data.Add("Eye", hero.Eyes);
    data.Add("EyeBrow", hero.Eyebrows);
    data.Add("Nose", hero.Nose);
    data.Add("Mouth", hero.Mouth);
    data.Add("Gold", int32_t{party.GetGold()});
    data.Add("Premium", int32_t{party.GetRubys()});
    data.Add("TotalTries", int32_t{party.GetTotalNumberOfTries()});
    data.Add("Purchases", PurchasedValue::Get().GetTotalEstimatedValuePurchased());
    data.Add("ItemLevelTotal", int32_t{hero.equipment.GetItemLevelOwned()});
    data.Add("ItemLevelEquipped", int32_t{hero.equipment.GetItemLevelEquipped()});
    CallSendPvPResult(std::move(data));
}

void ServerManager::CallSendPvPResult(ServerData data) {
    // A failure changes nothing: failures are call failures, never reply texts.
    Call("addPvPResult", data).ContinueWith(ContinueOn::MainThread, [](const CallTask& task) {
        if (!task.IsCompletedSuccessfully()) return;
        // The flag is only ever set here: a later reply with no space or with three leaves it as
        // it was.
        if (ReplyMarksPvPDone(platform::DataValueToText(task.Result()))) Party::Instance().IsPvPDone = true;
    });
}

// The texts are taken by value and moved into the request, as nothing here reads them afterwards.
void ServerManager::AddPurchaseHistory(double PurchaseAmount, bool validated, float localizedPrice,
                                       std::string localizedCurrencyCode, std::string packageName,
                                       std::string receipt) {
    Party& party = Party::Instance();
    ServerData data;
    data.Add("PlayerId", party.GetPvPPlayerId());
    data.Add("PvPName", party.GetPvPPlayerName());
    data.Add("DeviceId", platform::Device::UniqueIdentifier());
    data.Add("PurchaseAmount", PurchaseAmount);
    data.Add("Validated", validated);
    data.Add("LocalizedPrice", localizedPrice);
    data.Add("LocalizedCurrencyCode", std::move(localizedCurrencyCode));
    data.Add("PackageName", std::move(packageName));
    data.Add("Platform", std::string(kPlatformName));
    data.Add("Receipt", std::move(receipt));
    CallAddPurchaseHistory(std::move(data));
}

void ServerManager::CallAddPurchaseHistory(ServerData data) {
    // The handler does not look at the task, so success and failure end alike and nothing is sent
    // again.
    Call("purchaseMade", data).ContinueWith(ContinueOn::Worker, [](const CallTask&) {});
}

void ServerManager::SendBetaFeedback(std::string feedback) {
    ServerData data;
    data.Add("PvPName", Party::Instance().GetPvPPlayerName());
    data.Add("Feedback", std::move(feedback));
    Call("sendFeedback", data).ContinueWith(ContinueOn::MainThread, [](const CallTask&) {});
}

platform::Task<std::string> ServerManager::GetServerTime() {
    // Nothing is added, so the request carries the token entry alone.
    ServerData data;
    // Turned into text on the worker thread; a failed call fails the returned task.
    return Call("gettime", data).ContinueWith(ContinueOn::Worker, [](const CallTask& done) {
        return platform::DataValueToText(done.Result());
    });
}

}  // namespace game

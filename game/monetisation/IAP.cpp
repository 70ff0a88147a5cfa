/*
 * Turns a table row into an offer, decides whether that offer may show, and carries it from the
 * tap to the grant. FromRow rejects a row at its first unreadable cell. ShouldShow combines the
 * smaller tests with the purchase history and the cards already placed. Purchase hands paid offers
 * to IAPManager, while the free gift goes straight on to OnCompletePurchase. That last step
 * changes the party, saves, and then tells the player, using the button that Purchase remembered.
 */
#include "game/monetisation/IAP.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/Colors.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/meta/AchievementManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/monetisation/IAPRotationManager.h"
#include "game/monetisation/MonetisationClock.h"
#include "game/monetisation/MonetisationServices.h"
#include "game/views/DialogBoxHelper.h"

namespace game {
namespace {

std::string T(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

void Diagnostic(const std::string& text) { HelperMethods::PrintSafe(text, ConsoleFilter::IAP); }

const Character& Hero() { return Party::Instance().GetHeroCharacter(); }

// A cell the table reader typed as a 32-bit integer.
std::optional<int> IntCell(const BalancingRow& row, std::string_view column) {
    // A missing column and a cell of another type both give nothing; no text or fraction is
    // converted.
    const BalancingCell* cell = row.Find(column);
    if (!cell) return std::nullopt;
    if (const auto* value = std::get_if<int32_t>(cell)) return *value;
    return std::nullopt;
}

// The whole text must be one number: " +12 " gives 12, while "12a", an empty text or a value
// beyond the range of int gives nothing.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing characters, which std::from_chars would otherwise leave unread
    // without an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Comma-separated integers; an empty cell is an empty list.
std::optional<std::vector<int>> ListCell(const BalancingRow& row, std::string_view column) {
    // A missing column fails the row, unlike an empty cell.
    if (!row.Has(column)) return std::nullopt;
    const std::string text = row.GetString(column);
    std::vector<int> values;
    if (text.empty()) return values;
    std::size_t start = 0;
    // For "3,7" the first pass reads "3" and moves start to 2; the second finds no comma, reads
    // "7" and stops. A trailing comma leaves an empty last piece, which ParseInt refuses, so the
    // whole list fails.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto piece = std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto value = ParseInt(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

// "MM-DD" in the given year. A 29 February outside a leap year reads as the 28th, so a season
// written for it does not vanish in three years of four.
std::optional<engine::DateTime> DateCell(const BalancingRow& row, std::string_view column, int year, int hour,
                                         int minute, int second) {
    if (!row.Has(column)) return std::nullopt;
    const std::string text = row.GetString(column);
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto month = ParseInt(std::string_view(text).substr(0, dash));
    auto day = ParseInt(std::string_view(text).substr(dash + 1));
    // The month must be known to lie in 1 to 12 before DaysInMonth is asked about it.
    if (!month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    // This has to run before the length check below: in 2023 "02-29" becomes day 28 and passes,
    // while "04-31" is still refused.
    if (*month == 2 && *day == 29 && !engine::DateTime::IsLeapYear(year)) day = 28;
    if (*day > engine::DateTime::DaysInMonth(year, *month)) return std::nullopt;
    return engine::DateTime(year, *month, *day, hour, minute, second, engine::DateTimeKind::Local);
}

// A name that does not parse is no failure here: the result is the enumerator of value 0, such as
// CurrencyTab or None.
template <class E>
E EnumCell(const BalancingRow& row, std::string_view column) {
    return engine::EnumParse<E>(row.GetString(column)).value_or(static_cast<E>(0));
}

}  // namespace

// The offer is built in a local object, so a failed row never hands out a half-filled one. `why`
// may be null and is written only on failure.
std::optional<IAP> IAP::FromRow(const BalancingRow& row, int year, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<IAP> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    IAP iap;
    if (!row.Has("ID")) return fail("no ID");
    iap.ID = row.GetString("ID");
    if (iap.ID.empty()) return fail("an empty ID");
    iap.Category = EnumCell<IAPCategory>(row, "Category");
    iap.ViewCategory = EnumCell<IAPViewCategory>(row, "ViewCategory");
    // Qualified because inside the class the plain name IAPGroup finds the data member, not the
    // enum.
    iap.IAPGroup = EnumCell<game::IAPGroup>(row, "IAPGroup");

    struct IntField {
        const char* column;
        int* field;
    };
    // The cost field is a double while the loop below writes through int pointers, so the value
    // passes through this local.
    int dollars = 0;
    const IntField ints[] = {{"EstimatedDollarCost", &dollars},
                             {"GoldAmount", &iap.goldAmount},
                             {"PremiumAmount", &iap.rubyAmount},
                             {"Segment", &iap.Segment},
                             {"NumberOfPurchasesAllowed", &iap.numberOfPurchasesAllowed},
                             {"NumberOfPurchasesAllowedAllPurchases", &iap.numberOfPurchasesAllowedAllPurchases},
                             {"CommonKeys", &iap.commonKeys},
                             {"RareKeys", &iap.rareKeys},
                             {"EpicKeys", &iap.epicKeys},
                             {"SetKeys", &iap.setKeys},
                             {"OrderInUI", &iap.OrderInUI}};
    for (const IntField& f : ints) {
        const auto value = IntCell(row, f.column);
        // A missing column ends here as well, with the same message as a cell of the wrong type.
        if (!value) return fail(std::string(f.column) + " is no whole number");
        *f.field = *value;
    }
    iap.EstimatedDollarCost = dollars;

    struct ListField {
        const char* column;
        std::vector<int>* field;
    };
    const ListField lists[] = {{"UnlockableMissions", &iap.unlockableMissions},
                               {"DisqualifingMissions", &iap.disqualifingMissions},
                               {"ItemSeed", &iap.itemSeeds}};
    // An empty cell is accepted and leaves the list empty; one bad piece rejects the row.
    for (const ListField& f : lists) {
        auto value = ListCell(row, f.column);
        if (!value) return fail(std::string(f.column) + " is no list of whole numbers");
        *f.field = std::move(*value);
    }
    const auto from = DateCell(row, "ValidFrom", year, 0, 0, 1);
    const auto to = DateCell(row, "ValidTo", year, 23, 59, 59);
    if (!from) return fail("ValidFrom is no day of the year (MM-DD)");
    if (!to) return fail("ValidTo is no day of the year (MM-DD)");
    iap.validFromDate = *from;
    iap.validToDate = *to;
    // The column must exist, though its cell may be empty.
    if (!row.Has("StartUpImage")) return fail("no StartUpImage");
    iap.IAPBackground = row.GetString("StartUpImage");
    return iap;
}

std::string IAP::GetDisplayName() const { return T("IAP." + ID); }

// The free gift ignores the row's goldAmount. Its value follows the hero's level at each call, and
// the integer division drops a half: 2501 would give 1250.
int IAP::GetGoldAmount() const {
    if (Category != IAPCategory::Free) return goldAmount;
    return GameBalancer::GetGoldForWorldInteractableAd(Hero().Level) / 2;
}

engine::DateTime IAP::GetAvailableUntil() const {
    if (Category == IAPCategory::Rotation) {
        // No current rotation window gives a null pointer, answered with the minimum date-time,
        // the same answer as for offers without an end.
        const RotationTimeFrame* window = IAPRotationManager::Instance().GetCurrentTimeFrame();
        return window ? window->EndDate : engine::DateTime::MinValue();
    }
    if (Category == IAPCategory::Season) return validToDate;
    return engine::DateTime::MinValue();
}

// 1000 serves as no practical limit; only SinglePlayerProgress is held to two cards at a time.
int IAP::MaxAllowedForGroup(game::IAPGroup group) { return group == game::IAPGroup::SinglePlayerProgress ? 2 : 1000; }

// Both end days count. In a common year 12-01 to 12-31 covers days 335 to 365. A window must stay
// within one calendar year: 12-20 to 01-05 would ask for a day that is at least 354 and at most 5.
bool IAP::IsWithinValidTime() const {
    const int today = MonetisationClock::ServerNow().DayOfYear();
    return today >= validFromDate.DayOfYear() && today <= validToDate.DayOfYear();
}

bool IAP::HasFinihedRequiredMission() const {
    // Needed because std::any_of over an empty list is false, which would hide every offer without
    // a requirement.
    if (unlockableMissions.empty()) return true;
    return std::any_of(unlockableMissions.begin(), unlockableMissions.end(),
                       [](int id) { return Hero().HasFinishedMission(static_cast<LocationID>(id)); });
}

// One finished mission is enough to disqualify; an empty list disqualifies nothing.
bool IAP::HasFinishedDisqualifingMission() const {
    return std::any_of(disqualifingMissions.begin(), disqualifingMissions.end(),
                       [](int id) { return Hero().HasFinishedMission(static_cast<LocationID>(id)); });
}

// The count is taken before the next purchase, hence the strict comparison: with 1 allowed, 0
// bought passes and 1 bought fails. An allowance of 0 never passes.
bool IAP::HasAllowedPurchasesLeft() const {
    return numberOfPurchasesAllowed == -1 ||
           IAPPurchaseHistoryManager::Instance().NumberOfPurchasesOfType(ID) < numberOfPurchasesAllowed;
}

// Compares the total from the purchase history, not this offer's own count: a limit of 3 is
// reached at the third purchase.
bool IAP::HasReachedMaxAllowedPurchasesTotal() const {
    return numberOfPurchasesAllowedAllPurchases != -1 &&
           IAPPurchaseHistoryManager::Instance().NumberOfPurchasesTotal() >= numberOfPurchasesAllowedAllPurchases;
}

// Null entries are skipped. The list must not hold this offer itself, or it would count against
// its own limit: with a limit of 2, two others of the group already refuse it.
bool IAP::HasReachedMaxForThisGroup(const std::vector<const IAP*>& otherIapsShowing) const {
    const auto same = std::count_if(otherIapsShowing.begin(), otherIapsShowing.end(),
                                    [this](const IAP* other) { return other && other->IAPGroup == IAPGroup; });
    return same >= MaxAllowedForGroup(IAPGroup);
}

// The cards have to be asked one after another with a growing list, since the group limit sees
// only what the caller passes in.
bool IAP::ShouldShow(const std::vector<const IAP*>* otherIapsShowing) const {
    auto no = [this](const std::string& text) {
        Diagnostic(text + ID);
        return false;
    };
    if (!IsInitilized) return no("IAP is not initilized. ");
    if (!IsWithinValidTime()) return no("IAP not valid due to not in valid period. ");
    if (!HasFinihedRequiredMission()) return no("IAP not valid due to not finished Required Mission. ");
    if (HasFinishedDisqualifingMission()) return no("IAP not valid due to  finished disqualifing Mission. ");
    if (!HasAllowedPurchasesLeft())
        return no("IAP not valid due to reached max number of purchases for this type of package. ");
    if (HasReachedMaxAllowedPurchasesTotal()) return no("IAP not valid due to reached max number of purchases in Total. ");
    // With a null list or the group None the limit is not applied. The message is written here
    // because the refusal helper cannot add the group's name.
    if (otherIapsShowing && IAPGroup != game::IAPGroup::None && HasReachedMaxForThisGroup(*otherIapsShowing)) {
        Diagnostic("IAP not valid due to reached max number of IAPs from this group. " + ID + " " +
                   std::string(engine::EnumName(IAPGroup)));
        return false;
    }
    if (Category == IAPCategory::Free && !IAPManager::Instance().CanCollectFreeIAP())
        return no("FREE IAP not valid since already collected today. ");
    return true;
}

void IAP::Purchase(engine::GameObject* button) {
    // Stored before either path, because OnCompletePurchase hides the button through this
    // reference, and for a paid offer that may run long after the tap.
    activeButton = engine::Ref<engine::GameObject>(button);
    IAPManager& manager = IAPManager::Instance();
    if (Category != IAPCategory::Free) {
        manager.PurchaseProduct(*this);
        return;
    }
    // Asked again at the tap: the card may have been filled before the game went offline or
    // before the gift was collected elsewhere.
    if (!manager.CanCollectFreeIAP()) {
        Diagnostic("FREE IAP not valid since already collected today. " + ID);
        // The refusal also refreshes the shop, as the tapped card was showing an outdated state.
        manager.RefreshOfferShop();
        return;
    }
    // The collection is recorded before the gold is added, and the save inside OnCompletePurchase
    // follows both.
    manager.SetCollectionDateFree();
    AchievementManager::Instance().AddProgressFreePackage();
    MonetisationServices::Get().SetFreeIAPButton();
    manager.RefreshOfferShop();
    OnCompletePurchase();
    if (auto* object = engine::Ref<engine::GameObject>(button).Get()) object->SetActive(false);
}

// The item lines must already end in a newline, as they are joined without a separator. Items come
// first, then gold, rubies and keys; amounts of zero are left out.
std::string IAP::CompletedMessageText(const std::vector<std::string>& itemLines) const {
    if (Category == IAPCategory::Free) return T("IAP.GoldReceived");
    std::string contents;
    for (const std::string& line : itemLines) contents += line;
    const int gold = GetGoldAmount();
    if (gold > 0)
        contents += ExtensionMethods::ToCurrencyString(gold) + " <GOLDUI>" + T("General.Gold") + "</GOLDUI>\n";
    if (rubyAmount > 0) {
        // Rubies get a finished color tag, whereas gold carries a GOLDUI tag that the caller
        // passes through ToColorString.
        contents += ExtensionMethods::ToCurrencyString(rubyAmount) + " <color=" + Colors::RUBYUI + ">" +
                    T("General.Rubies") + "</color>\n";
    }
    const std::pair<int, const char*> keys[] = {
        {commonKeys, "General.Key1"}, {rareKeys, "General.Key2"}, {epicKeys, "General.Key3"}, {setKeys, "General.Key4"}};
    // Two rare keys give "2 ", the translation of "General.Key2" and a line break.
    for (const auto& [count, key] : keys)
        if (count > 0) contents += std::to_string(count) + " " + T(key) + "\n";
    return T("IAP.PurchaseComplete") + "\n\n" + contents;
}

// Does no checking of its own: each call grants the full contents once more, so it must run once
// per purchase.
void IAP::OnCompletePurchase() {
    Party& party = Party::Instance();
    party.AddGold(GetGoldAmount(), true);
    party.AddRuby(rubyAmount, true);
    std::vector<std::string> itemLines;
    for (int seed : itemSeeds) {
        // A seed without an item is skipped and the rest is still granted; the message then lists
        // only the items really added.
        ItemPtr item = SetItemsFactory::GetSetItem(seed, true);
        if (!item) {
            // Paid for and not there: the log says which seed of which offer.
            engine::Log::Error("Can't find set item with seed " + std::to_string(seed) + " for IAP " + ID);
            continue;
        }
        party.GetHeroCharacter().equipment.AddItem(item);
        itemLines.push_back("1 " + item->GetName() + "\n");
    }
    party.AddChestKey(ChestViewChestType::Common, commonKeys);
    party.AddChestKey(ChestViewChestType::Rare, rareKeys);
    party.AddChestKey(ChestViewChestType::Epic, epicKeys);
    party.AddChestKey(ChestViewChestType::Set, setKeys);
    // Saved after the last grant and before the dialogue, so gold, rubies, items and keys go into
    // the same save.
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
    // The reference is empty when the card has been destroyed, and the grant stands without it.
    if (auto* button = activeButton.Get()) button->SetActive(false);

    const bool free = Category == IAPCategory::Free;
    const std::string text = CompletedMessageText(itemLines);
    // The gift's message is a plain translation, so only the paid text goes through the colour
    // conversion.
    DialogBoxHelper::CreateOkDialogue(free ? text : ExtensionMethods::ToColorString(text), T("General.OkCapital"),
                                      nullptr, DialogBoxExtra::None, 0);
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(free ? AudioClipID::SellItem : AudioClipID::Victory, 1.0f);
}

}  // namespace game

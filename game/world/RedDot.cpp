/*
 * Decides for each kind of red dot whether it should show, and applies the answer to the dots
 * registered in the scene. A check goes from the manager to the dots of one kind; each dot asks
 * the static rule, which gathers a fresh set of facts from the party, the balancer and the hub and
 * evaluates the kind against them. Forcing a dot on or off skips the rule and lasts until the next
 * check of that kind. Since the rule itself reads only the facts it is given, it can be evaluated
 * with made-up facts and no scene.
 */
#include "game/world/RedDot.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/Party.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewType.h"
#include "game/world/HubLinks.h"

namespace game {
namespace {

constexpr float kDotSide = 26.0f;
// Compared with a strict greater-than, so 13 pieces is the first count that qualifies.
constexpr int kCardPiecesForNewCards = 12;

// The boss whose lore a lore dot follows; None for the other kinds.
EnemyPrefab LoreBossOf(RedDotType type) {
    // Used twice: Gather asks it which bosses to look up, and the default rule asks which boss to
    // search for. A new lore kind therefore needs just its case here to work in both places.
    switch (type) {
        case RedDotType::LoreBossThorn: return EnemyPrefab::WorldBoss_Thorn;
        case RedDotType::LoreBossHvespa: return EnemyPrefab::WorldBoss_Hvespa;
        case RedDotType::LoreBossWicthOfCanibales: return EnemyPrefab::WorldBoss_WitchCanibales;
        case RedDotType::LoreBossGorlak: return EnemyPrefab::WorldBoss_Gorlak;
        case RedDotType::LoreBossMadstone: return EnemyPrefab::WorldBoss_Madstone;
        case RedDotType::LoreBossAshen: return EnemyPrefab::WorldBoss_Ashen;
        case RedDotType::LoreBossUlfgar: return EnemyPrefab::WorldBoss_Ulfgar;
        case RedDotType::ThroneBoss: return EnemyPrefab::ThroneBoss;
        default: return EnemyPrefab::None;
    }
}

}  // namespace

RedDotFacts RedDotFacts::Gather() {
    const Party& party = Party::Instance();
    RedDotFacts facts;
    facts.contractsForCollection = HubLinks::GetNumberOfContractsAvailableForCollection();
    facts.achievementsForCollection = HubLinks::GetNumberOfAchievementsAvailableForCollection();
    facts.chestKeys = party.GetChestKeyCount();
    facts.triedHardMode = party.HasChoice(InGameChoices::TryHardMode);
    facts.blackMarketUnlocked = GameBalancer::HasFinishedMissionToUnlock(ViewType::BlackMarket);
    facts.viewedBlackMarket = party.HasChoice(InGameChoices::HasViewedBlackMarket);
    facts.capeUnlocked = GameBalancer::HasFinishedMissionToUnlockCapeui();
    facts.viewedCape = party.HasChoice(InGameChoices::HasViewedCapeUI);
    facts.unviewedLore = HubLinks::HasUnlockedLoreNotViewed();
    // Walks all kinds and keeps those tied to a boss. Each of them names a different boss, so no
    // boss is listed twice.
    for (RedDotType type : engine::EnumValues<RedDotType>()) {
        const EnemyPrefab boss = LoreBossOf(type);
        if (boss != EnemyPrefab::None && HubLinks::HasUnlockedLoreNotViewed(boss))
            facts.bossesWithUnviewedLore.push_back(boss);
    }
    facts.cardPieces = party.GetNumberOfCardPieces();
    facts.viewedCardsThisSession = HubLinks::HasViewedCardsThisSession();
    facts.upgradedAnyCard = HubLinks::HasUpgradedAnyCards();
    return facts;
}

// ---- RedDot ----

RedDot* RedDot::Create(engine::GameObject& button, RedDotType type, engine::Vec2 buttonSize) {
    // The dot's centre lies a third of its side, about 8.7 units, inside the corner. On a 100 by
    // 40 button that is (41.3, 11.3), which lets the dot stick out a little over both edges.
    engine::RectTransform* holder = UiStyle::Rect(button, "RedDot_" + std::string(engine::EnumName(type)),
                                                  {kDotSide, kDotSide},
                                                  {buttonSize.x / 2.0f - kDotSide / 3.0f, buttonSize.y / 2.0f - kDotSide / 3.0f});
    auto* dot = holder->gameObject().AddComponent<RedDot>();
    // Set after the component is added. That is fine for registration, because the manager
    // compares Type only when dots are looked up.
    dot->Type = type;
    engine::Image* face = UiStyle::Icon(holder->gameObject(), "Dot", "Hud/RedDot", {kDotSide, kDotSide});
    // Clicks on the dot must pass through to the button it sits on.
    face->SetRaycastTarget(false);
    dot->Dot = &face->gameObject();
    face->gameObject().SetActive(false);
    return dot;
}

void RedDot::Awake() {
    if (RedDotManager* manager = RedDotManager::Instance()) {
        manager->RegisterRedDot(*this);
    } else {
        // Switches off the holder and not just the dot, so even ForceShow cannot make it visible
        // in such a scene.
        gameObject().SetActive(false);
    }
}

// The first check waits for Start, because Create fills in Type and Dot only after adding the
// component.
void RedDot::Start() { CheckRedDot(); }

void RedDot::CheckRedDot() {
    if (!RedDotManager::Instance()) return;
    if (engine::GameObject* dot = Dot.Get()) dot->SetActive(RedDotManager::ShouldShowRedDot(Type));
}

void RedDot::ForceShow() {
    // Does not ask the rule, so the next CheckRedDot may turn the dot off again.
    if (engine::GameObject* dot = Dot.Get()) dot->SetActive(true);
}

void RedDot::ForceHide() {
    if (engine::GameObject* dot = Dot.Get()) dot->SetActive(false);
}

bool RedDot::IsShowing() const {
    const engine::GameObject* dot = Dot.Get();
    // Also false when the button or a parent is inactive, even if the dot itself is switched on.
    return dot && dot->activeInHierarchy();
}

// ---- RedDotManager ----

void RedDotManager::RegisterRedDot(RedDot& redDot) { redDots.emplace_back(&redDot); }

// Gathers all facts on every call, also those the kind does not need. Checking a kind with three
// dots gathers three times.
bool RedDotManager::ShouldShowRedDot(RedDotType type) { return ShouldShowRedDot(type, RedDotFacts::Gather()); }

bool RedDotManager::ShouldShowRedDot(RedDotType type, const RedDotFacts& facts) {
    switch (type) {
        case RedDotType::ContractsHUD: return facts.contractsForCollection > 0;
        case RedDotType::AchivementsHUD: return facts.achievementsForCollection > 0;
        case RedDotType::ChestHUD: return facts.chestKeys > 0;
        case RedDotType::HardModeHUD: return !facts.triedHardMode;
        case RedDotType::InventoryBlackMarketHUD:
        case RedDotType::InventoryBlackMarketButton: return facts.blackMarketUnlocked && !facts.viewedBlackMarket;
        case RedDotType::CapeUi: return facts.capeUnlocked && !facts.viewedCape;
        // The rule keeps this kind off, so it appears only when it is forced on.
        case RedDotType::UnlockedShield: return false;
        case RedDotType::LoreHud: return facts.unviewedLore;
        case RedDotType::Cards:
            // With 13 or more pieces the dot shows until the cards are viewed this session, even
            // if a card was upgraded before. After that, and from 2 to 12 pieces, it shows only
            // while no card has been upgraded. With 0 or 1 piece it stays off.
            if (facts.cardPieces > kCardPiecesForNewCards && !facts.viewedCardsThisSession) return true;
            if (facts.cardPieces > 1) return !facts.upgradedAnyCard;
            return false;
        // Kinds tied to a boss end up here, and a kind without a rule or a boss gives false.
        default: {
            const EnemyPrefab boss = LoreBossOf(type);
            return boss != EnemyPrefab::None &&
                   std::find(facts.bossesWithUnviewedLore.begin(), facts.bossesWithUnviewedLore.end(), boss) !=
                       facts.bossesWithUnviewedLore.end();
        }
    }
}

// The pointers are meant for immediate use; the list itself keeps its Refs, including those of
// destroyed dots.
std::vector<RedDot*> RedDotManager::GetRedDots(RedDotType type) const {
    std::vector<RedDot*> dots;
    for (const auto& ref : redDots)
        if (RedDot* dot = ref.Get(); dot && dot->Type == type) dots.push_back(dot);
    return dots;
}

void RedDotManager::CheckRedDot(RedDotType type) {
    for (RedDot* dot : GetRedDots(type)) dot->CheckRedDot();
}

void RedDotManager::ForceShowReddot(RedDotType type) {
    for (RedDot* dot : GetRedDots(type)) dot->ForceShow();
}

void RedDotManager::ForceTurnOffRedDot(RedDotType type) {
    for (RedDot* dot : GetRedDots(type)) dot->ForceHide();
}

void RedDotManager::Check(RedDotType type) {
    // Looks the manager up on each call, so callers need not hold one across scene changes.
    if (RedDotManager* manager = Instance()) manager->CheckRedDot(type);
}

void RedDotManager::ForceOn(RedDotType type) {
    if (RedDotManager* manager = Instance()) manager->ForceShowReddot(type);
}

void RedDotManager::ForceOff(RedDotType type) {
    if (RedDotManager* manager = Instance()) manager->ForceTurnOffRedDot(type);
}

}  // namespace game

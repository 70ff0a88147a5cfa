#pragma once
// Red dots: small markers on buttons telling the player that something waits behind them. Each
// dot has a kind (RedDotType); the scene's RedDotManager holds the rule of every kind and lets
// other screens re-check, force on or force off all dots of a kind. Nothing polls: a dot changes
// when the scene starts and when one of those calls names its kind. A scene without a manager
// switches its dots off for good.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/balancing/EnemyPrefab.h"
#include "game/common/Singleton.h"
#include "game/balancing/RedDotType.h"

namespace game {

// What the rules look at, gathered at the moment of a check.
struct RedDotFacts {
    int contractsForCollection = 0;
    int achievementsForCollection = 0;
    int chestKeys = 0;
    bool triedHardMode = false;
    bool blackMarketUnlocked = false;
    bool viewedBlackMarket = false;
    bool capeUnlocked = false;
    bool viewedCape = false;
    bool unviewedLore = false;
    // The bosses (and the throne) with unlocked lore not yet read.
    std::vector<EnemyPrefab> bossesWithUnviewedLore;
    int cardPieces = 0;
    bool viewedCardsThisSession = false;
    bool upgradedAnyCard = false;

    // The profile and the hub's features as they are now.
    static RedDotFacts Gather();
};

class RedDot : public engine::Component {
public:
    RedDotType Type = RedDotType::ContractsHUD;
    // The visible dot; the component's own object stays active.
    engine::Ref<engine::GameObject> Dot;

    // A drawn dot in the top right corner of a button of the given size.
    static RedDot* Create(engine::GameObject& button, RedDotType type, engine::Vec2 buttonSize);

    void Awake() override;
    void Start() override;

    // With a manager, the dot shows exactly when its kind's rule says so; without one, nothing.
    void CheckRedDot();
    void ForceShow();
    void ForceHide();
    bool IsShowing() const;
};

class RedDotManager : public SceneSingleton<RedDotManager> {
public:
    // In registration order; a destroyed dot is skipped.
    std::vector<engine::Ref<RedDot>> redDots;

    void RegisterRedDot(RedDot& redDot);
    // The rule of the kind, evaluated now.
    static bool ShouldShowRedDot(RedDotType type);
    static bool ShouldShowRedDot(RedDotType type, const RedDotFacts& facts);
    void CheckRedDot(RedDotType type);
    void ForceShowReddot(RedDotType type);
    void ForceTurnOffRedDot(RedDotType type);
    std::vector<RedDot*> GetRedDots(RedDotType type) const;

    // The calls other screens make; each does nothing in a scene without a manager.
    static void Check(RedDotType type);
    static void ForceOn(RedDotType type);
    static void ForceOff(RedDotType type);
};

}  // namespace game

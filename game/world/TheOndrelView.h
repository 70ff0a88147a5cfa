#pragma once
// The boss gallery: a row of portraits of the seven area bosses and the throne. A portrait is in
// colour once its area is reached and crossed out once its boss is beaten; tapping one shows the
// boss's name and lore (new lore in bold, once) and offers the travel to its area. The boss of the
// area on screen is selected when the gallery opens.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/EnemyPrefab.h"
#include "game/balancing/LocationID.h"
#include "game/common/WorldID.h"
#include "game/views/View.h"
#include "game/balancing/RedDotType.h"

namespace game {

class TheOndrelView;

class OndrelPortrait : public engine::Component {
public:
    engine::Ref<engine::Label> nameLabel;  // optional
    EnemyPrefab boss = EnemyPrefab::None;
    // The packaged picture of the throne and of a portrait without a boss.
    std::string portraitName;
    engine::Ref<engine::Image> Portrait;
    LocationID locationToUnlockColored = LocationID::None;
    LocationID locationToUnlockCross = LocationID::None;
    engine::Ref<engine::GameObject> Cross;
    engine::Ref<engine::Image> Frame;

    void Init(bool isSelected);
    void SetInfo(bool isSettingFromInit);
    void SetInfoThrone(bool isSettingFromInit);
    void OnClick();
    void OnThroneClick();
    bool IsColoured() const;
};

class TheOndrelView : public View {
public:
    static constexpr float kRedDotDelaySeconds = 1.5f;
    static constexpr float kTravelSoundVolume = 0.04f;
    static constexpr float kArabicMinFontSize = 26.0f;
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::GameObject> TravelButton;
    engine::Ref<engine::GameObject> Marker;
    std::vector<engine::Ref<OndrelPortrait>> portraits;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> infoLabel;
    EnemyPrefab activeBoss = EnemyPrefab::None;
    bool saveOnClose = false;

    TheOndrelView();
    static TheOndrelView* Create(engine::GameObject& manager);

    void OnOpenView() override;
    void OnCloseView() override;

    void SetInfo(EnemyPrefab boss, LocationID id, bool isSettingFromInit);
    void SetInfoThrone(LocationID id, bool isSettingFromInit);
    void SetLore(EnemyPrefab boss, bool isSettingFromInit);
    void SetTravelButton(LocationID id);
    void HandleRedDot();
    void OnPressTravelButton();

    static WorldID EnemyPrefabToWorld(EnemyPrefab boss);
    static EnemyPrefab WorldIdToEnemyPrefab(WorldID worldId);
    // The lore dot of a boss; false for anything else.
    static bool RedDotOf(EnemyPrefab boss, RedDotType& type);

private:
    float bodyMinFontSize_ = 0.0f;
};

}  // namespace game

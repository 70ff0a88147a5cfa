#pragma once
// A league ghost on the road: PvPOpponent moves and poses the figure of one opponent record, and
// PvPOpponentUI is the small display above a ghost (or the hero) with name, trophies and crown.
//
// Positions are world x throughout: the ghosts' parent, like the hero's, sits at the origin, so a
// run target, an end point and a grave all read the road's own coordinates.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/pvp/PvPOpponentDTO.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace engine

namespace game {

class BeingAnimationController;
class BeingMovement;
class CharacterViewer;

class PvPOpponentUI : public engine::Component {
public:
    // Names longer than this many characters are cut to kNameCut and "..".
    static constexpr int kNameMax = 12;
    static constexpr int kNameCut = 10;

    engine::Label* nameLable = nullptr;
    engine::Label* trophyLabel = nullptr;
    engine::GameObject* Name = nullptr;
    engine::GameObject* newTrophyCount = nullptr;
    engine::Image* Crown = nullptr;

    // A display on a world-space canvas under `owner`, `height` above its feet; hidden at first.
    static PvPOpponentUI* Create(engine::GameObject& owner, float height);

    void Awake() override;
    // The crown of the record's card tier, or none.
    void Init(const PvPOpponentDTO& opponent);
    void ShowCurrentTrophyCount(int count);
    void ShowNewTrophyCount(int trophyChange);
    void SetNameLabel(const std::string& name);
    void HideTrophyCount();

    // The label texts, for the display and its tests.
    static std::string NameText(std::string_view name);
    static std::string TrophyChangeText(int trophyChange);
    // The crown picture of a card tier: 1 to 5; empty otherwise.
    static std::string CrownSprite(int tier);

private:
    bool hasCrown_ = false;
};

class PvPOpponent : public engine::Component {
public:
    // Where a ghost's run counts as having reached the road's end.
    static constexpr float kLevelEnd = 444.0f;
    static constexpr float kGraveY = -0.42f;
    static constexpr float kDisplayHidden = -14.7f;

    int index = -1;
    PvPOpponentUI* pvpOpponentUI = nullptr;
    BeingMovement* movement = nullptr;
    BeingAnimationController* bac = nullptr;
    PvPOpponentDTO PvPData;
    CharacterViewer* characterViewer = nullptr;
    engine::Transform* root = nullptr;
    bool run = false;
    float runToXPosition = -1000.0f;
    std::function<void()> onReachSpot;
    engine::Vec3 livingPosition;
    // The grave that stands in for the figure on a low-end device.
    engine::Ref<engine::GameObject> grave;

    void Init(int i, const PvPOpponentDTO& pvpData);
    void Start() override;
    void Update() override;
    void RunToSpot(float xPosition, std::function<void()> OnReachSpot);
    void MoveToDeathSpot();
    void ShowOpponentUI();
    void ShowName();
    void HidePvPUI();
    void ResetUiPosition();
    bool IsDone() const { return PvPData.IsDone; }
    float GetDistance() const { return PvPData.xPosResult; }
    const std::string& GetName() const { return PvPData.Name; }
    void RollDoRandomIdlePose();
    void ResetToIdle();

    // The idle pose of a draw from 0 to 100.
    static const char* IdlePoseFor(int roll);
};

namespace PvPGhosts {
// The ghost templates ("PvPOpponentMale", "PvPOpponentFemale") and the grave ("PvPGrave").
void RegisterTemplates();
}  // namespace PvPGhosts

}  // namespace game

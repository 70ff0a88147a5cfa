#pragma once
// The run's progress strip at the top of the fight screen: the hero's arrow travels from his
// starting point to the level's end chest, with markers for the camps and bosses on the road and
// for the hero's personal best on the level. Passing the best announces a new record; dying
// beyond it moves the best marker to the point reached. The markers dim while a level-up offer
// is open.
//
// Bar positions are horizontal layout units from the strip's centre; level positions are world x.
// Reached as Battlefield::distanceBarManager.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Singleton.h"

namespace game {

class Level;

// What the bar is laid out from.
struct DistanceBarRoad {
    struct Boss {
        float x = 0.0f;
        bool isWorldBoss = false;
    };
    float heroX = 0.0f;
    float endChestX = 0.0f;
    std::vector<float> camps;
    std::vector<Boss> bosses;
    // Camp markers under the strip (location 1025).
    bool campsAtBottom = false;
    // Boss markers are left out on PvP and obsidian levels.
    bool showBosses = true;
    // The stored best of the level (0: none); shown on story levels only.
    float personalBest = 0.0f;
    bool isMission = true;
};

// A camp marker: a pointer and the camp's picture.
class DistanceBarCamp : public engine::Component {
public:
    static DistanceBarCamp* Create(engine::GameObject& parent);

    engine::RectTransform* arrow = nullptr;
    engine::Image* campImage = nullptr;
    bool putInBottom = false;

    void PositionCamp(float x);
    std::vector<engine::Image*> GetImages() const;
};

class DistanceBar : public SceneSingleton<DistanceBar> {
public:
    static constexpr int kMaxWidthAllowed = 1200;
    static constexpr float kStripHeight = 12.0f;
    static constexpr float kMarkerHeight = 40.15f;
    static constexpr float kRecordMargin = 0.1f;
    static constexpr float kNewRecordFadeAfter = 3.0f;
    static constexpr float kNewRecordFade = 2.0f;
    // The widest bar (1200 and its shift of 70) fits the 1280 screen at this scale.
    static constexpr float kScale = 0.9f;

    // The bar under a HUD object, hanging from its top centre.
    static DistanceBar* Create(engine::GameObject& parent, engine::Vec2 position);

    DistanceBar();

    engine::RectTransform* Arrow = nullptr;
    engine::RectTransform* ArrowPersonalBest = nullptr;
    engine::Label* PersonalBestText = nullptr;
    engine::GameObject* personalBestArrow = nullptr;
    engine::RectTransform* distanceBar = nullptr;
    engine::GameObject* campParent = nullptr;
    engine::RectTransform* endChestInBar = nullptr;
    engine::GameObject* distanceBarParent = nullptr;
    std::vector<engine::Image*> fadeOutObjects;
    float startingDistance = 0.0f;
    float arrowStartPosition = 0.0f;
    bool canSetRecord = false;
    int maxWidthAllowed = kMaxWidthAllowed;

    // The road of the running fight: the hero, the level's end chest, its camps and bosses, the
    // profile's best on the location.
    static DistanceBarRoad RoadOf(const Level& level);
    void Init(const Level& level);
    void Init(const DistanceBarRoad& road);

    void Update() override;
    void UpdateArrowPosition();
    float GetPositionOnBar(float worldX) const;
    void TryMoveBestRecordToCurrentArrow();
    void Hide();
    void PartialFadeout();
    void RemoveFade();
    void FadeOutNewRecord();

    int StripWidth() const { return stripWidth_; }

private:
    void ClearMarkers();
    int stripWidth_ = 0;
    engine::RectTransform* track_ = nullptr;
    float endChestX_ = 0.0f;
    // The end chest lies at or before the start: the bar shows full.
    bool noRoad_ = true;
};

}  // namespace game

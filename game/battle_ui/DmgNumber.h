#pragma once
// One floating text of the fight: a number or a word that rises from above a being's head and
// fades, with a critical label, a drain label, an armor mark and a row of up to six small icons.
// The fight lays a pool of them out when its scene starts; DmgNumberManager hands them out in
// turn. They live on the world-space canvas of the floating numbers.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleActs.h"

namespace game {

// The motion of a text and the group it stacks with.
#define ASHROAD_DMG_NUMBERS_TYPE_LIST(X) X(None, 0) X(Damage) X(Misc) X(RageBonus) X(Chest)
ASHROAD_ENUM(DmgNumbersType, int, ASHROAD_DMG_NUMBERS_TYPE_LIST)
#undef ASHROAD_DMG_NUMBERS_TYPE_LIST

// The icons shown beside one text: the skills that shaped it, and one picture loaded by name.
struct DmgDisplaySprite {
    DmgDisplaySprite() = default;
    // Uses the caller's list object itself.
    explicit DmgDisplaySprite(SharedSkillList skills) : skillIDs(skills ? std::move(skills) : nullptr) {}
    explicit DmgDisplaySprite(const SkillList& skills) : skillIDs(std::make_shared<SkillList>(skills)) {}
    DmgDisplaySprite(std::string resource, bool showFrame)
        : resourceString(std::move(resource)), ShowFrame(showFrame) {}

    SharedSkillList skillIDs;  // none shows no skill icons
    std::string resourceString;
    bool IsObsidianPoint = false;
    bool IsCard = false;
    bool ShowFrame = false;
};

class DmgNumber : public engine::Component {
public:
    static constexpr int kIcons = 6;

    // A widget under `parent` (a world-space canvas or an object under one), hidden.
    static DmgNumber* Create(engine::GameObject& parent, const std::string& name);

    engine::Label* text = nullptr;        // numbers
    engine::Label* statustext = nullptr;  // words
    engine::Label* extraText = nullptr;   // the critical label
    engine::Label* drainText = nullptr;
    // Dark copies under the two main labels keep them readable over any background.
    engine::Label* textShadow = nullptr;
    engine::Label* statustextShadow = nullptr;
    engine::Image* ArmorImage = nullptr;
    std::array<engine::Image*, kIcons> Images{};
    std::array<engine::Image*, kIcons> Frames{};
    engine::RectTransform* iconRow = nullptr;
    // Where the first icon sits in the row (a larger picture moves it).
    engine::Vec2 firstIconHome;

    bool followCharacter = false;
    float xNudge = 0.0f;
    // From showing until the rise has finished. (A widget waits hidden until its first text, so
    // its start comes after that text has begun: the flag starts false instead.)
    bool IsPlaying = false;
    DmgNumbersType type = DmgNumbersType::None;
    // The head of the being (or the object) the text belongs to.
    engine::Ref<engine::GameObject> target;
    std::string criticalString;
    float critTextDefault = 0.0f;

    void Awake() override;
    // Keeps a following text over the hero.
    void Update() override;

    // A reused widget drops the rise, fades and growth of its previous text first, so an old
    // rise finishing never ends the new text's play early.
    void StopAnimations();
    void Keep(engine::Tween tween) { tweens_.push_back(tween); }
    // The shadow of one of the two main labels.
    engine::Label* ShadowOf(const engine::Label* label) const {
        return label == text ? textShadow : statustextShadow;
    }
    // The shadow takes its label's text and size.
    void SyncShadow(const engine::Label& label);

private:
    std::vector<engine::Tween> tweens_;
};

}  // namespace game

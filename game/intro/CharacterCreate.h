#pragma once
// The intro scene's first stage: the player picks the new hero's body type, hair style and
// colour, face and skin colour on a dressed figure, then confirms. Confirming writes the looks
// into the hero, reports the start funnel and the language choice and hands over to the intro.
// No save is written here: the looks live in the profile in memory until the world scene's
// first save. After confirming, every button of the screen stays locked.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class CharacterCreateToogle;
class CharacterViewer;
class Intro;

class CharacterCreate : public engine::Component {
public:
    // The base outfit every new hero is shown in.
    static constexpr const char* kBaseBoots = "Fantasy 01";
    static constexpr const char* kBaseArmor = "Fantasy 01 Male";
    static constexpr const char* kBasePants = "Fantasy 00 Male";
    static constexpr float kMusicVolume = 0.65f;
    static constexpr float kMusicFadeSeconds = 2.0f;

    // ---- set in the scene layout ----
    engine::Ref<CharacterViewer> characterViewer;
    engine::Ref<engine::Button> maleButton;
    engine::Ref<engine::Button> femaleButton;
    std::vector<engine::Ref<engine::Button>> toggleButtons;
    engine::Ref<Intro> intro;
    engine::Ref<CharacterCreateToogle> HairToggle;
    engine::Ref<CharacterCreateToogle> SkinToggle;
    engine::Ref<CharacterCreateToogle> FaceToggle;
    bool isMale = true;
    engine::Ref<engine::Image> maleSymbol;
    engine::Ref<engine::Image> femaleSymbol;
    // Sprite names. "Active" is the look of a button that can be pressed (the other body type),
    // "InActive" the look of the chosen one.
    std::string maleSymbolActive;
    std::string maleSymbolInActive;
    std::string femaleSymbolActive;
    std::string femaleSymbolInActive;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> characterCreateSong;
    // The background picture, fitted to the screen when the scene starts.
    engine::Ref<engine::SpriteRenderer> createCharacterBackground;
    engine::Ref<engine::Button> confirmButton;

    void Start() override;

    void SetBaseCharacter();
    void SetMale();
    void SetFemale();
    void UpdateToggles();

    void OnPressMale();
    void OnPressFemale();
    void OnPressDone();

    // Whether the player has confirmed (every button locked from then on).
    bool IsDone() const { return done_; }

    // The background's size in world units for a screen of that aspect and a camera of that
    // orthographic size: as wide as the view, and as high as the view unless the screen is
    // narrower than 16:9.
    static engine::Vec2 BackgroundSize(float aspect, float orthographicSize);

private:
    void FitBackground(float aspect, float orthographicSize);
    void SetBody(bool male);
    bool done_ = false;
};

}  // namespace game

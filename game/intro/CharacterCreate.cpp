/*
 * Runs the screen where the player makes the hero. Start fits the scene to the screen, starts the
 * music and dresses the figure; after that the two body buttons switch the rig and the hair, skin
 * and face toggles are updated to follow. The choices stay in isMale, the toggles and the rig
 * until OnPressDone copies them to the party's hero and starts the intro. Once done_ is set, the
 * button handlers ignore further presses.
 */
#include "game/intro/CharacterCreate.h"

#include <algorithm>

#include "engine/audio/AudioFade.h"
#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/CharacterViewer.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/intro/CharacterCreateToogle.h"
#include "game/intro/Intro.h"
#include "game/intro/IntroAnalytics.h"
#include "game/battle/EnemyVariantManager.h"

namespace game {
namespace {

using platform::SlotCategory;

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

engine::Color Palette(std::string_view name) { return EnemyVariantManager::PaletteColor(name).ToColor(); }

// An empty sprite name leaves the picture as it is instead of clearing it.
void ShowSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get(); i != nullptr && !sprite.empty()) i->SetSprite(sprite);
}

}  // namespace

// The width fills the view and the height follows at about 16:9, but no higher than the view. With
// orthographicSize 5, a 4:3 screen gives 13.33 by 7.5, short of the view height of 10; a 2:1
// screen gives 20 by 10, where 16:9 would have asked for 11.25.
engine::Vec2 CharacterCreate::BackgroundSize(float aspect, float orthographicSize) {
    const float width = aspect * 2.0f * orthographicSize;
    return {width, std::min(2.0f * orthographicSize, width / 1.777f)};
}

void CharacterCreate::FitBackground(float aspect, float orthographicSize) {
    engine::SpriteRenderer* background = createCharacterBackground.Get();
    const engine::Sprite* sprite = background != nullptr ? background->sprite() : nullptr;
    // A sprite with no width or height would lead to a division by zero in the scale below, so the
    // background then keeps its present scale.
    if (sprite == nullptr || sprite->width() == 0 || sprite->height() == 0) return;
    const engine::Vec2 size = BackgroundSize(aspect, orthographicSize);
    const engine::Vec2 natural = sprite->WorldSize();
    background->transform().SetLocalScale({size.x / natural.x, size.y / natural.y, 1.0f});
}

void CharacterCreate::Start() {
    IntroAnalytics::Get().TryTriggerStartFunnel("StartCharacterCreate");

    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the background is left alone, but the figure is still placed, as for a 16:9
    // screen.
    const float aspect = camera != nullptr ? camera->aspect() : 16.0f / 9.0f;
    if (camera != nullptr) FitBackground(aspect, camera->orthographicSize);

    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetLoop(true);
        source->SetVolume(kMusicVolume);
        source->SetClip(characterCreateSong);
        source->Play();
    }

    // The layout places the figure for a 2:1 screen; a narrower one brings it nearer the middle.
    if (CharacterViewer* viewer = characterViewer.Get()) {
        // Moves the viewer's parent where it has one, so that whatever hangs beside the viewer
        // moves along with it.
        engine::Transform& figure = viewer->gameObject().transform().parent() != nullptr
                                        ? *viewer->gameObject().transform().parent()
                                        : viewer->gameObject().transform();
        engine::Vec3 position = figure.position();
        // The same as x * aspect / 2: at 4:3 an x of 3 becomes 2, at 2:1 it stays 3, and a wider
        // screen pushes it outward. It scales the current position, so running it twice would
        // shift the figure twice.
        position.x = position.x / (2.0f / aspect);
        figure.SetPosition(position);
    }

    SetBaseCharacter();
    if (CharacterViewer* viewer = characterViewer.Get()) {
        if (auto* poses = viewer->gameObject().GetComponentInParent<BeingAnimationController>()) poses->PlayDefault();
    }
}

void CharacterCreate::SetBaseCharacter() {
    if (CharacterViewer* viewer = characterViewer.Get()) {
        platform::CharacterRig& rig = viewer->rig;
        rig.PrepareForChanges();
        rig.EquipPart(SlotCategory::MainHand, "");
        rig.EquipPart(SlotCategory::OffHand, "");
        rig.EquipPart(SlotCategory::Gloves, "");
        rig.EquipPart(SlotCategory::SkinDetails, "");
        rig.EquipPart(SlotCategory::Boots, kBaseBoots);
        rig.EquipPart(SlotCategory::Armor, kBaseArmor);
        rig.EquipPart(SlotCategory::Pants, kBasePants);
        // The outfit in its own leather and cloth, as a traveller's clothes.
        rig.SetPartColors(SlotCategory::Armor, Palette("Leather1"), Palette("Leather2"), Palette("Metal2"));
        rig.SetPartColors(SlotCategory::Pants, Palette("Leather5"), Palette("Fabric4"), Palette("Metal2"));
        rig.SetPartColors(SlotCategory::Boots, Palette("Leather2"), Palette("Metal2"), Palette("Metal2"));
        viewer->RequestRefresh();
    }
    // Runs even without a viewer, so the buttons, symbols and isMale agree from the start. The
    // toggles come after it because the hair and face lists depend on the body type.
    SetMale();
    UpdateToggles();
}

// Changes the body, buttons, symbols and isMale together, but not the toggles; callers follow it
// with UpdateToggles.
void CharacterCreate::SetBody(bool male) {
    if (CharacterViewer* viewer = characterViewer.Get()) {
        viewer->rig.SetBodyType(male ? platform::BodyType::Male : platform::BodyType::Female);
        viewer->RequestRefresh();
    }
    // The chosen body type's button cannot be pressed again and shows its chosen look.
    SetInteractable(maleButton, !male);
    SetInteractable(femaleButton, male);
    // The InActive sprite goes with the button that cannot be pressed, which is the chosen one:
    // for a male hero the male symbol takes maleSymbolInActive and the female symbol
    // femaleSymbolActive.
    ShowSprite(maleSymbol, male ? maleSymbolInActive : maleSymbolActive);
    ShowSprite(femaleSymbol, male ? femaleSymbolActive : femaleSymbolInActive);
    isMale = male;
}

void CharacterCreate::SetMale() { SetBody(true); }

void CharacterCreate::SetFemale() { SetBody(false); }

void CharacterCreate::UpdateToggles() {
    for (const auto& toggle : {HairToggle, SkinToggle, FaceToggle}) {
        if (CharacterCreateToogle* t = toggle.Get()) t->UpdateCurrentPart();
    }
}

void CharacterCreate::OnPressMale() {
    if (done_) return;
    SetMale();
    UpdateToggles();
}

void CharacterCreate::OnPressFemale() {
    if (done_) return;
    SetFemale();
    UpdateToggles();
}

void CharacterCreate::OnPressDone() {
    if (done_) return;
    // Set before anything else happens, so a second press cannot store the hero or start the intro
    // again.
    done_ = true;
    SetInteractable(confirmButton, false);
    SetInteractable(maleButton, false);
    SetInteractable(femaleButton, false);
    for (const auto& button : toggleButtons) SetInteractable(button, false);

    IntroAnalytics::Get().TryTriggerStartFunnel("FinishCharacterCreate");

    const CharacterCreateToogle* hair = HairToggle.Get();
    const CharacterCreateToogle* face = FaceToggle.Get();
    const CharacterViewer* viewer = characterViewer.Get();
    // If one of the three is absent the hero keeps the look he had, and the intro still starts.
    if (hair != nullptr && face != nullptr && viewer != nullptr) {
        // The face parts go over as eye, nose, eyebrows, mouth, while a preset lists eyes,
        // eyebrow, nose, mouth; mind the difference when editing this call. Hair colour comes from
        // its toggle, but skin colour is read from the rig, which holds what the figure is
        // showing.
        Party::Instance().GetHeroCharacter().SetCharacterApperance(isMale, hair->GetChoosenPart(),
                                                                   hair->GetChoosenColor(), face->eye, face->nose,
                                                                   face->eyebrows, face->mouth, viewer->rig.SkinColor());
    }

    if (engine::AudioSource* source = audioSource.Get()) engine::AudioFade::FadeTo(*source, 0.0f, kMusicFadeSeconds);

    const LocalizationManager& localization = LocalizationManager::Instance();
    IntroAnalytics::Get().SendChoosenLanguageAnalytics(
        engine::EnumName(localization.ChoosenLanguage),
        engine::EnumName(LocalizationManager::GetLanguageGameFromSystemLanguage()));

    // Comes last, so the hero's look is already stored when the intro begins.
    if (Intro* next = intro.Get()) next->StartIntro();
}

}  // namespace game

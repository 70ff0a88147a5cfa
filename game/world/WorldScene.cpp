/*
 * Builds the whole world scene in code from the tables in WorldData: the movement objects, one
 * world-space canvas per area, the HUD, the mist, the views and the fade overlay. Build creates
 * WorldMovement first, then fills its area list and the activator's with the same areas, each left
 * inactive until travel switches it on. Within an area the order of creation is the drawing order,
 * from the backdrop up to the arrows. Button handlers capture weak references to their components.
 * AddFightSceneViews builds the smaller set of views that can also be made without the map.
 */
#include "game/meta/LoreClickableWorld.h"
#include "game/world/WorldScene.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicHandler.h"
#include "game/common/SceneHandOver.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/WorldSceneFade.h"
#include "game/world/BossTalkView.h"
#include "game/world/CreatePvPNameView.h"
#include "game/world/SettingsView.h"
#include "game/world/TheOndrelView.h"
#include "game/world/GameInitializer.h"
#include "game/world/HeroFigure.h"
#include "game/world/LocationManager.h"
#include "game/world/StartFightView.h"
#include "game/world/WorldData.h"
#include "game/world/WorldHUD.h"
#include "game/world/PvPSeasonChestUI.h"
#include "game/pvp/OpenChestView.h"
#include "game/world/WorldLocations.h"
#include "game/world/WorldMapParts.h"
#include "game/world/WorldMovement.h"
#include "game/world/WorldSprites.h"

namespace game::WorldScene {
namespace {

constexpr engine::Vec2 kAreaSize{1280.0f, 720.0f};
constexpr float kHeroSide = 170.0f;
constexpr engine::Vec2 kArrowSize{120.0f, 120.0f};
constexpr engine::Vec2 kPlateSize{220.0f, 40.0f};
constexpr float kIconAbove = 52.0f;
constexpr float kMistAlpha = 0.85f;

engine::Canvas* WorldCanvas(const std::string& name, engine::Vec2 position, int order) {
    engine::Canvas* canvas = engine::Canvas::Create(name, engine::RenderMode::WorldSpace, order);
    canvas->transform().SetPosition({position.x, position.y, 0.0f});
    // Shrinks the canvas so that its children can be laid out in canvas units, while the canvas
    // itself is placed in world units.
    const float scale = 1.0f / WorldData::kPixelsPerUnit;
    canvas->transform().SetLocalScale({scale, scale, 1.0f});
    engine::RectTransform::Require(canvas->gameObject()).SetSizeDelta(kAreaSize);
    return canvas;
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 size, engine::Vec2 at, bool takesPresses) {
    engine::Image* image = UiStyle::Icon(parent, name, sprite, size, at);
    // Whatever takes presses also blocks them for what lies beneath, so purely decorative pictures
    // pass false and let a tap through to the button or backdrop under them.
    image->SetRaycastTarget(takesPresses);
    return image;
}

void BuildLocation(engine::GameObject& area, const WorldLocationData& data) {
    const std::string name = "Location_" + std::to_string(static_cast<int>(data.id));
    engine::RectTransform* root = UiStyle::Rect(area, name, data.size, data.position);
    engine::GameObject& object = root->gameObject();
    auto* picture = object.AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    auto* button = object.AddComponent<engine::Button>();
    auto* location = object.AddComponent<FightLocation>();
    location->locationId = data.id;
    location->lockingLocations = data.lockingLocations;
    location->RequireOneLocationLocationToUnlock = data.requireOne;
    location->overrideFloatingType = data.icon;
    location->spriteRenderer = picture;
    // Only the two sprite names are stored here; the picture gets no sprite in this function and
    // depends on FightLocation to choose between red and grey.
    location->redSprite = data.sprite + "_Red";
    location->greySprite = data.sprite + "_Grey";
    location->button = button;
    // The button may outlive the component or be pressed during teardown, so the handler looks the
    // location up through a Ref and does nothing when it is gone.
    engine::Ref<FightLocation> ref(location);
    button->onClick.AddListener([ref] {
        if (FightLocation* l = ref.Get()) l->OnPress();
    });

    // The icon floats above the picture.
    engine::RectTransform* iconRoot =
        UiStyle::Rect(object, "FloatingIcon", {FloatingIcon::kIconSide, FloatingIcon::kIconSide});
    auto* icon = iconRoot->gameObject().AddComponent<FloatingIcon>();
    // Half the picture's height plus 52 puts the resting point above its top edge: a picture 200
    // high gives y = 100 + 52 = 152 from the centre.
    icon->anchor = {0.0f, data.size.y / 2.0f + kIconAbove};
    // The frame is 15 percent larger than the icon, 220 x 1.15 = 253, and is created before it, so
    // it shows as a border behind the icon.
    engine::Image* frame = Picture(iconRoot->gameObject(), "Frame", "World/PortraitFrame",
                                   {FloatingIcon::kIconSide * 1.15f, FloatingIcon::kIconSide * 1.15f}, {}, false);
    icon->frame = &frame->gameObject();
    // The frame starts hidden, so an icon that needs none has nothing to switch off.
    frame->gameObject().SetActive(false);
    icon->floatingIcon = Picture(iconRoot->gameObject(), "Icon", "Floating Sword",
                                 {FloatingIcon::kIconSide, FloatingIcon::kIconSide}, {}, false);
    location->floatingIcon = icon;

    // The name plate below it.
    engine::Image* plateImage = Picture(object, "LevelNameWorld", "Panel/dark", kPlateSize, data.plate, false);
    // The plate has to stretch freely, since LevelNameWorld fits its width to the text; keeping
    // the sprite's aspect would work against that.
    plateImage->SetPreserveAspect(false);
    engine::Label* label = UiStyle::Body(plateImage->gameObject(), "Label", "", kPlateSize);
    // Fixed font size and no wrapping keep the name on one line at its natural width, which is
    // what the plate's width is taken from.
    label->SetAutoSizing(false);
    label->SetFontSize(UiStyle::kSmallSize);
    label->SetWordWrapping(false);
    auto* plate = plateImage->gameObject().AddComponent<LevelNameWorld>();
    plate->label = label;
    plate->backgroundTransform = &plateImage->rectTransform();
    plate->fightLocation = location;
}

void BuildArrow(engine::GameObject& area, const WorldArrowData& data) {
    // Direction comes from the order of the WorldID values: from World2, a target of World3 points
    // right and World1 points left. ShownArrow uses the same comparison, so the picture and the
    // Left and Right keys agree; change both together.
    const bool forward = static_cast<int>(data.target) > static_cast<int>(data.area);
    engine::Image* image = Picture(area, std::string("Arrow_") + std::string(engine::EnumName(data.target)),
                                   forward ? "WorldArrow/Right" : "WorldArrow/Left", kArrowSize, data.position, true);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    auto* arrow = image->gameObject().AddComponent<WorldArrow>();
    arrow->BelongsInWorldId = data.area;
    arrow->MoveToWorldId = data.target;
    arrow->requirmentID = data.requirement;
    engine::Ref<WorldArrow> ref(arrow);
    button->onClick.AddListener([ref] {
        if (WorldArrow* a = ref.Get()) a->OnPress();
    });
}

// A scenery object of a lore secret: a tap goes to the scene's lore puzzle.
void BuildLoreObject(engine::GameObject& area, const WorldLoreData& data) {
    engine::Image* image = Picture(area, "Lore_" + std::string(engine::EnumName(data.location)), data.sprite, data.size,
                                   data.position, true);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->SetTransition(engine::Selectable::Transition::None);
    auto* clickable = image->gameObject().AddComponent<LoreClickableWorld>();
    clickable->location = data.location;
    if (!data.banner.empty()) {
        // The banner is 60 percent of the object's size, moved right by 0.3 of its width and up by
        // 0.45 of its height. An object of 100 x 200 at (0, 0) gets a 60 x 120 banner at (30, 90).
        // It takes no presses, so a tap on it still reaches the object where they overlap.
        engine::Image* banner = Picture(area, "LoreBanner", data.banner, {data.size.x * 0.6f, data.size.y * 0.6f},
                                        {data.position.x + data.size.x * 0.3f, data.position.y + data.size.y * 0.45f}, false);
        clickable->associatedObject = &banner->gameObject();
        // Called only after location and associatedObject are both set, as it works on the banner
        // for this location.
        clickable->HandleAssociatedObject();
    }
    engine::Ref<LoreClickableWorld> ref(clickable);
    button->onClick.AddListener([ref] {
        if (LoreClickableWorld* c = ref.Get()) c->OnPress();
    });
}

Area* BuildArea(const WorldAreaData& data, const WorldData& world, HeroFigure& hero) {
    engine::Canvas* canvas = WorldCanvas("Area_" + std::string(engine::EnumName(data.id)), data.position, 0);
    engine::GameObject& root = canvas->gameObject();
    auto* area = root.AddComponent<Area>();
    area->areaID = data.id;

    // The backdrop is drawn for the screen it fills at its fitted scale.
    engine::Image* backdrop = Picture(root, "Backdrop", data.backdrop, {kAreaSize.x / 0.52f, kAreaSize.y / 0.52f}, {}, true);
    backdrop->SetPreserveAspect(false);
    backdrop->gameObject().AddComponent<WorldBackgroundFitter>();
    backdrop->gameObject().AddComponent<BackgroundSound>();

    // The landscape objects are created after the backdrop and lie over it, so their own sounds
    // play there instead of the area's ground sound.
    for (const WorldSoundData& sound : world.sounds) {
        if (sound.area != data.id) continue;
        engine::Image* image = Picture(root, "Landscape", sound.sprite, sound.size, sound.position, true);
        image->gameObject().AddComponent<WorldSound>()->Sounds = sound.sounds;
    }
    for (const WorldRemovableData& removable : world.removables) {
        if (removable.area != data.id) continue;
        engine::Image* image = Picture(root, "Removable", removable.sprite, removable.size, removable.position, false);
        image->gameObject().AddComponent<WorldRemovable>()->LocationThatWillRemove = removable.location;
    }
    for (const WorldLoreData& lore : world.lore) {
        if (lore.area == data.id) BuildLoreObject(root, lore);
    }
    // Each area gets its own hero picture, so the list in HeroFigure follows the order of
    // world.areas. It is created before the locations and is therefore drawn behind them.
    hero.pictures.emplace_back(Picture(root, "Hero", "Shape/Circle", {kHeroSide, kHeroSide}, data.hero, false));

    // Farther up the map is farther away: higher locations are drawn first.
    std::vector<const WorldLocationData*> locations;
    for (const WorldLocationData& l : world.locations)
        if (l.area == data.id) locations.push_back(&l);
    // The sort is stable, so locations at the same height keep their order from the table. For
    // heights 50, 120 and 50 the one at 120 is built first, then the two others as listed.
    std::stable_sort(locations.begin(), locations.end(),
                     [](const auto* a, const auto* b) { return a->position.y > b->position.y; });
    for (const WorldLocationData* l : locations) BuildLocation(root, *l);
    for (const WorldArrowData& arrow : world.arrows)
        if (arrow.area == data.id) BuildArrow(root, arrow);
    // Switched off only once the area is complete; the activator turns it on when the map arrives
    // there.
    root.SetActive(false);
    return area;
}

// The arrow of the area on screen that leads forward (or back), when it shows.
WorldArrow* ShownArrow(bool forward) {
    // This search leaves out inactive objects, unlike the ones that pass true, so an arrow hidden
    // by travel, by a view or by its requirement is not found. The first match wins if an area has
    // several arrows in one direction.
    for (WorldArrow* arrow : engine::FindObjectsOfType<WorldArrow>()) {
        if (arrow->BelongsInWorldId != SceneHandOver::CurrentWorld) continue;
        const bool leadsForward = static_cast<int>(arrow->MoveToWorldId) > static_cast<int>(arrow->BelongsInWorldId);
        if (leadsForward == forward) return arrow;
    }
    return nullptr;
}

}  // namespace

void Build(engine::GameObject& views, engine::Canvas& viewsCanvas) {
    engine::ConstructionScope scope;
    WorldSprites::Register();
    const WorldData& world = WorldData::Get();

    // WorldMovement has to exist before the areas are built, because arrows register with its
    // instance when they wake.
    engine::GameObject* movementObject = engine::GameObject::Create("WorldMovement");
    auto* movement = movementObject->AddComponent<WorldMovement>();
    auto* activator = movementObject->AddComponent<AreaActivatior>();
    movement->areaActivatior = activator;
    auto* cameraMove = movementObject->AddComponent<CameraMove>();
    // The scene's camera shows one area: ten world units of height.
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true)) {
        camera->orthographicSize = WorldData::kCameraSize;
        // The first camera tagged MainCamera is kept. If none is found, cam stays empty and
        // CameraMove looks for the main camera at the first move.
        if (!cameraMove->cam && camera->gameObject().CompareTag("MainCamera")) cameraMove->cam = &camera->gameObject();
    }
    movement->cameraMove = cameraMove;
    engine::GameObject::Create("LocationManager")->AddComponent<LocationManager>();
    engine::GameObject::Create("MusicHandler")->AddComponent<MusicHandler>();
    engine::GameObject::Create("LoreClickableManager")->AddComponent<LoreClickableManager>();

    auto* hero = engine::GameObject::Create("HeroFigure")->AddComponent<HeroFigure>();
    std::vector<engine::GameObject*> mapRoots;
    for (const WorldAreaData& data : world.areas) {
        Area* area = BuildArea(data, world, *hero);
        // Both lists need each area: the activator switches areas on and off, while WorldMovement
        // reads their positions for the camera. An area in only one of them would fail to show or
        // send the camera to (0, 0).
        activator->areas.emplace_back(area);
        movement->areas.emplace_back(area);
        mapRoots.push_back(&area->gameObject());
    }

    // Order 5 puts the sign above the area canvases, which use 0. It is made before the HUD
    // because WorldHUD::Create takes it.
    engine::Canvas* treasure = WorldCanvas("TreasureSign", {}, 5);
    engine::RectTransform::Require(treasure->gameObject()).SetSizeDelta({150.0f, 150.0f});
    mapRoots.push_back(&treasure->gameObject());

    engine::Canvas* mist = engine::Canvas::Create("HardModeMist", engine::RenderMode::ScreenSpaceOverlay, 10);
    engine::Image* mistImage = UiStyle::Fill(mist->gameObject(), "Mist")->gameObject().AddComponent<engine::Image>();
    mistImage->SetSprite("World/Mist");
    mistImage->SetColor(engine::Color::White().WithAlpha(kMistAlpha));
    // The mist covers the full screen, so it must not take presses or no tap would reach the map
    // in hard mode.
    mistImage->SetRaycastTarget(false);
    mistImage->gameObject().AddComponent<HardModeMistController>();

    WorldHUD* hud = WorldHUD::Create(&treasure->gameObject());
    PvPSeasonChestUI* seasonChest = PvPSeasonChestUI::Create(hud->gameObject());
    // The reveal's dimmer is what keeps the map from taps.
    hud->pvpChestUI = &seasonChest->background->gameObject();
    // The advert canvas is optional; when the HUD has one, it joins the keyboard roots along with
    // the areas and the treasure sign.
    if (engine::GameObject* advert = hud->adCanvas.Get()) mapRoots.push_back(advert);
    // The map's keyboard screen: the HUD and the map under it; Left and Right take the arrows.
    auto* mapScope = hud->gameObject().AddComponent<engine::FocusScope>();
    for (engine::GameObject* root : mapRoots) mapScope->AddRoot(*root);
    // Returns true only when an arrow was really pressed. With a view open, or no visible arrow
    // that way, it returns false and nothing moves.
    const auto press = [](bool forward) {
        const ViewManagerWorld* viewManager = ViewManagerWorld::Instance();
        if (viewManager && viewManager->AnyViewActive()) return false;
        WorldArrow* arrow = ShownArrow(forward);
        if (!arrow || !arrow->gameObject().activeInHierarchy()) return false;
        arrow->OnPress();
        return true;
    };
    mapScope->onLeft = [press] { return press(false); };
    mapScope->onRight = [press] { return press(true); };

    AddFightSceneViews(views, viewsCanvas);
    BossTalkView::Create(views);
    OpenChestView::Create(views);
    TheOndrelView::Create(views);
    CreatePvPNameView::Create(views);

    // The fade travel and the road into a fight go through, above the views. While it runs it is
    // a screen of its own with nothing to press, so no key reaches the map under it.
    engine::Canvas* overlay = engine::Canvas::Create("WorldFade", engine::RenderMode::ScreenSpaceOverlay, 200);
    WorldSceneFade* fade = WorldSceneFade::Create(overlay->gameObject());
    fade->gameObject().AddComponent<engine::FocusScope>();
    // Turned off last, after its focus scope is attached, so the scope counts only while a fade
    // runs. WorldMovement keeps a reference to it and can start it from this inactive state.
    fade->gameObject().SetActive(false);
    movement->worldFade = fade;

    // Created at the end, when the areas, HUD, views and overlay are in place and the hero figure
    // already holds its picture for each area.
    auto* initializer = engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    initializer->characterViewer = hero;
}

void AddFightSceneViews(engine::GameObject& views, engine::Canvas& viewsCanvas) {
    // Build has already registered the sprites when it calls this, but the function can also be
    // used by itself, so registering has to tolerate being run twice.
    WorldSprites::Register();
    StartFightView::Create(views, viewsCanvas);
    LoadingView::Create(views);
    // The fight-done view reaches the settings too.
    SettingsView::Create(views);
}

}  // namespace game::WorldScene

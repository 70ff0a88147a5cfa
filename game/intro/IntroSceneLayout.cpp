/*
 * Builds the whole intro scene in one call: sprites and camera first, then the Intro controller,
 * then the stage, the creation screen and the intro's own screen, which hang their objects on that
 * controller. Presses reach the controllers through listeners that hold a Ref and test it before
 * calling. World pictures are stacked by sortingOrder, -200 for the sky and -100 for the rest, and
 * the screen canvases at 10, 20 and 40. Both halves are built at once and nothing here hides
 * either; Intro receives their root objects.
 */
#include "game/intro/IntroSceneLayout.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/CharacterViewer.h"
#include "game/common/LocalizationManager.h"
#include "game/intro/CharacterCreate.h"
#include "game/intro/CharacterCreateToogle.h"
#include "game/intro/Intro.h"
#include "game/intro/IntroAudio.h"
#include "game/intro/IntroSprites.h"
#include "game/intro/typewriterUI_v2.h"
#include "game/views/UiStyle.h"

namespace game::IntroSceneLayout {
namespace {

using engine::Color;
using engine::Vec2;
using platform::SlotCategory;

const Color kNight{0.01f, 0.01f, 0.03f, 1.0f};

// ---- the creation screen ----

// Where the figure stands, placed for a 2:1 screen (the screen's start moves it for its own), and
// how tall it is drawn.
constexpr float kFigureX = -282.0f;
// With the background centred on the origin at half a pixel per unit, x -282 and y -268 fall on
// column 179, row 314 of its 640 by 360 picture, which is inside the painted stone. Moving the
// figure means moving the stone in IntroSprites too.
constexpr float kFigureFeet = -268.0f;
constexpr float kFigureHeight = 440.0f;
// The selectors' panel on the right, and its rows from the top.
constexpr Vec2 kPanelCentre{330.0f, -20.0f};
// Half of this, 280 by 295, is the room the rows have around the centre: the right arrow ends at
// 230 + 38 = 268 and Done at -245 - 42 = -287.
constexpr Vec2 kPanelSize{560.0f, 590.0f};
constexpr float kRowLabelX = -160.0f;
constexpr float kLeftArrowX = 40.0f;
constexpr float kCounterX = 135.0f;
constexpr float kRightArrowX = 230.0f;
// Centred on their x, the left arrow covers 2 to 78, the counter 80 to 190 and the right arrow 192
// to 268. Only 2 units part them, so widening one means moving the others.
constexpr Vec2 kArrowSize{76.0f, 64.0f};

// Looked up once, while the scene is built; a label keeps this text until something sets it anew.
std::string Text(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// Hands back the canvas's rect, through which the callers reach the object that their widgets are
// added to. A higher sortingOrder lies over a lower one.
engine::RectTransform* ScreenCanvas(const std::string& name, int sortingOrder) {
    engine::Canvas* canvas = engine::Canvas::Create(name, engine::RenderMode::ScreenSpaceOverlay, sortingOrder);
    return &engine::RectTransform::Require(canvas->gameObject());
}

engine::Label* RowLabel(engine::GameObject& panel, const std::string& name, std::string_view key, float y) {
    engine::Label* label = UiStyle::Body(panel, name, Text(key), {220.0f, 56.0f}, {kRowLabelX, y});
    label->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
    return label;
}

// The selector that shows its position here is joined by the caller, as either its countLabel or
// its colorLabel.
engine::Label* Counter(engine::GameObject& panel, const std::string& name, float y) {
    engine::Label* label = UiStyle::Title(panel, name, "01", {kCounterX, y}, {110.0f, 56.0f});
    label->SetColor(UiStyle::kTextColor);
    return label;
}

// The two arrows of one list of a selector.
struct ArrowRow {
    // Held by Ref because the key handlers keep the rows on their own and may find a button
    // already gone.
    engine::Ref<engine::Button> left;
    engine::Ref<engine::Button> right;
};
using ArrowRows = std::vector<ArrowRow>;

// Left or Right while an arrow of a row has the keyboard's focus presses that row's arrow.
bool StepFocusedRow(const ArrowRows& rows, bool toTheRight) {
    // Focus on either arrow picks the row, and the key picks the side: Right pressed while the
    // left arrow has the focus still presses the right arrow.
    const engine::Selectable* focused = engine::FocusRing::Focused();
    if (focused == nullptr) return false;
    for (const ArrowRow& row : rows) {
        if (focused != row.left.Get() && focused != row.right.Get()) continue;
        engine::Button* arrow = (toTheRight ? row.right : row.left).Get();
        // The click is raised directly, without the pointer's path through the button, so an arrow
        // that cannot be pressed has to be skipped here.
        if (arrow != nullptr && arrow->IsInteractable()) arrow->onClick.Invoke();
        // The key counts as taken even when the arrow could not be pressed; false is kept for a
        // focus outside these rows.
        return true;
    }
    return false;
}

// The two arrows of one list of a selector; `left` and `right` are its press handlers.
void Arrows(engine::GameObject& panel, CharacterCreate& create, ArrowRows& rows, const std::string& name, float y,
            CharacterCreateToogle& toggle, void (CharacterCreateToogle::*left)(),
            void (CharacterCreateToogle::*right)()) {
    // Captured as a Ref because the listeners belong to the buttons, while the selector is a
    // separate object that may be gone before them.
    engine::Ref<CharacterCreateToogle> target(&toggle);
    engine::Button* l = UiStyle::IconButton(panel, name + "Left", "Icon/arrowleft", kArrowSize, {kLeftArrowX, y},
                                            UiStyle::ButtonKind::Neutral);
    engine::Button* r = UiStyle::IconButton(panel, name + "Right", "Icon/arrowright", kArrowSize,
                                            {kRightArrowX, y}, UiStyle::ButtonKind::Neutral);
    l->onClick.AddListener([target, left] {
        // The member pointer decides which list a press steps, so the same code serves the rows
        // for style and those for colour.
        if (auto* t = target.Get()) (t->*left)();
    });
    r->onClick.AddListener([target, right] {
        if (auto* t = target.Get()) (t->*right)();
    });
    // The four calls put eight arrows in this list, left before right and row by row. The
    // body-type buttons and Done are not in it.
    create.toggleButtons.emplace_back(l);
    create.toggleButtons.emplace_back(r);
    rows.push_back({l, r});
}

// The selector's object has no picture of its own: its arrows and counters are made on the panel,
// and BuildCreation joins them to it.
CharacterCreateToogle* Selector(engine::GameObject& holder, const std::string& name, SlotCategory slot,
                                CharacterViewer& viewer) {
    auto* toggle = engine::GameObject::Create(name, &holder)->AddComponent<CharacterCreateToogle>();
    toggle->category = slot;
    toggle->characterViewer = &viewer;
    return toggle;
}

// A body-type button: a square face with the symbol on it. The chosen one cannot be pressed and
// keeps its full colour, so it reads as chosen rather than greyed out.
engine::Button* BodyButton(engine::GameObject& panel, const std::string& name, const char* sprite, float x, float y,
                           engine::Ref<engine::Image>& symbol) {
    engine::Button* button =
        UiStyle::IconButton(panel, name, sprite, {120.0f, 96.0f}, {x, y}, UiStyle::ButtonKind::Neutral);
    // This is a copy, so the change takes effect only through SetColors.
    engine::ColorBlock colors = button->colors();
    colors.disabled = colors.normal;
    button->SetColors(colors);
    // The symbol is found by the name "Icon", so the button UiStyle makes has to keep a child of
    // that name with an Image on it. The result goes out through the reference, straight into the
    // controller's field.
    engine::Image* icon = button->gameObject().transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    symbol = icon;
    return button;
}

// Makes two objects: the outer one carries the place, the scale and the animation, and its child
// "Root" carries the viewer, which takes its drawn size from the parent's scale.
CharacterViewer* BuildFigure(engine::GameObject& scene) {
    engine::GameObject* figure = engine::GameObject::Create("HeroFigure", &scene);
    figure->transform().SetPosition({kFigureX, kFigureFeet, 0.0f});
    // Turns the viewer's own figure height into kFigureHeight units; using the same factor for x
    // and y keeps the proportions.
    const float scale = kFigureHeight / CharacterViewer::kFigureHeight;
    figure->transform().SetLocalScale({scale, scale, 1.0f});
    auto* animator = figure->AddComponent<engine::Animator>();
    BeingAnimationController::AddRigStates(*animator);
    figure->AddComponent<BeingAnimationController>();
    engine::GameObject* root = engine::GameObject::Create("Root", figure);
    auto* viewer = root->AddComponent<CharacterViewer>();
    viewer->pictureSize = 448;
    return viewer;
}

// Makes the controller early and fills its fields as the widgets come into being. The order
// matters: the viewer must exist before the selectors that point at it, and the selectors and the
// row list before the arrows that use them.
CharacterCreate* BuildCreation(Intro& intro) {
    // The background and the figure are in the world; the controls on a screen canvas.
    engine::GameObject* background = engine::GameObject::Create("CharacterCreateBackground");
    auto* backgroundPicture = background->AddComponent<engine::SpriteRenderer>(IntroSprites::kCreateBackground);
    // Above the night sky at -200 but level with the lords and the throne, so the sorting order
    // alone does not keep the two halves of the scene apart.
    backgroundPicture->sortingOrder = -100;
    engine::GameObject* scene = engine::GameObject::Create("CharacterCreateScene");
    CharacterViewer* viewer = BuildFigure(*scene);

    engine::RectTransform* ui = ScreenCanvas("CharacterCreateUI", 10);
    auto* create = engine::GameObject::Create("CharacterCreate", &ui->gameObject())->AddComponent<CharacterCreate>();
    create->characterViewer = viewer;
    create->createCharacterBackground = backgroundPicture;
    create->intro = &intro;
    auto* music = create->gameObject().AddComponent<engine::AudioSource>();
    // Keeps the source quiet until something plays it; the song itself goes to the controller and
    // not into the source.
    music->SetPlayOnAwake(false);
    create->audioSource = music;
    create->characterCreateSong = IntroAudio::CreationSong();
    create->maleSymbolActive = IntroSprites::kMaleSymbol;
    // "InActive" speaks of the button, not of the choice: the chosen body's button is the one that
    // cannot be pressed, so the gold chosen symbol belongs here and the grey one in the active
    // field. The female pair follows the same rule.
    create->maleSymbolInActive = IntroSprites::kMaleSymbolChosen;
    create->femaleSymbolActive = IntroSprites::kFemaleSymbol;
    create->femaleSymbolInActive = IntroSprites::kFemaleSymbolChosen;

    // The heading types itself out when the screen opens.
    engine::Label* heading = UiStyle::Title(ui->gameObject(), "Heading", Text("CharacterCreate.Title"), {0.0f, 318.0f},
                                            {900.0f, 70.0f});
    heading->SetFontSize(50.0f);
    auto* typing = heading->gameObject().AddComponent<typewriterUI_v2>();
    typing->richText = heading;
    typing->leadingChar = "_";
    typing->leadingCharBeforeDelay = true;
    typing->delayBeforeStart = 0.4f;
    typing->timeBtwChars = 0.06f;
    typing->startOnEnable = true;

    engine::GameObject& panel = UiStyle::Panel(ui->gameObject(), "Selectors", kPanelSize, kPanelCentre)->gameObject();
    RowLabel(panel, "BodyLabel", "CharacterCreate.Body", 205.0f);
    // The two buttons stand at x 60 and 210, evenly about the counters' 135, which centres the
    // pair over the column below. At 120 wide they leave 30 between them.
    engine::Button* male =
        BodyButton(panel, "MaleButton", IntroSprites::kMaleSymbol, kLeftArrowX + 20.0f, 205.0f, create->maleSymbol);
    engine::Button* female = BodyButton(panel, "FemaleButton", IntroSprites::kFemaleSymbol, kRightArrowX - 20.0f,
                                        205.0f, create->femaleSymbol);
    create->maleButton = male;
    create->femaleButton = female;
    engine::Ref<CharacterCreate> self(create);
    male->onClick.AddListener([self] {
        if (auto* c = self.Get()) c->OnPressMale();
    });
    female->onClick.AddListener([self] {
        if (auto* c = self.Get()) c->OnPressFemale();
    });

    engine::GameObject& selectors = create->gameObject();
    // The face selector works on the Eyes slot, and the skin selector on BodySkin.
    CharacterCreateToogle* hair = Selector(selectors, "HairToggle", SlotCategory::Hair, *viewer);
    CharacterCreateToogle* face = Selector(selectors, "FaceToggle", SlotCategory::Eyes, *viewer);
    CharacterCreateToogle* skin = Selector(selectors, "SkinToggle", SlotCategory::BodySkin, *viewer);
    create->HairToggle = hair;
    create->FaceToggle = face;
    create->SkinToggle = skin;

    // The keyboard: Tab through the buttons, Left and Right step the focused selector.
    auto* keys = ui->gameObject().AddComponent<engine::FocusScope>();
    // Shared because the key handlers are set before the rows exist: they hold the same list that
    // the Arrows calls below fill, and keep it alive after this function returns. A copy taken
    // here would stay empty.
    auto rows = std::make_shared<ArrowRows>();
    keys->onLeft = [rows] { return StepFocusedRow(*rows, false); };
    keys->onRight = [rows] { return StepFocusedRow(*rows, true); };

    RowLabel(panel, "HairLabel", "CharacterCreate.Hair", 105.0f);
    // From here the rows are 85 apart, which leaves 21 between arrows 64 high. Hair uses two rows
    // on one selector, PressLeft and PressRight for the style and the Color pair for the colour.
    // Face has only the first pair and skin only the second, so face gets no colorLabel and skin
    // no countLabel.
    Arrows(panel, *create, *rows, "Hair", 105.0f, *hair, &CharacterCreateToogle::PressLeft,
           &CharacterCreateToogle::PressRight);
    hair->countLabel = Counter(panel, "HairCount", 105.0f);
    RowLabel(panel, "HairColorLabel", "CharacterCreate.HairColor", 20.0f);
    Arrows(panel, *create, *rows, "HairColor", 20.0f, *hair, &CharacterCreateToogle::PressLeftColor,
           &CharacterCreateToogle::PressRightColor);
    hair->colorLabel = Counter(panel, "HairColorCount", 20.0f);
    RowLabel(panel, "FaceLabel", "CharacterCreate.Face", -65.0f);
    Arrows(panel, *create, *rows, "Face", -65.0f, *face, &CharacterCreateToogle::PressLeft,
           &CharacterCreateToogle::PressRight);
    face->countLabel = Counter(panel, "FaceCount", -65.0f);
    RowLabel(panel, "SkinLabel", "CharacterCreate.Skin", -150.0f);
    Arrows(panel, *create, *rows, "Skin", -150.0f, *skin, &CharacterCreateToogle::PressLeftColor,
           &CharacterCreateToogle::PressRightColor);
    skin->colorLabel = Counter(panel, "SkinCount", -150.0f);

    engine::Button* done = UiStyle::TextButton(panel, "DoneButton", Text("CharacterCreate.Done"), {300.0f, 84.0f},
                                               {0.0f, -245.0f}, UiStyle::ButtonKind::Accept);
    create->confirmButton = done;
    done->onClick.AddListener([self] {
        if (auto* c = self.Get()) c->OnPressDone();
    });

    // The background is a root object of its own and not a child of the scene object, so Intro
    // needs all three to reach the entire screen.
    intro.characterCreateUI = &ui->gameObject();
    intro.characterCreateBackground = background;
    intro.characterCreateScene = scene;
    return create;
}

// ---- the intro ----

// The lords stand in an arc across the sky where the camera is when they appear, the throne above
// where it comes to rest.
constexpr float kLordsSpacing = 180.0f;
constexpr float kLordsBase = 300.0f;
constexpr float kLordsArc = 60.0f;
constexpr float kLordHeight = 170.0f;
// The middle lord's feet are at 300 + 60 = 360; drawn at scale 1 he ends at 530, which leaves 100
// below the throne's foot.
constexpr float kThroneBase = 630.0f;

void BuildStage(Intro& intro) {
    engine::GameObject* stage = engine::GameObject::Create("IntroScene");
    engine::GameObject* sky = engine::GameObject::Create("NightSky", stage);
    // The sky's pivot is its bottom edge, so this places that edge. The picture works out its
    // horizon row from the same kSkyBottom, and the two have to agree for the horizon to lie at
    // its world height.
    sky->transform().SetPosition({0.0f, IntroSprites::kSkyBottom, 0.0f});
    sky->AddComponent<engine::SpriteRenderer>(IntroSprites::kNightSky)->sortingOrder = -200;

    for (int i = 0; i < Intro::kBossCount; ++i) {
        engine::GameObject* lord = engine::GameObject::Create("boss" + std::to_string(i + 1), stage);
        // Runs from -3 to 3 over the seven lords. For i = 0 the place is x -540, y 300; for i = 3
        // it is x 0, y 360; for i = 5 it is x 360, y 320. Another number of lords needs another
        // middle than 3.
        const float offset = static_cast<float>(i) - 3.0f;
        lord->transform().SetPosition(
            {offset * kLordsSpacing, kLordsBase + kLordsArc * (1.0f - std::abs(offset) / 3.0f), 0.0f});
        auto* picture = lord->AddComponent<engine::SpriteRenderer>();
        picture->SetSprite(IntroSprites::Lord(IntroSprites::kLords[static_cast<std::size_t>(i)], kLordHeight));
        // The outer ones face the middle.
        picture->flipX = offset > 0.0f;
        picture->sortingOrder = -100;
        // The index ties three things together: bosses[i], the kind in kLords[i] and the object
        // named "boss" plus i + 1.
        intro.bosses[static_cast<std::size_t>(i)] = picture;
    }
    engine::GameObject* throne = engine::GameObject::Create("throne", stage);
    throne->transform().SetPosition({0.0f, kThroneBase, 0.0f});
    auto* thronePicture = throne->AddComponent<engine::SpriteRenderer>(IntroSprites::kThrone);
    thronePicture->sortingOrder = -100;
    intro.throne = thronePicture;
    intro.IntroScene = stage;
}

// takesTaps decides whether the pointer stops at this image or goes on to what lies under it.
engine::Image* FullScreen(engine::GameObject& parent, const std::string& name, Color color, bool takesTaps) {
    engine::RectTransform* rect = UiStyle::Fill(parent, name);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTaps);
    return image;
}

void BuildIntroUi(Intro& intro) {
    engine::RectTransform* ui = ScreenCanvas("IntroUI", 20);
    // A click anywhere is the intro's tap.
    engine::Image* surface = FullScreen(ui->gameObject(), "TapSurface", Color::Clear(), true);
    auto* tap = surface->gameObject().AddComponent<engine::Button>();
    // Without a transition, a press leaves the clear image as it is.
    tap->SetTransition(engine::Selectable::Transition::None);
    engine::Ref<Intro> self(&intro);
    tap->onClick.AddListener([self] {
        if (auto* i = self.Get()) i->OnPressSkip();
    });

    constexpr Vec2 kTextCentre{0.0f, -228.0f};
    // The backdrop is 20 wider and 10 higher than the text on the same centre, a margin of 10 at
    // each side and 5 above and below.
    engine::RectTransform* backdrop = UiStyle::Rect(ui->gameObject(), "FadeBehindText", {1000.0f, 150.0f}, kTextCentre);
    auto* backdropImage = backdrop->gameObject().AddComponent<engine::Image>();
    backdropImage->SetSprite("Panel/plain");
    // The backdrop lies over the tap surface and has to let the pointer through, or a tap on the
    // text would not reach it.
    backdropImage->SetRaycastTarget(false);
    intro.fadeBehindText = backdropImage;
    intro.fadeBehindTextTransform = backdrop;

    engine::Label* text = UiStyle::Body(ui->gameObject(), "IntroText", "", {980.0f, 140.0f}, kTextCentre);
    // With auto sizing off, the size set next holds for short and long texts alike.
    text->SetAutoSizing(false);
    text->SetFontSize(34.0f);
    text->SetLineSpacing(8.0f);
    intro.text = text;

    engine::Label* skip = UiStyle::Body(ui->gameObject(), "SkipLabel", "", {520.0f, 48.0f}, {360.0f, -326.0f});
    skip->SetAutoSizing(false);
    skip->SetFontSize(UiStyle::kSmallSize);
    skip->SetAlignment(engine::Label::AlignH::Right, engine::Label::AlignV::Middle);
    intro.skipLabel = skip;
    intro.introUI = &ui->gameObject();

    // The covers: the fades to and from black, and the black shown as the world loads. Neither
    // takes the pointer, so the tap surface stays reachable under them.
    engine::RectTransform* covers = ScreenCanvas("IntroCover", 40);
    // The cover starts clear and goes to Intro as an Image, whose alpha can be changed. The second
    // black is opaque from the start and goes as a GameObject, which can be switched as a whole.
    intro.image = FullScreen(covers->gameObject(), "Cover", Color::Black().WithAlpha(0.0f), false);
    engine::Image* black = FullScreen(covers->gameObject(), "InstaBlack", Color::Black(), false);
    intro.instaBlack = &black->gameObject();
}

}  // namespace

void Build() {
    // Has to come first: the builders below ask for pictures by names that only this makes known.
    IntroSprites::Register();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
    camera->backgroundColor = kNight;

    // Made before the three builders, because each of them writes its objects into the
    // controller's fields.
    auto* intro = engine::GameObject::Create("Intro")->AddComponent<Intro>();
    intro->introCamera = cameraObject;
    auto* voice = intro->gameObject().AddComponent<engine::AudioSource>();
    voice->SetPlayOnAwake(false);
    intro->audioSource = voice;
    intro->introsong = IntroAudio::IntroSong();
    intro->waves = IntroAudio::Waves();

    BuildStage(*intro);
    BuildCreation(*intro);
    BuildIntroUi(*intro);
}

// Searched for on each call and not remembered, so no pointer from an earlier scene is kept here.
CharacterCreate* Creation() { return engine::FindFirstObjectOfType<CharacterCreate>(); }

Intro* TheIntro() { return engine::FindFirstObjectOfType<Intro>(); }

}  // namespace game::IntroSceneLayout

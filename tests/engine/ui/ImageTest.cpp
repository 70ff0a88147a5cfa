/*
 * Checks what images, masks, an input field's caret and a world space canvas send to the renderer,
 * by drawing into a recorder and comparing rectangles, colours and vertices. Most tests place a
 * widget, draw the canvas straight into the fixture's recorder and read its lists. The world space
 * test instead installs a recorder as the renderer and renders a whole frame, since its canvas has
 * to go through a camera. Screen y runs downwards while anchored positions run upwards, which is
 * why the latter are negative here.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/RecordingRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// One border width serves all four sides; left at 0 the sprite is stretched, above 0 it is drawn
// as a nine-slice. Each sprite gets its own id, even if two share a name.
Sprite MakeSprite(const std::string& name, int w, int h, float border = 0) {
    Sprite s;
    s.name = name;
    s.pixels = std::make_shared<Pixmap>(w, h);
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = border;
    s.id = SpriteLibrary::NextId();
    return s;
}

class ImageTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    // Clears the recorder first, so the result holds one drawing only. It is a reference to the
    // shared recorder: the next call also changes what an earlier result shows.
    const uitest::RecordingRenderer& Draw() {
        rec_.Clear();
        canvas_->Draw(rec_);
        return rec_;
    }
    Canvas* canvas_ = nullptr;
    uitest::RecordingRenderer rec_;
};

TEST_F(ImageTest, SpritesStretchNineSliceOrKeepTheirShape) {
    Image* plain = MakeImage(canvas_, "Plain", {100, 100, 300, 100});
    plain->SetSprite(MakeSprite("Icon", 50, 50));
    Image* panel = MakeImage(canvas_, "Panel", {100, 300, 300, 100});
    panel->SetSprite(MakeSprite("Panel", 32, 32, 8));
    Image* flat = MakeImage(canvas_, "Flat", {500, 100, 40, 40}, Color::Blue());

    const auto& r = Draw();
    ASSERT_EQ(r.sprites.size(), 2u);
    EXPECT_EQ(r.sprites[0].rect, Rect(100, 100, 300, 100));
    EXPECT_FALSE(r.sprites[0].options.nineSlice);
    EXPECT_TRUE(r.sprites[1].options.nineSlice) << "a bordered sprite keeps its corners";
    // Only the image without a sprite is recorded as a plain fill.
    ASSERT_EQ(r.fills.size(), 1u);
    EXPECT_EQ(r.fills[0].rect, Rect(500, 100, 40, 40));
    EXPECT_EQ(r.fills[0].color, Color::Blue());

    plain->SetPreserveAspect(true);
    // The 50 x 50 sprite grows by the smaller of 300 / 50 and 100 / 50, so it becomes 100 x 100.
    // The spare 200 in width is shared out by the pivot, and with pivot x at 0 all of it falls on
    // the right.
    EXPECT_EQ(Draw().sprites[0].rect, Rect(100, 100, 100, 100))
        << "square sprite in the left of a wide box (pivot top left)";
    plain->rectTransform().SetPivot({0.5f, 0.5f});
    // Moving the pivot to the middle would shift the box, so the position moves by half its size:
    // 100 + 150 = 250 across and 100 + 50 = 150 down. The sprite then starts at 100 + 200 / 2 =
    // 200.
    plain->rectTransform().SetAnchoredPosition({250, -150});
    EXPECT_EQ(Draw().sprites[0].rect, Rect(200, 100, 100, 100)) << "centred with a centred pivot";
    (void)flat;
}

TEST_F(ImageTest, FilledImagesShowTheirShare) {
    Image* bar = MakeImage(canvas_, "Bar", {100, 100, 200, 100});
    bar->SetSprite(MakeSprite("Bar", 20, 10));
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect dest, uv;
    };
    // A quarter of the 200 x 100 box is 50 wide or 25 high. Filling from the right starts at 100 +
    // 150 = 250 and takes the texture from 0.75 on, so the picture is cut off and not squeezed.
    // Texture y counts from the top, so the bottom quarter starts at 0.75 as well.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::kOriginLeft, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::kOriginRight, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, Image::kOriginBottom, {100, 175, 200, 25}, {0, 0.75f, 1, 0.25f}},
        {Image::FillMethod::Vertical, Image::kOriginTop, {100, 100, 200, 25}, {0, 0, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        const auto& r = Draw();
        ASSERT_EQ(r.sprites.size(), 1u);
        EXPECT_EQ(r.sprites[0].rect, c.dest);
        EXPECT_EQ(r.sprites[0].options.uv, c.uv);
    }
    bar->SetFillAmount(0.0f);
    // An empty bar sends no sprite at all, not one with zero width.
    EXPECT_TRUE(Draw().sprites.empty());
}

TEST_F(ImageTest, RadialFillSweepsFromItsOrigin) {
    Image* pie = MakeImage(canvas_, "Pie", {100, 100, 100, 100});
    pie->SetType(Image::Type::Filled);
    pie->SetFillMethod(Image::FillMethod::Radial360);
    pie->SetFillOrigin(Image::kRadialTop);
    pie->SetFillAmount(0.25f);
    const auto& r = Draw();
    ASSERT_EQ(r.geometry.size(), 1u);
    // A copy, so it stays intact when a later Draw() clears the recorder.
    const std::vector<Vertex> v = r.geometry[0];
    ASSERT_GE(v.size(), 3u);
    // The first vertex is the middle of the box, and the others run along the edge around it.
    EXPECT_EQ(v[0].position, Vec2(150, 150));
    for (const Vertex& p : v) {  // clockwise from the top: the top-right quarter on screen
        EXPECT_GE(p.position.x, 150 - 0.01f);
        EXPECT_LE(p.position.y, 150 + 0.01f);
    }
    // A quarter turn clockwise from the top begins at the middle of the top edge, (150, 100), and
    // ends at the middle of the right edge, (200, 150).
    EXPECT_NEAR(v[1].position.x, 150, 0.01f);
    EXPECT_NEAR(v[1].position.y, 100, 0.01f);
    EXPECT_NEAR(v.back().position.x, 200, 0.01f);
    EXPECT_NEAR(v.back().position.y, 150, 0.01f);

    pie->SetFillClockwise(false);
    const auto& back = Draw();
    ASSERT_EQ(back.geometry.size(), 1u);
    for (const Vertex& p : back.geometry[0])
        EXPECT_LE(p.position.x, 150 + 0.01f) << "anticlockwise: the top-left quarter";
}

TEST_F(ImageTest, MasksClipTheirChildrenAndMayHideThemselves) {
    Image* view = MakeImage(canvas_, "View", {100, 100, 200, 100}, Color::Blue());
    auto* mask = view->gameObject().AddComponent<Mask>();
    MakeImage(view, "Child", {0, 0, 400, 400}, Color::Red());
    const auto& r = Draw();
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0], Rect(100, 100, 200, 100));
    // Back at zero, so each clip that was pushed has also been popped and can't affect what is
    // drawn next.
    EXPECT_EQ(r.clipDepth, 0);
    // The mask's own graphic and the child. Hiding the graphic below must remove just the first
    // and leave the child drawn.
    ASSERT_EQ(r.fills.size(), 2u);

    mask->SetShowMaskGraphic(false);
    ASSERT_EQ(Draw().fills.size(), 1u);
    EXPECT_EQ(rec_.fills[0].color, Color::Red());

    // A rotated parent clips to the box around the mask on screen.
    view->rectTransform().SetPivot({0.5f, 0.5f});
    // Keeps the box where it was with the pivot now at its centre, (200, 150) on screen. After a
    // quarter turn the 200 x 100 box covers 100 x 200 around that point, so it starts at 200 - 50
    // = 150 and 150 - 100 = 50.
    view->rectTransform().SetAnchoredPosition({200, -150});
    view->transform().SetLocalRotation(90);
    Rect clip = Draw().clips[0];
    EXPECT_NEAR(clip.x, 150, 0.01f);
    EXPECT_NEAR(clip.y, 50, 0.01f);
    EXPECT_NEAR(clip.width, 100, 0.01f);
    EXPECT_NEAR(clip.height, 200, 0.01f);
}

TEST_F(ImageTest, FocusedInputFieldDrawsACaretAfterItsText) {
    Image* box = MakeImage(canvas_, "Field", {100, 100, 300, 40});
    auto* field = box->gameObject().AddComponent<InputField>();
    Label* text = MakeLabel(box, "Text", {5, 5, 290, 30}, "");
    field->SetTextComponent(text);
    // A rate of 0 stops the blinking, so the caret is there no matter when the frame is drawn.
    field->SetCaretBlinkRate(0);
    UiTestDriver::Click(*field);
    UiTestDriver::Type("abc");
    const auto& r = Draw();
    ASSERT_EQ(r.fills.size(), 2u);  // the box and the caret
    // The text box starts at 100 + 5 = 105, and the caret follows the measured width of the text.
    // The font size has to match the label's; the tolerance leaves room for rounding to whole
    // pixels.
    EXPECT_NEAR(r.fills[1].rect.x, 105 + Font::Get(20).MeasureWidth("abc"), 0.6f);
    EXPECT_NEAR(r.fills[1].rect.y, 105, 0.01f);
    EXPECT_FLOAT_EQ(r.fills[1].rect.width, 2);
    field->DeactivateInputField();
    EXPECT_EQ(Draw().fills.size(), 1u);
}

// ---- world space ----

class WorldCanvasTest : public uitest::UiTest {};

TEST_F(WorldCanvasTest, DrawsThroughTheCameraInTheWorldPass) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The size is half the visible height, so 7.2 units fill the 720 pixel high screen.
    camera->orthographicSize = 3.6f;  // 100 pixels per unit
    cameraObject->transform().SetPosition({1, 0, -10});

    Canvas* canvas = Canvas::Create("Bar", RenderMode::WorldSpace);
    RectTransform& root = RectTransform::Require(canvas->gameObject());
    root.SetSizeDelta({200, 100});
    canvas->transform().SetPosition({2, 1, 0});
    // Scales the 200 x 100 canvas down to 2 x 1 world units, which the camera shows as 200 x 100
    // pixels again.
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
    RectTransform* fill = RectTransform::Create("Fill", &canvas->gameObject());
    fill->StretchToParent();
    fill->gameObject().AddComponent<Image>();
    int clicks = 0;
    fill->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // World (2, 1) is one unit right of the camera and one up: (740, 260) on screen.
    Rect r = fill->ScreenRect();
    // The centre (740, 260) less half the size gives the corner (640, 210). The click at (700,
    // 250) falls inside, so input has to go through the camera too.
    EXPECT_NEAR(r.x, 640, 0.01f);
    EXPECT_NEAR(r.y, 210, 0.01f);
    EXPECT_NEAR(r.width, 200, 0.01f);
    EXPECT_NEAR(r.height, 100, 0.01f);
    UiTestDriver::Click(Vec2{700, 250});
    EXPECT_EQ(clicks, 1);

    auto rec = std::make_unique<uitest::RecordingRenderer>();
    uitest::RecordingRenderer* raw = rec.get();
    Renderer::Install(std::move(rec));
    RenderSystem::RenderFrame();
    // Exactly one fill, so the canvas is not drawn a second time along with the overlay canvases.
    ASSERT_EQ(raw->fills.size(), 1u);
    EXPECT_NEAR(raw->fills[0].rect.x, 640, 0.01f);
    Renderer::Install(nullptr);

    // The camera follows the hero; the canvas stays put in the world.
    cameraObject->transform().SetPosition({2, 1, -10});
    r = fill->ScreenRect();
    EXPECT_NEAR(r.x, 540, 0.01f);
    EXPECT_NEAR(r.y, 310, 0.01f);
}

}  // namespace

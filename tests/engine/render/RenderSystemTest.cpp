// The render system and sprite renderers: what is drawn, in which order, and where.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::RenderSystem;
using engine::SpriteRenderer;

// Each test starts with one camera and a layer above Default. The pixel numbers below assume a
// logical screen of 1280 by 720 whose centre (640, 360) shows the world's origin, with world y
// going up and screen y going down.
class RenderSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Main Camera");
        camera = go->AddComponent<engine::Camera>();
        // Half the view's height in units: 720 rows over 2 * 5 units gives 72 pixels a unit.
        // Changing it moves the hand-computed pixel positions in these tests.
        camera->orthographicSize = 5;  // 72 logical pixels a unit
        camera->backgroundColor = Color{0, 0, 0.2f, 1};
        engine::SortingLayers::Define("Front", 1);
    }
    // The sprite's name also names the game object. The returned component is kept by tests that
    // change its colour, order or layer between frames.
    SpriteRenderer* Sprite(const char* sprite, engine::Vec3 at, Color color, int order = 0) {
        auto* go = engine::GameObject::Create(sprite);
        go->transform().SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>(sprite);
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenAge) {
    rendertest::RecordingScope rec;
    // Renaming the object shows that the record goes by the sprite's name: the circle is still
    // expected as Shape/Circle.
    Sprite("Shape/Circle", {}, Color::Red(), 5)->gameObject().SetName("a");
    auto* front = Sprite("Shape/Square", {}, Color::Green(), -10);
    front->SetSortingLayer("Front");
    Sprite("Shape/Star", {}, Color::Blue(), 5);   // same key as the circle, made later
    Sprite("Shape/Heart", {}, Color::White(), -1);
    std::vector<std::string> overlay;
    // A key of -100 would come before the sprites if the passes were sorted together. The drawer
    // only notes that it ran and draws nothing, so lastFrame holds the four sprites alone.
    RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, [] { return engine::SortKey{-100, 0}; },
                            [&](engine::Renderer&) { overlay.push_back("overlay"); });
    RenderSystem::RenderFrame();
    std::vector<std::string> names;
    for (auto& c : rec->lastFrame) names.push_back(c.sprite);
    // Within Default the order runs -1, 5, 5, and the tie goes to the circle, made before the
    // star. The square comes last in spite of its -10, because its layer is compared first.
    EXPECT_EQ(names, (std::vector<std::string>{"Shape/Heart", "Shape/Circle", "Shape/Star", "Shape/Square"}));
    EXPECT_EQ(overlay.size(), 1u) << "overlays come after the world, whatever their key";
    EXPECT_EQ(rec->clear, camera->backgroundColor);

    // Keys are asked every frame.
    front->SetSortingLayer("Default");
    // Back in Default the square's -10 is below the heart's -1, so it moves from last place to
    // first.
    RenderSystem::RenderFrame();
    EXPECT_EQ(rec->lastFrame.front().sprite, "Shape/Square");
}

TEST_F(RenderSystemTest, OverlappingSpritesShowTheHigherOrderOnTop) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
    ASSERT_NE(renderer, nullptr);
    // Taken before the move below, which leaves the unique_ptr empty. Capturing needs the
    // SdlRenderer type, so the test keeps this pointer beside the installed renderer.
    auto* offscreen = renderer.get();
    engine::Renderer::Install(std::move(renderer));
    auto* red = Sprite("Shape/Square", {0, 0, 0}, Color::Red(), 1);
    auto* blue = Sprite("Shape/Square", {0.5f, 0, 0}, Color::Blue(), 0);
    // Renders afresh on each call, so a changed order or layer shows in the very next expectation.
    auto pixel = [&](int x, int y) {
        RenderSystem::RenderFrame();
        return offscreen->CaptureLastFrame().At(x, y);
    };
    // The square is one unit (72 px): red covers 604..675, blue 640..711; they overlap at 650.
    EXPECT_EQ(pixel(650, 360), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixel(700, 360), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixel(610, 360), (engine::Color32{255, 0, 0, 255}));
    // Column 720 lies past blue's last column, 711, so the clear colour shows: 0.2 * 255 = 51.
    EXPECT_EQ(pixel(720, 360), (engine::Color32{0, 0, 51, 255})) << "the camera's background";
    red->sortingOrder = -1;
    EXPECT_EQ(pixel(650, 360), (engine::Color32{0, 0, 255, 255}));
    // Blue keeps order 0 but moves to Front, so red's 100 in Default no longer counts against it.
    blue->SetSortingLayer("Front");
    red->sortingOrder = 100;
    EXPECT_EQ(pixel(650, 360), (engine::Color32{0, 0, 255, 255})) << "a higher layer beats any order";
    // Ends the use of offscreen: the pointer must not be used once its renderer has been replaced.
    engine::Renderer::Install(nullptr);
}

TEST_F(RenderSystemTest, SpriteRendererPlacesSizesTurnsAndMirrors) {
    rendertest::RecordingScope rec;
    auto* sr = Sprite("Shape/Square", {1, 2, 0}, Color::White());  // 1 unit, centred pivot
    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a lambda that
    // returns a Call. The empty check keeps a missing draw from indexing an empty vector.
    auto draw = [&] {
        RenderSystem::RenderFrame();
        EXPECT_EQ(rec->lastFrame.size(), 1u);
        return rec->lastFrame.empty() ? rendertest::Call{} : rec->lastFrame[0];
    };
    auto c = draw();
    // The centre is at 640 + 1 * 72 = 712 and half the width is 36, so the left edge is at 676.
    // Upwards is minus on the screen: 360 - 2 * 72 - 36 = 180 for the top edge.
    EXPECT_NEAR(c.rect.x, 640 + 72 - 36, 1e-3);
    EXPECT_NEAR(c.rect.y, 360 - 144 - 36, 1e-3);
    EXPECT_NEAR(c.rect.width, 72, 1e-3);
    EXPECT_FALSE(c.options.flipX);

    // The size comes from the scale without its sign: 2 * 72 = 144 wide and 0.5 * 72 = 36 high.
    // The minus sign turns up only as flipX, while flipY comes from the component's own field.
    sr->transform().SetLocalScale({-2, 0.5f, 1});
    sr->transform().SetRotation(30);
    sr->flipY = true;
    c = draw();
    EXPECT_NEAR(c.rect.width, 144, 1e-3);
    EXPECT_NEAR(c.rect.height, 36, 1e-3);
    EXPECT_TRUE(c.options.flipX) << "a negative scale mirrors";
    EXPECT_TRUE(c.options.flipY);
    // The angle is handed on in the draw options and the rectangle stays unrotated, which is why
    // its width and height can be checked plainly.
    EXPECT_FLOAT_EQ(c.options.rotation, 30);
    EXPECT_NEAR(c.rect.Center().x, 712, 1e-3) << "the pivot stays on the position";

    // An off-centre pivot sits on the position; mirroring moves the picture to the other side.
    engine::Sprite foot = engine::SpriteLibrary::Get("Shape/Square");
    // The library's sprite is copied first, so only this renderer sees the new pivot. Pivot (0, 0)
    // is the bottom left corner: the left edge lands on 712 and the bottom edge on 216, the screen
    // place of world (1, 2).
    foot.pivot = {0.0f, 0.0f};
    sr->SetSprite(foot);
    sr->transform().SetLocalScale({1, 1, 1});
    sr->transform().SetRotation(0);
    sr->flipY = false;
    c = draw();
    EXPECT_NEAR(c.rect.x, 712, 1e-3);
    EXPECT_NEAR(c.rect.YMax(), 216, 1e-3);
    // Mirrored about the pivot, the picture covers 640 to 712 instead of 712 to 784.
    sr->flipX = true;
    c = draw();
    EXPECT_NEAR(c.rect.XMax(), 712, 1e-3);
    // The bounds are in world units and follow the mirroring as well: x from 0 to 1, with y = 2 as
    // the lower edge.
    auto bounds = sr->WorldBounds();
    EXPECT_NEAR(bounds.x, 0, 1e-4);
    EXPECT_NEAR(bounds.XMax(), 1, 1e-4);
    EXPECT_NEAR(bounds.y, 2, 1e-4);
}

TEST_F(RenderSystemTest, DrawsOnlyWhatIsEnabledVisibleAndOnScreen) {
    // The cast is unchecked and relies on the null renderer being the installed one, so this test
    // makes no RecordingScope.
    auto& null = static_cast<engine::NullRenderer&>(engine::Renderer::Current());
    ASSERT_TRUE(null.IsHeadless());
    auto* a = Sprite("Shape/Circle", {0, 0, 0}, Color::White());
    Sprite("Shape/Circle", {1, 0, 0}, Color::White());
    RenderSystem::RenderFrame();
    EXPECT_EQ(null.DrawCallCount(), 2);
    // 50 units are 3600 pixels from the centre, while half the view is 640 pixels, or about 8.9
    // units.
    a->transform().SetPosition({50, 0, 0});  // far right of the view
    RenderSystem::RenderFrame();
    EXPECT_EQ(null.DrawCallCount(), 1);
    a->transform().SetPosition({0, 0, 0});
    a->color.a = 0;
    RenderSystem::RenderFrame();
    EXPECT_EQ(null.DrawCallCount(), 1);
    a->color.a = 1;
    a->SetEnabled(false);
    RenderSystem::RenderFrame();
    EXPECT_EQ(null.DrawCallCount(), 1);
    // Enabled again first, so that the missing draw below is due to the destruction and not to the
    // disabled component.
    a->SetEnabled(true);
    engine::GameObject::Destroy(&a->gameObject());
    Step();
    RenderSystem::RenderFrame();
    EXPECT_EQ(null.DrawCallCount(), 1);
    // Without a camera the world is not drawn; overlays still are.
    camera->SetEnabled(false);
    // A null key function is accepted. The single call counted afterwards is this FillRect, since
    // the remaining circle is no longer drawn.
    RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, nullptr,
                            [](engine::Renderer& r) { r.FillRect({0, 0, 10, 10}, Color::Red()); });
    RenderSystem::RenderFrame();
    EXPECT_EQ(null.DrawCallCount(), 1);
}

TEST_F(RenderSystemTest, DrawersMayComeAndGoWhileAFrameIsDrawn) {
    std::vector<int> order;
    int second = 0;
    // Captures second by reference, because its id is only known once the other drawer has been
    // added. The smaller key makes this drawer run first, so it can remove the other before its
    // turn.
    int first = RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, [] { return engine::SortKey{0, 0}; },
                                        [&](engine::Renderer&) {
                                            order.push_back(1);
                                            RenderSystem::RemoveDrawer(second);
                                            RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, nullptr,
                                                                    [&](engine::Renderer&) { order.push_back(3); });
                                        });
    second = RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, [] { return engine::SortKey{0, 1}; },
                                     [&](engine::Renderer&) { order.push_back(2); });
    // Compared with itself rather than with a fixed number: one drawer removed and one added leave
    // the count as it was.
    size_t before = RenderSystem::DrawerCount();
    RenderSystem::RenderFrame();
    EXPECT_EQ(order, (std::vector<int>{1})) << "removed at once, added from the next frame";
    EXPECT_EQ(RenderSystem::DrawerCount(), before);
    // Without this the first drawer would run again and add yet another one, and the second frame
    // would not be just {3}.
    RenderSystem::RemoveDrawer(first);
    order.clear();
    RenderSystem::RenderFrame();
    EXPECT_EQ(order, (std::vector<int>{3}));
}

}  // namespace

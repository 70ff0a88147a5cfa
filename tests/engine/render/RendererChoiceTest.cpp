// How the window picks its way of drawing, from what SDL says of the renderer it made, and the
// raster window on SDL's dummy video driver: the frame it shows is the off-screen picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::RendererFacts;
using engine::RendererMode;

// Each row gives what SDL reported and what Auto should make of it. The accelerated flag alone
// does not decide: llvmpipe, softpipe and swrast claim acceleration, and only the device text
// gives them away.
TEST(RendererChoice, AutoTakesTheCardUnlessTheRendererDrawsInSoftware) {
    struct Case {
        const char* what;
        // Empty stands for SDL having made no renderer at all, in which case Auto falls back to
        // the raster.
        std::optional<RendererFacts> facts;
        RendererMode chosen;
    };
    const Case cases[] = {
        {"a graphics card", RendererFacts{"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, RendererMode::Gpu},
        {"another card", RendererFacts{"opengles2", true, "NVIDIA GeForce GTX 1060/PCIe/SSE2"}, RendererMode::Gpu},
        {"llvmpipe", RendererFacts{"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, RendererMode::Raster},
        {"softpipe", RendererFacts{"opengles2", true, "softpipe"}, RendererMode::Raster},
        {"swrast", RendererFacts{"opengl", true, "Mesa DRI swrast"}, RendererMode::Raster},
        {"Microsoft's software one", RendererFacts{"opengl", true, "GDI Generic Software Rasterizer"}, RendererMode::Raster},
        {"SDL's software renderer", RendererFacts{"software", false, ""}, RendererMode::Raster},
        {"anything not accelerated", RendererFacts{"opengl", false, "Some Card"}, RendererMode::Raster},
        {"no renderer at all", std::nullopt, RendererMode::Raster},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::ChooseRenderer(RendererMode::Auto, c.facts), c.chosen);
        // Asked for by name, the choice is the player's.
        EXPECT_EQ(engine::ChooseRenderer(RendererMode::Gpu, c.facts), RendererMode::Gpu);
        // A mode asked for by name is returned for every row, even Gpu with no renderer to report
        // on.
        EXPECT_EQ(engine::ChooseRenderer(RendererMode::Raster, c.facts), RendererMode::Raster);
    }
}

// Each mode's name must parse back to the same mode. The match is exact: other case, a trailing
// space or SDL's own driver names give no mode rather than a default.
TEST(RendererChoice, ModesParseByTheirNamesOnly) {
    for (RendererMode mode : {RendererMode::Auto, RendererMode::Gpu, RendererMode::Raster})
        EXPECT_EQ(engine::ParseRendererMode(engine::RendererModeName(mode)), mode);
    for (const char* wrong : {"", "GPU", "software", "auto ", "opengl"}) EXPECT_EQ(engine::ParseRendererMode(wrong), std::nullopt) << wrong;
}

class RasterWindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads this hint when its video part starts, so it has to be set before a test opens
        // its window. The dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    void TearDown() override {
        // The window goes first, while the driver it was opened with and the engine's own set-up
        // are still in place.
        window.reset();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        EngineTest::TearDown();
    }
    void Open(RendererMode mode, int width, int height) {
        engine::Window::Options options;
        options.width = width;
        options.height = height;
        options.renderer = mode;
        std::string why;
        // The reason for a failure is passed on to the assertion's message.
        window = engine::Window::Open(options, &why);
        ASSERT_NE(window, nullptr) << why;
    }
    // A frame of fills and a sprite, on the renderer given.
    static void DrawFrame(engine::SdlRenderer& r) {
        r.BeginFrame({0.2f, 0.3f, 0.4f, 1.0f});
        r.FillRect({100, 100, 300, 200}, {1.0f, 0.5f, 0.0f, 1.0f});
        r.DrawSprite(engine::SpriteLibrary::Get("Shape/Circle"), {600, 200, 256, 256}, {0.2f, 0.9f, 0.3f, 1.0f});
        r.FillRect({0, 650, 1280, 70}, {0.0f, 0.0f, 0.0f, 0.5f});
        r.EndFrame();
    }
    std::unique_ptr<engine::Window> window;
};

TEST_F(RasterWindowTest, AutoOnSdlsSoftwareRendererDrawsWithTheRasteriser) {
    Open(RendererMode::Auto, 1280, 720);  // the dummy driver has only SDL's software renderer
    EXPECT_TRUE(window->renderer().IsRaster());
    // Drawing by raster and drawing off screen are separate matters: this renderer does the first
    // for a real window.
    EXPECT_FALSE(window->renderer().IsOffscreen());
    // The facts name the way of drawing in use, no longer SDL's "software".
    EXPECT_EQ(window->renderer().Facts().name, "raster");
}

TEST_F(RasterWindowTest, GpuKeepsSdlsRendererWhateverItIs) {
    // The same driver as in the test above, but the explicit mode keeps SDL's renderer although
    // Auto would turn it down.
    Open(RendererMode::Gpu, 1280, 720);
    EXPECT_FALSE(window->renderer().IsRaster());
    EXPECT_EQ(window->renderer().Facts().name, "software");
}

TEST_F(RasterWindowTest, TheWindowShowsTheOffscreenPictureLetterboxed) {
    // The picture keeps its 1280 by 720 size, so the 80 spare rows split into two bars of 40.
    Open(RendererMode::Raster, 1280, 800);  // taller than 16:9: bars above and below
    DrawFrame(window->renderer());
    auto offscreen = engine::SdlRenderer::CreateOffscreen(1.0f);
    ASSERT_NE(offscreen, nullptr);
    DrawFrame(*offscreen);
    const engine::Pixmap expected = offscreen->CaptureLastFrame(1.0f);
    // The capture holds the picture without the bars, otherwise the two byte vectors would already
    // differ in length.
    EXPECT_EQ(window->renderer().CaptureLastFrame(1.0f).rgba, expected.rgba);

    // The capture above comes from the renderer. This reads what really reached the window, bars
    // included.
    SDL_Surface* surface = SDL_GetWindowSurface(window->NativeWindow());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 1280);
    ASSERT_EQ(surface->h, 800);
    // Goes by the surface's pitch and pixel size, since a row may be padded and the format is
    // SDL's choice. SDL_GetRGB turns the raw value into channels, and alpha is set to 255 because
    // only the colours are compared.
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        Uint32 px = 0;
        std::memcpy(&px, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        SDL_GetRGB(px, surface->format, &r, &g, &b);
        return engine::Color32{r, g, b, 255};
    };
    // The upper bar covers rows 0 to 39 and the lower one 760 to 799, so rows 10 and 795 lie well
    // inside.
    EXPECT_EQ(at(640, 10), (engine::Color32{0, 0, 0, 255})) << "the bar above";
    EXPECT_EQ(at(640, 795), (engine::Color32{0, 0, 0, 255})) << "the bar below";
    // Counted first and checked once, so a shifted picture gives one failure instead of thousands.
    // Steps of 7 keep the loop short while still crossing every shape.
    int differing = 0;
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7) {
            const engine::Color32 want = expected.At(x, y), got = at(x, y + 40);
            differing += want.r != got.r || want.g != got.g || want.b != got.b;
        }
    EXPECT_EQ(differing, 0) << "the picture, 40 rows down";
    // A click in the middle of the window is the middle of the screen.
    const engine::Vec2 middle = window->renderer().WindowToLogical({640, 400});
    EXPECT_NEAR(middle.x, 640.0f, 0.5f);
    EXPECT_NEAR(middle.y, 360.0f, 0.5f);
}

}  // namespace

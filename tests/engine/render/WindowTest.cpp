// The window backend on SDL's dummy video driver (no display needed): window events drive the
// application, SDL input reaches engine::Input in logical pixels, keys map to engine keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Key;
using engine::Window;

// Each test gets a window opened on the dummy driver and queues SDL events through the helpers
// below. An event reaches the application during the next Step(), so pushes come before the Step()
// whose result is checked.
class WindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This test asks for a window without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        std::string why;
        // The driver hint has to be in place by now, because SDL reads it when its video subsystem
        // starts. On failure the reason lands in why and is printed by the assertion.
        window = Window::Open({"test", 1280, 720, false, false}, &why);
        // Fatal rather than EXPECT: Push() and the test bodies dereference window, and googletest
        // skips the body after a fatal failure in SetUp.
        ASSERT_NE(window, nullptr) << why;
        engine::Input::Reset();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, so its renderer is uninstalled
        // first. Resetting again after a test has already done so is harmless.
        window.reset();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        engine::Input::Reset();
        EngineTest::TearDown();
    }
    void Push(SDL_Event e) {
        // SDL_Event is a union in which window, key, mouse and text events keep windowID at the
        // same offset, so this one write addresses whichever kind was passed.
        e.window.windowID = SDL_GetWindowID(window->NativeWindow());
        SDL_PushEvent(&e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    void KeyEvent(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        // A pushed event does not change SDL's own keyboard state, so a modifier such as Alt has
        // to travel inside the event.
        e.key.keysym.mod = mod;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, InstallsItsRendererAndPutsTheNullOneBack) {
    EXPECT_FALSE(engine::Renderer::Current().IsHeadless());
    EXPECT_EQ(&engine::Renderer::Current(), static_cast<engine::Renderer*>(&window->renderer()));
    window.reset();
    EXPECT_TRUE(engine::Renderer::Current().IsHeadless());
}

TEST_F(WindowTest, WindowEventsQuitPauseAndResume) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_TRUE(engine::Application::IsPaused());
    // The restore is read while the application is paused, so events must still be pumped during a
    // pause.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_FALSE(engine::Application::IsPaused());
    EXPECT_FALSE(engine::Application::IsQuitting());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Step();
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(WindowTest, InputArrivesInTheFrameItWasPumped) {
    KeyEvent(SDLK_SPACE, true);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 300;
    click.button.y = 200;
    Push(click);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // In UTF-8 this is three bytes and a terminator, well within SDL's fixed text buffer.
    std::strcpy(text.text.text, "é!");
    Push(text);
    Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{300, 200}));
    EXPECT_EQ(engine::Input::inputString(), "é!");
    Step();
    // The "down" state lasts one frame, while GetKey stays true until the release is pumped.
    EXPECT_FALSE(engine::Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(engine::Input::GetKey(Key::Space));
    KeyEvent(SDLK_SPACE, false);
    Step();
    EXPECT_TRUE(engine::Input::GetKeyUp(Key::Space));
}

TEST_F(WindowTest, MouseIsMappedThroughTheLetterbox) {
    SDL_SetWindowSize(window->NativeWindow(), 1920, 720);  // bars of 320 pixels left and right
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->NativeWindow(), &w, &h);
    if (w != 1920) GTEST_SKIP() << "this video driver does not resize windows";
    Step();  // the renderer picks up the new size
    // At 1920 by 720 the height limits the scale to 1, leaving (1920 - 1280) / 2 = 320 pixels on
    // either side. Window x 960 therefore becomes logical 640.
    engine::Vec2 p = window->renderer().WindowToLogical({320 + 640, 360});
    EXPECT_NEAR(p.x, 640, 0.5);
    EXPECT_NEAR(p.y, 360, 0.5);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 330;
    move.motion.y = 10;
    Push(move);
    Step();
    // 330 less the 320 pixel bar gives 10; y passes unchanged because there is no bar above.
    EXPECT_NEAR(engine::Input::mousePosition().x, 10, 0.5);
    EXPECT_NEAR(engine::Input::mousePosition().y, 10, 0.5);
}

TEST_F(WindowTest, FullscreenTogglesWithF11AndAltEnter) {
    bool before = window->IsFullscreen();
    KeyEvent(SDLK_F11, true);
    Step();
    bool afterF11 = window->IsFullscreen();
    if (afterF11 == before) GTEST_SKIP() << "this video driver has no fullscreen";
    KeyEvent(SDLK_F11, false);
    // The F11 release and this press are handled in the same Step(), and the toggle undoes the one
    // made by F11.
    KeyEvent(SDLK_RETURN, true, KMOD_LALT);
    Step();
    EXPECT_EQ(window->IsFullscreen(), before);
    KeyEvent(SDLK_RETURN, false);
    KeyEvent(SDLK_RETURN, true);  // Enter alone does not toggle
    Step();
    EXPECT_EQ(window->IsFullscreen(), before);
}

// KeyFromSdl is static, so no fixture or window is needed. Both Enter keys share Key::Return, and
// keys without an engine counterpart give Key::Unknown.
TEST(WindowKeys, SdlKeysMapToEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {
        {SDLK_a, Key::A},         {SDLK_z, Key::Z},          {SDLK_0, Key::Num0},     {SDLK_9, Key::Num9},
        {SDLK_F1, Key::F1},       {SDLK_F12, Key::F12},      {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::Left}, {SDLK_RALT, Key::RightAlt},
        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_F13, Key::Unknown}, {SDLK_CAPSLOCK, Key::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Window::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace

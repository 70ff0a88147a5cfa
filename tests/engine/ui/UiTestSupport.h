#pragma once
// Shared set-up for the UI tests: a clean engine with the event system hooked in, and small
// builders for the objects the tests put on screen.
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Install();
    }

    static engine::Canvas* MakeCanvas(int order = 0, engine::Vec2 screen = {1280, 720}) {
        engine::Canvas* c = engine::Canvas::Create("Canvas" + std::to_string(order),
                                                   engine::RenderMode::ScreenSpaceOverlay, order);
        c->SetScreenSize(screen);
        return c;
    }

    // A rectangle at the parent's top left with this size and offset (y down from the top, as on screen).
    static engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name,
                                           engine::Rect topLeftRect) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, &parent->gameObject());
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({topLeftRect.width, topLeftRect.height});
        rt->SetAnchoredPosition({topLeftRect.x, -topLeftRect.y});
        return rt;
    }

    static engine::Image* MakeImage(engine::Component* parent, const std::string& name,
                                    engine::Rect topLeftRect, engine::Color color = engine::Color::White()) {
        engine::RectTransform* rt = MakeRect(parent, name, topLeftRect);
        auto* image = rt->gameObject().AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    static engine::Label* MakeLabel(engine::Component* parent, const std::string& name,
                                    engine::Rect topLeftRect, const std::string& text, float size = 20.0f) {
        engine::RectTransform* rt = MakeRect(parent, name, topLeftRect);
        auto* label = rt->gameObject().AddComponent<engine::Label>();
        label->SetFontSize(size);
        label->SetText(text);
        return label;
    }
};

}  // namespace uitest

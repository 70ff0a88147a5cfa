#pragma once
// A test fixture that draws its frames into memory with the SDL software renderer: installed
// after the wrapped fixture's set-up, removed before its tear-down. Tests read `renderer_`.
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"

namespace testsupport {

template <class Fixture>
class WithOffscreenRenderer : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        ASSERT_NE(renderer, nullptr);
        renderer_ = renderer.get();
        engine::Renderer::Install(std::move(renderer));
    }
    void TearDown() override {
        engine::Renderer::Install(nullptr);
        renderer_ = nullptr;
        Fixture::TearDown();
    }

    engine::SdlRenderer* renderer_ = nullptr;
};

}  // namespace testsupport

#pragma once
// A clean engine per test: manual clock, no objects, no routines, no scenes.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::UseManual();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        engine::Templates::Clear();
    }
    void TearDown() override {
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        engine::Templates::Clear();
        engine::Clock::UseSystem();
    }
    // One frame of the given length on the manual clock.
    static void Step(double seconds = 1.0 / 60.0) { engine::Application::Step(seconds); }
};

}  // namespace testsupport

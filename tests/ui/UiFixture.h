/*
 * Gives each ui test a fresh director with an empty running scene, and steps time by hand through
 * the main loop.
 */
#pragma once

#include "stage/app/Input.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/ui/LayoutReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A running scene on a director without a window, with the ui fixtures as the res folder.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::fixturesDir() + "/ui");
        stage::FileUtils::getInstance()->addSearchPath("res");
        stage::Director::getInstance()->reset();
        scene = stage::Scene::create();
        stage::Director::getInstance()->runWithScene(scene);
        // A step of zero time lets the director take up the scene without advancing any animation.
        frame(0);
    }
    void TearDown() override {
        // Drops a touch the test left down, so it cannot reach the next one.
        stage::input::touchCancel();
        stage::Director::getInstance()->reset();
        stage::ui::LayoutReader::purgeCache();
    }
    // At 1/60 second, one call advances a timeline by one frame.
    void frame(float dt = 1.0f / 60) { stage::Director::getInstance()->mainLoop(dt, false); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void tap(stage::Vec2 p) {
        stage::input::touchDown(p);
        stage::input::touchUp(p);
    }
    stage::Scene* scene = nullptr;
};

/*
 * Resets the one shared director both before and after each test, so that every test starts on its
 * own new scene.
 */
#pragma once

#include "stage/core/Director.h"
#include "stage/core/Scene.h"

#include <gtest/gtest.h>

// A running scene on a director without a window; frames advance by hand.
class CoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::Director::getInstance()->reset();
        scene = stage::Scene::create();
        stage::Director::getInstance()->runWithScene(scene);
        // A frame of no length gets the scene going without using up any time.
        frame(0);
    }
    void TearDown() override { stage::Director::getInstance()->reset(); }
    void frame(float dt) { stage::Director::getInstance()->mainLoop(dt, false); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    stage::Scene* scene = nullptr;
};

/*
 * Gives each painting test a freshly reset director running an empty scene, plus a temporary
 * directory for PNG files made from a function or a single colour. Tests add nodes to the scene
 * and pass the returned file paths to code that loads pictures. The colour constants at the end
 * also serve tests that do not use the fixture.
 */
#pragma once

#include "support/TestSupport.h"

#include "Custom/PaintKernels.h"
#include "stage/base/Ref.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/render/Image.h"
#include "stage/render/TextureCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A running scene on a director without a window, and pictures written on the fly.
class PaintFixture : public ::testing::Test {
  protected:
    // The reset comes before the new scene, so nothing from an earlier test is still running, and
    // one frame passes before the test body starts.
    void SetUp() override {
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        stage::Director::getInstance()->reset();
        scene = stage::Scene::create();
        stage::Director::getInstance()->runWithScene(scene);
        frame();
        dir = testsupport::makeTempDir();
    }
    // The pool is drained last, so that objects released into it while the director and cache are
    // emptied go before the next test.
    void TearDown() override {
        stage::Director::getInstance()->reset();
        stage::TextureCache::getInstance()->removeAll();
        stage::AutoreleasePool::drain();
    }
    // Advances by a fixed sixtieth of a second, whatever the real time taken.
    void frame() { stage::Director::getInstance()->mainLoop(1.0f / 60, false); }

    // A PNG of w x h whose pixel (x, y), top row first, is f(x, y).
    std::string picture(const std::string& name, int w, int h,
                        const std::function<paint::Rgba(int, int)>& f) {
        stage::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const paint::Rgba c = f(x, y);
                image.setPixel(x, y, c.r, c.g, c.b, c.a);
            }
        const std::string path = dir + "/" + name + ".png";
        // A failed write is recorded but the path is still returned; ASSERT_TRUE cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(image.savePng(path));
        return path;
    }
    std::string solid(const std::string& name, int w, int h, paint::Rgba c) {
        return picture(name, w, h, [c](int, int) { return c; });
    }

    // Set in SetUp and to be used only until TearDown resets the director.
    stage::Scene* scene = nullptr;
    std::string dir;
};

inline constexpr paint::Rgba WHITE{255, 255, 255, 255};
inline constexpr paint::Rgba RED{255, 0, 0, 255};
inline constexpr paint::Rgba BLUE{0, 0, 255, 255};
inline constexpr paint::Rgba NONE{0, 0, 0, 0};

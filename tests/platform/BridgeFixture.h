#pragma once

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/GLView.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/host/HostCalls.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// 2026-03-10 10:00:00 in Europe/Berlin (the tests' time zone).
inline constexpr int64_t TEN_OCLOCK = 1773133200;

// A headless game without a window: a fresh store, empty tables, a running scene, the simulated
// clock, and no host methods until a test adds a host (every test leaves none behind). Notifications named in
// `watch` are counted.
class BridgeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testsupport::makeTempDir();
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::fixturesDir() + "/platform/res");
        stage::FileUtils::getInstance()->setWritablePath(dir);
        stage::GLView::setRenderingEnabled(false);
        start(TEN_OCLOCK);
    }
    void TearDown() override {
        stop();
        stage::HostCalls::clear();
        stage::ScriptRunner::clearDumpSections();
    }

    // A (re)start of the game process at `epoch`, keeping the store file.
    void start(int64_t epoch) {
        stop();
        stage::UserDefault::setStorePath(dir + "/UserDefault.sqlite");
        stage::Clock::useSimulated(epoch);
        scene = stage::Scene::create();
        stage::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void stop() {
        for (const auto& [name, count] : posts)
            stage::NotificationCenter::getInstance()->removeObserver(this, name);
        posts.clear();
        NoxSDK::destroyInstance();
        stage::Director::getInstance()->reset();
        EntityMgr::destroyInstance();
        SceneManager::destroyInstance();
        stage::UserDefault::destroyInstance();
        scene = nullptr;
    }

    void frame() {
        stage::Clock::advanceFrames(1);
        stage::Director::getInstance()->mainLoop(1.0f / 60, false);
    }
    void seconds(double s) {
        for (long i = 0, n = std::lround(s * 60); i < n; ++i)
            frame();
    }
    void watch(const std::string& name) {
        posts[name] = 0;
        stage::NotificationCenter::getInstance()->addObserver(this, name,
                                                              [this, name](stage::Ref*) { ++posts[name]; });
    }
    Player* player() { return EntityMgr::getInstance()->createPlayer(); }
    stage::UserDefault* store() { return stage::UserDefault::getInstance(); }

    std::string dir;
    stage::Scene* scene = nullptr;
    std::map<std::string, int> posts;
};

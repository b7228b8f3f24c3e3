#pragma once

#include "Entity/EntityMgr.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterFactory.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/Image.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The tools are not part of these tests: a tool here answers the problems' calls by writing
// them down.
struct FakeTool : MonsterTool {
    explicit FakeTool(int toolId = 0) : id(toolId) {}
    int id = 0;
    std::vector<std::string> calls;
    std::vector<MonsterBase*> removed;
    MonsterTool* item() { return this; }

    EGameItemType getID() const override { return static_cast<EGameItemType>(id); }
    void removeHitMonster(MonsterBase* problem) override {
        calls.push_back("removeHitMonster");
        removed.push_back(problem);
    }
    void TargetEnd() override { calls.push_back("TargetEnd"); }
    void TouchEnd() override { calls.push_back("TouchEnd"); }
};

// The whole game started headless, a plain scene of our own running, and the tool calls
// recorded.
class MonstersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = stage::Scene::create();
        stage::Director::getInstance()->replaceScene(scene);
        game.frames(2);
        dir = testsupport::makeTempDir();
    }

    static Player* player() { return EntityMgr::getInstance()->getPlayer(); }

    // A record of the given type with a picture from the shipped content.
    static stage::RefPtr<Monster> record(int type, const std::string& picture = "res/monster/paomo_1.png",
                                         int doneNum = 1) {
        auto* m = new Monster();
        m->autorelease();
        m->Type = type;
        m->DefaultPic = picture;
        m->DoneNum = doneNum;
        return stage::RefPtr<Monster>(m);
    }

    // Made by the factory and put in the scene at (320, 480).
    MonsterBase* place(Monster* m) {
        MonsterBase* monster = MonsterFactory::getInstance()->Create(m);
        EXPECT_NE(monster, nullptr);
        if (!monster) return nullptr;
        monster->setPosition(stage::Vec2(320, 480));
        scene->addChild(monster);
        return monster;
    }

    // A PNG of w x h, pixel (x, y) top row first opaque red where `opaque` says so.
    template <typename F> std::string picture(const std::string& name, int w, int h, F opaque) {
        stage::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, 255, 0, 0, opaque(x, y) ? 255 : 0);
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(image.savePng(path));
        return path;
    }
    std::string solid(const std::string& name, int w, int h) {
        return picture(name, w, h, [](int, int) { return true; });
    }

    testsupport::GameSession game;
    stage::Scene* scene = nullptr;
    std::string dir;
};

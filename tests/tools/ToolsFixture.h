#pragma once

#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemFactory.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterFactory.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/SceneManager.h"
#include "stage/app/Input.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Layout.h"
#include "stage/ui/Widget.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The whole game started headless, in the visit scene, with the customer of a room and a stand-in
// for the room form: a full-screen tool panel whose icons hand their touches to the tools the
// way the room form does (without its locks), and a record of the form calls the tools make.
class ToolsTest : public ::testing::Test {
  protected:
    static Player* player() { return EntityMgr::getInstance()->getPlayer(); }
    static HairData* hair() { return player()->hairData; }

    void SetUp() override {
        game.enterEmptyScene(ESCENE_GAME);
        player()->customerWorkedOn = false;
        player()->hairScratch = 0;
        player()->toolMoveScratch = 0;
        for (int i = 0; i < Player::ITEM_COUNT; ++i)
            player()->setItemUse(i, 0);
        room = stage::Node::create();
        panel = stage::ui::Layout::create();
        panel->setContentSize(stage::Size(640, 960));
        room->addChild(panel);
    }

    void TearDown() override {
        if (stage::input::isTouching()) stage::input::touchUp(finger);
    }

    // The customer of a room, in the scene under the tool panel.
    PersonLayer* openRoom(int roomId, int level = 1) {
        stage::UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", level);
        player()->startRoom = roomId;
        player()->roleId = 0;
        customer = UIFactory::getInstance()->showPersonForm(0);
        EXPECT_NE(customer, nullptr);
        stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
        if (customer) scene->addChild(customer, 2);
        scene->addChild(room, 3);
        game.frames(1);
        return customer;
    }

    // A tool with its icon on the panel at `at`, its state from the item table.
    ItemBase* addTool(int id, stage::Vec2 at) {
        const std::string picture = "res/icon/item_" + std::to_string(id) + ".png";
        auto* base = stage::ui::ImageView::create(picture);
        base->setPosition(at);
        panel->addChild(base);
        auto* icon = stage::ui::ImageView::create(picture);
        icon->setPosition(at);
        icon->setTouchEnabled(true);
        panel->addChild(icon, 1);
        ItemBase* tool = ItemFactory::getInstance()->Create(static_cast<EGameItemType>(id), icon, base);
        EXPECT_NE(tool, nullptr) << "tool " << id;
        if (!tool) return nullptr;
        room->addChild(tool);
        icon->addTouchEventListener([tool](stage::Ref*, stage::ui::TouchEventType type) {
            switch (type) {
            case stage::ui::TouchEventType::BEGAN:
                tool->TouchBegin();
                break;
            case stage::ui::TouchEventType::MOVED:
                tool->TouchMove();
                break;
            default:
                tool->TouchEnd();
            }
        });
        ItemFormCalls calls;
        calls.reflist = [this] { ++reflists; };
        calls.onMReturnSatatus = [this] { ++returns; };
        tool->setFormCalls(calls);
        tools[static_cast<size_t>(id)] = tool;
        if (Item* record = tool->getItem()) player()->setItemState(id, record->State);
        return tool;
    }

    // The room's problems placed on the customer and registered on their tools.
    std::vector<MonsterBase*> placeProblems(int roomId) {
        std::vector<MonsterBase*> placed;
        for (const PersonLayer::Placement& at : customer->problemPlacements(roomId)) {
            MonsterBase* problem = MonsterFactory::getInstance()->Create(at.record);
            if (!problem) continue;
            stage::Node* holder = customer->getRoot()->findChildByName(at.panel);
            EXPECT_NE(holder, nullptr) << at.panel;
            if (!holder) continue;
            holder->addChild(problem, at.record->Zorder);
            problem->setPosition(at.record->Pos);
            problem->setVisible(true);
            for (int id : at.record->ItemType)
                if (id >= 0 && id < static_cast<int>(tools.size()) && tools[static_cast<size_t>(id)])
                    tools[static_cast<size_t>(id)]->addMonsterWidget(problem);
            placed.push_back(problem);
        }
        return placed;
    }

    // A problem made from a record of our own, on the customer's face panel at a design point.
    MonsterBase* addProblem(int type, const std::string& picture, stage::Vec2 at, int doneNum = 1) {
        stage::RefPtr<Monster> record(new Monster());
        record->release();
        record->Type = type;
        record->DefaultPic = picture;
        record->DoneNum = doneNum;
        MonsterBase* problem = MonsterFactory::getInstance()->Create(record.get());
        EXPECT_NE(problem, nullptr);
        if (!problem) return nullptr;
        stage::Node* face = customer->getRoot()->findChildByName("Panel_monst");
        face->addChild(problem, 30);
        problem->setPosition(face->convertToNodeSpace(at));
        return problem;
    }

    static stage::Vec2 worldOf(stage::Node* node) { return node->convertToWorldSpace(stage::Vec2(0, 0)); }

    // Finger down on a tool's icon.
    void grab(ItemBase* tool) {
        finger = tool->getIcon()->convertToWorldSpace(stage::Vec2(50, 50));
        stage::input::touchDown(finger);
        game.frames(1);
    }
    // The finger moves to a point in even steps, one move a frame.
    void moveTo(stage::Vec2 to, int frames = 10) {
        const stage::Vec2 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            stage::input::touchMove(finger);
            game.frames(1);
        }
    }
    // The finger stays, still reporting its place every frame as a finger does.
    void hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            stage::input::touchMove(finger);
            game.frames(1);
        }
    }
    void lift() {
        stage::input::touchUp(finger);
        game.frames(1);
    }

    int use(int id) const { return player()->getItemUse(id); }
    int state(int id) const { return player()->getItemState(id); }

    testsupport::GameSession game;
    PersonLayer* customer = nullptr;
    stage::Node* room = nullptr;
    stage::ui::Layout* panel = nullptr;
    std::array<ItemBase*, 46> tools{};
    stage::Vec2 finger;
    int reflists = 0;
    int returns = 0;
};

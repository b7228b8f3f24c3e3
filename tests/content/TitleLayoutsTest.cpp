// The layouts of the title screens and the dialogs carry every child the screens look up, the
// ones the screens hook as buttons take touches, and the loading caption's timeline is there.

#include "support/TestSupport.h"

#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/render/Renderer.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Timeline.h"
#include "stage/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace stage;

namespace {

struct LayoutCase {
    std::vector<std::string> files; // every language variant
    std::vector<std::string> children;
    std::vector<std::string> touchable;
};

const std::vector<LayoutCase> kLayouts = {
    {{"res/logo.csb", "logo.csb"}, {"Image_bg", "Panel_person", "Panel_loading"}, {}},
    {{"res/logo/Ani_logo.csb"}, {"Sprite_1"}, {}},
    {{"home.csb"},
     {"Image_bg", "Panel_person", "Panel_star", "Panel_biaoti", "Button_mini", "Button_setting", "Button_more",
      "Button_coins", "Button_game", "Panel_touch", "Text_tip"},
     {"Button_mini", "Button_setting", "Button_game", "Panel_touch"}},
    {{"messagebox.csb", "messagebox_CH.csb"},
     {"Panel_geceng", "Image_bg", "Text_text", "Image_10", "Text_1", "AtlasLabel_1", "Button_ok", "Button_yes",
      "Button_no", "Panel_1"},
     {"Panel_geceng", "Button_ok", "Button_yes", "Button_no"}},
    {{"Dialog_image.csb", "Dialog_image_CH.csb"},
     {"Panel_1", "common_diban_1", "common_diban_Item", "Text_1", "AtlasLabel_1", "Image_icon", "Image_close",
      "Button_coin", "Button_video"},
     {"Panel_1", "Image_close", "Button_coin", "Button_video"}},
    {{"Dialog_text.csb", "Dialog_text_CH.csb"},
     {"Panel_1", "common_diban_1", "Image_close", "AtlasLabel_1", "Image_icon", "title"},
     {"Panel_1", "Image_close"}},
    {{"Dialog_Time.csb", "Dialog_Time_CH.csb"},
     {"Panel_1", "common_diban_1", "Image_close", "Image_video", "Text_num", "Text_2"},
     {"Panel_1", "Image_close", "Image_video"}},
};

class TitleLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        FileUtils::getInstance()->addSearchPath("res");
        ASSERT_TRUE(Renderer::getInstance()->open("test", 64, 96, true));
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Renderer::getInstance()->close();
    }
    Scene* scene = nullptr;
};

TEST_F(TitleLayouts, EveryLookedUpChildIsThereAndButtonsTakeTouches) {
    for (const auto& layout : kLayouts) {
        for (const auto& file : layout.files) {
            SCOPED_TRACE(file);
            Node* root = ui::LayoutReader::createNode(file);
            ASSERT_NE(root, nullptr);
            scene->addChild(root);
            for (const auto& name : layout.children) EXPECT_NE(root->findChildByName(name), nullptr) << name;
            for (const auto& name : layout.touchable) {
                auto* widget = dynamic_cast<ui::Widget*>(root->findChildByName(name));
                ASSERT_NE(widget, nullptr) << name;
                EXPECT_TRUE(widget->isTouchEnabled()) << name;
            }
            Director::getInstance()->mainLoop(1.0f / 60, true); // every picture draws without a fallback
            root->removeFromParent();
        }
    }
}

// One file serves two forms: the coin-or-video offer looks its widgets up from the root and must
// land in its own card, the tool purchase looks them up inside its card.
TEST_F(TitleLayouts, PurchaseDialogWidgetsBelongToTheCardThatShows) {
    for (const char* file : {"Dialog_image.csb", "Dialog_image_CH.csb"}) {
        SCOPED_TRACE(file);
        Node* root = ui::LayoutReader::createNode(file);
        ASSERT_NE(root, nullptr);
        Node* offer = root->findChildByName("common_diban_1");
        Node* purchase = root->findChildByName("common_diban_Item");
        ASSERT_TRUE(offer && purchase);
        auto inside = [](Node* n, Node* card) {
            while (n && n != card) n = n->getParent();
            return n == card;
        };
        for (const char* name : {"Text_1", "AtlasLabel_1", "Image_icon", "Image_close", "Button_coin", "Button_video"})
            EXPECT_TRUE(inside(root->findChildByName(name), offer)) << name;
        for (const char* name : {"Text_1", "AtlasLabel_1", "Image_icon", "Image_close", "Button_coin"})
            EXPECT_TRUE(inside(purchase->findChildByName(name), purchase)) << name;
    }
}

TEST_F(TitleLayouts, LoadingCaptionLoopsItsTimeline) {
    Node* root = ui::LayoutReader::createNode("res/logo/Ani_logo.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    ui::Timeline* timeline = ui::LayoutReader::createTimeline("res/logo/Ani_logo.csb");
    ASSERT_NE(timeline, nullptr);
    ASSERT_TRUE(timeline->hasAnimation("ani_loading"));
    root->runAction(timeline);
    timeline->play("ani_loading", true);
    Node* dot = root->findChildByName("Dot_1");
    ASSERT_NE(dot, nullptr);
    const float rest = dot->getPositionY();
    float highest = rest;
    for (int i = 0; i < 150; ++i) { // two loops and a bit
        Director::getInstance()->mainLoop(1.0f / 60, false);
        highest = std::max(highest, dot->getPositionY());
    }
    EXPECT_GT(highest, rest + 10);
    EXPECT_TRUE(timeline->isPlaying());
}

} // namespace

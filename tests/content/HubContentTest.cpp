// The salon street's content, read through the engine the way the hub reads it: the layout and
// its bubble have every child the hub looks up, the building, cloud and box skeletons have the
// animations and slots it plays and swaps, and, put together as the hub puts them, the buildings
// stand on their touch areas and the clouds cover the locked ones.

#include "content/ResFiles.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include "stage/base/Json.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/skeleton/SkeletonData.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Text.h"
#include "stage/ui/Timeline.h"
#include "stage/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using contenttest::pngSize;
using stage::Node;
using stage::Rect;
using stage::SkeletonAnimation;
using stage::Vec2;

namespace {

struct Building {
    const char* image;
    const char* skeleton;
    const char* signSlot;
};

const Building kBuildings[] = {
    {"Image_spa", "res/house/lifaguan", "house_dress_zi"},
    {"Image_makeup", "res/house/huazhuangguan", "house_makeup_zi"},
    {"Image_dresseup", "res/house/huanzhuangguan", "house_hair_zi"},
    {"Image_free", "res/house/shangchang", "house_free_zi"},
};

float overlapShare(const Rect& inner, const Rect& outer) {
    const float w = std::min(inner.getMaxX(), outer.getMaxX()) - std::max(inner.getMinX(), outer.getMinX());
    const float h = std::min(inner.getMaxY(), outer.getMaxY()) - std::max(inner.getMinY(), outer.getMinY());
    const float area = inner.size.width * inner.size.height;
    return w <= 0 || h <= 0 || area <= 0 ? 0 : w * h / area;
}

SkeletonAnimation* skeleton(const std::string& base) {
    return SkeletonAnimation::create(base + ".json", base + ".atlas");
}

class HubContent : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        stage::FileUtils::getInstance()->addSearchPath("res");
        stage::Director::getInstance()->reset();
        scene = stage::Scene::create();
        stage::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        stage::Director::getInstance()->reset();
        stage::ui::LayoutReader::purgeCache();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Director::getInstance()->mainLoop(1.0f / 60, false);
    }
    stage::Scene* scene = nullptr;
};

// The street as the hub builds it: buildings on "im_<i>", bubbles, and on the locked buildings
// the cloud and the padlock; the Chinese signs when asked.
struct Street {
    Node* root = nullptr;
    SkeletonAnimation* buildings[4] = {};
    SkeletonAnimation* clouds[4] = {};
    Node* bubbles[4] = {};
};

Street buildStreet(Node* parent, bool chinese) {
    Street s;
    s.root = stage::ui::LayoutReader::createNode("house.csb");
    if (!s.root) return s;
    parent->addChild(s.root);
    stage::ui::Timeline* street = stage::ui::LayoutReader::createTimeline("res/house.csb");
    if (street) {
        s.root->runAction(street);
        street->play("animation0", true);
    }
    const stage::Size dress = s.root->findChildByName("Image_dresseup")->getContentSize();
    const Vec2 bubbleAt[] = {{0.1f * dress.width, 0.5f * dress.height},
                             {0.15f * dress.width, 0.5f * dress.height},
                             {0.1f * dress.width, 0.5f * dress.height},
                             {0.1f * dress.width, 0.2f * dress.height}};
    for (int i = 0; i < 4; ++i) {
        Node* holder = s.root->findChildByName("im_" + std::to_string(i));
        SkeletonAnimation* b = skeleton(kBuildings[i].skeleton);
        if (!holder || !b) continue;
        s.buildings[i] = b;
        b->setTag(66666 + i);
        holder->addChild(b);
        b->setAnimation(0, "stand", true);
        if (chinese) {
            const std::string slot = kBuildings[i].signSlot;
            b->setAttachmentTexture(slot, slot,
                                    stage::TextureCache::getInstance()->addImage("UI_CH/" + slot + "01.png"));
        }
        if (i > 0) {
            SkeletonAnimation* cloud = skeleton("res/house/yun");
            cloud->setPosition(Vec2(0, 10));
            cloud->setAnimation(0, "stand", true);
            b->addChild(cloud, 2, 2000 + i);
            s.clouds[i] = cloud;
            stage::Sprite* lock = stage::Sprite::create("house/suo.png");
            lock->setPosition(Vec2(0, 10));
            b->addChild(lock, 3, 3000 + i);
        }
        Node* bubble = stage::ui::LayoutReader::createNode("res/common/Ani_xuqiu.csb");
        if (bubble) {
            stage::ui::Timeline* bob = stage::ui::LayoutReader::createTimeline("res/common/Ani_xuqiu.csb");
            bubble->runAction(bob);
            bob->play("animation0", true);
            bubble->setPosition(bubbleAt[i]);
            b->addChild(bubble, 2, 99999 + i);
            s.bubbles[i] = bubble;
            bubble->findChildByName(i == 0 ? "Image_ren" : "Image_jie")->setVisible(true);
        }
    }
    return s;
}

} // namespace

TEST_F(HubContent, StreetLayoutHasEveryChildTheHubLooksUp) {
    // One file, found by both names the hub uses.
    Node* root = stage::ui::LayoutReader::createNode("house.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(stage::ui::LayoutReader::createNode("res/house.csb"), nullptr);
    for (const char* name : {"Image_bg", "Panel_2", "Panel_2_0", "Panel_guang", "Panel_house", "Panel_bao",
                             "Panel_9", "Panel_button", "Panel_1", "Img_Rate", "Img_Close", "im_0", "im_1",
                             "im_2", "im_3", "Button_off", "particle__m_sktHeziAni"})
        EXPECT_NE(root->findChildByName(name), nullptr) << name;
    // Touch handlers hang on these; they must take touches.
    for (const char* name : {"Image_spa", "Image_makeup", "Image_dresseup", "Image_free", "Button_signin",
                             "Button_chou", "Button_zhu", "Button_shezhi", "Img_Rate", "Img_Close"}) {
        auto* w = dynamic_cast<stage::ui::Widget*>(root->findChildByName(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isTouchEnabled()) << name;
    }
    // The buildings' images live in "Panel_house", the buttons in "Panel_button", each "im_<i>"
    // inside its own building's image.
    Node* house = root->findChildByName("Panel_house");
    for (int i = 0; i < 4; ++i) {
        Node* image = house->getChildByName(kBuildings[i].image);
        ASSERT_NE(image, nullptr) << kBuildings[i].image;
        EXPECT_NE(image->getChildByName("im_" + std::to_string(i)), nullptr) << kBuildings[i].image;
    }
    Node* buttons = root->findChildByName("Panel_button");
    for (const char* name : {"Button_signin", "Button_chou", "Button_zhu", "Button_shezhi"})
        EXPECT_NE(buttons->getChildByName(name), nullptr) << name;
    Node* dot = root->findChildByName("Button_signin")->getChildByName("Image_dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->isVisible()); // shown only when a sign-in is due
    EXPECT_FALSE(root->findChildByName("Panel_9")->isVisible());
    EXPECT_EQ(root->findChildByName("Img_Rate")->getChildByName("Img_Close"),
              root->findChildByName("Img_Close"));
    EXPECT_NE(dynamic_cast<stage::ParticleSystem*>(root->findChildByName("particle__m_sktHeziAni")), nullptr);
    // Chinese sign-in button picture beside the English one.
    EXPECT_GT(pngSize("UI_CH/common_button_qiandao.png").first, 0);
    EXPECT_EQ(pngSize("UI_CH/common_button_qiandao.png"), pngSize("house/house_btn_signin.png"));

    stage::ui::Timeline* timeline = stage::ui::LayoutReader::createTimeline("res/house.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation("animation0"));

    // The hub stretches the positions (and the background's scale) of the nodes it looks up; a
    // timeline that keyed those would undo the stretch every frame.
    rapidjson::Document doc;
    doc.Parse(contenttest::readRes("house.csb").c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("animations"));
    const std::vector<std::string> stretched = {
        "Image_bg",   "Panel_2",       "Panel_2_0",      "Panel_guang",  "Panel_house",   "Panel_bao",
        "Image_spa",  "Image_makeup",  "Image_dresseup", "Image_free",   "Panel_9",       "im_0",
        "im_1",       "im_2",          "im_3",           "Panel_button", "Button_signin", "Button_chou",
        "Button_zhu", "Button_shezhi", "Img_Rate",       "Img_Close"};
    for (const auto& animation : doc["animations"].GetArray())
        for (const auto& track : animation["tracks"].GetArray()) {
            const std::string node = track["node"].GetString();
            const std::string property = track["property"].GetString();
            if (property == "position" || property == "scale") {
                EXPECT_EQ(std::find(stretched.begin(), stretched.end(), node), stretched.end()) << node;
            }
        }
}

TEST_F(HubContent, BubbleHasItsThreeFacesAndTheirLabels) {
    Node* bubble = stage::ui::LayoutReader::createNode("res/common/Ani_xuqiu.csb");
    ASSERT_NE(bubble, nullptr);
    const std::vector<std::pair<const char*, std::vector<const char*>>> parts = {
        {"Image_ren", {"Text_1"}},
        {"Image_time", {"Text_1"}},
        {"Image_jie", {"Text_1", "Text_num", "Text_Ch", "Text_num_CH"}},
    };
    for (const auto& [name, labels] : parts) {
        Node* part = bubble->findChildByName(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_FALSE(part->isVisible()) << name << ": the hub shows the face it needs";
        for (const char* label : labels)
            EXPECT_NE(dynamic_cast<stage::ui::Text*>(part->findChildByName(label)), nullptr)
                << name << "/" << label;
    }
    // The count the hub writes from the bubble itself lands in the customer face.
    EXPECT_EQ(bubble->findChildByName("Text_1")->getParent(), bubble->findChildByName("Image_ren"));
    stage::ui::Timeline* timeline = stage::ui::LayoutReader::createTimeline("res/common/Ani_xuqiu.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation("animation0"));
}

TEST_F(HubContent, SkeletonsHaveTheAnimationsAndSignsTheHubUses) {
    for (const auto& b : kBuildings) {
        SCOPED_TRACE(b.skeleton);
        SkeletonAnimation* s = skeleton(b.skeleton);
        ASSERT_NE(s, nullptr);
        const stage::SkeletonData* data = s->skeleton().data();
        for (const char* name : {"stand", "click"})
            EXPECT_NE(data->findAnimation(name), nullptr) << name;
        // The click plays once before the visit starts 0.5 s after the tap.
        EXPECT_LE(data->findAnimation("click")->duration, 0.5f);
        const int slot = data->findSlot(b.signSlot);
        ASSERT_GE(slot, 0);
        const auto* sign = dynamic_cast<const stage::RegionAttachment*>(data->attachment(slot, b.signSlot));
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(data->slots()[slot].attachment, b.signSlot);
        // The Chinese sign takes the English one's place at its own pixel size.
        const auto zh = pngSize(std::string("UI_CH/") + b.signSlot + "01.png");
        EXPECT_EQ(zh.first, static_cast<int>(sign->width));
        EXPECT_EQ(zh.second, static_cast<int>(sign->height));
    }
    SkeletonAnimation* cloud = skeleton("res/house/yun");
    ASSERT_NE(cloud, nullptr);
    for (const char* name : {"stand", "jiesuo"})
        EXPECT_NE(cloud->skeleton().data()->findAnimation(name), nullptr);
    SkeletonAnimation* box = skeleton("res/house/ui");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->skeleton().data()->findAnimation("stand"), nullptr);
    for (const char* plist : {"res/house/effect_fangjianjiesuo.plist", "res/house/effect_hezi.plist"})
        EXPECT_NE(stage::ParticleSystem::create(plist), nullptr) << plist;
}

TEST_F(HubContent, BuildingsStandOnTheirTouchAreasAndCloudsCoverTheLockedOnes) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        Street street = buildStreet(scene, chinese);
        ASSERT_NE(street.root, nullptr);
        frames(30);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kBuildings[i].skeleton);
            ASSERT_NE(street.buildings[i], nullptr);
            const Rect building = street.buildings[i]->getWorldAttachmentBounds();
            const Rect area = street.root->findChildByName(kBuildings[i].image)->getWorldBounds();
            EXPECT_GE(overlapShare(building, area), 0.85f);
            EXPECT_GE(building.getMinX(), 0);
            EXPECT_LE(building.getMaxX(), 640);
            if (i > 0) {
                EXPECT_GE(overlapShare(building, street.clouds[i]->getWorldAttachmentBounds()), 0.8f);
            }
            // Every bubble stays on the screen.
            Rect bubble =
                street.bubbles[i]->findChildByName(i == 0 ? "Image_ren" : "Image_jie")->getWorldBounds();
            EXPECT_GE(bubble.getMinX(), 0);
            EXPECT_LE(bubble.getMaxX(), 640);
            EXPECT_LE(bubble.getMaxY(), 960);
        }
        // Unlocking: the cloud drifts away and is gone once its one-shot has played.
        street.clouds[1]->setAnimation(0, "jiesuo", false);
        frames(90);
        EXPECT_EQ(street.clouds[1]->getWorldAttachmentBounds().size.width, 0);
        street.root->removeFromParent();
    }
}

// The street put together in a real frame, for a person to look at (TRESSMOOR_SHOT_DIR).
TEST(HubStreet, RendersWithBuildingsCloudsAndBubbles) {
    testsupport::GameSession game;
    game.enableRendering();
    Street street = buildStreet(stage::Director::getInstance()->getRunningScene(), true);
    ASSERT_NE(street.root, nullptr);
    street.root->setLocalZOrder(1000);
    street.buildings[1]->removeChildByTag(2001);
    street.buildings[1]->removeChildByTag(3001);
    street.bubbles[1]->findChildByName("Image_jie")->setVisible(false);
    street.bubbles[1]->findChildByName("Image_time")->setVisible(true);
    dynamic_cast<stage::ui::Text*>(street.bubbles[1]->findChildByName("Image_time")->getChildByName("Text_1"))
        ->setString(" 04 : 59 ");
    dynamic_cast<stage::ui::Text*>(street.bubbles[0]->findChildByName("Text_1"))->setString("5");
    dynamic_cast<stage::ui::Text*>(street.bubbles[2]->findChildByName("Text_1"))->setString("10");
    dynamic_cast<stage::ui::Text*>(street.bubbles[2]->findChildByName("Text_num"))->setString("10");
    // The tool bar over it as the hub leaves it: only the coin display and the upper row.
    if (getenv("HUB_WITH_MENU")) {
        Node* menu = stage::ui::LayoutReader::createNode("menu.csb");
        for (const char* hidden : {"Panel_menu", "Panel_return", "Panel_lucky"})
            menu->findChildByName(hidden)->setVisible(false);
        menu->findChildByName("Panel_xia")->getChildByName("Button_left")->setVisible(false);
        menu->findChildByName("Panel_shang")->getChildByName("Button_right")->setVisible(false);
        street.root->addChild(menu, 10);
    }
    game.frames(20);
    const std::string png = game.shot("hub_street.png");
    ASSERT_FALSE(png.empty());
    // The hair salon's wall shows at its centre, not the street behind it.
    const uint32_t wall = game.shotPixel(Vec2(165, 250));
    const uint32_t grass = game.shotPixel(Vec2(320, 420));
    EXPECT_NE(wall, grass);
    const uint32_t cloud = game.shotPixel(Vec2(475, 250));

    // Everything open: no clouds or padlocks, counts on the makeup and dress shops, no bubble on
    // the free-play one.
    for (int i = 1; i < 4; ++i) {
        street.buildings[i]->removeChildByTag(2000 + i);
        street.buildings[i]->removeChildByTag(3000 + i);
        street.bubbles[i]->findChildByName("Image_jie")->setVisible(false);
        street.bubbles[i]->findChildByName("Image_time")->setVisible(i == 1);
        street.bubbles[i]->findChildByName("Image_ren")->setVisible(i == 2);
    }
    street.bubbles[3]->removeFromParent();
    dynamic_cast<stage::ui::Text*>(street.bubbles[2]->findChildByName("Text_1"))->setString("3");
    game.frames(20);
    ASSERT_FALSE(game.shot("hub_street_open.png").empty());
    // The dress shop shows where its cloud was.
    EXPECT_NE(game.shotPixel(Vec2(475, 250)), cloud);
}

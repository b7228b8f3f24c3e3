// The layouts of the hair room, the result popups, the order card and the achievement popup, loaded
// through the layout reader as the forms load them: every child the forms look up is there with the
// kind they cast it to, and the pictures the forms put on those children exist. A missing picture
// is a fallback line, which fails the test by itself.

#include "support/TestSupport.h"

#include "stage/base/Json.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Node.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/ScrollView.h"
#include "stage/ui/Widget.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace stage;

namespace {

class RoomLayouts : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        FileUtils::getInstance()->addSearchPath("res");
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        ui::LayoutReader::purgeCache();
    }
};

// A path of names joined by "/", each found depth-first below the one before.
Node* lookup(Node* root, const std::string& path) {
    Node* at = root;
    std::stringstream parts(path);
    std::string name;
    while (at && std::getline(parts, name, '/'))
        at = at->findChildByName(name);
    return at;
}

struct Lookup {
    std::string path;
    std::string type; // typeName() of the node the form casts it to
};

struct LayoutCase {
    std::vector<std::string> files; // the language variants share every name
    std::vector<Lookup> lookups;
    std::vector<std::string> touchable = {}; // the forms attach touch handlers to these
};

std::vector<Lookup> hairLookups() {
    std::vector<Lookup> l = {
        {"Panel_menu_bg", "Panel"},
        {"Panel_daojulan", "Panel"},
        {"Panel_daojulan_free", "Panel"},
        {"Panel_star", "Panel"},
        {"Panel_star_free", "Panel"},
        {"Panel_submenu_bg", "Panel"},
        {"Panel_submenu_bg/ScrollView_submenu", "ScrollView"},
        {"Panel_submenu_bg/Image_templete", "ImageView"},
        {"Panel_daojulan/Image_xiaoyan", "ImageView"},
    };
    for (int n = 1; n <= 13; ++n) {
        l.push_back({"Panel_daojulan/Image_" + std::to_string(n), "ImageView"});
        l.push_back({"Panel_daojulan/Image_di_" + std::to_string(n), "ImageView"});
    }
    for (int j = 0; j < 3; ++j)
        l.push_back({"Panel_daojulan/dui_" + std::to_string(j), "Sprite"});
    for (int k = 1; k <= 6; ++k)
        l.push_back({"Panel_star/Image_" + std::to_string(k), "ImageView"});
    return l;
}

const std::vector<LayoutCase>& layouts() {
    static const std::vector<LayoutCase> cases = {
        {{"hair.csb"}, hairLookups()},
        {{"comparison.csb", "comparison_CH.csb"},
         {{"Panel_11", "Panel"},
          {"Panel_1", "Panel"},
          {"Panel_1/Button_over", "Button"},
          {"Panel_1/Button_agen", "Button"},
          {"Panel_1/Image_close", "ImageView"},
          {"Image_data", "ImageView"},
          {"Image_data/Button_doub", "Button"},
          {"Image_data/LoadingBar_1", "LoadingBar"},
          {"Image_data/AtlasLabel_ex", "TextAtlas"},
          {"Image_data/AtlasLabel_du", "TextAtlas"},
          {"Image_data/text_du", "Text"},
          {"Image_data/AtlasLabel_jin", "TextAtlas"},
          {"Image_bg/Panel_2/Panel_2_0", "Panel"},
          {"Image_bg/Panel_2/Panel_dress", "Panel"},
          {"Image_bg_0/Panel_2_0/Panel_hair", "Panel"},
          {"Image_bg_0/Panel_2_0/Panel_dress", "Panel"}},
         {"Button_over", "Button_agen", "Button_doub"}},
        {{"congratulation.csb"}, {{"Panel_geceng", "Panel"}, {"Panel_pos", "Panel"}}},
        {{"common/Ani_glob.csb"},
         {{"Image_1", "ImageView"},
          {"Image_1/AtlasLabel_1", "TextAtlas"},
          {"Image_1_cn", "ImageView"},
          {"Image_1_cn/AtlasLabel_1", "TextAtlas"}}},
        {{"propslist.csb"}, {{"Panel_1", "Panel"}, {"Panel_3", "Panel"}}},
        {{"task.csb"},
         {{"Panel_3", "Panel"},
          {"Panel_touch", "Panel"},
          {"Image_bg", "ImageView"},
          {"Image_bg/Panel_1/Panel_1_0", "Panel"},
          {"Image_bg/Panel_1/Panel_dress", "Panel"},
          {"Panel_makeup", "Panel"},
          {"Image_rest", "ImageView"},
          {"Image_rest/AtlasLabel_1", "TextAtlas"},
          {"common_bg/Text", "Text"},
          {"common_bg/Text_CH", "Text"},
          {"Image", "ImageView"},
          {"Button_close", "Button"}},
         {"Image_rest", "Image"}},
        {{"Achievement.csb"},
         {{"Panel_geceng", "Panel"},
          {"Image_bg", "ImageView"},
          {"biaoti", "ImageView"},
          {"biaoti/Image_2", "ImageView"},
          {"biaoti/ScrollView_cheng", "ScrollView"},
          {"Image_close", "ImageView"},
          {"Image_gold_bg", "ImageView"},
          {"Image_gold_bg/AtlasLabel_value", "TextAtlas"},
          {"Image_gold_bg/Image_plus", "ImageView"}},
         {"Image_close"}},
    };
    return cases;
}

rapidjson::Document readRes(const std::string& rel) {
    rapidjson::Document doc;
    const std::string text = FileUtils::getInstance()->getStringFromFile("res/" + rel);
    doc.Parse(text.c_str(), text.size());
    return doc;
}

} // namespace

TEST_F(RoomLayouts, EveryLookedUpChildIsThereWithItsKind) {
    for (const auto& layout : layouts()) {
        for (const auto& file : layout.files) {
            SCOPED_TRACE(file);
            Node* root = ui::LayoutReader::createNode(file);
            ASSERT_NE(root, nullptr);
            for (const auto& l : layout.lookups) {
                Node* n = lookup(root, l.path);
                ASSERT_NE(n, nullptr) << l.path;
                EXPECT_EQ(n->typeName(), l.type) << l.path;
            }
            for (const auto& name : layout.touchable) {
                auto* widget = dynamic_cast<ui::Widget*>(root->findChildByName(name));
                ASSERT_NE(widget, nullptr) << name;
                EXPECT_TRUE(widget->isTouchEnabled()) << name;
            }
        }
    }
}

// The washing tools and their check marks stand on the first page; every icon stands whole on one
// page, on its own base, and every later page has something to use.
TEST_F(RoomLayouts, HairToolsStandOnTheirPages) {
    Node* root = ui::LayoutReader::createNode("hair.csb");
    ASSERT_NE(root, nullptr);
    Node* panel = root->findChildByName("Panel_daojulan");
    ASSERT_NE(panel, nullptr);
    std::vector<int> iconsPerPage(6, 0);
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        Node* icon = panel->findChildByName("Image_" + std::to_string(n));
        Node* base = panel->findChildByName("Image_di_" + std::to_string(n));
        ASSERT_TRUE(icon && base);
        const Rect box = icon->getBoundingBox();
        const int page = static_cast<int>(box.getMinX() / 640);
        ASSERT_GE(page, 0);
        ASSERT_LT(page, 6);
        EXPECT_LE(box.getMaxX(), (page + 1) * 640.0f);
        EXPECT_TRUE(base->getBoundingBox().containsPoint(icon->getPosition()));
        EXPECT_TRUE(dynamic_cast<ui::Widget*>(icon)->isTouchEnabled());
        if (n <= 3) {
            EXPECT_EQ(page, 0);
        }
        ++iconsPerPage[page];
    }
    for (int page = 1; page < 6; ++page)
        EXPECT_GT(iconsPerPage[page], 0) << page;
    EXPECT_EQ(iconsPerPage[0], 3);

    for (int j = 0; j < 3; ++j) {
        Node* mark = panel->findChildByName("dui_" + std::to_string(j));
        ASSERT_NE(mark, nullptr);
        EXPECT_LT(mark->getPosition().x, 640);
        EXPECT_FALSE(mark->isVisible()); // shown once its washing step is done
    }
    // The page dots are tagged by page, as the dot refresh finds them.
    Node* dots = root->findChildByName("Panel_star");
    ASSERT_NE(dots, nullptr);
    for (int k = 1; k <= 6; ++k) {
        Node* dot = lookup(dots, "Image_" + std::to_string(k));
        ASSERT_NE(dot, nullptr) << k;
        EXPECT_EQ(dot->getTag(), k - 1);
    }
    auto* list = dynamic_cast<ui::ScrollView*>(root->findChildByName("ScrollView_submenu"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isScrollBarEnabled());
}

// The level-up popup shows the card named after the number of new tools: every level a player can
// reach has one, with a ring per tool.
TEST_F(RoomLayouts, LevelUpListHasACardForEveryLevelsNewTools) {
    const rapidjson::Document items = readRes("Config/Item.json");
    ASSERT_TRUE(items.IsArray());
    std::map<int, int> perLevel;
    for (const auto& item : items.GetArray()) {
        const int id = item["ID"].GetInt();
        if (std::string(item["Image"].GetString()) == "NA" || id == 39) continue;
        const int level = item["UnlockLevel"].GetInt();
        if (level >= 2) ++perLevel[level]; // level 1 is where every player starts
    }
    ASSERT_FALSE(perLevel.empty());
    Node* root = ui::LayoutReader::createNode("propslist.csb");
    ASSERT_NE(root, nullptr);
    Node* cards = root->findChildByName("Panel_3");
    ASSERT_NE(cards, nullptr);
    for (const auto& [level, count] : perLevel) {
        SCOPED_TRACE(level);
        Node* card = cards->findChildByName("Image_" + std::to_string(count));
        ASSERT_NE(card, nullptr) << count << " tools";
        EXPECT_FALSE(card->isVisible());
        for (const char* name : {"Image_close", "Atlas", "Atlas_CH", "Text_CH", "Text_1"})
            EXPECT_NE(card->findChildByName(name), nullptr) << name;
        for (int k = 0; k < count; ++k)
            EXPECT_NE(card->findChildByName("Image_quan_" + std::to_string(k)), nullptr) << k;
        auto* close = dynamic_cast<ui::Widget*>(card->findChildByName("Image_close"));
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(close->isTouchEnabled());
    }
}

// The order card closes on a touch outside the rectangle that ends at its position, so the card
// must hang from its top-right corner, and the rectangle must lie on the screen.
TEST_F(RoomLayouts, OrderCardHangsFromItsTopRightCorner) {
    Node* root = ui::LayoutReader::createNode("task.csb");
    ASSERT_NE(root, nullptr);
    Node* card = root->findChildByName("Image_bg");
    ASSERT_NE(card, nullptr);
    const Vec2 p = card->getPosition();
    const Size s = card->getContentSize();
    const Rect keep(p.x - s.width, p.y - s.height, s.width, s.height);
    const Rect box = card->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), keep.getMinX());
    EXPECT_FLOAT_EQ(box.getMinY(), keep.getMinY());
    EXPECT_FLOAT_EQ(box.getMaxX(), keep.getMaxX());
    EXPECT_FLOAT_EQ(box.getMaxY(), keep.getMaxY());
    EXPECT_TRUE(Rect(0, 0, 640, 960).containsPoint(Vec2(keep.getMinX(), keep.getMinY())));
    EXPECT_LE(keep.getMaxX(), 640);
    EXPECT_LE(keep.getMaxY(), 960);
    // The close button stays hidden and out of reach.
    auto* close = dynamic_cast<ui::Widget*>(root->findChildByName("Button_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
}

// Pictures and effects the forms load by name beside their layouts.
TEST_F(RoomLayouts, PicturesAndEffectsTheFormsNameExist) {
    for (const char* picture :
         {"res/common/common_button_suo.png", "res/common/common_daojulan_xia_yeshu01.png",
          "res/common/common_daojulan_xia_yeshu02.png", "res/UI_CH/hair_daoju_zengfaye.png",
          "res/common/common_tankuang_shengji_4.png", "res/UI_CH/common_tankuang_shengji_5.png",
          "res/UI_CH/common_tankuang_shengji_6.png", "res/common/common_button_suo_daoju.png"})
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(picture)) << picture;
    for (const char* effect :
         {"res/effect/effect_huodedaoju_star2.plist", "res/effect/effect_jiesuo.plist"}) {
        RefPtr<ParticleSystem> system(ParticleSystem::create(effect));
        EXPECT_TRUE(system) << effect;
    }
}

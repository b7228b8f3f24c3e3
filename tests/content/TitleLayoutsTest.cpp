// The layouts of the title screens and the dialogs, read as the documents they are: every child
// the screens look up is there, the ones hooked as buttons take touches, every picture exists.

#include "content/ResFiles.h"

#include "stage/base/Json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
     {"Image_bg", "Panel_person", "Panel_star", "Panel_biaoti", "Button_mini", "Button_setting",
      "Button_more", "Button_coins", "Button_game", "Panel_touch", "Text_tip"},
     {"Button_mini", "Button_setting", "Button_game"}},
    {{"messagebox.csb", "messagebox_CH.csb"},
     {"Panel_geceng", "Image_bg", "Text_text", "Image_10", "Text_1", "AtlasLabel_1", "Button_ok",
      "Button_yes", "Button_no", "Panel_1"},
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

// Layout documents are read here as plain JSON, node by node, as the layout reader sees them.
rapidjson::Document readLayout(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(contenttest::readRes(name).c_str());
    return doc;
}

using contenttest::resExists;

using Visit = std::function<void(const rapidjson::Value& node, const std::vector<std::string>& path)>;

void walk(const rapidjson::Value& node, std::vector<std::string>& path, const Visit& visit) {
    path.push_back(node.HasMember("name") && node["name"].IsString() ? node["name"].GetString() : "");
    visit(node, path);
    if (node.HasMember("children") && node["children"].IsArray())
        for (const auto& child : node["children"].GetArray())
            walk(child, path, visit);
    path.pop_back();
}

// The first node of that name in depth-first order, as lookups find it; null when absent.
const rapidjson::Value* find(const rapidjson::Value& root, const std::string& name,
                             std::vector<std::string>* pathOut = nullptr) {
    const rapidjson::Value* found = nullptr;
    std::vector<std::string> path;
    walk(root, path, [&](const rapidjson::Value& node, const std::vector<std::string>& at) {
        if (!found && at.back() == name) {
            found = &node;
            if (pathOut) *pathOut = at;
        }
    });
    return found;
}

bool takesTouches(const rapidjson::Value& node) {
    const std::string type = node["type"].GetString();
    if (node.HasMember("touch")) return node["touch"].GetBool();
    return type == "Button" || type == "TextField";
}

} // namespace

TEST(TitleLayouts, EveryLookedUpChildIsThereAndButtonsTakeTouches) {
    for (const auto& layout : kLayouts) {
        for (const auto& file : layout.files) {
            SCOPED_TRACE(file);
            const rapidjson::Document doc = readLayout(file);
            ASSERT_TRUE(doc.IsObject() && doc.HasMember("root"));
            EXPECT_EQ(doc["layout"].GetInt(), 1);
            const rapidjson::Value& root = doc["root"];
            for (const auto& name : layout.children)
                EXPECT_NE(find(root, name), nullptr) << name;
            for (const auto& name : layout.touchable) {
                const rapidjson::Value* node = find(root, name);
                ASSERT_NE(node, nullptr) << name;
                EXPECT_TRUE(takesTouches(*node)) << name;
            }
            // Every picture a node names is committed (a missing one would be a fallback line).
            std::vector<std::string> path;
            walk(root, path, [&](const rapidjson::Value& node, const std::vector<std::string>& at) {
                for (const char* key : {"image", "normal", "pressed", "disabled", "atlas", "bgImage"}) {
                    if (node.HasMember(key)) {
                        EXPECT_TRUE(resExists(node[key].GetString()))
                            << at.back() << " " << node[key].GetString();
                    }
                }
            });
        }
    }
}

// One file serves two forms: the coin-or-video offer looks its widgets up from the root and must
// land in its own card, the tool purchase looks them up inside its card.
TEST(TitleLayouts, PurchaseDialogWidgetsBelongToTheCardThatShows) {
    for (const char* file : {"Dialog_image.csb", "Dialog_image_CH.csb"}) {
        SCOPED_TRACE(file);
        const rapidjson::Document doc = readLayout(file);
        ASSERT_TRUE(doc.IsObject());
        const rapidjson::Value* purchase = find(doc["root"], "common_diban_Item");
        ASSERT_NE(purchase, nullptr);
        for (const char* name :
             {"Text_1", "AtlasLabel_1", "Image_icon", "Image_close", "Button_coin", "Button_video"}) {
            std::vector<std::string> path;
            ASSERT_NE(find(doc["root"], name, &path), nullptr) << name;
            EXPECT_EQ(path[1], "common_diban_1") << name;
        }
        for (const char* name : {"Text_1", "AtlasLabel_1", "Image_icon", "Image_close", "Button_coin"})
            EXPECT_NE(find(*purchase, name), nullptr) << name;
    }
}

// The loading caption loops "ani_loading", and every track moves a node the file has.
TEST(TitleLayouts, LoadingCaptionTimelineLoopsOverItsOwnNodes) {
    const rapidjson::Document doc = readLayout("res/logo/Ani_logo.csb");
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("animations"));
    const rapidjson::Value* loading = nullptr;
    for (const auto& a : doc["animations"].GetArray())
        if (std::string(a["name"].GetString()) == "ani_loading") loading = &a;
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE((*loading)["loop"].GetBool());
    const int frames = (*loading)["frames"].GetInt();
    for (const auto& track : (*loading)["tracks"].GetArray()) {
        const std::string target = track["node"].GetString();
        EXPECT_NE(find(doc["root"], target), nullptr) << target;
        int last = -1;
        for (const auto& key : track["keys"].GetArray()) {
            EXPECT_GT(key["f"].GetInt(), last) << target; // rising frames
            last = key["f"].GetInt();
        }
        EXPECT_LE(last, frames) << target;
    }
}

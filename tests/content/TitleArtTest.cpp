// The committed title-screen art must hang together: the names the screens look up exist, every
// region a skeleton uses is in its atlas with the same size, and the atlas fits its page.

#include "content/ResFiles.h"
#include "stage/base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using contenttest::pngSize;
using contenttest::readRes;
using contenttest::resExists;

// Both pairs stay 0 until their line is read, so a region with no size line ends with a w of 0 and
// fails the check in the skeleton test.
struct AtlasRegion {
    int x = 0, y = 0, w = 0, h = 0;
};

// Holds a single page: its file name, the size the atlas states for it, and the regions by name.
struct Atlas {
    std::string page;
    int width = 0, height = 0;
    std::map<std::string, AtlasRegion> regions;
};

// Reads line by line and keeps two things between lines: whether the page is named yet, and the
// region that indented lines belong to. After the lines "logo.png", "size: 512,256", "logo" and "
// size: 300, 120" the page is 512 x 256 and the region logo is 300 x 120.
Atlas readAtlas(const std::string& rel) {
    Atlas atlas;
    std::istringstream in(readRes(rel));
    std::string line, current;
    while (std::getline(in, line)) {
        // Skipping blank lines also makes line[0] below valid.
        if (line.empty()) continue;
        const bool indented = line[0] == ' ';
        const auto colon = line.find(':');
        // A line without a colon is a name: the first one is the page, each later one starts a
        // region. The region enters the map at once, even if no attribute follows.
        if (colon == std::string::npos) {
            if (atlas.page.empty())
                atlas.page = line;
            else
                current = line, atlas.regions[current];
            continue;
        }
        // The key runs from the first character that is not a space up to the colon: in "  size:
        // 300, 120" that is 4 characters from position 2.
        const std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
        int a = 0, b = 0;
        // Spaces around the numbers are optional. A value that is not numeric leaves both at 0,
        // which does no harm because only "size" and "xy" are used below.
        std::sscanf(line.c_str() + colon + 1, " %d , %d", &a, &b);
        // "size" occurs on both levels, and only the indentation tells the page's size from a
        // region's.
        if (!indented && key == "size") atlas.width = a, atlas.height = b;
        if (indented && key == "xy") atlas.regions[current].x = a, atlas.regions[current].y = b;
        if (indented && key == "size") atlas.regions[current].w = a, atlas.regions[current].h = b;
    }
    return atlas;
}

// Both sets are minimums: a skeleton may have more animations and slots than are listed here.
struct SkeletonCase {
    const char* base;                 // res-relative, without extension
    std::set<std::string> animations; // what the screens play
    std::set<std::string> slots;      // what the screens look up
};

class TitleSkeleton : public ::testing::TestWithParam<SkeletonCase> {};

TEST_P(TitleSkeleton, NamesRegionsAndPageAgree) {
    const SkeletonCase& c = GetParam();
    rapidjson::Document doc;
    doc.Parse(readRes(std::string(c.base) + ".json").c_str());
    ASSERT_FALSE(doc.HasParseError()) << c.base;
    ASSERT_TRUE(doc.IsObject());
    // Spine data is tied to the version of the runtime that reads it, so an export from another
    // editor version should fail here first.
    EXPECT_STREQ(doc["skeleton"]["spine"].GetString(), "3.8.99");

    const Atlas atlas = readAtlas(std::string(c.base) + ".atlas");
    // The atlas names its page relative to itself: "home/logo" gives "home/". Without a slash,
    // npos + 1 wraps to 0 and the folder is empty.
    const std::string dir = std::string(c.base).substr(0, std::string(c.base).rfind('/') + 1);
    const auto page = pngSize(dir + atlas.page);
    // Regions are given in pixels of the stated page size, so a page picture of another size would
    // have the wrong pieces cut from it.
    EXPECT_EQ(page.first, atlas.width);
    EXPECT_EQ(page.second, atlas.height);
    for (const auto& [name, r] : atlas.regions) {
        EXPECT_GT(r.w, 0) << name;
        // The far edge may touch the page's border, hence less or equal.
        EXPECT_LE(r.x + r.w, atlas.width) << name;
        EXPECT_LE(r.y + r.h, atlas.height) << name;
    }

    std::set<std::string> bones, slots;
    // The set grows as the bones are read, so a parent must stand before its children in the file,
    // not merely exist somewhere in it.
    for (const auto& b : doc["bones"].GetArray()) {
        if (b.HasMember("parent")) {
            EXPECT_TRUE(bones.count(b["parent"].GetString())) << b["name"].GetString();
        }
        bones.insert(b["name"].GetString());
    }
    for (const auto& s : doc["slots"].GetArray()) {
        EXPECT_TRUE(bones.count(s["bone"].GetString()));
        slots.insert(s["name"].GetString());
    }
    for (const auto& want : c.slots)
        EXPECT_TRUE(slots.count(want)) << c.base << " lacks slot " << want;

    const auto& skin = doc["skins"][0];
    EXPECT_STREQ(skin["name"].GetString(), "default");
    // Attachments are nested by slot name, then by attachment name.
    for (const auto& slot : skin["attachments"].GetObject()) {
        EXPECT_TRUE(slots.count(slot.name.GetString()));
        for (const auto& att : slot.value.GetObject()) {
            const std::string name = att.name.GetString();
            // In Spine's JSON an attachment without a type is a plain picture region. The one
            // other kind accepted here is the bounding box, which has no picture and so skips the
            // atlas lookup. Its vertices are x, y pairs: 4 corners make 8 numbers.
            if (att.value.HasMember("type")) {
                EXPECT_STREQ(att.value["type"].GetString(), "boundingbox");
                EXPECT_EQ(att.value["vertices"].Size(), 2 * att.value["vertexCount"].GetUint());
                continue;
            }
            auto it = atlas.regions.find(name);
            // This has to be an ASSERT, since the next lines read through the iterator.
            ASSERT_NE(it, atlas.regions.end()) << c.base << ": no region " << name;
            EXPECT_EQ(it->second.w, att.value["width"].GetInt()) << name;
            EXPECT_EQ(it->second.h, att.value["height"].GetInt()) << name;
        }
    }
    for (const auto& want : c.animations)
        EXPECT_TRUE(doc["animations"].HasMember(want.c_str())) << c.base << " lacks animation " << want;
}

INSTANTIATE_TEST_SUITE_P(Content, TitleSkeleton,
                         ::testing::Values(SkeletonCase{"logo/loading", {"animation"}, {"eyes"}},
                                           SkeletonCase{"home/fengmian", {"stand"}, {"eyes"}},
                                           SkeletonCase{
                                               "home/start", {"chuxian", "xunhuan", "start"}, {"collision"}},
                                           SkeletonCase{"home/logo", {"animation"}, {"logo"}}),
                         [](const ::testing::TestParamInfo<SkeletonCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "home/start" becomes "home_start".
                             std::string name = info.param.base;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

TEST(TitleArt, StartButtonHitPolygonCoversTheButtonFace) {
    rapidjson::Document doc;
    doc.Parse(readRes("home/start.json").c_str());
    ASSERT_TRUE(doc.IsObject());
    // The first "collision" is the slot, the second the attachment in it.
    const auto& box = doc["skins"][0]["attachments"]["collision"]["collision"];
    ASSERT_TRUE(box.IsObject());
    // The limits start inside out so that the first vertex replaces them all. With no vertices
    // they stay so, and the checks below fail.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    const auto& v = box["vertices"];
    // Even places hold x and odd places y. Only the outermost values are kept, so the checks are
    // about the polygon's extent.
    for (rapidjson::SizeType i = 0; i + 1 < v.Size(); i += 2) {
        minX = std::min(minX, v[i].GetDouble());
        maxX = std::max(maxX, v[i].GetDouble());
        minY = std::min(minY, v[i + 1].GetDouble());
        maxY = std::max(maxY, v[i + 1].GetDouble());
    }
    // The skeleton's origin is the button's centre; the face is 200 across.
    EXPECT_LE(minX, -95);
    // Half of 200 is 100, so a limit of 95 lets the polygon end 5 units short of the face on each
    // side.
    EXPECT_GE(maxX, 95);
    EXPECT_LE(minY, -95);
    EXPECT_GE(maxY, 95);
}

TEST(TitleArt, ChineseTitleFitsTheLogoAttachment) {
    const Atlas atlas = readAtlas("home/logo.atlas");
    // Without this check at() below would throw for an absent region instead of failing with a
    // message.
    ASSERT_TRUE(atlas.regions.count("logo"));
    const auto zh = pngSize("UI_CH/log.png");
    // The sizes must be equal, not just small enough, so that the picture can stand in for the
    // region without being stretched.
    EXPECT_EQ(zh.first, atlas.regions.at("logo").w);
    EXPECT_EQ(zh.second, atlas.regions.at("logo").h);
}

TEST(TitleArt, NamedPicturesExistWithTheirSizes) {
    struct Case {
        const char* rel;
        int w, h; // 0 when any size will do
    };
    const Case cases[] = {
        {"common/shuzi.png", 200, 28}, // ten 20 x 28 digit cells
        {"common/shuzi_gold.png", 200, 28},
        {"logo/logo_bg.png", 640, 1140},
        {"home/home_bg.png", 640, 1140},
        {"imgs/xinzeng/ShapImage.png", 520, 560},
        {"UI_CH/ShapImage.png", 520, 560},
        {"logo/logo_loading.png", 0, 0},
        {"UI_CH/logo_loading.png", 0, 0},
        {"common/common_button_suo.png", 0, 0},
        {"common/common_button_suo_daoju.png", 0, 0},
        {"common/common_daojulan_xia_yeshu01.png", 0, 0},
        {"common/common_daojulan_xia_yeshu02.png", 0, 0},
        {"common/common_tankuang_shengji_4.png", 0, 0},
        {"UI_CH/common_tankuang_shengji_5.png", 0, 0},
        {"UI_CH/common_tankuang_shengji_6.png", 0, 0},
        {"common/common_gold.png", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = pngSize(c.rel);
        EXPECT_GT(size.first, 0) << c.rel << " missing or not a PNG";
        // A width of 0 in the table leaves only the check above, that the picture can be read at
        // all.
        if (c.w) {
            EXPECT_EQ(size, std::make_pair(c.w, c.h)) << c.rel;
        }
    }
}

TEST(TitleArt, PlaceholderManifestListsExistingPictures) {
    rapidjson::Document doc;
    doc.Parse(readRes("placeholders.json").c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsArray());
    for (const auto& v : doc.GetArray()) {
        ASSERT_TRUE(v.IsString());
        // Layouts listed here come with the screens that play them; pictures must exist.
        const std::string entry = v.GetString();
        // The length check keeps size() - 4 from wrapping below zero. "a.png" is compared from
        // position 1, and entries with another ending are only required to be strings.
        if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".png") == 0) {
            EXPECT_TRUE(resExists(entry)) << entry;
        }
    }
}

} // namespace

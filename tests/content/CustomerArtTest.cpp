// The customer's committed art must fit together: every hair picture and every head overlay shares
// the head template's canvas, and the dressing skeleton mirrors the right-hand hair twins.

#include "content/ResFiles.h"
#include "stage/base/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using contenttest::pngSize;
using contenttest::readRes;

// Width first, then height, the order pngSize returns. A missing or non-PNG file reads as 0 x 0
// and so fails the comparison.
constexpr std::pair<int, int> kHeadTemplate{400, 500};

TEST(CustomerArt, EveryHeadPictureSharesTheTemplateCanvas) {
    rapidjson::Document hairs;
    const std::string text = readRes("Config/Hair.json");
    // An unreadable file arrives as empty text, which fails to parse and leaves the document null,
    // so the array check stops the test before anything is indexed.
    hairs.Parse(text.c_str(), text.size());
    ASSERT_TRUE(hairs.IsArray());
    // The count is exact: adding or removing a hair entry means changing it here too.
    ASSERT_EQ(hairs.Size(), 120u);
    for (const auto& h : hairs.GetArray())
        EXPECT_EQ(pngSize(h["Image"].GetString()), kHeadTemplate) << h["Image"].GetString();
    // Twelve names, from hair/hair_zangfa_01.png to hair/hair_shuye_04.png; the fixed "_0" only
    // suits one-digit lengths.
    for (const char* kind : {"zangfa", "hui", "shuye"})
        for (int length = 1; length <= 4; ++length) {
            const std::string name =
                std::string("hair/hair_") + kind + "_0" + std::to_string(length) + ".png";
            EXPECT_EQ(pngSize(name), kHeadTemplate) << name;
        }
    for (int role = 0; role <= 2; ++role)
        for (const char* picture : {"body_up", "toufa", "spa_toufa"}) {
            const std::string name = "person/role" + std::to_string(role) + "/" + picture + ".png";
            EXPECT_EQ(pngSize(name), kHeadTemplate) << name;
        }
}

TEST(CustomerArt, RightHandHairTwinsAreMirroredOnTheSkeleton) {
    rapidjson::Document doc;
    const std::string text = readRes("person/spine/renwu.json");
    doc.Parse(text.c_str(), text.size());
    ASSERT_TRUE(doc.IsObject());
    const auto& skin = doc["skins"][0]["attachments"];
    struct Case {
        const char* slot;
        bool mirrored;
    };
    for (const Case& c : {Case{"hair1", false}, Case{"hair2", true}, Case{"hair3", false},
                          Case{"hair4", true}, Case{"hair5", false}}) {
        // Must stop the test here, because indexing a missing member is an error in rapidjson.
        ASSERT_TRUE(skin.HasMember(c.slot)) << c.slot;
        // Slot and attachment share one name, hence the double lookup.
        const auto& a = skin[c.slot][c.slot];
        // A scale left out of the JSON counts as 1, so an unscaled picture passes as not mirrored.
        const double sx = a.HasMember("scaleX") ? a["scaleX"].GetDouble() : 1;
        const double sy = a.HasMember("scaleY") ? a["scaleY"].GetDouble() : 1;
        EXPECT_EQ(sx < 0, c.mirrored) << c.slot;
        // Mirroring must not stretch or flip vertically: -0.5 with 0.5 passes, -0.5 with 0.6 or
        // -0.5 fails.
        EXPECT_DOUBLE_EQ(std::abs(sx), sy) << c.slot;
        EXPECT_EQ(a["width"].GetInt(), kHeadTemplate.first) << c.slot;
        EXPECT_EQ(a["height"].GetInt(), kHeadTemplate.second) << c.slot;
    }
}

} // namespace

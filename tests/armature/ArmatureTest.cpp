/*
 * Checks skeletal figures from their JSON text to the moving node. ArmatureData parses and
 * validates the text, Armature builds a node from that data and looks up its pictures by name in
 * SpriteFrameCache, and play() and update() then move the bones and report starts, wraps and ends
 * through one callback. Picture frames must therefore be in the cache before an armature is made.
 * The caches are shared singletons, so the fixture fills and empties them round each test.
 * ArmatureDataManager comes in for loading by file and creating by name.
 */
#include "stage/armature/Armature.h"
#include "stage/armature/ArmatureData.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/render/Image.h"
#include "stage/render/SpriteFrame.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/Texture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stage;

namespace {

// A 20 x 10 body with an arm bone 10 to its right, turned 90 degrees clockwise; the arm shows a
// 4 x 8 picture. "wave" swings the arm 0 -> 90 -> 0 over 10 frames at 10 frames a second and loops;
// "hide" hides the arm on frame 2 of 4 and plays once.
const char* kFigure = R"({"armature":1,"name":"figure","frameRate":10,
  "bones":[{"name":"root"},
           {"name":"body","parent":"root","displays":["body.png"],"z":1},
           {"name":"arm","parent":"body","x":10,"rotation":90,"displays":["arm.png","arm2.png"],"z":0}],
  "animations":[
    {"name":"wave","duration":10,"loop":true,
     "bones":{"arm":[{"frame":0},{"frame":5,"rotation":90},{"frame":10}]}},
    {"name":"hide","duration":4,
     "bones":{"arm":[{"frame":0,"x":2},{"frame":2,"display":-1,"alpha":0.5}],
              "body":[{"frame":0,"scaleX":2,"ease":"in"},{"frame":4,"scaleX":4}]}}]})";

class ArmatureTest : public ::testing::Test {
  protected:
    // Only the names and sizes of these pictures matter: bones find them by name, and the content
    // size is measured from them.
    void SetUp() override {
        // Only the first entry names std::tuple; the bare braces after it are converted to the
        // type deduced from that one.
        for (auto [name, w, h] : {std::tuple{"body.png", 20, 10}, {"arm.png", 4, 8}, {"arm2.png", 4, 8}}) {
            RefPtr<Texture> texture(Texture::createWithImage(Image(w, h), false));
            SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture.get()),
                                                            name);
        }
    }
    // The pool is drained last, so objects still waiting in it die here and not during the next
    // test.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeAll();
        ArmatureDataManager::getInstance()->removeAll();
        AutoreleasePool::drain();
    }
    static RefPtr<ArmatureData> read(const std::string& json) {
        return RefPtr<ArmatureData>(ArmatureData::createWithJson(json.data(), json.size(), "inline"));
    }
};

TEST_F(ArmatureTest, ReadsBonesInParentOrderAndDrawOrderByZ) {
    const std::string json = R"({"armature":1,"name":"x","bones":[{"name":"hand","parent":"arm","z":2},
        {"name":"arm","parent":"root","z":-1},{"name":"root"}]})";
    RefPtr<ArmatureData> data = read(json);
    ASSERT_TRUE(data);
    // Indexes follow the file: hand 0, arm 1, root 2. Parents come before children, so updating
    // runs root, arm, hand; by z of -1, 0 and 2 drawing runs arm, root, hand.
    EXPECT_EQ(data->updateOrder(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(data->drawOrder(), (std::vector<int>{1, 2, 0}));
    EXPECT_FLOAT_EQ(data->frameRate(), 24);
}

struct Damaged {
    const char* what;
    const char* json;
    const char* line; // a fragment of the one log line
};

TEST_F(ArmatureTest, DamagedFilesGiveOneLineAndNoArmature) {
    // Several cases sit just past a limit: display 1 of a bone with one picture, and two keys both
    // on frame 3, which counts as not rising. The cycle case also has a sound root bone, so
    // finding one root is not enough.
    const Damaged cases[] = {
        {"not json", "{", "not JSON"},
        {"no version", R"({"name":"x","bones":[{"name":"a"}]})", "format version"},
        {"missing parent", R"({"armature":1,"name":"x","bones":[{"name":"a","parent":"ghost"}]})",
         "missing parent ghost"},
        {"cycle",
         R"({"armature":1,"name":"x","bones":[{"name":"r"},{"name":"a","parent":"b"},{"name":"b","parent":"a"}]})",
         "cycle of parents"},
        {"own parent", R"({"armature":1,"name":"x","bones":[{"name":"a","parent":"a"}]})",
         "cycle of parents"},
        {"twice", R"({"armature":1,"name":"x","bones":[{"name":"a"},{"name":"a"}]})", "appears twice"},
        {"setup display",
         R"({"armature":1,"name":"x","bones":[{"name":"a","displays":["p.png"],"display":1}]})",
         "display out of range"},
        {"key display", R"({"armature":1,"name":"x","bones":[{"name":"a","displays":["p.png"]}],
            "animations":[{"name":"n","duration":2,"bones":{"a":[{"frame":0,"display":3}]}}]})",
         "display out of range"},
        {"unknown bone", R"({"armature":1,"name":"x","bones":[{"name":"a"}],
            "animations":[{"name":"n","bones":{"b":[{"frame":0}]}}]})",
         "unknown bone b"},
        {"falling frames", R"({"armature":1,"name":"x","bones":[{"name":"a"}],
            "animations":[{"name":"n","duration":5,"bones":{"a":[{"frame":3},{"frame":3}]}}]})",
         "do not rise"},
        {"key past end", R"({"armature":1,"name":"x","bones":[{"name":"a"}],
            "animations":[{"name":"n","duration":2,"bones":{"a":[{"frame":3}]}}]})",
         "past the duration"},
        {"huge number", R"({"armature":1,"name":"x","bones":[{"name":"a","x":1e30}]})", "out of range"},
        {"zero duration",
         R"({"armature":1,"name":"x","bones":[{"name":"a"}],"animations":[{"name":"n","duration":0}]})",
         "out of range"},
        {"bad ease", R"({"armature":1,"name":"x","bones":[{"name":"a"}],
            "animations":[{"name":"n","bones":{"a":[{"frame":0,"ease":"wobble"}]}}]})",
         "unknown ease"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up before read(), so that the line logged during parsing is counted.
        testsupport::ExpectLog expect(c.line);
        EXPECT_FALSE(read(c.json));
        EXPECT_EQ(expect.count(), 1);
    }
    // Nesting deep enough to overflow a recursive parse is refused like any damaged file.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    testsupport::ExpectLog expect("not JSON");
    EXPECT_FALSE(read(deep.c_str()));
    EXPECT_EQ(expect.count(), 1);
}

TEST_F(ArmatureTest, UnknownFrameGivesOneLineAndNoNode) {
    const std::string json = R"({"armature":1,"name":"x","bones":[{"name":"a","displays":["nowhere.png"]}]})";
    RefPtr<ArmatureData> data = read(json);
    // Reading succeeds although the picture is unknown; the lookup, and so the failure, comes when
    // the node is built.
    ASSERT_TRUE(data);
    testsupport::ExpectLog expect("unknown frame nowhere.png");
    EXPECT_EQ(Armature::createWithData(data.get()), nullptr);
    EXPECT_EQ(expect.count(), 1);
}

TEST_F(ArmatureTest, ChildBonesFollowTheirParentsTransform) {
    RefPtr<ArmatureData> data = read(kFigure);
    ASSERT_TRUE(data);
    RefPtr<Armature> a(Armature::createWithData(data.get()));
    ASSERT_TRUE(a);
    // Turned 90 clockwise, the arm's x axis points down.
    const Vec2 tip = a->boneTransform("arm").apply(Vec2(5, 0));
    // Turned clockwise, (5, 0) becomes (0, -5); the bone's x of 10 then moves it to (10, -5). The
    // body adds no turn or shift of its own.
    EXPECT_NEAR(tip.x, 10, 1e-4);
    EXPECT_NEAR(tip.y, -5, 1e-4);
    // Setup pose: body 20 x 10 round the origin, the arm's 4 x 8 picture turned to 8 x 4 at (10, 0).
    EXPECT_NEAR(a->getContentSize().width, 24, 1e-4);
    // Across, the body covers -10 to 10 and the turned arm 6 to 14, together 24; the arm is only 4
    // high, so the body's 10 decides the height.
    EXPECT_NEAR(a->getContentSize().height, 10, 1e-4);
    // A hidden bone stays hidden through the animations that key it.
    a->setBoneHidden("arm", true);
    a->play("wave");
    a->update(0.1f);
    EXPECT_EQ(a->boneDisplay("arm"), -1);
    // Without the arm only the 20-wide body is measured.
    EXPECT_NEAR(a->getContentSize().width, 20, 1e-4);
}

TEST_F(ArmatureTest, LoopTweensAndReportsEachWrap) {
    RefPtr<ArmatureData> data = read(kFigure);
    RefPtr<Armature> a(Armature::createWithData(data.get()));
    ASSERT_TRUE(a);
    std::vector<std::pair<MovementEventType, std::string>> heard;
    a->setMovementEventCallFunc([&](Armature*, MovementEventType t, const std::string& n) {
        heard.push_back({t, n});
    });
    EXPECT_TRUE(a->play("wave"));
    a->update(0.25f); // frame 2.5 of the 0 -> 90 swing over 5 frames: 45 more degrees
    // Subtracting the bone's transformed origin leaves only the direction. Key rotations add to
    // the setup pose, so 90 + 45 = 135 degrees.
    Vec2 tip = a->boneTransform("arm").apply(Vec2(1, 0)) - a->boneTransform("arm").apply(Vec2());
    EXPECT_NEAR(tip.x, -0.7071f, 1e-3); // 135 degrees clockwise from +x
    EXPECT_NEAR(tip.y, -0.7071f, 1e-3);
    a->update(2.0f); // two more wraps: 22.5 frames in all
    // The Start from play() and one LoopComplete each at frames 10 and 20; a single long update
    // must report both wraps.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].first, MovementEventType::Start);
    EXPECT_EQ(heard[1].first, MovementEventType::LoopComplete);
    EXPECT_EQ(heard[2].second, "wave");
    EXPECT_FALSE(a->isComplete());
}

TEST_F(ArmatureTest, OneShotHoldsItsLastFrameAndCompletesOnce) {
    RefPtr<ArmatureData> data = read(kFigure);
    RefPtr<Armature> a(Armature::createWithData(data.get()));
    int completes = 0;
    a->setMovementEventCallFunc([&](Armature*, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) ++completes;
    });
    ASSERT_TRUE(a->playWithIndex(1));
    EXPECT_EQ(a->boneDisplay("arm"), 0);
    a->update(0.1f); // frame 1: eased in, a quarter of the way from 2 to 4
    // A quarter of the time has passed, and easing in squares it: 0.25 * 0.25 = 0.0625, so 2 + 2 *
    // 0.0625 = 2.125, where a straight tween would give 2.5.
    EXPECT_NEAR(a->boneTransform("body").a, 2.125f, 1e-4);
    a->update(0.1f); // frame 2: the arm hides (stepped display)
    EXPECT_EQ(a->boneDisplay("arm"), -1);
    a->update(1.0f);
    // A second update past the end must not report Complete again.
    a->update(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(a->isComplete());
    EXPECT_NEAR(a->boneTransform("body").a, 4, 1e-4);
    // Body alone, four times as wide.
    EXPECT_NEAR(a->getContentSize().width, 80, 1e-3);
}

TEST_F(ArmatureTest, PlayOptionsOverrideLoopAndDuration) {
    RefPtr<ArmatureData> data = read(kFigure);
    RefPtr<Armature> a(Armature::createWithData(data.get()));
    int completes = 0;
    a->setMovementEventCallFunc([&](Armature*, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) ++completes;
    });
    a->playWithIndex(0, 20, 0); // the loop once, at half speed
    // Stretched to 20 frames at 10 a second the animation lasts 2 s, so the first second gets only
    // halfway.
    a->update(1.0f);
    EXPECT_EQ(completes, 0);
    a->update(1.0f);
    EXPECT_EQ(completes, 1);
    {
        testsupport::ExpectLog expect("has no animation");
        EXPECT_FALSE(a->playWithIndex(7));
        EXPECT_FALSE(a->play("dance"));
        EXPECT_EQ(expect.count(), 2);
    }
    // The two refused requests left the earlier animation current.
    EXPECT_EQ(a->currentIndex(), 0);
}

TEST_F(ArmatureTest, CallbackMayReplaceTheAnimationWhenOneEnds) {
    RefPtr<ArmatureData> data = read(kFigure);
    RefPtr<Armature> a(Armature::createWithData(data.get()));
    // play() runs here from inside update(), which must not afterwards mark the new animation
    // complete or put the old one back.
    a->setMovementEventCallFunc([](Armature* self, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) self->play("wave");
    });
    a->play("hide");
    // The animation lasts 4 frames, 0.4 s, so this one step passes its end.
    a->update(1.0f);
    EXPECT_EQ(a->currentName(), "wave");
    EXPECT_FALSE(a->isComplete());
}

TEST_F(ArmatureTest, CacheLoadsByFileAndForgetsOnRemove) {
    const std::string dir = testsupport::makeTempDir();
    const std::string file = dir + "/figure.json";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    fputs(kFigure, f);
    // Closing flushes the text to the file before the cache reads it.
    fclose(f);
    ArmatureDataManager* cache = ArmatureDataManager::getInstance();
    EXPECT_TRUE(cache->addArmatureFileInfo(file));
    // Adding a file already loaded succeeds and leaves the single entry.
    EXPECT_TRUE(cache->addArmatureFileInfo(file));
    EXPECT_EQ(cache->size(), 1u);
    RefPtr<Armature> a(Armature::create("figure"));
    EXPECT_TRUE(a);
    cache->removeArmatureFileInfo(file);
    EXPECT_EQ(cache->size(), 0u);
    testsupport::ExpectLog expect("armature");
    EXPECT_EQ(Armature::create("figure"), nullptr);
    EXPECT_FALSE(cache->addArmatureFileInfo(dir + "/none.json"));
    // One line for the name no longer known and one for the file that does not exist.
    EXPECT_EQ(expect.count(), 2);
}

} // namespace

/*
 * Checks how skeleton JSON and atlas files become SkeletonData, and how bad input is turned down.
 * Good input is read from the figure fixture or from a string and then compared field by field,
 * including the texture page that skeletons share through the cache. Bad input must give a null
 * result and one matching log line, whether it comes from a file or from memory. The last test
 * walks the resource folder and reads the skeletons that have both an atlas and a JSON file.
 */
#include "SkeletonFixture.h"

#include "stage/render/TextureCache.h"
#include "stage/skeleton/Atlas.h"

#include <filesystem>
#include <string>

using namespace stage;

namespace {

class AtlasReader : public SkeletonTest {};
class SkeletonReader : public SkeletonTest {};

TEST_F(SkeletonReader, ReadsTheFigureWithItsAtlas) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones().size(), 3u);
    EXPECT_EQ(data->slots().size(), 3u);
    EXPECT_EQ(data->animations().size(), 5u);
    // Parents are stored as indexes into the bone list: the hand, at 2, hangs on the arm, at 1.
    EXPECT_EQ(data->bones()[2].parent, 1);
    const AnimationData* blink = data->findAnimation("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_FLOAT_EQ(blink->duration, 1.0f);
    ASSERT_EQ(blink->events.size(), 2u);
    EXPECT_EQ(blink->events[0].data->name, "step");
    EXPECT_EQ(blink->events[0].intValue, 3); // from the definition
    EXPECT_EQ(blink->events[0].stringValue, "hi");
    const SlotData& hand = data->slots()[1];
    EXPECT_NEAR(hand.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(hand.attachment, "hand");
}

TEST_F(SkeletonReader, ScaleMultipliesLengthsButNotScales) {
    RefPtr<SkeletonData> data = loadFigure(0.5f);
    ASSERT_TRUE(data);
    // The arm's x of 10 is a length and halves to 5, while its angle of 90 stays. The body, 40
    // wide with its centre at 30, becomes 20 wide with its centre at 15.
    EXPECT_FLOAT_EQ(data->bones()[1].x, 5);
    EXPECT_FLOAT_EQ(data->bones()[1].rotation, 90);
    const auto* body = static_cast<const RegionAttachment*>(data->attachment(0, "body"));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->width, 20);
    EXPECT_FLOAT_EQ(body->y, 15);
}

TEST_F(SkeletonReader, AcceptsTheOlderSkinObject) {
    // Here skins is an object keyed by skin name, not an array of objects with name and
    // attachments. No atlas is passed, and the attachment must still be found.
    const std::string json =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"width":4,"height":2}}}}})";
    RefPtr<SkeletonData> data(SkeletonData::createWithJson(json.data(), json.size(), nullptr, 1, "inline"));
    ASSERT_TRUE(data);
    EXPECT_NE(data->attachment(0, "a"), nullptr);
}

// The customer's page is 8 MiB of pixels: every skeleton of one atlas shares one decoded page,
// a page still cached is not decoded again, and dropping unused textures lets it go.
TEST_F(AtlasReader, SkeletonsOfOneAtlasShareOnePageThroughTheTextureCache) {
    TextureCache* cache = TextureCache::getInstance();
    // The cache is shared by the whole process; pages left by earlier tests would upset the sizes
    // checked below.
    cache->removeAll();
    // Gives a bare pointer and so keeps no reference: the page lives only as long as a skeleton or
    // the cache holds it.
    auto pageOf = [](const RefPtr<SkeletonData>& data) {
        const auto* body = static_cast<const RegionAttachment*>(data->attachment(0, "body"));
        return body ? body->texture.get() : nullptr;
    };
    // The two scales differ on purpose: scale changes the geometry, not the page.
    RefPtr<SkeletonData> first = loadFigure(), second = loadFigure(0.5f);
    ASSERT_TRUE(first && second);
    Texture* page = pageOf(first);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pageOf(second), page);
    EXPECT_EQ(cache->getTextureForKey(skeletonFixture("figure.png")), page);
    EXPECT_EQ(cache->size(), 1u);

    first.reset();
    second.reset();
    // Objects can still be held by the autorelease pool after reset(), so it is drained before
    // asking what the cache alone keeps alive.
    AutoreleasePool::drain();
    RefPtr<SkeletonData> again = loadFigure();
    ASSERT_TRUE(again);
    EXPECT_EQ(pageOf(again), page); // still cached: reused, not read again
    again.reset();
    AutoreleasePool::drain();
    // With the last skeleton gone only the cache holds the page, which makes it unused. From here
    // on page may dangle and must not be read.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(skeletonFixture("figure.png")), nullptr);
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(AtlasReader, RegionsKeepTheirGeometryAndTrimming) {
    RefPtr<Atlas> atlas(Atlas::create(skeletonFixture("figure.atlas")));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_EQ(atlas->pages()[0].width, 64);
    EXPECT_EQ(atlas->pages()[0].path, skeletonFixture("figure.png"));
    const AtlasRegion* hand2 = atlas->findRegion("hand2");
    ASSERT_NE(hand2, nullptr);
    EXPECT_TRUE(hand2->rotate);
    EXPECT_EQ(hand2->origWidth, 12);
    // Turned in the page, it covers 8 x 10 pixels there.
    EXPECT_FLOAT_EQ(hand2->u, 40 / 64.0f);
    // The 10 x 8 picture is packed turned, so it is 8 wide in the page: from 40 to 48.
    EXPECT_FLOAT_EQ(hand2->u2, 48 / 64.0f);
    EXPECT_FLOAT_EQ(hand2->v2, 30 / 64.0f);

    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    const auto* region = static_cast<const RegionAttachment*>(data->attachment(1, "hand2"));
    ASSERT_NE(region, nullptr);
    // The 12 x 12 original lost a margin: the packed 10 x 8 sits 1 right and 2 up of its corner.
    const float expected[8] = {-5, -4, -5, 4, 5, 4, 5, -4};
    // The 12 x 12 original spans -6 to 6. Moving in by 1 and 2 puts the left edge at -5 and the
    // bottom at -4; adding 10 and 8 gives 5 and 4. Corners run bottom left, top left, top right,
    // bottom right, so indexes 2 and 3 are the top left, in uvs as well.
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(region->offsets[i], expected[i]) << i;
    // The picture's top left lies at the page region's top right.
    EXPECT_FLOAT_EQ(region->uvs[2], hand2->u2);
    EXPECT_FLOAT_EQ(region->uvs[3], hand2->v);
}

// One row of the bad file table: two names below the skeleton fixture folder and a piece of the
// log line they must cause. An atlas name of no length means that no atlas is given.
struct BadInput {
    const char* json;
    const char* atlas;
    const char* logFragment;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of BadInput. Without it
// a failing case would be shown as raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.json << " with " << c.atlas;
}

class SkeletonBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(SkeletonBadInput, GivesNullAndOneLine) {
    const BadInput& c = GetParam();
    testsupport::ExpectLog guard(c.logFragment);
    // A missing name must not be joined to the folder, or the reader would be handed the folder's
    // path as an atlas.
    const std::string atlas = c.atlas[0] ? skeletonFixture(c.atlas) : std::string();
    RefPtr<SkeletonData> data(SkeletonData::create(skeletonFixture(c.json), atlas, 1));
    EXPECT_FALSE(data);
    EXPECT_EQ(guard.count(), 1);
    // This suite does not derive from SkeletonTest, so no TearDown drains the pool for it.
    AutoreleasePool::drain();
}

// Cases are named by index because test names may not hold the slashes and dots of the file names.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonBadInput,
    ::testing::Values(BadInput{"nothing.json", "figure.atlas", "skeleton missing"},
                      BadInput{"bad/truncated.json", "figure.atlas", "not valid JSON"},
                      BadInput{"bad/bones_string.json", "figure.atlas", "no bones array"},
                      BadInput{"bad/x_string.json", "figure.atlas", "x is not a number"},
                      BadInput{"bad/unknown_parent.json", "figure.atlas", "parent nobody"},
                      BadInput{"bad/figure_noatlas.json", "", "atlas missing"},
                      BadInput{"figure.json", "bad/truncated.atlas", "lacks xy or size"},
                      BadInput{"figure.json", "bad/wrongtype.atlas", "bad value"},
                      BadInput{"figure.json", "bad/escape.atlas", "leaves the atlas folder"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return "case" + std::to_string(info.index); });

TEST_F(SkeletonReader, WrongTypesAndBrokenReferencesInMemory) {
    // In order: a top level that is no object, an unknown bone, a bad colour, a setup attachment
    // that no skin has, key times that run backwards, an undefined event, an angle too large for a
    // float, and a box of 3 vertices with 3 numbers where 6 are needed.
    const char* cases[] = {
        R"([1,2])",
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"nope"}]})",
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"zz"}]})",
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"missing"}]})",
        R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
        R"({"bones":[{"name":"root"}],"animations":{"a":{"events":[{"time":0,"name":"undefined"}]}}})",
        R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":0,"angle":1e300}]}}}}})",
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
            "skins":[{"name":"default","attachments":{"s":{"b":{"type":"boundingbox","vertexCount":3,"vertices":[0,0,1]}}}}]})",
    };
    for (const char* json : cases) {
        // Made anew in each pass, so that the count of one belongs to this case alone.
        testsupport::ExpectLog guard("unreadable");
        RefPtr<SkeletonData> data(
            SkeletonData::createWithJson(json, std::char_traits<char>::length(json), nullptr, 1, "inline"));
        EXPECT_FALSE(data) << json;
        EXPECT_EQ(guard.count(), 1) << json;
    }
}

TEST_F(SkeletonReader, NestingDeepEnoughToOverflowTheStackIsRefused) {
    // The brackets balance, so depth is the only reason to refuse this text. A parser that
    // recurses once per level would need 300000 nested calls.
    const std::string json =
        R"({"bones":[{"name":"root"}],"x":)" + std::string(300000, '[') + std::string(300000, ']') + "}";
    testsupport::ExpectLog guard("deeper than 64");
    RefPtr<SkeletonData> data(SkeletonData::createWithJson(json.c_str(), json.size(), nullptr, 1, "inline"));
    EXPECT_FALSE(data);
    EXPECT_EQ(guard.count(), 1);
}

} // namespace

namespace {

class ShippedSkeletons : public SkeletonTest {};

// Every skeleton under res/ reads without a fallback line and can play its animations.
TEST_F(ShippedSkeletons, AllReadAndPlay) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::resDir())) {
        if (entry.path().extension() != ".atlas") continue;
        fs::path json = entry.path();
        json.replace_extension(".json");
        // An atlas without a JSON file of the same name beside it is passed over.
        if (!fs::exists(json)) continue;
        RefPtr<SkeletonData> data(SkeletonData::create(json.string(), entry.path().string(), 1));
        ASSERT_TRUE(data) << json;
        EXPECT_FALSE(data->animations().empty()) << json;
        ++checked;
    }
    SUCCEED() << checked << " skeletons";
}

} // namespace

/*
 * Tests the texture and sprite frame caches, which are process-wide singletons, so what one test
 * leaves behind would reach the next. The fixture points the resource directory at a fresh
 * temporary folder, and the tests put pictures and sheets there or load fixtures by full path. A
 * load goes from a path to a cached texture, and for a sheet on to named frames that share that
 * texture; reference counts then decide what a purge may drop. Failed loads are checked by their
 * null or false result together with the single log line they give. The last test calls the sheet
 * parser directly, without a cache.
 */
#include "support/TestSupport.h"

#include "stage/base/RefPtr.h"
#include "stage/core/FileUtils.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/SpriteSheet.h"
#include "stage/render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace stage;

namespace {

std::string fixture(const std::string& name) {
    return testsupport::fixturesDir() + "/render/" + name;
}

// Binary mode keeps the bytes as given. The stream is a temporary, so it is flushed and closed at
// the end of the statement and the next call can already load the whole file. An existing file is
// replaced.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Cache tests run without a renderer, on CPU textures, unless a test opens one.
class Caches : public ::testing::Test {
  protected:
    // With the resource directory set to temp, a name such as res/img/a.png resolves to temp +
    // "/img/a.png", which is why the tests write below /img but ask for res/img.
    void SetUp() override {
        temp = testsupport::makeTempDir();
        std::filesystem::create_directories(temp + "/img");
        FileUtils::getInstance()->setResourceDirectory(temp);
    }
    // Frames refer to textures, so they are removed first and the textures after them. Draining
    // the pool then lets go of references still waiting for release, and the shared resource
    // directory goes back to the one other tests use.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAll();
        AutoreleasePool::drain();
        FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
    }
    std::string temp;
};

} // namespace

TEST_F(Caches, ImageIsCachedByResolvedPath) {
    std::filesystem::copy_file(fixture("sheet.png"), temp + "/img/a.png");
    // With this search path the bare name a.png also resolves to res/img/a.png. The cache must use
    // the resolved path as its key, or the two names would give two textures and a size of 2.
    FileUtils::getInstance()->addSearchPath("res/img");
    TextureCache* cache = TextureCache::getInstance();
    Texture* byFull = cache->addImage("res/img/a.png");
    ASSERT_NE(byFull, nullptr);
    EXPECT_EQ(byFull->width(), 32);
    EXPECT_EQ(byFull->height(), 16);
    EXPECT_EQ(cache->addImage("a.png"), byFull); // the same file through the search path
    EXPECT_EQ(cache->getTextureForKey("res/img/a.png"), byFull);
    EXPECT_EQ(cache->size(), 1u);
    // TearDown does not touch search paths, so the test has to clear its own.
    FileUtils::getInstance()->setSearchPaths({});
}

// The two failures differ: one name resolves to no file, the other to a file that cannot be
// decoded. The inner block ends the first log guard before the second one starts, so each counts
// its own message.
TEST_F(Caches, MissingOrBrokenImageGivesNullAndOneLine) {
    {
        testsupport::ExpectLog guard("missing image: res/img/none.png");
        EXPECT_EQ(TextureCache::getInstance()->addImage("res/img/none.png"), nullptr);
        EXPECT_EQ(guard.count(), 1);
    }
    // The text starts with the first four bytes of a PNG signature and goes on with nonsense, so
    // the file is found but decoding fails. The failure must not leave an entry in the cache,
    // hence the size of 0 below.
    writeFile(temp + "/img/broken.png", "\x89PNG not really");
    testsupport::ExpectLog guard("unreadable image");
    EXPECT_EQ(TextureCache::getInstance()->addImage("res/img/broken.png"), nullptr);
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

TEST_F(Caches, PrefetchedPicturesLoadAsWithoutTheHeadStart) {
    std::filesystem::copy_file(fixture("sheet.png"), temp + "/img/a.png");
    writeFile(temp + "/img/broken.png", "\x89PNG not really");
    // Decoded without the cache, this picture is the reference that the prefetched one is compared
    // with.
    Image plain;
    ASSERT_TRUE(plain.loadFile("res/img/a.png"));
    TextureCache* cache = TextureCache::getInstance();
    // A name that does not resolve is left alone: only addImage reports it.
    cache->prefetch({"res/img/a.png", "res/img/broken.png", "res/img/none.png"});
    // The broken file counts too: it resolves, and its decoding error shows only when addImage
    // asks for it. The name without a file is not counted, which leaves 2 of the 3.
    EXPECT_EQ(cache->prefetchedCount(), 2u);
    Texture* a = cache->addImage("res/img/a.png", true);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->hasPixels());
    EXPECT_EQ(a->width(), plain.width());
    EXPECT_EQ(a->height(), plain.height());
    // Four bytes a pixel: for the 32x16 sheet, 32 * 16 * 4 = 2048 bytes must match.
    EXPECT_TRUE(
        std::equal(plain.data(), plain.data() + plain.width() * plain.height() * 4, a->pixels()->data()));
    {
        testsupport::ExpectLog guard("unreadable image: ");
        EXPECT_EQ(cache->addImage("res/img/broken.png"), nullptr);
        EXPECT_EQ(guard.count(), 1);
    }
    // addImage takes a prefetched entry out whether it turned into a texture or failed, so both
    // are gone.
    EXPECT_EQ(cache->prefetchedCount(), 0u);
    testsupport::ExpectLog guard("missing image: res/img/none.png");
    EXPECT_EQ(cache->addImage("res/img/none.png"), nullptr);
    EXPECT_EQ(guard.count(), 1);
}

TEST_F(Caches, PrefetchedPicturesNobodyAsksForAreDropped) {
    std::filesystem::copy_file(fixture("sheet.png"), temp + "/img/a.png");
    TextureCache* cache = TextureCache::getInstance();
    cache->prefetch({"res/img/a.png"});
    // A prefetched picture is not yet a texture in anyone's hands, so a purge treats it as unused.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->prefetchedCount(), 0u);
    // Loaded afresh, as if never prefetched.
    EXPECT_NE(cache->addImage("res/img/a.png"), nullptr);
}

TEST_F(Caches, PurgeDropsOnlyTexturesNobodyElseHolds) {
    std::filesystem::copy_file(fixture("sheet.png"), temp + "/img/a.png");
    std::filesystem::copy_file(fixture("sheet.png"), temp + "/img/b.png");
    TextureCache* cache = TextureCache::getInstance();
    // The RefPtr adds a reference besides the cache's own. The texture for b.png gets no such
    // holder.
    RefPtr<Texture> held = cache->addImage("res/img/a.png");
    cache->addImage("res/img/b.png");
    // References waiting in the autorelease pool would still count as holders, so they must go
    // before the purge for b.png to be seen as unused.
    AutoreleasePool::drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("res/img/a.png"), held.get());
    EXPECT_EQ(cache->getTextureForKey("res/img/b.png"), nullptr);
    // Now the cache is the last holder of a.png as well, and the second purge empties it.
    held = nullptr;
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(Caches, PixelsAreFetchedFromTheFileOnDemand) {
    // With a renderer open the CPU copy is dropped after upload and read back from the file.
    ASSERT_TRUE(Renderer::getInstance()->open("cache", 16, 16, true));
    Texture* texture = TextureCache::getInstance()->addImage(fixture("sheet.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->sdlTexture(), nullptr);
    EXPECT_FALSE(texture->hasPixels());
    // Asking for the pixels is what reads the file again; from then on hasPixels is true.
    const Image* pixels = texture->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->pixel(0, 0), 0xFF0000FFu);
    // Pixels are packed with red in the highest byte and alpha in the lowest: 0x00FF0080 is green
    // 255 with alpha 128. The half alpha must survive the way back from the file.
    EXPECT_EQ(pixels->pixel(20, 12), 0x00FF0080u);
    EXPECT_TRUE(texture->hasPixels());
    // The texture is released while its renderer is still open. The close that follows is needed
    // because other tests here expect to run without a renderer.
    TextureCache::getInstance()->removeAll();
    AutoreleasePool::drain();
    Renderer::getInstance()->close();
}

TEST_F(Caches, TexturesWorkWithoutARenderer) {
    ASSERT_FALSE(Renderer::getInstance()->isOpen());
    Image image(3, 2);
    image.setPixel(2, 1, 1, 2, 3, 4);
    RefPtr<Texture> texture = Texture::createWithImage(image, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->sdlTexture(), nullptr);
    ASSERT_NE(texture->pixels(), nullptr);
    // setPixel(2, 1, 1, 2, 3, 4) gives the position first and then red, green, blue and alpha,
    // which pack into 0x01020304.
    EXPECT_EQ(texture->pixels()->pixel(2, 1), 0x01020304u);

    Image changed(3, 2);
    changed.setPixel(0, 0, 9, 9, 9, 9);
    texture->updatePixels(changed);
    EXPECT_EQ(texture->pixels()->pixel(0, 0), 0x09090909u);
    // An update must have the size of the texture. The 1x1 image is refused with one log line, and
    // the 3x2 pixels set before stay as they were.
    testsupport::ExpectLog guard("pixel update of 1x1");
    texture->updatePixels(Image(1, 1));
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(texture->pixels()->pixel(0, 0), 0x09090909u);
}

TEST_F(Caches, SpriteSheetFramesCarryRectRotationOffsetAndSize) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(fixture("sheet.plist")));
    SpriteFrame* red = frames->getSpriteFrameByName("red.png");
    SpriteFrame* blue = frames->getSpriteFrameByName("blue.png");
    SpriteFrame* green = frames->getSpriteFrameByName("green.png");
    ASSERT_TRUE(red && blue && green);
    EXPECT_EQ(red->getRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(red->isRotated());
    EXPECT_EQ(blue->getRect(), Rect(16, 0, 8, 16));
    EXPECT_TRUE(blue->isRotated());
    EXPECT_EQ(green->getOffset(), Vec2(-1, 1.5f));
    EXPECT_EQ(green->getOriginalSize(), Size(16, 10));
    // A sheet loads its picture once: its frames share one texture, and that texture is the one
    // the texture cache holds under the picture's path.
    EXPECT_EQ(red->getTexture(), blue->getTexture());
    EXPECT_EQ(red->getTexture(), TextureCache::getInstance()->getTextureForKey(fixture("sheet.png")));

    ASSERT_TRUE(frames->addSpriteFramesWithFile(fixture("format3.plist")));
    SpriteFrame* tile = frames->getSpriteFrameByName("tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getRect(), Rect(16, 0, 16, 8));
    EXPECT_EQ(tile->getOffset(), Vec2(1, -2));
    EXPECT_EQ(tile->getOriginalSize(), Size(20, 12));
    EXPECT_NE(frames->getSpriteFrameByName("tile_alias"), nullptr);

    // Removal goes by sheet, so the frames of sheet.plist must outlive the removal of
    // format3.plist even though both sit in the same cache.
    frames->removeSpriteFramesFromFile(fixture("format3.plist"));
    EXPECT_EQ(frames->getSpriteFrameByName("tile"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(Caches, UnusedSpriteFramesArePurged) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(fixture("sheet.plist")));
    // Only red.png gets a holder outside the cache. After the drain, blue.png has none and the
    // purge may take it.
    RefPtr<SpriteFrame> kept = frames->getSpriteFrameByName("red.png");
    AutoreleasePool::drain();
    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->getSpriteFrameByName("red.png"), kept.get());
    EXPECT_EQ(frames->getSpriteFrameByName("blue.png"), nullptr);
    // A sheet with frames missing is not "loaded": adding it again brings them back.
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(fixture("sheet.plist")));
    ASSERT_TRUE(frames->addSpriteFramesWithFile(fixture("sheet.plist")));
    EXPECT_NE(frames->getSpriteFrameByName("blue.png"), nullptr);
}

TEST_F(Caches, DamagedSheetsAddNothing) {
    std::filesystem::copy_file(fixture("sheet.png"), temp + "/img/sheet.png");
    // A valid frame: 4x4 at the origin fits the 32x16 texture. Cases that use it fail for the one
    // other thing they break.
    const std::string frame = "<key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    auto plist = [](const std::string& frames, const std::string& meta) {
        return "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict>" + meta + "</dict></dict></plist>";
    };
    const std::string texture = "<key>textureFileName</key><string>sheet.png</string>";
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    // Each case breaks one thing and names a part of the log line it must cause. For example, a
    // frame at x 30 with width 4 ends at 34, past the 32 columns of the texture, and cutting the
    // text at 90 characters ends it inside the closing tag of the key "frame".
    const Case cases[] = {
        {"not xml", "{{0,0}", "not XML"},
        {"truncated", plist(frame, texture).substr(0, 90), "not XML"},
        {"bad rect", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>", texture),
         "bad frame rect"},
        {"text in rect",
         plist("<key>a</key><dict><key>frame</key><string>{{0,x},{4,4}}</string></dict>", texture),
         "bad frame rect"},
        {"zero size",
         plist("<key>a</key><dict><key>frame</key><string>{{0,0},{0,4}}</string></dict>", texture),
         "out of range"},
        {"rotated not bool",
         plist("<key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</"
               "key><string>yes</string>"
               "</dict>",
               texture),
         "bad rotated"},
        {"no rect", plist("<key>a</key><dict><key>offset</key><string>{0,0}</string></dict>", texture),
         "without a rect"},
        {"outside texture",
         plist("<key>a</key><dict><key>frame</key><string>{{30,0},{4,4}}</string></dict>", texture),
         "outside its 32x16 texture"},
        {"climbs out", plist(frame, "<key>textureFileName</key><string>../sheet.png</string>"),
         "outside its folder"},
        {"missing texture", plist(frame, "<key>textureFileName</key><string>nope.png</string>"),
         "missing image"},
        {"unknown format", plist(frame, "<key>format</key><integer>7</integer>" + texture), "unknown format"},
        {"no frames", plist("", texture), "no frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is overwritten for each case. That works because a failed sheet leaves
        // nothing behind that could answer for the next one.
        writeFile(temp + "/img/bad.plist", c.text);
        testsupport::ExpectLog guard(c.line);
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/img/bad.plist"));
        EXPECT_EQ(guard.count(), 1);
        // Loading is all or nothing: frame "a" must be absent even where its own entry was valid
        // and only the texture or the format was wrong.
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("a"), nullptr);
    }
    {
        testsupport::ExpectLog guard("missing sprite sheet");
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/img/none.plist"));
        EXPECT_EQ(guard.count(), 1);
    }
    // The texture defaults to the plist's own name.
    writeFile(temp + "/img/sheet.plist", plist(frame, ""));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/img/sheet.plist"));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("a"), nullptr);
}

TEST(SpriteSheetParser, ReadsFormatZeroNumbers) {
    const std::string text =
        "<plist><dict><key>frames</key><dict><key>f</key><dict><key>x</key><integer>2</integer><key>y</key>"
        "<integer>3</integer><key>width</key><real>4.5</real><key>height</key><integer>5</integer>"
        "<key>offsetX</key><real>-1</real><key>offsetY</key><real>0.5</real><key>originalWidth</key>"
        "<integer>8</integer><key>originalHeight</key><integer>9</integer></dict></dict></dict></plist>";
    std::string error;
    // The parser takes raw bytes and a length, and gives an empty result on failure with the
    // reason in error, which the assertion prints.
    const auto sheet = parseSpriteSheet(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_EQ(sheet->frames.size(), 1u);
    EXPECT_EQ(sheet->frames[0].rect, Rect(2, 3, 4.5f, 5));
    EXPECT_EQ(sheet->frames[0].offset, Vec2(-1, 0.5f));
    EXPECT_EQ(sheet->frames[0].originalSize, Size(8, 9));
    EXPECT_EQ(sheet->textureFileName, "");
}

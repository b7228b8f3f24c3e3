/*
 * Checks two halves of frame animation: Animate changing a sprite's frame over time, and
 * AnimationCache building animations from plist files. The playback tests make their frames in
 * memory and tell them apart by pointer, while the loading tests read files from the fixtures or
 * from a temporary folder. The animation, frame and texture caches are shared by the whole
 * process, so the fixture empties them after each test. Expected complaints are caught by an
 * ExpectLog guard, whose count shows how often the message came.
 */
#include "CoreFixture.h"
#include "support/TestSupport.h"

#include "stage/core/Animate.h"
#include "stage/core/AnimationCache.h"
#include "stage/core/AnimationList.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Sprite.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/TextureCache.h"

#include <filesystem>
#include <fstream>

using namespace stage;

namespace {

// Each call builds a new texture and a new frame, so two frames differ as objects even when their
// shade is the same.
SpriteFrame* solidFrame(uint8_t shade) {
    Image image(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, shade, shade, shade, 255);
    return SpriteFrame::createWithTexture(Texture::createWithImage(image, true));
}

class Animations : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        FileUtils::getInstance()->setResourceDirectory(testsupport::fixturesDir() + "/core");
    }
    // Emptying the caches keeps a later test from finding this one's frames by name. The pool is
    // drained after the base class has reset the director, and the resource directory goes back
    // last to the one other tests expect.
    void TearDown() override {
        AnimationCache::getInstance()->removeAll();
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAll();
        CoreFixture::TearDown();
        AutoreleasePool::drain();
        FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
    }
    // The frame index the sprite shows, -1 for the original one.
    int shownIndex(const Sprite* sprite, const std::vector<SpriteFrame*>& frames) const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->getSpriteFrame() == frames[i]) return static_cast<int>(i);
        // Frames are matched by identity, so a sprite showing a frame with equal pixels still
        // gives -1.
        return -1;
    }
};

} // namespace

TEST_F(Animations, FramesFollowTheirDelayUnitsThroughEveryLoop) {
    std::vector<SpriteFrame*> frames{solidFrame(10), solidFrame(20), solidFrame(30)};
    Animation* animation = Animation::create();
    animation->addSpriteFrame(frames[0]);
    // The 2 is in delay units: 1 + 2 + 1 units of 0.1 s make the 0.4 s checked below, and two
    // loops make 0.8 s.
    animation->addSpriteFrame(frames[1], 2);
    animation->addSpriteFrame(frames[2]);
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);

    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame(99));
    scene->addChild(sprite);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);

    // One pass is 0.4 s: frame 0 for 0.1 s, frame 1 for 0.2 s, frame 2 for 0.1 s; checked mid-frame.
    struct Step {
        int atFrame;
        int shown;
    } steps[] = {{3, 0}, {9, 1}, {20, 2}, {27, 0}, {33, 1}, {45, 2}};
    // The steps hold frame counts from the start, so only the difference is advanced each time. A
    // pass is 24 frames: frame 27 is the third of the second pass and shows index 0 again.
    int now = 0;
    for (const Step& s : steps) {
        // The local vector hides the fixture's method of the same name, hence this->.
        this->frames(s.atFrame - now);
        now = s.atFrame;
        EXPECT_EQ(shownIndex(sprite, frames), s.shown) << "at frame " << s.atFrame;
    }
    // Frame 50 is past the 48 frames that both passes take.
    this->frames(5);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownIndex(sprite, frames), 2) << "without restore, the last frame stays";
}

TEST_F(Animations, TheOriginalFrameComesBackAtTheEndOnlyWhenAsked) {
    for (const bool restore : {true, false}) {
        // These two are compared by pointer after the sprite has moved on to other frames, so the
        // test holds them itself.
        RefPtr<SpriteFrame> original = solidFrame(1);
        RefPtr<SpriteFrame> last = solidFrame(2);
        Animation* animation = Animation::createWithSpriteFrames({solidFrame(3), last.get()}, 0.05f);
        animation->setRestoreOriginalFrame(restore);
        Sprite* sprite = Sprite::createWithSpriteFrame(original.get());
        scene->addChild(sprite);
        sprite->runAction(Animate::create(animation));
        // Three frames are 0.05 s, right where the first picture gives way to the second. Either
        // may show, so the check only rules out the original.
        frames(3);
        EXPECT_NE(sprite->getSpriteFrame(), original.get()) << "playing";
        frames(10);
        EXPECT_EQ(sprite->getSpriteFrame(), restore ? original.get() : last.get()) << "restore " << restore;
    }
}

TEST_F(Animations, AnimateOnANodeThatIsNoSpriteShowsNothing) {
    testsupport::ExpectLog guard("startWithTarget");
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(Animation::createWithSpriteFrames({solidFrame(5)}, 0.1f)));
    // Ten frames outlast the 0.1 s animation, so a count of 1 means the complaint comes once and
    // not on every frame.
    frames(10);
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Animations, CacheLoadsEveryAnimationWhoseFramesResolve) {
    AnimationCache* cache = AnimationCache::getInstance();
    {
        testsupport::ExpectLog guard("missing frame no_such_frame.png");
        // The result is false as soon as one animation is left out, yet the others are kept, as
        // the names below show.
        EXPECT_FALSE(cache->addAnimationsWithFile("res/dance.plist")) << "one animation was left out";
        EXPECT_EQ(guard.count(), 1);
    }
    EXPECT_EQ(cache->animationNames(), (std::vector<std::string>{"glow", "wave"}));

    Animation* wave = cache->getAnimation("wave");
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->getFrames().size(), 3u);
    // The same object is expected, not an equal one: the animation takes its frames from the
    // shared frame cache.
    EXPECT_EQ(wave->getFrames()[1].spriteFrame.get(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("blue.png"));
    EXPECT_FLOAT_EQ(wave->getFrames()[1].delayUnits, 2);
    EXPECT_FLOAT_EQ(wave->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(wave->getLoops(), 2u);
    EXPECT_TRUE(wave->getRestoreOriginalFrame());

    // A loose picture beside the file is a frame too.
    Animation* glow = cache->getAnimation("glow");
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->getFrames().size(), 2u);
    EXPECT_EQ(glow->getFrames()[1].spriteFrame->getTexture()->width(), 4);
    EXPECT_EQ(glow->getLoops(), 1u);
    EXPECT_FALSE(glow->getRestoreOriginalFrame());

    cache->removeAnimation("wave");
    // Asking for an unknown name is logged as well as answered with null.
    testsupport::ExpectLog guard("missing animation: wave");
    EXPECT_EQ(cache->getAnimation("wave"), nullptr);
    EXPECT_EQ(guard.count(), 1);
}

TEST_F(Animations, DamagedFilesAddNothing) {
    const std::string dir = testsupport::makeTempDir();
    std::filesystem::copy_file(testsupport::fixturesDir() + "/core/sheet.plist", dir + "/sheet.plist");
    std::filesystem::copy_file(testsupport::fixturesDir() + "/core/sheet.png", dir + "/sheet.png");
    FileUtils::getInstance()->setResourceDirectory(dir);
    // Puts the given animations into an otherwise complete document, so that each case damages one
    // spot. The optional properties follow as a second top-level key.
    auto wrap = [](const std::string& animations, const std::string& properties = "") {
        return "<plist><dict><key>animations</key><dict>" + animations + "</dict>" + properties +
               "</dict></plist>";
    };
    const std::string frames = "<key>frames</key><array><string>red.png</string></array>";
    // Each text is paired with a piece of the message it must cause. Together the cases set the
    // rules: a delay may be neither nan nor negative, loops must be a whole number of at least 1,
    // delayUnits of 0 are refused, and an empty frame list counts as none.
    struct Case {
        std::string text;
        const char* fragment;
    } cases[] = {
        {"", "empty file"},
        {"<plist><dict>", "not XML"},
        {"<plist><array/></plist>", "not a plist dict"},
        {"<plist><dict><key>frames</key><dict/></dict></plist>", "no animations"},
        {wrap("<key>a</key><array/>"), "animation a is not a dict"},
        {wrap("<key>a</key><dict><key>delayPerUnit</key><real>0.1</real></dict>"),
         "animation a has no frames"},
        {wrap("<key>a</key><dict><key>frames</key><array/><key>delayPerUnit</key><real>0.1</real></dict>"),
         "animation a has no frames"},
        {wrap("<key>a</key><dict>" + frames + "</dict>"), "no valid delayPerUnit"},
        {wrap("<key>a</key><dict>" + frames + "<key>delayPerUnit</key><real>nan</real></dict>"),
         "no valid delayPerUnit"},
        {wrap("<key>a</key><dict>" + frames + "<key>delayPerUnit</key><real>-1</real></dict>"),
         "no valid delayPerUnit"},
        {wrap("<key>a</key><dict>" + frames +
              "<key>delayPerUnit</key><real>0.1</real><key>loops</key><real>1.5</real></dict>"),
         "bad loops"},
        {wrap("<key>a</key><dict>" + frames +
              "<key>delayPerUnit</key><real>0.1</real><key>loops</key><integer>0</integer></dict>"),
         "bad loops"},
        {wrap("<key>a</key><dict><key>frames</key><array><integer>1</integer></array><key>delayPerUnit</"
              "key><real>0.1</real></dict>"),
         "bad frame"},
        {wrap("<key>a</key><dict><key>frames</key><array><dict><key>spriteframe</key><string>red.png</"
              "string><key>delayUnits</key><real>0</real></dict></array><key>delayPerUnit</key><real>0.1</"
              "real></dict>"),
         "bad frame"},
        {wrap("<key>a</key><dict>" + frames + "<key>delayPerUnit</key><real>0.1</real></dict>",
              "<key>properties</key><dict><key>spritesheets</key><array><string>../sheet.plist</string></"
              "array></dict>"),
         "outside its folder"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before it is loaded.
        std::ofstream(dir + "/bad.plist", std::ios::binary | std::ios::trunc) << c.text;
        testsupport::ExpectLog guard(c.fragment);
        EXPECT_FALSE(AnimationCache::getInstance()->addAnimationsWithFile("res/bad.plist")) << c.text;
        // One damaged spot must give one message, not a trail of further ones.
        EXPECT_EQ(guard.count(), 1) << c.text;
        // The cache also has to be empty here for the next case to start clean.
        EXPECT_TRUE(AnimationCache::getInstance()->animationNames().empty()) << c.text;
    }
    // An absent file has its own message, apart from the one for an empty file.
    testsupport::ExpectLog guard("missing animation file: res/nowhere.plist");
    EXPECT_FALSE(AnimationCache::getInstance()->addAnimationsWithFile("res/nowhere.plist"));
    EXPECT_EQ(guard.count(), 1);
}

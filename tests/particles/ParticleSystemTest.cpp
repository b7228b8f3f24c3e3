/*
 * Runs particle systems as nodes of a live scene and checks what an emitter alone cannot show:
 * creation from files, removal when finished, movement with parent nodes, and drawing. The scene
 * fixture resets the Director, starts an empty scene and steps it; the drawing fixture opens a 64
 * by 64 renderer around that and reads pixels back. Particles advance only when frames steps the
 * main loop, so a test has to call it after a change before it looks at them.
 */
#include "stage/particles/ParticleSystem.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Scene.h"
#include "stage/particles/ParticleBatchNode.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace stage;

std::string fixture(const std::string& name) {
    return testsupport::fixturesDir() + "/particles/" + name;
}

// One still particle, born in the first frame and living long.
ParticleConfig oneStillParticle() {
    ParticleConfig c;
    c.totalParticles = 1;
    c.life = 10;
    c.emissionRateOverride = 60;
    c.startSize = 8;
    return c;
}

class ParticleScene : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    // Without draw the loop is stepped for its updates, and the tests that use this fixture
    // directly open no renderer.
    void frames(int n, bool draw = false) {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->mainLoop(1.0f / 60, draw);
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleScene, FinishedSystemLeavesItsParentOnlyWithAutoRemove) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        // 100 a second for 2 s, each living 0.5 s.
        RefPtr<ParticleSystem> system = ParticleSystem::create(fixture("embedded_gzip.plist"));
        // The RefPtr keeps the system alive after the scene lets go of it, which the checks after
        // the removal rely on.
        ASSERT_TRUE(system);
        ASSERT_TRUE(system->getTexture());
        EXPECT_EQ(system->getTexture()->width(), 2);
        system->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(system.get(), 10);
        frames(60);
        EXPECT_TRUE(system->isActive());
        // 100 a second times 0.5 s of life is 50 alive. After 120 frames the 2 s of emission are
        // over, but the last particles still hold the system in the scene; 31 more frames outlast
        // them.
        EXPECT_NEAR(system->getParticleCount(), 50, 1);
        frames(60);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParent(), scene);
        frames(31);
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
        system->removeFromParent();
    }
}

TEST_F(ParticleScene, EmbeddedTextureServesWhenTheNamedFileIsAbsent) {
    const std::string dir = testsupport::makeTempDir();
    // Copied alone, the plist has no tiny.png beside it, so the picture has to come from its
    // embedded data.
    std::filesystem::copy_file(fixture("embedded_zlib.plist"), dir + "/alone.plist");
    ParticleSystem* system = ParticleSystem::create(dir + "/alone.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    Texture* texture = system->getTexture();
    EXPECT_EQ(texture->width(), 2);
    const Image* pixels = texture->pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->pixel(0, 0), 0xFF8FB1FFu);
    // A second system of the same file shares the decoded texture.
    EXPECT_EQ(ParticleSystem::create(dir + "/alone.plist")->getTexture(), texture);
}

TEST_F(ParticleScene, MissingOrDamagedFileGivesNoSystem) {
    {
        // The braces end this guard before the second broken file is tried, so neither guard
        // counts the other's message.
        testsupport::ExpectLog guard("res/effect/nothing_here.plist");
        EXPECT_EQ(ParticleSystem::create("res/effect/nothing_here.plist"), nullptr);
        EXPECT_EQ(guard.count(), 1);
    }
    const std::string dir = testsupport::makeTempDir();
    FileUtils::getInstance()->writeStringToFile("<plist><dict><key>maxParticles</key>", dir + "/cut.plist");
    testsupport::ExpectLog guard("cut.plist");
    EXPECT_EQ(ParticleSystem::create(dir + "/cut.plist"), nullptr);
    EXPECT_EQ(guard.count(), 1);
}

TEST_F(ParticleScene, PositionTypeDecidesWhatLiveParticlesFollow) {
    struct Case {
        ParticlePositionType type;
        bool movesWithParent;
        bool movesWithEmitter;
    };
    const Case cases[] = {{ParticlePositionType::Free, false, false},
                          {ParticlePositionType::Relative, true, false},
                          {ParticlePositionType::Grouped, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* holder = Node::create();
        holder->setPosition(100, 100);
        scene->addChild(holder);
        ParticleSystem* system = ParticleSystem::createWithConfig(oneStillParticle(), "still");
        system->setPositionType(c.type);
        holder->addChild(system);
        frames(1);
        ASSERT_EQ(system->getParticleCount(), 1);
        // Reads the particle afresh at each call. Its draw position is in the system's own space,
        // so for a free particle it has to cancel the movement of the nodes: with the holder at
        // (300, 50) it must be (-200, 50) to stay at (100, 100).
        auto world = [&] {
            return system->convertToWorldSpace(
                system->emitter().drawPosition(system->emitter().particles()[0]));
        };
        EXPECT_EQ(world(), Vec2(100, 100));

        holder->setPosition(300, 50);
        frames(1);
        EXPECT_EQ(world(), c.movesWithParent ? Vec2(300, 50) : Vec2(100, 100));

        const Vec2 before = world();
        system->setPosition(20, 20);
        frames(1);
        // Only the emitter's own node moved here, by (20, 20), which separates grouped particles,
        // now at (320, 70), from relative ones, still at (300, 50).
        EXPECT_EQ(world(), c.movesWithEmitter ? before + Vec2(20, 20) : before);
        holder->removeFromParent();
    }
}

class ParticleDrawing : public ParticleScene {
  protected:
    void SetUp() override {
        // Comes before the scene is set up. If it fails, the ASSERT leaves SetUp and the test body
        // is skipped, while TearDown still runs.
        ASSERT_TRUE(Renderer::getInstance()->open("particles", 64, 64, true));
        ParticleScene::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the scene goes while the renderer is still open.
        ParticleScene::TearDown();
        Renderer::getInstance()->close();
        AutoreleasePool::drain();
    }
    // Red at both ends of its life, so the colour does not change with age. Being 20 wide, the dot
    // covers its centre pixel with room to spare.
    static ParticleSystem* bigRedDot(Vec2 at) {
        ParticleConfig c = oneStillParticle();
        c.startSize = 20;
        c.startColor = {1, 0, 0, 1};
        c.endColor = {1, 0, 0, 1};
        ParticleSystem* system = ParticleSystem::createWithConfig(c, "red");
        system->setPosition(at);
        return system;
    }
    // Counts y from the bottom like the scene, whereas image rows count from the top: in a frame
    // 64 high, y 16 is row 47. The value has red in the top byte and alpha in the lowest.
    uint32_t pixelAt(int x, int yUp) {
        Image frame;
        EXPECT_TRUE(Renderer::getInstance()->readFrame(frame));
        return frame.pixel(x, frame.height() - 1 - yUp);
    }
};

TEST_F(ParticleDrawing, SystemsDrawTheirParticlesAndABatchDrawsUpToItsCapacity) {
    scene->addChild(bigRedDot({16, 16}));
    scene->addChild(bigRedDot({48, 48}));
    frames(2, true);
    EXPECT_EQ(pixelAt(16, 16), 0xFF0000FFu);
    EXPECT_EQ(pixelAt(48, 48), 0xFF0000FFu);
    // The dots reach from 6 to 26 and from 38 to 58 on both axes, so this point shows the opaque
    // black background.
    EXPECT_EQ(pixelAt(48, 16), 0x000000FFu);
    scene->removeAllChildren();

    for (int capacity : {500, 1}) {
        SCOPED_TRACE(capacity);
        ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr, capacity);
        scene->addChild(batch);
        batch->addChild(bigRedDot({16, 16}));
        batch->addChild(bigRedDot({48, 48}));
        frames(2, true);
        EXPECT_EQ(pixelAt(16, 16), 0xFF0000FFu);
        // Capacity counts particles over the batch's children together: with room for one, the
        // first dot uses it up and the second is left out.
        EXPECT_EQ(pixelAt(48, 48), capacity > 1 ? 0xFF0000FFu : 0x000000FFu);
        batch->removeFromParent();
    }

    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr, 500);
    batch->addChild(bigRedDot({16, 16}));
    batch->addChild(bigRedDot({48, 48}));
    testsupport::ExpectLog guard("function:adopt");
    // A plain node is refused with one log line, and the two systems added before it stay.
    batch->addChild(Node::create());
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
}

TEST_F(ParticleScene, EveryGameEffectLoadsWithItsTexture) {
    const std::string res = testsupport::resDir();
    int effects = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(res)) {
        if (entry.path().extension() != ".plist") continue;
        const std::string name = "res/" + std::filesystem::relative(entry.path(), res).string();
        if (name.find("effect_") == std::string::npos) continue;
        SCOPED_TRACE(name);
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        EXPECT_NE(system->getTexture(), nullptr);
        EXPECT_GT(system->getEmissionRate(), 0.f);
        ++effects;
    }
    // Without a lower bound, a walk that found no effects would pass.
    EXPECT_GE(effects, 18);
}

} // namespace

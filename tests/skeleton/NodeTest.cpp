#include "SkeletonFixture.h"

#include "core/CoreFixture.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/skeleton/SkeletonBounds.h"

using namespace stage;

namespace {

class SkeletonNode : public CoreFixture {};

TEST_F(SkeletonNode, UpdatesOnTheSchedulerAndReportsWorldBounds) {
    SkeletonAnimation* node = SkeletonAnimation::create(skeletonFixture("figure.json"), "", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->skeleton().data()->attachment(0, "body"), nullptr);
    scene->addChild(node);
    node->setPosition(100, 200);
    node->setScale(2);
    int completes = 0;
    node->setTrackCompleteListener(0, [&](int, const std::string& a) {
        EXPECT_EQ(a, "wave");
        ++completes;
    });
    node->setAnimation(0, "wave", true);
    frames(60); // one second of frames: one loop
    EXPECT_EQ(completes, 1);
    // Body (-20..20, 0..60) and hand, doubled and moved.
    const Rect world = node->getWorldAttachmentBounds();
    EXPECT_NEAR(world.getMinX(), 100 - 40, 1e-3);
    EXPECT_NEAR(world.getMaxY(), 200 + 120, 1e-3);
    EXPECT_STREQ(node->typeName(), "SkeletonAnimation");
}

TEST_F(SkeletonNode, DrawsSlotsSharingAPageInOneBatch) {
    SkeletonAnimation* node =
        SkeletonAnimation::create(skeletonFixture("figure.json"), skeletonFixture("figure.atlas"));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    node->draw(Renderer::getInstance(), AffineTransform::IDENTITY);
    EXPECT_EQ(node->lastBatchCount(), 1); // body and hand share the page

    // A picture of its own breaks the run: body (page), hand (own texture).
    Image picture(8, 4);
    Texture* texture = Texture::createWithImage(picture, true);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(node->setSlotTexture("hand", texture));
    node->draw(Renderer::getInstance(), AffineTransform::IDENTITY);
    EXPECT_EQ(node->lastBatchCount(), 2);
    node->findSlot("hand")->setAlpha(0); // a transparent slot is not drawn
    node->draw(Renderer::getInstance(), AffineTransform::IDENTITY);
    EXPECT_EQ(node->lastBatchCount(), 1);
}

TEST_F(SkeletonNode, ReplacedPictureTakesTheTextureSizeOrTheAttachments) {
    SkeletonAnimation* node = SkeletonAnimation::create(skeletonFixture("figure.json"));
    ASSERT_NE(node, nullptr);
    Image picture(8, 4);
    Texture* texture = Texture::createWithImage(picture, true);
    ASSERT_NE(texture, nullptr);
    // The hand (10 x 10 around the bone at (10, 20)) takes the picture's 8 x 4.
    ASSERT_TRUE(node->setAttachmentTexture("hand", "hand", texture));
    node->findSlot("body")->setAlpha(0);
    Rect r = node->getAttachmentBounds();
    EXPECT_NEAR(r.size.width, 4, 1e-4); // the hand bone points up: the picture's width runs along y
    EXPECT_NEAR(r.size.height, 8, 1e-4);
    EXPECT_NEAR(r.getMidX(), 10, 1e-4);
    // Stretched over the attachment's own 12 x 12 instead.
    ASSERT_TRUE(node->setAttachmentTexture("hand", "hand2", texture, TextureFit::AttachmentSize));
    r = node->getAttachmentBounds();
    EXPECT_NEAR(r.size.width, 12, 1e-4);
    EXPECT_EQ(node->findSlot("hand")->attachment->name, "hand2");
    // The shared data keeps its own picture for other skeletons.
    const auto* skin = static_cast<const RegionAttachment*>(node->skeleton().data()->attachment(1, "hand"));
    EXPECT_NE(skin->texture.get(), texture);
    // A slot without such an attachment still shows the picture, placed on its bone.
    testsupport::ExpectLog guard("placed on the bone");
    EXPECT_TRUE(node->setAttachmentTexture("body", "dress", texture));
    EXPECT_EQ(guard.count(), 1);
}

TEST_F(SkeletonNode, MissingFilesGiveNull) {
    testsupport::ExpectLog guard("skeleton missing");
    EXPECT_EQ(SkeletonAnimation::create(skeletonFixture("absent.json"), "", 1), nullptr);
    EXPECT_EQ(guard.count(), 1);
}

} // namespace

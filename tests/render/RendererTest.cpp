/*
 * Draws small scenes through a headless renderer, reads the pixels back and compares them with
 * values worked out by hand or with a second way of drawing the same thing. The renderer is a
 * singleton that the fixture opens before each test and closes after it; drawing goes between
 * beginFrame and endFrame, and readback and counters follow. Design space has y up while images
 * are read top row first, so most expected positions are mirrored: design y becomes 48 - y on the
 * 64x48 frame. Sprite quads and opaque rectangles are tested without the renderer.
 */
#include "support/TestSupport.h"

#include "stage/base/RefPtr.h"
#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/SpriteFrame.h"
#include "stage/render/Texture.h"
#include "stage/render/WindowFrame.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace stage;

namespace {

// Packed as Image::pixel returns them, with red in the highest byte and alpha in the lowest.
constexpr uint32_t RED = 0xFF0000FF;
constexpr uint32_t BLUE = 0x0000FFFF;
// The packed form of CLEAR_COLOR below; the two must change together, since tests clear with one
// and compare with the other.
constexpr uint32_t CLEAR = 0x202020FF;
const Color4B CLEAR_COLOR{0x20, 0x20, 0x20, 0xFF};

class HeadlessRenderer : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(renderer->open("test", 64, 48, true)); }
    // Textures held by a test's own RefPtrs are gone by now, as its locals end before TearDown
    // runs. The drain drops what is left in the pool.
    void TearDown() override {
        renderer->close();
        AutoreleasePool::drain();
    }

    // Two triangles over the design rectangle; uv covers the whole texture.
    void quad(Texture* texture, Rect r, Color4B color, BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED) {
        // Texture v runs down from the picture's top row while design y runs up, so the bottom
        // corners get v = 1 and the top ones v = 0. The picture then stands upright.
        const Vertex v[4] = {{r.getMinX(), r.getMinY(), 0, 1, color},
                             {r.getMaxX(), r.getMinY(), 1, 1, color},
                             {r.getMaxX(), r.getMaxY(), 1, 0, color},
                             {r.getMinX(), r.getMaxY(), 0, 0, color}};
        // Both triangles share the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        renderer->drawTriangles(texture, v, 4, idx, 6, blend);
    }

    // Reads what was drawn last, so it belongs after endFrame. It uses EXPECT because ASSERT needs
    // a function that returns nothing.
    Image frame() {
        Image out;
        EXPECT_TRUE(renderer->readFrame(out));
        return out;
    }

    Renderer* renderer = Renderer::getInstance();
};

// Returns a plain pointer. Callers put it in a RefPtr, which keeps the texture alive however often
// the pool is drained.
Texture* solidTexture(int w, int h, Color4B c) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, c.r, c.g, c.b, c.a);
    return Texture::createWithImage(image, false);
}

} // namespace

TEST_F(HeadlessRenderer, HeadlessUsesAnOpenGLDriver) {
    const std::string name = renderer->driverName();
    EXPECT_TRUE(name == "opengl" || name == "opengles2") << name;
    EXPECT_TRUE(renderer->isHeadless());
    EXPECT_EQ(renderer->getFrameSize(), Size(64, 48));
}

TEST_F(HeadlessRenderer, QuadLandsAtItsDesignRectWithYUp) {
    renderer->beginFrame(CLEAR_COLOR);
    // Design (8,4)-(24,12) with y up is pixel rows 36..43 from the top, columns 8..23.
    quad(nullptr, Rect(8, 4, 16, 8), Color4B(255, 0, 0, 255));
    renderer->endFrame();
    const Image img = frame();
    ASSERT_EQ(img.width(), 64);
    ASSERT_EQ(img.height(), 48);
    EXPECT_EQ(img.pixel(8, 36), RED);
    EXPECT_EQ(img.pixel(23, 43), RED);
    EXPECT_EQ(img.pixel(16, 40), RED);
    // The four probes from here lie one pixel outside the left, right, top and bottom edges, so a
    // quad shifted or grown by a single pixel fails.
    EXPECT_EQ(img.pixel(7, 40), CLEAR);
    EXPECT_EQ(img.pixel(24, 40), CLEAR);
    EXPECT_EQ(img.pixel(16, 35), CLEAR);
    EXPECT_EQ(img.pixel(16, 44), CLEAR);
    EXPECT_EQ(img.pixel(16, 4), CLEAR); // where it would be with y down
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
}

TEST_F(HeadlessRenderer, AsymmetricTriangleShowsOrientation) {
    renderer->beginFrame(CLEAR_COLOR);
    // Right angle at the design's bottom left: filled near the bottom-left pixel corner only.
    const Vertex v[3] = {
        {0, 0, 0, 0, {0, 0, 255, 255}}, {64, 0, 0, 0, {0, 0, 255, 255}}, {0, 48, 0, 0, {0, 0, 255, 255}}};
    const int idx[3] = {0, 1, 2};
    renderer->drawTriangles(nullptr, v, 3, idx, 3);
    renderer->endFrame();
    const Image img = frame();
    // At column 40 the slanted edge is at design y 48 * (1 - 40.5 / 64), about 17.6. Pixel row 44
    // is at design y 3.5, below the edge and filled; row 3 is at 44.5, above it and clear.
    EXPECT_EQ(img.pixel(2, 45), BLUE);  // bottom left
    EXPECT_EQ(img.pixel(40, 44), BLUE); // along the bottom edge
    EXPECT_EQ(img.pixel(40, 3), CLEAR); // along the top edge: filled if y were down
    EXPECT_EQ(img.pixel(61, 2), CLEAR);
}

TEST_F(HeadlessRenderer, DesignSizeIsLetterboxedWithoutDistortion) {
    // A 32x32 design on a 64x48 frame scales by 1.5 and leaves 8-pixel bars left and right,
    // which show the backdrop and nothing drawn beyond the design's edges.
    renderer->setDesignSize(32, 32);
    renderer->beginFrame(CLEAR_COLOR);
    // Scaled by 1.5 and moved by 8, this quad would reach from pixel -16 to 80, over both bars.
    // Only clipping to the design area keeps red out of them.
    quad(nullptr, Rect(-16, 0, 64, 32), Color4B(255, 0, 0, 255));
    renderer->endFrame();
    const Image img = frame();
    // The bars take columns 0..7 and 56..63, and the probes include the columns right next to the
    // design area. They must be neither red nor black, and fully opaque.
    for (const int x : {0, 4, 7, 56, 59, 63}) {
        const uint32_t bar = img.pixel(x, 24);
        EXPECT_NE(bar, RED) << x;
        EXPECT_NE(bar, 0x000000FFu) << x;
        EXPECT_EQ(bar & 0xFF, 0xFFu) << x;
    }
    EXPECT_EQ(img.pixel(8, 0), RED);
    EXPECT_EQ(img.pixel(55, 47), RED);
    // Window coordinates have y down, design coordinates y up: x is (32 - 8) / 1.5 = 16, and the
    // window's top row is the design's top edge, 32.
    const Vec2 p = renderer->windowToDesign(32, 0);
    EXPECT_FLOAT_EQ(p.x, 16);
    EXPECT_FLOAT_EQ(p.y, 32);
}

TEST_F(HeadlessRenderer, BarsShowTheBackdropAsIfItCoveredTheWholeWindow) {
    // The backdrop is drawn in the bars alone; they must look as the whole backdrop under the
    // frame's fill would. The reference draws it over the whole window straight through SDL.
    renderer->setDesignSize(32, 48); // 16-pixel bars left and right
    renderer->beginFrame(CLEAR_COLOR);
    renderer->endFrame();
    // Read before the reference is drawn, because that goes over the same frame.
    const Image drawn = frame();

    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // The arguments are the window size and then the design area inside it: x 16, y 0, 32 wide, 48
    // high.
    backdropGeometry(64, 48, 16, 0, 32, 48, v, idx);
    SDL_Renderer* sdl = renderer->sdlRenderer();
    // A clip rectangle left from the frame would cut the reference, so it is taken off first.
    SDL_RenderSetClipRect(sdl, nullptr);
    // Geometry without a texture uses SDL's draw blend mode, so this has to be set before the
    // call.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    const Image reference = frame();
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Columns 16..47 are the design area and show the plain clear colour. The others must
            // match the reference exactly, with no tolerance.
            if (x >= 16 && x < 48)
                EXPECT_EQ(drawn.pixel(x, y), CLEAR) << x << "," << y;
            else
                EXPECT_EQ(drawn.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
        }
    }
}

// Each case gives the area the draws should shade, in pixels, the number of draw calls after
// hidden or empty draws are dropped, and the colour at two probes. A draw may only be dropped if
// the picture stays the same.
TEST_F(HeadlessRenderer, ShadedPixelsAreTheClippedAreaOfEveryDrawButNotTheClear) {
    constexpr double FRAME = 64 * 48;
    RefPtr<Texture> opaque = solidTexture(4, 4, {0, 0, 255, 255});
    // Alpha 0 all over, but with red left in the colour channels: under blending it adds nothing,
    // while a draw without blending would still write it.
    RefPtr<Texture> empty = solidTexture(4, 4, {255, 0, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> draw;
        double shaded;
        int drawCalls;
        uint32_t left, right; // pixels (4, 24) and (60, 24)
    };
    // Worked areas: the quad at x 48 is 32 wide but only 16 columns are on the frame, so 16 * 8 =
    // 128. In the last case half a frame and a whole one stay, 1536 + 3072 = 4608, because tint
    // alpha 254 is already enough to stop the picture from hiding what is below.
    const Case cases[] = {
        {"nothing: the plain clear alone, which shades nothing", [] {}, 0, 0, CLEAR, CLEAR},
        {"a quad half off the frame", [&] { quad(nullptr, Rect(48, 0, 32, 8), Color4B(255, 0, 0, 255)); },
         16 * 8, 1, CLEAR, CLEAR},
        {"an opaque picture over the whole frame",
         [&] { quad(opaque.get(), Rect(0, 0, 64, 48), Color4B::WHITE); }, FRAME, 1, BLUE, BLUE},
        {"hides whatever was drawn before it",
         [&] {
             quad(nullptr, Rect(0, 0, 32, 48), Color4B(255, 0, 0, 255));
             quad(opaque.get(), Rect(0, 0, 64, 48), Color4B::WHITE);
         },
         FRAME, 1, BLUE, BLUE},
        {"an opaque picture over part of the frame hides nothing",
         [&] {
             quad(nullptr, Rect(0, 0, 32, 48), Color4B(255, 0, 0, 255));
             quad(opaque.get(), Rect(32, 0, 32, 48), Color4B::WHITE);
         },
         FRAME, 2, RED, BLUE},
        {"a picture with nothing drawn is not drawn, blended or added",
         [&] {
             quad(empty.get(), Rect(0, 0, 64, 48), Color4B::WHITE);
             quad(empty.get(), Rect(0, 0, 64, 48), Color4B::WHITE, BlendFunc::ADDITIVE);
         },
         0, 0, CLEAR, CLEAR},
        {"but drawn without blending it replaces what lies below",
         [&] { quad(empty.get(), Rect(0, 0, 64, 48), Color4B::WHITE, BlendFunc::DISABLE); }, FRAME, 1, 0, 0},
        {"a translucent picture over the whole frame hides nothing",
         [&] {
             quad(nullptr, Rect(0, 0, 32, 48), Color4B(255, 0, 0, 255));
             quad(opaque.get(), Rect(0, 0, 64, 48), Color4B(255, 255, 255, 254));
         },
         FRAME * 1.5, 2, 0, 0},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(CLEAR_COLOR);
        c.draw();
        renderer->endFrame();
        // Exact comparison works here since the clipped areas are whole numbers of pixels.
        EXPECT_DOUBLE_EQ(renderer->lastShadedPixels(), c.shaded) << c.what;
        EXPECT_EQ(renderer->lastDrawCalls(), c.drawCalls) << c.what;
        const Image img = frame();
        // A 0 in the table means the colour is not checked at that probe.
        if (c.left) EXPECT_EQ(img.pixel(4, 24), c.left) << c.what;
        if (c.right) EXPECT_EQ(img.pixel(60, 24), c.right) << c.what;
    }
}

TEST_F(HeadlessRenderer, APictureChangedAfterADrawShowsItsOldPixelsThere) {
    RefPtr<Texture> a = solidTexture(2, 2, {255, 0, 0, 255});
    RefPtr<Texture> b = solidTexture(2, 2, {0, 255, 0, 255});
    renderer->beginFrame(CLEAR_COLOR);
    quad(a.get(), Rect(0, 0, 16, 48), Color4B::WHITE);
    // Another texture ends the batch, so the first quad of a is no longer part of the batch being
    // gathered when a changes.
    quad(b.get(), Rect(16, 0, 16, 48), Color4B::WHITE); // ends the first batch
    Image blue(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            blue.setPixel(x, y, 0, 0, 255, 255);
    // The first quad must be drawn with the red pixels although the frame is not finished. Were
    // the upload to come before that draw, both quads of a would be blue.
    a->updatePixels(blue);
    quad(a.get(), Rect(48, 0, 16, 48), Color4B::WHITE);
    renderer->endFrame();
    const Image img = frame();
    EXPECT_EQ(img.pixel(4, 24), RED);
    EXPECT_EQ(img.pixel(56, 24), BLUE);
}

TEST_F(HeadlessRenderer, VertexColourModulatesTextureAndAlphaBlends) {
    RefPtr<Texture> white = solidTexture(4, 4, {255, 255, 255, 255});
    renderer->beginFrame(Color4B(0, 0, 255, 255));
    quad(white.get(), Rect(0, 0, 32, 48), Color4B(0, 255, 0, 255));  // green by modulation
    // Alpha 128 is about 0.502 of 255, so red becomes about 128 and the blue below keeps about
    // 127. The tolerance of 2 leaves room for rounding on the GPU.
    quad(white.get(), Rect(32, 0, 32, 48), Color4B(255, 0, 0, 128)); // half red over blue
    renderer->endFrame();
    const Image img = frame();
    EXPECT_EQ(img.pixel(10, 20), 0x00FF00FFu);
    const uint32_t mixed = img.pixel(50, 20);
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 128, 2);
    EXPECT_EQ((mixed >> 16) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 127, 2);
    EXPECT_EQ(renderer->lastDrawCalls(), 1); // same texture and blend: one batch
}

TEST_F(HeadlessRenderer, BlendFunctionsMapToTheirModes) {
    struct Case {
        BlendFunc blend;
        uint32_t expected; // red (255,0,0,a=128) over (0,0,200); the frame has no alpha channel
    };
    // Alpha blending gives red 128 and blue 200 * 127 / 255, about 100 (0x64). Adding keeps the
    // whole blue 200 (0xC8) under red 128. Without blending the source is written as it is, red
    // 255, and its alpha plays no part in the colour.
    const Case cases[] = {
        {BlendFunc::ALPHA_NON_PREMULTIPLIED, 0x800064FF},
        {BlendFunc::ADDITIVE, 0x8000C8FF},
        {BlendFunc::DISABLE, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(Color4B(0, 0, 200, 255));
        quad(nullptr, Rect(0, 0, 64, 48), Color4B(255, 0, 0, 128), c.blend);
        renderer->endFrame();
        const uint32_t got = frame().pixel(30, 30);
        // Compares channel by channel, because one level of rounding in a packed value would
        // otherwise look like a large difference.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                        static_cast<int>((c.expected >> shift) & 0xFF), 2)
                << std::hex << got << " vs " << c.expected;
    }
}

TEST_F(HeadlessRenderer, MultiplyBlendUsesACustomMode) {
    renderer->beginFrame(Color4B(200, 100, 255, 255));
    // With these factors the result is source times destination: 128 * 200 / 255 is about 100, 255
    // * 100 / 255 is 100, and 0 * 255 is 0.
    quad(nullptr, Rect(0, 0, 64, 48), Color4B(128, 255, 0, 255),
         BlendFunc{BlendFactor::DstColor, BlendFactor::Zero});
    renderer->endFrame();
    const uint32_t got = frame().pixel(30, 30);
    EXPECT_NEAR(static_cast<int>(got >> 24), 100, 2);
    EXPECT_NEAR(static_cast<int>((got >> 16) & 0xFF), 100, 2);
    EXPECT_EQ((got >> 8) & 0xFF, 0u);
}

TEST_F(HeadlessRenderer, NestedClipsIntersect) {
    renderer->beginFrame(CLEAR_COLOR);
    renderer->pushClip(Rect(0, 0, 32, 48));   // left half
    // The two clips share design x 16..32 and y 24..48, which is pixel columns 16..31 and rows
    // 0..23. An inner clip must never widen the outer one.
    renderer->pushClip(Rect(16, 24, 48, 24)); // top right quarter and more
    quad(nullptr, Rect(0, 0, 64, 48), Color4B(255, 0, 0, 255));
    renderer->popClip();
    renderer->popClip();
    // Outside every clip again.
    quad(nullptr, Rect(60, 0, 4, 4), Color4B(0, 0, 255, 255));
    renderer->endFrame();
    const Image img = frame();
    EXPECT_EQ(img.pixel(20, 10), RED);   // inside both (design 20, 37)
    EXPECT_EQ(img.pixel(10, 10), CLEAR); // left of the inner clip
    EXPECT_EQ(img.pixel(40, 10), CLEAR); // right of the outer clip
    EXPECT_EQ(img.pixel(20, 30), CLEAR); // below the inner clip
    EXPECT_EQ(img.pixel(62, 46), BLUE);
    // One call under the clips and one after both are popped: a change of clip ends the batch
    // although texture and blend are the same.
    EXPECT_EQ(renderer->lastDrawCalls(), 2);

    renderer->beginFrame(CLEAR_COLOR);
    renderer->pushClip(Rect(0, 0, 10, 10));
    renderer->pushClip(Rect(20, 20, 10, 10)); // disjoint: nothing draws
    quad(nullptr, Rect(0, 0, 64, 48), Color4B(255, 0, 0, 255));
    renderer->popClip();
    renderer->popClip();
    renderer->endFrame();
    // This pixel is inside the outer clip but not the inner one. It would be red if the empty
    // intersection were taken as no clip at all.
    EXPECT_EQ(frame().pixel(5, 43), CLEAR);
    EXPECT_EQ(renderer->lastDrawCalls(), 0);
}

TEST_F(HeadlessRenderer, BatchesBreakOnTextureOrBlendChange) {
    RefPtr<Texture> a = solidTexture(2, 2, {255, 255, 255, 255});
    RefPtr<Texture> b = solidTexture(2, 2, {255, 255, 255, 255});
    renderer->beginFrame(CLEAR_COLOR);
    quad(a.get(), Rect(0, 0, 8, 8), Color4B::WHITE);
    quad(a.get(), Rect(8, 0, 8, 8), Color4B::WHITE);
    quad(b.get(), Rect(16, 0, 8, 8), Color4B::WHITE);
    quad(b.get(), Rect(24, 0, 8, 8), Color4B::WHITE, BlendFunc::ADDITIVE);
    // Draws keep their order, so this one cannot join the first batch of a. The batches are a
    // twice, b, b added, and a again: 4.
    quad(a.get(), Rect(32, 0, 8, 8), Color4B::WHITE);
    renderer->endFrame();
    EXPECT_EQ(renderer->lastDrawCalls(), 4);
}

TEST_F(HeadlessRenderer, RenderTargetDrawsInItsOwnYUpSpace) {
    RefPtr<Texture> target = Texture::createTarget(16, 8);
    ASSERT_TRUE(target);
    renderer->beginFrame(CLEAR_COLOR);
    // The colour given here fills the target before drawing; transparent black leaves everything
    // outside the quad empty.
    renderer->beginTarget(target.get(), Color4B(0, 0, 0, 0), true);
    // In the 16x8 target this covers columns 0..3 and, counted from the top, rows 6 and 7. The
    // probes below sit just inside and just outside those limits.
    quad(nullptr, Rect(0, 0, 4, 2), Color4B(255, 0, 0, 255)); // bottom left of the target
    renderer->endTarget();
    // The target drawn on the frame at design (0,0), 1:1.
    quad(target.get(), Rect(0, 0, 16, 8), Color4B::WHITE);
    renderer->endFrame();

    Image pixels;
    ASSERT_TRUE(renderer->readTarget(target.get(), pixels));
    ASSERT_EQ(pixels.width(), 16);
    ASSERT_EQ(pixels.height(), 8);
    EXPECT_EQ(pixels.pixel(0, 7), RED);
    EXPECT_EQ(pixels.pixel(3, 6), RED);
    EXPECT_EQ(pixels.pixel(4, 7), 0u);
    EXPECT_EQ(pixels.pixel(0, 5), 0u);
    EXPECT_EQ(pixels.pixel(0, 0), 0u);

    const Image img = frame();
    EXPECT_EQ(img.pixel(1, 47), RED);
    // Pixel row 40 is still on the target's rectangle, but its texel there is empty, so the
    // frame's clear colour shows through.
    EXPECT_EQ(img.pixel(1, 40), CLEAR);
    EXPECT_EQ(img.pixel(10, 44), CLEAR); // transparent part of the target

    // Texture::pixels of a target reads it afresh.
    const Image* cpu = target->pixels();
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(cpu->pixel(0, 7), RED);
}

// A target drawn larger or smaller (the comparison's portraits) is filtered like a picture, not
// stepped texel by texel; so is the target made again after the renderer reopens.
TEST_F(HeadlessRenderer, ATargetDrawnScaledIsFilteredLikeAPicture) {
    RefPtr<Texture> target = Texture::createTarget(2, 1);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isLinearFilter());
    // A target can be drawn to without a frame being open. The left texel ends up red and the
    // right one stays blue.
    renderer->beginTarget(target.get(), Color4B(0, 0, 255, 255), true);
    quad(nullptr, Rect(0, 0, 1, 1), Color4B(255, 0, 0, 255));
    renderer->endTarget();
    auto expectFiltered = [&](const char* when) {
        renderer->beginFrame(CLEAR_COLOR);
        quad(target.get(), Rect(0, 0, 32, 8), Color4B::WHITE);
        renderer->endFrame();
        const Image img = frame();
        // Each texel is 16 pixels wide here, with centres at x 8 and 24. Pixel 14 is (14.5 - 8) /
        // 16, about 0.41 of the way to blue, so red is about 151 and blue about 104. Nearest
        // sampling would give pure red with no blue.
        const uint32_t nearCentre = img.pixel(14, 44);
        EXPECT_GT(nearCentre >> 24, 100u) << when << std::hex << " " << nearCentre;
        EXPECT_GT((nearCentre >> 8) & 0xFF, 0u) << when << std::hex << " " << nearCentre;
        // Left of the first texel's centre there is nothing to mix with, so the edge stays pure
        // red.
        EXPECT_EQ(img.pixel(1, 44), RED) << when;
    };
    expectFiltered("as made");
    renderer->close();
    // The target is not drawn to again: both its contents and its filter have to come back with
    // the new renderer.
    ASSERT_TRUE(renderer->open("again", 64, 48, true));
    expectFiltered("made again");
}

TEST_F(HeadlessRenderer, ScreenshotRoundTripsThroughPng) {
    renderer->beginFrame(CLEAR_COLOR);
    quad(nullptr, Rect(0, 0, 10, 10), Color4B(255, 0, 0, 255));
    renderer->endFrame();
    const std::string file = testsupport::makeTempDir() + "/shot.png";
    // The saved image is the frame itself, so reading it back must give the same size and the same
    // colours, with the red square still at the bottom left.
    ASSERT_TRUE(frame().savePng(file));
    Image back;
    ASSERT_TRUE(back.loadFile(file));
    EXPECT_EQ(back.width(), 64);
    EXPECT_EQ(back.pixel(2, 45), RED);
    EXPECT_EQ(back.pixel(30, 10), CLEAR);
}

TEST_F(HeadlessRenderer, TexturesSurviveClosingAndReopening) {
    Image blue(2, 2);
    for (int i = 0; i < 4; ++i)
        blue.setPixel(i % 2, i / 2, 0, 0, 255, 255);
    RefPtr<Texture> texture = Texture::createWithImage(blue, true);
    RefPtr<Texture> target = Texture::createTarget(4, 4);
    // Clearing is enough to give the target a known content; nothing is drawn into it.
    renderer->beginTarget(target.get(), Color4B(255, 0, 0, 255), true);
    renderer->endTarget();
    renderer->close();
    // Closing takes the GPU side away from every texture. A target has no picture to be loaded
    // from again, so its pixels must have been copied to the CPU by now.
    EXPECT_EQ(texture->sdlTexture(), nullptr);
    ASSERT_TRUE(target->hasPixels());
    EXPECT_EQ(target->pixels()->pixel(1, 1), RED);

    ASSERT_TRUE(renderer->open("again", 64, 48, true));
    renderer->beginFrame(CLEAR_COLOR);
    // Drawing after the reopen is what shows that both textures got a new GPU copy, one from its
    // image and one from the pixels saved at close.
    quad(texture.get(), Rect(0, 0, 8, 8), Color4B::WHITE);
    quad(target.get(), Rect(8, 0, 8, 8), Color4B::WHITE);
    renderer->endFrame();
    const Image img = frame();
    EXPECT_EQ(img.pixel(2, 45), BLUE);
    EXPECT_EQ(img.pixel(10, 45), RED);
}

// A board uploads only the rectangle it changed: the rest of the texture, CPU copy and GPU copy,
// keeps its old pixels even where the new picture differs.
TEST_F(HeadlessRenderer, PartialUploadChangesOnlyItsRectangle) {
    Image red(8, 8), green(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            red.setPixel(x, y, 255, 0, 0, 255);
            green.setPixel(x, y, 0, 255, 0, 255);
        }
    RefPtr<Texture> texture = Texture::createWithImage(red, true);
    // Nearest sampling makes each texel a block of one colour, so a probe at its middle reads that
    // texel alone.
    texture->setLinearFilter(false);
    texture->updatePixels(green, 2, 4, 3, 2); // columns 2..4, rows 4..5 (top row first)
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 4 && y < 6;
            EXPECT_EQ(texture->pixels()->pixel(x, y), inside ? 0x00FF00FFu : RED) << x << "," << y;
        }
    // Both pictures are opaque all over, so the partial change must not lose the opaque state.
    EXPECT_TRUE(texture->isOpaque());
    renderer->beginFrame(CLEAR_COLOR);
    quad(texture.get(), Rect(0, 0, 64, 48), Color4B(255, 255, 255, 255)); // 8 x 6 pixels a texel
    renderer->endFrame();
    const Image img = frame();
    // The probes are the middles of texels (3,4), (6,4) and (3,1): inside the rectangle, right of
    // it in the same rows, and above it in the same columns. Texel (3,4) is at pixel (28,27).
    EXPECT_EQ(img.pixel(3 * 8 + 4, 4 * 6 + 3), 0x00FF00FFu);
    EXPECT_EQ(img.pixel(6 * 8 + 4, 4 * 6 + 3), RED);
    EXPECT_EQ(img.pixel(3 * 8 + 4, 1 * 6 + 3), RED);
    // A translucent pixel makes the picture blend again.
    Image clear = green;
    clear.setPixel(7, 7, 0, 255, 0, 0);
    // Only the one changed pixel is looked at here, and its alpha of 0 is enough to end the opaque
    // state.
    texture->updatePixels(clear, 7, 7, 1, 1);
    EXPECT_FALSE(texture->isOpaque());
}

// A mostly empty picture from a file is drawn as its drawn part only; on screen that must be the
// same pixels as the whole canvas, turned, scaled and flipped, and the sprite keeps the canvas size.
TEST_F(HeadlessRenderer, TrimmedPicturesDrawTheSamePixelsAsTheirWholeCanvas) {
    const std::string dir = testsupport::makeTempDir();
    Image canvas(40, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool drawn = x >= 9 && x < 21 && y >= 30 && y < 44;
            // The empty pixels carry changing colours under alpha 0. If trimming cut too close,
            // filtering at the edge of the drawn part would differ from the whole canvas and show
            // up.
            canvas.setPixel(x, y, static_cast<uint8_t>(x * 6), 90, static_cast<uint8_t>(y * 5),
                            drawn ? static_cast<uint8_t>(120 + x * 4) : 0);
        }
    ASSERT_TRUE(canvas.savePng(dir + "/canvas.png"));
    renderer->close();
    // The larger frame leaves room for every look: the canvas diagonal is about 64, and 64 * 2.2
    // is about 141, which still fits 160 at any angle.
    ASSERT_TRUE(renderer->open("test", 160, 160, true));
    RefPtr<Sprite> trimmed = Sprite::create(dir + "/canvas.png");
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->getContentSize(), Size(40, 50));
    // The drawn part is 12 columns wide. The bound of 20 leaves room for some border around it but
    // still fails if the whole 40-column canvas is used.
    EXPECT_LT(trimmed->getSpriteFrame()->getRect().size.width, 20);
    RefPtr<Sprite> whole = Sprite::createWithTexture(trimmed->getTexture());
    // A frame made from the texture alone covers the whole canvas, so this sprite draws the same
    // picture untrimmed.
    whole->setSpriteFrame(SpriteFrame::createWithTexture(trimmed->getTexture()));
    struct Look {
        float scale, rotation;
        bool flipX, flipY;
    } looks[] = {
        {1, 0, false, false}, {1.7f, 0, true, false}, {0.8f, 23, false, true}, {2.2f, -61, true, true}};
    for (const Look& look : looks) {
        Image shots[2];
        int i = 0;
        for (Sprite* s : {trimmed.get(), whole.get()}) {
            s->setPosition(Vec2(80, 80));
            s->setScale(look.scale);
            s->setRotation(look.rotation);
            s->setFlippedX(look.flipX);
            s->setFlippedY(look.flipY);
            renderer->beginFrame(CLEAR_COLOR);
            // The sprite is drawn straight with its own transform, without a parent or a scene, so
            // nothing but the two sprites can make the shots differ.
            s->draw(renderer, s->getNodeToParentTransform());
            renderer->endFrame();
            shots[i++] = frame();
        }
        int different = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                different += shots[0].pixel(x, y) != shots[1].pixel(x, y);
        // No tolerance: trimming may save work but must not change one pixel.
        EXPECT_EQ(different, 0) << "scale " << look.scale << " rotation " << look.rotation;
    }
    std::filesystem::remove_all(dir);
}

TEST(SpriteQuad, FollowsFlipsAndFrameChangesAfterDrawing) {
    // A sprite keeps its quad between frames: every change must show in the next one, exactly as
    // a sprite made fresh in that state draws it.
    RefPtr<Texture> texture = solidTexture(40, 20, {255, 255, 255, 255});
    // Trimmed on purpose: 10x12 pixels with an offset inside a 20x16 original, so a flip has to
    // mirror the offset as well as the texture coordinates.
    RefPtr<SpriteFrame> part =
        SpriteFrame::create(texture.get(), Rect(4, 2, 10, 12), false, Vec2(3, -2), Size(20, 16));
    RefPtr<SpriteFrame> turned =
        SpriteFrame::create(texture.get(), Rect(20, 0, 12, 8), true, Vec2(), Size(8, 12));
    // Most steps change one thing from the step before: flipX, flipY, the frame, then flipX again.
    // The last returns to the first state, which shows whether anything of the earlier ones
    // sticks.
    struct Step {
        SpriteFrame* frame;
        bool flipX, flipY;
    } steps[] = {{part.get(), false, false}, {part.get(), true, false},   {part.get(), true, true},
                 {turned.get(), true, true}, {turned.get(), false, true}, {part.get(), false, false}};
    RefPtr<Sprite> kept = Sprite::createWithTexture(texture.get());
    for (const Step& step : steps) {
        kept->setSpriteFrame(step.frame);
        kept->setFlippedX(step.flipX);
        kept->setFlippedY(step.flipY);
        RefPtr<Sprite> fresh = Sprite::createWithTexture(texture.get());
        fresh->setSpriteFrame(step.frame);
        fresh->setFlippedX(step.flipX);
        fresh->setFlippedY(step.flipY);
        Sprite::Quad a, b;
        // Asking for the quad in every step matters: it lets the sprite store the quad, so a
        // setter that fails to renew it would give the old corners in the next step.
        ASSERT_TRUE(kept->quad(a));
        ASSERT_TRUE(fresh->quad(b));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a.pos[i], b.pos[i])
                << "corner " << i << (step.flipX ? " flipX" : "") << (step.flipY ? " flipY" : "");
            EXPECT_EQ(a.uv[i], b.uv[i]) << "corner " << i;
        }
    }
    // Without a texture there is nothing to draw, and quad reports that by returning false.
    kept->setTexture(nullptr);
    Sprite::Quad none;
    EXPECT_FALSE(kept->quad(none));
    // No fixture cleans up here, so the test drops its own references, the sprite before the
    // frames and the texture, and then drains the pool.
    kept = nullptr;
    part = turned = nullptr;
    texture = nullptr;
    AutoreleasePool::drain();
}

namespace {

// A card: opaque inside, a transparent margin and soft corners around it.
Image cardImage(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance to the nearest border sets the alpha: 0 for the outer three pixels,
            // then 90, 120 and so on up to 210 at distance 7, and 255 from 8 on. A 120x100 card
            // thus has an opaque inside of 104x84.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            const uint8_t a = edge < 3 ? 0 : edge < 8 ? static_cast<uint8_t>(edge * 30) : 255;
            image.setPixel(x, y, static_cast<uint8_t>(40 + x * 2), static_cast<uint8_t>(200 - y), 90, a);
        }
    return image;
}

// The casts wrap at 256, so the colours repeat: x 52 gives 260, stored as 4. Alpha stays within
// 100..249, so the picture is neither opaque nor empty anywhere and can hide nothing.
Image gradientImage(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 3),
                           static_cast<uint8_t>((x ^ y) * 4), static_cast<uint8_t>(100 + (x + y) % 150));
    return image;
}

} // namespace

TEST(OpaqueRect, IsTheLargestRectangleOfOpaquePixels) {
    // The largest area wins, not the longest side. In the plus, two full rows give 5 * 2 = 10
    // against 4 for the upright column; in the tall case, 2 * 3 = 6 beats the left column's 1 * 4.
    struct Case {
        const char* what;
        std::vector<const char*> rows; // '#' opaque, '+' half, '.' empty
        Rect expected;
    } cases[] = {
        {"a plus", {"..#..", "#####", "#####", "..#.."}, Rect(0, 1, 5, 2)},
        {"an L", {"#...", "#...", "####"}, Rect(0, 2, 4, 1)},
        {"a tall bar wins", {"#.##", "#.##", "#.##", "#..."}, Rect(2, 0, 2, 3)},
        {"translucent is not opaque", {"++++", "+##+", "++++"}, Rect(1, 1, 2, 1)},
        {"nothing opaque", {"+.+", ".+."}, Rect()},
    };
    for (const Case& c : cases) {
        // The width comes from the first row, so the rows of a case must all have the same length.
        const int h = static_cast<int>(c.rows.size()), w = static_cast<int>(std::strlen(c.rows[0]));
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char k = c.rows[static_cast<size_t>(y)][x];
                image.setPixel(x, y, 10, 20, 30, k == '#' ? 255 : k == '+' ? 128 : 0);
            }
        RefPtr<Texture> t = Texture::createWithImage(image, false);
        EXPECT_EQ(t->opaqueRect(), c.expected) << c.what;
    }
    Image opaque(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            opaque.setPixel(x, y, 1, 2, 3, 255);
    RefPtr<Texture> whole = Texture::createWithImage(opaque, false);
    EXPECT_EQ(whole->opaqueRect(), Rect(0, 0, 6, 4));
    // Changed pixels are not searched again: only an opaque texture keeps a rectangle.
    opaque.setPixel(0, 0, 1, 2, 3, 0);
    // One pixel has become transparent, so the texture is no longer opaque and its rectangle is
    // empty, although most of it could still hide something.
    whole->updatePixels(opaque);
    EXPECT_EQ(whole->opaqueRect(), Rect());
    AutoreleasePool::drain();
}

// A picture's empty margins are not drawn, nor what lies under the opaque part of a later
// picture, and the frame shows the same pixels as the same draws made straight into a target
// (within one level: cut pieces interpolate their texture coordinates afresh). Pictures sampled
// at their nearest texel are dropped whole or drawn whole, never cut, so they show exactly the same.
TEST_F(HeadlessRenderer, EmptyAndHiddenPartsAreNotDrawnAndTheFrameLooksTheSame) {
    // Opened again at a larger size; the frame and the target below must both be 200x160 to be
    // compared pixel by pixel.
    renderer->close();
    ASSERT_TRUE(renderer->open("test", 200, 160, true));
    RefPtr<Texture> card = Texture::createWithImage(cardImage(120, 100), false);
    RefPtr<Texture> below = Texture::createWithImage(gradientImage(50, 40), false);
    RefPtr<Texture> nearest = Texture::createWithImage(gradientImage(400, 320), false);
    nearest->setLinearFilter(false);
    // Mostly empty canvas: a diagonal stroke and a blob in one corner.
    Image sparseImage = gradientImage(100, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 100; ++x) {
            // Integer arithmetic: y * 100 / 120 maps the 120 rows onto the 100 columns, and the
            // stroke reaches five pixels to either side of that diagonal.
            const bool drawn = std::abs(x - y * 100 / 120) < 6 || (x > 80 && y > 100);
            // Magenta with alpha 0 is invisible, but it would show if a cut edge sampled or
            // blended it wrongly.
            if (!drawn) sparseImage.setPixel(x, y, 255, 0, 255, 0);
        }
    RefPtr<Texture> sparse = Texture::createWithImage(sparseImage, false);
    RefPtr<Texture> target = Texture::createTarget(200, 160);
    ASSERT_TRUE(target);
    struct Look {
        const char* what;
        Rect card;
        Color4B tint;
        float turn; // degrees
        bool flip;
    } looks[] = {
        {"as drawn", Rect(40, 30, 120, 100), Color4B(255, 255, 255, 255), 0, false},
        {"translucent", Rect(40, 30, 120, 100), Color4B(255, 255, 255, 200), 0, false},
        {"scaled, flipped, off whole pixels", Rect(23.3f, 17.6f, 151.7f, 118.1f), Color4B(200, 255, 255, 255),
         0, true},
        {"turned", Rect(40, 30, 120, 100), Color4B(255, 255, 255, 255), 30, false},
    };
    double shadedAsDrawn = 0, shadedTranslucent = 0;
    for (const Look& look : looks) {
        Image shots[2];
        double shaded[2] = {0, 0};
        // Pass 0 draws to the frame, where hidden and empty parts are left out. Pass 1 makes the
        // same draws in a target as the reference.
        for (int pass = 0; pass < 2; ++pass) {
            renderer->beginFrame(CLEAR_COLOR);
            // The reference: the same draws straight into a target. (A target is drawn upside
            // down, so an edge through pixel centres would fill the other row: none is.)
            if (pass == 1) renderer->beginTarget(target.get(), CLEAR_COLOR, true);
            quad(below.get(), Rect(10, 10, 180, 140), Color4B(255, 255, 255, 255));
            quad(nullptr, Rect(30, 60, 150, 30), Color4B(0, 90, 200, 120));
            quad(nearest.get(), Rect(60, 40, 57, 45.3f), Color4B(255, 255, 255, 255));
            quad(nearest.get(), Rect(0, 0, 200, 160), Color4B(255, 255, 255, 90));
            quad(sparse.get(), Rect(5.5f, 12.25f, 150, 144), Color4B(255, 255, 255, 255));
            // The clip and the added blend sit in the middle of the list, so leaving parts out has
            // to respect both.
            renderer->pushClip(Rect(50, 20, 100, 120));
            quad(below.get(), Rect(0, 50, 200, 40), Color4B(255, 255, 255, 255), BlendFunc::ADDITIVE);
            renderer->popClip();
            const Rect& r = look.card;
            // Swapping the two u values mirrors the card without moving its corners.
            const float u0 = look.flip ? 1.0f : 0.0f, u1 = 1 - u0;
            Vertex v[4] = {{r.getMinX(), r.getMinY(), u0, 1, look.tint},
                           {r.getMaxX(), r.getMinY(), u1, 1, look.tint},
                           {r.getMaxX(), r.getMaxY(), u1, 0, look.tint},
                           {r.getMinX(), r.getMaxY(), u0, 0, look.tint}};
            const float c = std::cos(look.turn * 3.14159265f / 180),
                        s = std::sin(look.turn * 3.14159265f / 180);
            const Vec2 mid(r.getMidX(), r.getMidY());
            for (Vertex& p : v) {
                // Both distances are taken before p.x is overwritten, since the new y needs the
                // old x too. A turn of 0 gives c = 1 and s = 0 and leaves the card in place.
                const float dx = p.x - mid.x, dy = p.y - mid.y;
                p.x = mid.x + dx * c - dy * s;
                p.y = mid.y + dx * s + dy * c;
            }
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            renderer->drawTriangles(card.get(), v, 4, idx, 6);
            if (pass == 1) renderer->endTarget();
            renderer->endFrame();
            if (pass == 0)
                shots[0] = frame();
            else
                ASSERT_TRUE(renderer->readTarget(target.get(), shots[1]));
            // Read after this pass's endFrame and before the next frame starts, as the counter
            // tells of the last frame only.
            shaded[pass] = renderer->lastShadedPixels();
        }
        // The largest difference in any channel of any pixel, so a single wrong pixel is enough to
        // fail the look.
        int worst = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint32_t a = shots[0].pixel(x, y), b = shots[1].pixel(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                     static_cast<int>((b >> shift) & 0xFF)));
            }
        EXPECT_LE(worst, 1) << look.what;
        // The sparse picture's empty canvas alone is over a fifth of the frame.
        EXPECT_LT(shaded[0], shaded[1] - 6000) << look.what;
        // Only pass 0 is kept, as it alone leaves hidden parts out. The opaque inside of the card
        // is 104 * 84 = 8736 pixels at this size, well over the 4000 asked for below.
        if (std::string(look.what) == "as drawn") shadedAsDrawn = shaded[0];
        if (std::string(look.what) == "translucent") shadedTranslucent = shaded[0];
    }
    // The opaque card hides what lies under it; drawn translucent it hides nothing.
    EXPECT_LT(shadedAsDrawn, shadedTranslucent - 4000);
}

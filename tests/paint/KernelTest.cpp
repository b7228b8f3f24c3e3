/*
 * Checks the byte arithmetic under the painting board, with no scene or files: composing a picture
 * with paint, spacing stamps along a stroke, stamping into a layer, and judging how much is
 * covered. Pictures and composed results hold straight colours, while brushes, layers and the
 * paint given to the row functions are premultiplied by alpha, so unpremultiply and mul255 link
 * the two forms. Expected values are written out by hand or worked out again by a slower, plainer
 * formula. The tests share only constants, so they can run in any order.
 */
#include "PaintFixture.h"

#include "Custom/PaintCoverage.h"
#include "Custom/PaintLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace paint;
using EGraphicsBoardMode::Color, EGraphicsBoardMode::ColorWithPalette, EGraphicsBoardMode::ColorWithStencil,
    EGraphicsBoardMode::Stencil, EGraphicsBoardMode::EraserWithPalette;

namespace {

constexpr Rgba PINK{255, 143, 177, 255};
constexpr Rgba PINK_EDGE{255, 143, 177, 64}; // the picture's soft edge
constexpr Rgba HALF_WHITE{255, 255, 255, 128};
constexpr Rgba BLACK{0, 0, 0, 255};

// All three colours are straight, not premultiplied: HALF_WHITE keeps 255 in its colour channels
// at alpha 128.
struct ComposeCase {
    EGraphicsBoardMode mode;
    Rgba picture, paint, expected;
};

} // namespace

// The comparison covers all four channels, so a result with alpha 0 must have its colour cleared
// too. Alphas multiply with rounding: the soft edge under half paint gives 64 * 128 / 255 = 32,
// and erasing with half paint leaves 255 - 128 = 127.
TEST(BoardKernels, EachModeComposesPictureAndPaintAsItsNameSays) {
    const ComposeCase cases[] = {
        // Color: the picture's colour where painted, tinted by the paint.
        {Color, PINK, NONE, NONE},
        {Color, PINK, WHITE, PINK},
        {Color, PINK, HALF_WHITE, {255, 143, 177, 128}},
        {Color, PINK, BLACK, {0, 0, 0, 255}},
        {Color, NONE, WHITE, NONE},
        // ColorWithPalette: the palette's colour at full paint strength, wherever it has colour.
        {ColorWithPalette, PINK_EDGE, WHITE, {255, 143, 177, 255}},
        {ColorWithPalette, PINK, HALF_WHITE, {255, 143, 177, 128}},
        {ColorWithPalette, NONE, WHITE, NONE},
        {ColorWithPalette, PINK, NONE, NONE},
        // ColorWithStencil: the paint's own colour, cut out by the picture.
        {ColorWithStencil, PINK, WHITE, WHITE},
        {ColorWithStencil, PINK_EDGE, WHITE, {255, 255, 255, 64}},
        {ColorWithStencil, NONE, WHITE, NONE},
        {ColorWithStencil, PINK, BLACK, BLACK},
        // Stencil: the picture only where painted, whatever the paint's colour.
        {Stencil, PINK, WHITE, PINK},
        {Stencil, PINK, BLACK, PINK},
        {Stencil, PINK, HALF_WHITE, {255, 143, 177, 128}},
        {Stencil, PINK_EDGE, HALF_WHITE, {255, 143, 177, 32}},
        {Stencil, PINK, NONE, NONE},
        // EraserWithPalette: the picture in full; painting wipes it.
        {EraserWithPalette, PINK, NONE, PINK},
        {EraserWithPalette, PINK, HALF_WHITE, {255, 143, 177, 127}},
        {EraserWithPalette, PINK, WHITE, NONE},
        {EraserWithPalette, NONE, NONE, NONE},
    };
    for (const ComposeCase& c : cases) {
        const BoardProgram* program = findBoardProgram(c.mode);
        ASSERT_NE(program, nullptr);
        // Lookup by name and lookup by mode must lead to the same function, or a board would
        // compose differently depending on how its kernel was found.
        ASSERT_EQ(findBoardKernel(program->name), program->kernel);
        const Rgba o = program->kernel(c.picture, c.paint);
        EXPECT_EQ(o, c.expected) << program->name << " picture a=" << int{c.picture.a}
                                 << " paint rgb=" << int{c.paint.r} << " a=" << int{c.paint.a} << " -> "
                                 << int{o.r} << "," << int{o.g} << "," << int{o.b} << "," << int{o.a};
    }
}

TEST(BoardKernels, EachModesRowComposesAsItsKernelPixelByPixel) {
    // Every picture alpha against every paint alpha (premultiplied paint of a few colours), so
    // that rows written for speed cannot drift from the kernels.
    std::vector<uint8_t> picture, paint;
    // 256 x 256 alpha pairs make 65536 pixels, four bytes each in both buffers.
    for (unsigned pa = 0; pa < 256; ++pa)
        for (unsigned la = 0; la < 256; ++la) {
            // The cast wraps on purpose: red runs through pa * 7 modulo 256, so pa = 37 gives 259
            // - 256 = 3. Colour thus varies apart from alpha.
            const uint8_t rgb[3] = {static_cast<uint8_t>(pa * 7), 143, static_cast<uint8_t>(255 - pa)};
            for (uint8_t c : rgb)
                picture.push_back(c);
            picture.push_back(static_cast<uint8_t>(pa));
            // The alpha here is a placeholder; the real one, la, is appended below. Multiplying
            // each channel by la keeps it no larger than alpha, as premultiplied paint requires:
            // la = 200 gives red 600 - 512 = 88, stored as 69.
            const Rgba straight{static_cast<uint8_t>(la * 3), 255, static_cast<uint8_t>(la), 0};
            paint.insert(paint.end(), {mul255(straight.r, la), mul255(straight.g, la), mul255(straight.b, la),
                                       static_cast<uint8_t>(la)});
        }
    const int n = static_cast<int>(picture.size() / 4);
    for (auto mode : {Color, ColorWithPalette, ColorWithStencil, Stencil, EraserWithPalette}) {
        const BoardProgram* program = findBoardProgram(mode);
        ASSERT_NE(program, nullptr);
        std::vector<uint8_t> out(picture.size());
        program->row(picture.data(), paint.data(), out.data(), n);
        // Mismatches are counted, so a broken row function reports one failure per mode instead of
        // thousands.
        int wrong = 0;
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = &picture[static_cast<size_t>(i) * 4];
            const uint8_t* l = &paint[static_cast<size_t>(i) * 4];
            // The row function reads premultiplied paint but the kernel wants it straight. The row
            // must therefore round exactly as unpremultiplying first and composing second does;
            // being off by one in any channel counts as wrong.
            const Rgba o = program->kernel({p[0], p[1], p[2], p[3]}, unpremultiply({l[0], l[1], l[2], l[3]}));
            const uint8_t* r = &out[static_cast<size_t>(i) * 4];
            wrong += o != Rgba{r[0], r[1], r[2], r[3]};
        }
        EXPECT_EQ(wrong, 0) << program->name;
    }
}

// A mode or name without a program gives null, so a caller has to check the result before using
// it.
TEST(BoardKernels, OnlyTheFiveBoardModesHaveAProgram) {
    EXPECT_EQ(findBoardProgram(EGraphicsBoardMode::None), nullptr);
    EXPECT_EQ(findBoardProgram(EGraphicsBoardMode::Overlay), nullptr);
    EXPECT_EQ(findBoardProgram(static_cast<EGraphicsBoardMode>(42)), nullptr);
    EXPECT_EQ(findBoardKernel("GraphicsBoard_Nothing"), nullptr);
    EXPECT_STREQ(findBoardProgram(Stencil)->name, "GraphicsBoard_Stencil");
}

TEST(StrokeStamps, OneStampPerWholeUnitAtEvenFractionsWithoutTheEndPoint) {
    // The length 10.7 is cut down to 10 stamps, spread over the whole stroke 1.07 units apart. The
    // last lies at nine tenths, x = 12.63; the end point is left for whatever stroke continues
    // from there.
    const stage::Vec2 from(3, 4), to(3 + 10.7f, 4);
    const auto points = strokeStamps(from, to);
    ASSERT_EQ(points.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const stage::Vec2 expected = from + (to - from) * (static_cast<float>(i) / 10.0f);
        EXPECT_EQ(points[static_cast<size_t>(i)], expected) << i;
    }
    EXPECT_EQ(points.front(), from);
    EXPECT_NEAR(points.back().x, 3 + 10.7f * 0.9f, 1e-5);

    // Below one unit there is no stamp at all, not even at the start. A length of exactly 1 gives
    // one.
    EXPECT_TRUE(strokeStamps(from, from + stage::Vec2(0.99f, 0)).empty());
    EXPECT_TRUE(strokeStamps(from, from + stage::Vec2(0.6f, 0.6f)).empty()); // 0.85 units
    EXPECT_EQ(strokeStamps(from, from + stage::Vec2(0, 1)).size(), 1u);
    // Diagonal: 3-4-5, five stamps.
    EXPECT_EQ(strokeStamps(from, from + stage::Vec2(3, -4)).size(), 5u);
}

TEST(StampBrush, PaintBlendsOverAndEraseRemovesInProportionToBrushAlpha) {
    PaintLayer layer(4, 4);
    BrushStamp brush;
    brush.width = 2;
    brush.height = 2;
    // Premultiplied half-strength white, one texel fully transparent.
    brush.rgba = {128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 0, 0, 0, 0};
    // Centred on the point between pixels 1 and 2: covers pixels 1..2 in x and y.
    const PixelBox box = stampBrush(layer, brush, stage::Vec2(2, 2), StampBlend::Paint);
    // The box is half open: x0 is the first column covered and x1 is one past the last, so columns
    // 1 and 2 read as 1 and 3.
    EXPECT_EQ(box.x0, 1);
    EXPECT_EQ(box.x1, 3);
    EXPECT_EQ(layer.alphaAt(1, 1), 128);
    EXPECT_EQ(layer.alphaAt(2, 2), 0); // the transparent texel
    EXPECT_EQ(layer.alphaAt(0, 0), 0);
    EXPECT_EQ(layer.alphaAt(3, 1), 0);
    stampBrush(layer, brush, stage::Vec2(2, 2), StampBlend::Paint);
    // 128 * 127 / 255 rounds to 64, making 192. Colour and alpha grow alike, so the straight
    // colour below is still full white.
    EXPECT_EQ(layer.alphaAt(1, 1), 128 + mul255(128, 127)); // over: 128 + 128 * (1 - 128/255)
    EXPECT_EQ(layer.straightAt(1, 1), (Rgba{255, 255, 255, 192}));

    fillLayer(layer, WHITE);
    stampBrush(layer, brush, stage::Vec2(2, 2), StampBlend::Erase);
    // Erasing scales all four channels by what the brush leaves, 255 - 128 = 127, so the pixel
    // stays premultiplied white. Under the brush's transparent texel nothing is removed.
    EXPECT_EQ(layer.at(1, 1), (Rgba{127, 127, 127, 127}));
    EXPECT_EQ(layer.at(2, 2), WHITE);
    EXPECT_EQ(layer.at(0, 0), WHITE);

    // Off the layer: nothing touched, no reads outside.
    EXPECT_TRUE(stampBrush(layer, brush, stage::Vec2(-10, 2), StampBlend::Erase).empty());
    // 1e30 does not fit an int, so such a centre has to be dealt with while it is still a float.
    EXPECT_TRUE(stampBrush(layer, brush, stage::Vec2(2, 1e30f), StampBlend::Erase).empty());
    // A brush scaled past any layer covers all of it with its corner texel; one scaled to
    // infinity stamps nothing.
    BrushStamp huge = brush;
    huge.scaleX = huge.scaleY = 1e30f;
    const PixelBox all = stampBrush(layer, huge, stage::Vec2(2, 2), StampBlend::Paint);
    EXPECT_EQ(all.x0, 0);
    EXPECT_EQ(all.x1, 4);
    EXPECT_EQ(all.y1, 4);
    // One infinite axis is enough to reject the stamp; scaleY is still the finite 1e30.
    huge.scaleX = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(stampBrush(layer, huge, stage::Vec2(2, 2), StampBlend::Paint).empty());
}

TEST(StampBrush, EveryPixelTakesTheBrushTexelUnderItsCentre) {
    // A brush whose texels all differ, stamped on a clear layer, leaves each texel's own bytes:
    // the layer shows which texel each pixel took. Against the rule worked out pixel by pixel.
    constexpr int BW = 5, BH = 4, LW = 420, LH = 40;
    std::vector<Rgba> texels;
    // Alphas run from 10 to 238 in steps of 12, so each names its texel and 0 can only mean an
    // untouched pixel.
    for (int i = 0; i < BW * BH; ++i)
        texels.push_back({255, 255, 255, static_cast<uint8_t>(10 + i * 12)});
    // Some centres lie on whole or half pixels and others between them, and those near (0, 0) and
    // (420, 40) push the brush over the layer's edges.
    const stage::Vec2 centres[] = {{2.5f, 2.0f},    {3.25f, 7.75f},    {10.5f, 20.5f}, {0.4f, 1.1f},
                                   {419.9f, 39.6f}, {401.37f, 18.62f}, {257.5f, 3.5f}, {63.999f, 30.001f}};
    for (float scale : {1.0f, 2.4f, 0.7f}) {
        const BrushStamp brush = makeBrushStamp(BW, BH, texels, scale, scale);
        for (const stage::Vec2 centre : centres) {
            // Each stamp needs a clear layer, since blending over earlier paint would mix the
            // alphas that identify the texels.
            PaintLayer layer(LW, LH);
            stampBrush(layer, brush, centre, StampBlend::Paint);
            const float left = centre.x - BW * scale / 2, top = centre.y - BH * scale / 2;
            int wrong = 0;
            for (int y = 0; y < LH; ++y)
                for (int x = 0; x < LW; ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    uint8_t expected = 0;
                    // Left and top edges belong to the brush, right and bottom do not. At scale
                    // 2.4 and centre x 10.5 the left edge is 4.5, so pixel 7, with its centre at
                    // 7.5, reads texel floor(3 / 2.4) = 1.
                    if (px >= left && px < left + BW * scale && py >= top && py < top + BH * scale) {
                        // The clamp guards against a quotient just inside the right edge rounding
                        // up to BW, one past the last texel.
                        const int tx =
                            std::clamp(static_cast<int>(std::floor((px - left) / scale)), 0, BW - 1);
                        const int ty =
                            std::clamp(static_cast<int>(std::floor((py - top) / scale)), 0, BH - 1);
                        expected = texels[static_cast<size_t>(ty * BW + tx)].a;
                    }
                    wrong += layer.alphaAt(x, y) != expected;
                }
            EXPECT_EQ(wrong, 0) << "scale " << scale << " at " << centre.x << ", " << centre.y;
        }
    }
}

TEST(Coverage, ChecksCompareAtThePrecisionEachLimitIsGivenIn) {
    struct Case {
        // The count lists opaque pixels first, then painted ones: {10, 9} is nine painted out of
        // ten.
        CoverageCount count;
        bool paintedAlmostAll, wipedAlmostAll, wipedHalf, paintingBegun;
    };
    const Case cases[] = {
        {{10, 9}, false, false, false, true}, // 0.89999998f is below the double 0.9
        {{100, 90}, false, false, false, true},
        {{50, 45}, false, false, false, true},
        {{10, 1}, false, false, true, true}, // 0.10000000149 is above the double 0.1
        {{10, 5}, false, false, true, true}, // 0.5 in single precision is exactly the limit
        {{10, 10}, true, false, false, true},
        {{20, 19}, true, false, false, true},
        {{10, 0}, false, true, true, false},
        {{0, 0}, false, false, false, false}, // no opaque reference pixel: no ratio
    };
    for (const Case& c : cases) {
        // The ratio is passed on even when it is empty. With no opaque pixel every check fails,
        // the wiped ones included, so an empty picture never counts as wiped.
        const auto r = coverageRatio(c.count);
        const std::string label = std::to_string(c.count.painted) + "/" + std::to_string(c.count.opaque);
        EXPECT_EQ(passesCoverageCheck(CoverageCheck::PaintedAlmostAll, r), c.paintedAlmostAll) << label;
        EXPECT_EQ(passesCoverageCheck(CoverageCheck::WipedAlmostAll, r), c.wipedAlmostAll) << label;
        EXPECT_EQ(passesCoverageCheck(CoverageCheck::WipedHalf, r), c.wipedHalf) << label;
        EXPECT_EQ(passesCoverageCheck(CoverageCheck::PaintingBegun, r), c.paintingBegun) << label;
    }
    // Exact equality is intended: the ratio must be a single precision quotient, because the cases
    // at 0.9 and 0.1 turn on its rounding.
    EXPECT_EQ(*coverageRatio({10, 9}), 0.9f);
    EXPECT_FALSE(coverageRatio({0, 0}).has_value());
}

// The shift forms the pixel loops use give exactly the division formulas, for every byte pair.
TEST(BoardKernels, ByteArithmeticMatchesTheDivisionFormulasEverywhere) {
    int wrongProducts = 0, wrongStraight = 0;
    for (unsigned x = 0; x < 256; ++x)
        for (unsigned y = 0; y < 256; ++y) {
            // Adding 127 before dividing rounds to the nearest: 128 * 127 = 16256 gives 64, where
            // plain division gives 63.
            if (mul255(x, y) != (x * y + 127) / 255) ++wrongProducts;
            if (y == 0) continue;
            const auto c = static_cast<uint8_t>(x), a = static_cast<uint8_t>(y);
            // A colour larger than its alpha is not valid premultiplied data but must still
            // saturate: 200 over 100 works out as 510 and is held at 255.
            const unsigned expected = std::min(255u, (x * 255 + y / 2) / y);
            if (unpremultiply({c, c, c, a}).r != expected) ++wrongStraight;
        }
    EXPECT_EQ(wrongProducts, 0);
    EXPECT_EQ(wrongStraight, 0);
    // Alpha 0 is left out of the loop because the formula would divide by it. The colour is then
    // cleared, not kept.
    EXPECT_EQ(unpremultiply({9, 9, 9, 0}), (Rgba{0, 0, 0, 0}));
}

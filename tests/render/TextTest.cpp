/*
 * Checks rendered text by the pixels it leaves: images are asked for their size, which columns
 * carry ink and how many pixels have alpha above zero, so no reference pictures are needed.
 * Expected heights are multiples of lineHeight for the same style, and line n of a text, counted
 * from zero, is looked for in the rows from n to n + 1 line heights. The tests share the
 * TextRenderer singleton, while each sets up its own style.
 */
#include "support/TestSupport.h"

#include "stage/base/RefPtr.h"
#include "stage/render/TextRenderer.h"
#include "stage/render/Texture.h"

#include <gtest/gtest.h>

using namespace stage;

namespace {

// Columns that hold any ink, as [first, last]; {-1, -1} when blank.
std::pair<int, int> inkColumns(const Image& img, int row0, int row1) {
    int first = -1, last = -1;
    // Columns are the outer loop, so the first hit fixes the left edge and later hits only move
    // the right one. The row range excludes row1.
    for (int x = 0; x < img.width(); ++x)
        for (int y = row0; y < row1; ++y)
            if (img.alphaAt(x, y) > 0) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

int inkPixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.alphaAt(x, y) > 0;
    return n;
}

} // namespace

TEST(Text, LatinAndChineseRenderInTheGameFont) {
    ASSERT_FALSE(TextRenderer::getInstance()->defaultFontFile().empty());
    TextStyle style;
    style.pointSize = 20;
    style.color = Color4B(255, 0, 0, 255);
    for (const char* text : {"Salon", "你好"}) {
        SCOPED_TRACE(text);
        Image img;
        ASSERT_TRUE(TextRenderer::getInstance()->renderToImage(text, style, img));
        EXPECT_GT(img.width(), 10);
        EXPECT_EQ(img.height(), TextRenderer::getInstance()->lineHeight(style));
        EXPECT_GT(inkPixels(img), 20);
        // Ink is the style's colour with straight alpha.
        bool sawSolid = false;
        // One fully opaque pixel of the exact colour is enough, since glyph edges may be partly
        // transparent. Red and alpha are both 255, so the constant is the same in RGBA and ABGR
        // packing.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.alphaAt(x, y) == 255) sawSolid = sawSolid || img.pixel(x, y) == 0xFF0000FFu;
        EXPECT_TRUE(sawSolid);
    }
}

TEST(Text, LinesBreakAtNewlinesAndWrapWidth) {
    TextRenderer* text = TextRenderer::getInstance();
    TextStyle style;
    style.pointSize = 16;
    const int line = text->lineHeight(style);
    Image img;
    ASSERT_TRUE(text->renderToImage("one\n\nthree", style, img));
    EXPECT_EQ(img.height(), 3 * line);
    EXPECT_EQ(inkColumns(img, line, 2 * line).first, -1); // the empty middle line

    style.wrapWidth = 60;
    ASSERT_TRUE(text->renderToImage("wash dry curl style", style, img));
    // With a wrap width set, the image is exactly that wide, however short its lines turn out.
    EXPECT_EQ(img.width(), 60);
    EXPECT_GE(img.height(), 2 * line);
    ASSERT_TRUE(text->renderToImage("你好你好你好你好你好你好", style, img)); // no spaces to break at
    EXPECT_GE(img.height(), 2 * line);
    EXPECT_LE(inkColumns(img, 0, img.height()).second, 59);
}

TEST(Text, AlignmentPlacesShortLinesInTheWidth) {
    TextRenderer* text = TextRenderer::getInstance();
    TextStyle style;
    style.pointSize = 16;
    Image img;
    struct Case {
        TextAlign align;
        bool nearLeft, nearRight;
    };
    for (const Case& c : {Case{TextAlign::Left, true, false}, Case{TextAlign::Center, false, false},
                          Case{TextAlign::Right, false, true}}) {
        style.align = c.align;
        // The long first line makes room for "ab" to move in; only the second line's rows are
        // measured.
        ASSERT_TRUE(text->renderToImage("a much longer first line\nab", style, img));
        const int line = text->lineHeight(style);
        const auto [first, last] = inkColumns(img, line, 2 * line);
        ASSERT_GE(first, 0);
        // Near means ink within the outermost four columns, which leaves room for the blank margin
        // beside a glyph. Centred text must be near neither edge.
        EXPECT_EQ(first < 4, c.nearLeft) << first;
        EXPECT_EQ(last > img.width() - 5, c.nearRight) << last;
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR((first + last) / 2.0, img.width() / 2.0, 4);
        }
    }
}

TEST(Text, MissingFontFailsWithOneLine) {
    TextStyle style;
    style.fontFile = "res/fonts/none.ttf";
    testsupport::ExpectLog guard("missing font: res/fonts/none.ttf");
    Image img;
    EXPECT_FALSE(TextRenderer::getInstance()->renderToImage("hi", style, img));
    EXPECT_EQ(TextRenderer::getInstance()->renderToTexture("hi", style), nullptr);
    // Each of the two calls logs its own line, so a repeated request for the same missing file is
    // reported again.
    EXPECT_EQ(guard.count(), 2);
}

TEST(Text, TextureKeepsTheRenderedPixels) {
    TextStyle style;
    RefPtr<Texture> texture = TextRenderer::getInstance()->renderToTexture("Hi", style);
    ASSERT_TRUE(texture);
    ASSERT_TRUE(texture->hasPixels());
    EXPECT_GT(inkPixels(*texture->pixels()), 10);
    Image empty;
    // Empty text is a success, not a failure: it gives an image one column wide without ink.
    ASSERT_TRUE(TextRenderer::getInstance()->renderToImage("", style, empty));
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(inkPixels(empty), 0);
    // The test's own reference goes first, then the drain releases those the pool still owes.
    texture = nullptr;
    AutoreleasePool::drain();
}

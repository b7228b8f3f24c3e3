/*
 * Checks the text helpers that turn configuration strings into numbers, lists, points and
 * rectangles. Malformed or missing text never fails here but gives zeros or empty lists, so a
 * caller can't tell a bad value from a real 0.
 */
#include "toolkit/NoxUtils.h"
#include "stage/base/Ref.h"
#include "toolkit/NoxString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nox::NoxCString;
using nox::NoxUtils;

TEST(NoxUtils, NumbersInTextReadLikeTheConfigurationExpects) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // The leading number is read and the rest is dropped, so "12abc" gives 12. Integers lose their
    // fraction towards zero: "-0.75" gives 0, not -1.
    const Case cases[] = {
        {"abc", 0, 0}, {"12abc", 12, 12}, {"-1.25", -1, -1.25}, {".5", 0, 0.5},
        {"7", 7, 7},   {"+2.5", 2, 2.5},  {"-0.75", 0, -0.75},  {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoxCString::string2Int(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(NoxCString::string2Double(c.text), c.asDouble) << c.text;
    }
    EXPECT_EQ(NoxCString::string2Int(nullptr), 0);
    EXPECT_EQ(NoxCString::string2Double(nullptr), 0);
    EXPECT_EQ(nox::NoxString::int2String(-9000000000LL), "-9000000000");
}

TEST(NoxUtils, BraceListsKeepEmptyItemsAndStopAtTheFirstBrace) {
    struct Case {
        std::string text;
        std::vector<int> ints;
        size_t items;
    };
    // An item that is empty or no number still takes its place as 0, which keeps later items at
    // their index: "{1,,2}" gives 1, 0, 2.
    const Case cases[] = {
        {"{3,5,10}", {3, 5, 10}, 3}, {"{}", {}, 0},   {"{1,,2}", {1, 0, 2}, 3},
        {"{4,}", {4, 0}, 2},         {"{7}", {7}, 1}, {"{1,2}{3}", {1, 2}, 2},
        {"{-1,x}", {-1, 0}, 2},      {"", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoxUtils::SplitStringToInt(c.text, ","), c.ints) << c.text;
        EXPECT_EQ(NoxUtils::SplitString(c.text, ",").size(), c.items) << c.text;
    }
    EXPECT_EQ(NoxUtils::SplitStringToFloat("{1.5,-2}", ","), (std::vector<float>{1.5f, -2.f}));
    EXPECT_EQ(NoxUtils::SplitString("{a;b}", ";"), (std::vector<std::string>{"a", "b"}));
}

TEST(NoxUtils, PointsAndRectanglesDefaultToZero) {
    EXPECT_EQ(NoxUtils::toPoint("{12.5,-3}"), stage::Vec2(12.5f, -3.f));
    EXPECT_EQ(NoxUtils::toPoint("{4}"), stage::Vec2(4.f, 0.f));
    EXPECT_EQ(NoxUtils::toPoint(nullptr), stage::Vec2());
    const stage::Rect r = NoxUtils::toRect("{0,1,100,40}");
    EXPECT_EQ(r.origin, stage::Vec2(0, 1));
    EXPECT_EQ(r.size, stage::Size(100, 40));
    // One unreadable part clears the whole size, so the valid 8 is dropped too, while the origin
    // keeps 5 and 6.
    const stage::Rect partial = NoxUtils::toRect("{5,6,x,8}");
    EXPECT_EQ(partial.origin, stage::Vec2(5, 6));
    EXPECT_EQ(partial.size, stage::Size(0, 0));
    EXPECT_EQ(NoxUtils::toRect(nullptr).size, stage::Size());
}

TEST(NoxUtils, PointTextLivesUntilTheFrameEnds) {
    const char* text = NoxUtils::pointToString({1.5f, -2.f});
    EXPECT_STREQ(text, "{1.500000,-2.000000}");
    EXPECT_EQ(NoxUtils::toPoint(text), stage::Vec2(1.5f, -2.f));
    // The pool is drained only after the last use of the text, because the pointer may not be used
    // once the pool has let go.
    stage::AutoreleasePool::drain();
}

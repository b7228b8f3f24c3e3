/*
 * Checks that JSON text nested too deeply is refused with an error that tells the position, and
 * that numbers become int or float only when they fit.
 */
#include "stage/base/Json.h"
#include "stage/base/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Puts inner inside depth arrays: nested(2) is [[1]].
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(Json, NestingIsCappedAtSixtyFourLevelsWhateverTheStringsHold) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    };
    // Arrays and objects count alike, so 64 arrays round one object are 65 levels.
    const std::vector<Case> cases = {
        {"64 arrays", nested(64), true},
        {"65 arrays", nested(65), false},
        {"objects and arrays mixed", nested(32, nested(32)), true},
        {"65 objects", std::string(64, '[') + R"({"a":1})" + std::string(64, ']'), false},
        {"brackets inside a string do not count", "[\"" + std::string(1000, '[') + "\"]", true},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
        {"unterminated, very deep", std::string(300000, '['), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document doc;
        std::string error;
        EXPECT_EQ(stage::parseJson(doc, c.text, error), c.parses) << error;
        if (!c.parses) {
            // A refused text leaves no half-built document behind.
            EXPECT_TRUE(doc.IsNull());
            EXPECT_FALSE(error.empty());
        }
    }
    rapidjson::Document doc;
    std::string error;
    EXPECT_FALSE(stage::parseJson(doc, nested(100), error));
    // Positions count from 0: the first 64 brackets take 0 to 63, so the 65th is at 64.
    EXPECT_NE(error.find("deeper than 64 levels at 64"), std::string::npos) << error;
    EXPECT_FALSE(stage::parseJson(doc, std::string("{\"a\": }"), error));
    // The value is missing where the closing brace stands, at 6.
    EXPECT_NE(error.find(" at 6"), std::string::npos) << error;
}

TEST(Json, ContentNumbersConvertOnlyWithinTheirRange) {
    struct Case {
        double value;
        bool fits;
        int expected;
    };
    // Fractions are cut off, so 1000.5 still fits as 1000, but -0.5 is refused although cutting it
    // would give 0.
    const std::vector<Case> cases = {
        {24, true, 24},       {24.9, true, 24}, {0, true, 0},    {1000, true, 1000},
        {1000.5, true, 1000}, {-0.5, false, 0}, {-1, false, 0},  {1001, false, 0},
        {1e39, false, 0},     {-3e9, false, 0}, {NAN, false, 0}, {INFINITY, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // -7 lies outside the range, so an output written on failure would show.
        int out = -7;
        EXPECT_EQ(stage::toIntInRange(c.value, 0, 1000, out), c.fits);
        EXPECT_EQ(out, c.fits ? c.expected : -7);
    }
    int out = 0;
    EXPECT_TRUE(stage::toIntInRange(INT_MAX, INT_MIN, INT_MAX, out));
    EXPECT_EQ(out, INT_MAX);
    // One more than INT_MAX, which a double holds exactly.
    EXPECT_FALSE(stage::toIntInRange(2147483648.0, INT_MIN, INT_MAX, out));
    float f = 0;
    EXPECT_TRUE(stage::toFloatInRange(3e38, f));
    EXPECT_FALSE(stage::toFloatInRange(1e39, f));
}

} // namespace

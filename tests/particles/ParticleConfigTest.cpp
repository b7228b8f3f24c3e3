/*
 * Checks how particle settings are read from plist text and how the embedded texture is decoded.
 * Fixtures are parsed straight from disk with loadParticleConfig, or read as text, edited with
 * replaced and handed to parseText, so that one broken value can be tried without a fixture of its
 * own. Bad input has to give an empty optional and exactly one matching log line; an unsupported
 * blend number warns too but still gives a config. The last tests call the base64 and inflate
 * steps directly.
 */
#include "stage/particles/ParticleConfig.h"
#include "stage/core/FileUtils.h"
#include "stage/particles/EmbeddedData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using stage::ParticleConfig;

std::string fixture(const std::string& name) {
    return testsupport::fixturesDir() + "/particles/" + name;
}

// Binary mode keeps the bytes as they are on disk, which the comparison with PNG data needs. A
// file that can't be opened comes back as an empty string, not as an error.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<ParticleConfig> parseText(const std::string& text) {
    return stage::parseParticlePlist(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                     "test.plist");
}

// Replaces the first match only. A search text that is not there fails the running test and
// returns the text unchanged, so a fixture that has drifted shows up here and not as an edit that
// did nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ParticlePlist, EmbeddedTextureInflatesFromGzipZlibOrRaw) {
    const std::string png = readText(fixture("tiny.png"));
    ASSERT_FALSE(png.empty());
    for (const char* name : {"embedded_gzip.plist", "embedded_zlib.plist", "embedded_raw.plist"}) {
        SCOPED_TRACE(name);
        const auto config = stage::loadParticleConfig(fixture(name));
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(std::string(config->textureImage.begin(), config->textureImage.end()), png);
        EXPECT_EQ(config->textureFileName, "tiny.png");
        EXPECT_EQ(config->totalParticles, 50);
        EXPECT_FLOAT_EQ(config->duration, 2.0f);
        EXPECT_FLOAT_EQ(config->life, 0.5f);
        // 50 particles living 0.5 s each give 50 / 0.5 = 100 a second.
        EXPECT_FLOAT_EQ(config->emissionRate(), 100.0f);
        EXPECT_FLOAT_EQ(config->speed, 100.0f);
        EXPECT_FLOAT_EQ(config->gravity.y, -10.0f);
        EXPECT_FLOAT_EQ(config->endSize, -1.0f);
        EXPECT_EQ(config->mode, stage::EmitterMode::Gravity);
        EXPECT_EQ(config->positionType, stage::ParticlePositionType::Grouped);
        EXPECT_EQ(config->startColor, stage::Color4F(1, 0, 0, 1));
        EXPECT_EQ(config->endColor, stage::Color4F(0, 0, 1, 0));
        // ONE / ONE_MINUS_SRC_ALPHA on a straight-alpha texture is plain blending.
        EXPECT_EQ(config->blend, stage::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}

TEST(ParticlePlist, DamagedInputWarnsOnceAndGivesNothing) {
    const std::string good = readText(fixture("embedded_gzip.plist"));
    const std::string gzipText = "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0kwgzMEGJIu28aoAKUlPF8eQ";
    struct Case {
        const char* what;
        std::string text;
        const char* log;
    };
    // The later cases change one spot of a good file, so the expected log text points at that
    // spot. The emitter type search includes the fixture's line break and indentation and so
    // depends on its layout. The case cut short replaces everything from the texture text to the
    // end of the file and closes the tags again: the plist stays well-formed and only the
    // compressed data ends early.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"truncated", good.substr(0, good.size() / 2), "not a well-formed plist"},
        {"not a plist", "<html><body/></html>", "no top-level dict"},
        {"sprite sheet", "<plist><dict><key>frames</key><dict/></dict></plist>", "no maxParticles"},
        {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>", "key without a value"},
        {"count as text", replaced(good, "<integer>50</integer>", "<string>fifty</string>"), "maxParticles"},
        {"count negative", replaced(good, "<integer>50</integer>", "<integer>-3</integer>"), "maxParticles"},
        {"count fractional", replaced(good, "<integer>50</integer>", "<real>2.5</real>"), "maxParticles"},
        {"count huge", replaced(good, "<integer>50</integer>", "<integer>99999999</integer>"),
         "maxParticles"},
        {"duration as bool", replaced(good, "<real>2.0</real>", "<true/>"), "duration"},
        {"speed overflow", replaced(good, "<real>100.0</real>", "<real>1e300</real>"), "speed"},
        {"speed nan", replaced(good, "<real>100.0</real>", "<real>nan</real>"), "speed"},
        {"emitter type",
         replaced(good, "<key>emitterType</key>\n    <integer>0</integer>",
                  "<key>emitterType</key>\n    <integer>7</integer>"),
         "emitterType"},
        {"texture name as number", replaced(good, "<string>tiny.png</string>", "<integer>4</integer>"),
         "textureFileName"},
        {"bad base64", replaced(good, gzipText, "H4sI*AAA"), "not base64"},
        {"base64 not gzip", replaced(good, gzipText, "AAAAAAAA"), "does not inflate"},
        {"gzip cut short",
         replaced(good, good.substr(good.find(gzipText)), gzipText + "</string></dict></plist>"),
         "does not inflate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop and before the parse, so the count starts anew for each case.
        testsupport::ExpectLog guard(c.log);
        EXPECT_FALSE(parseText(c.text).has_value());
        EXPECT_EQ(guard.count(), 1);
    }
}

TEST(ParticlePlist, MissingFileWarnsAndGivesNothing) {
    stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
    testsupport::ExpectLog guard("res/effect/no_such_effect.plist");
    EXPECT_FALSE(stage::loadParticleConfig("res/effect/no_such_effect.plist").has_value());
    EXPECT_EQ(guard.count(), 1);
}

TEST(ParticlePlist, UnknownBlendNumberFallsBackToPlainBlending) {
    const std::string good = readText(fixture("embedded_raw.plist"));
    testsupport::ExpectLog guard("unsupported blend function");
    const auto config = parseText(replaced(good, "<integer>771</integer>", "<integer>775</integer>"));
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->blend, stage::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(guard.count(), 1);
}

TEST(EmbeddedData, Base64AcceptsPaddingAndWrappingAndRejectsBrokenGroups) {
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    // Unpadded TWE is accepted because its 18 bits still hold two bytes, while a lone T has 6
    // bits, too few for one. Padding, when present, must fill the group exactly and end the text,
    // which rules out TQ=, TQ=== and TQ==TQ==. The dash is not in the accepted alphabet.
    const Case cases[] = {
        {"", true, ""},       {"TWFu", true, "Man"},       {"TWE=", true, "Ma"}, {"TWE", true, "Ma"},
        {"TQ==", true, "M"},  {"TW\nFu\r\n", true, "Man"}, {"T", false, ""},     {"TQ=", false, ""},
        {"TWFu=", false, ""}, {"TQ==TQ==", false, ""},     {"TW-u", false, ""},  {"TQ===", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> out;
        EXPECT_EQ(stage::decodeBase64(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        }
    }
}

TEST(EmbeddedData, InflateStopsAtTheOutputBound) {
    const auto config = stage::loadParticleConfig(fixture("embedded_raw.plist"));
    ASSERT_TRUE(config.has_value());
    const std::string good = readText(fixture("embedded_gzip.plist"));
    const size_t from = good.find("<key>textureImageData</key>");
    // Searching from the key skips any string values that stand before it; 8 is the length of the
    // opening string tag.
    const size_t start = good.find("<string>", from) + 8;
    const std::string text = good.substr(start, good.find("</string>", start) - start);
    std::vector<uint8_t> gz, out;
    ASSERT_TRUE(stage::decodeBase64(text, gz));
    // The raw fixture holds the same picture, so its size is the exact inflated length. A bound
    // equal to it passes; one byte less fails, and the bytes the first call left in out must be
    // gone afterwards.
    EXPECT_TRUE(stage::inflateAuto(gz.data(), gz.size(), config->textureImage.size(), out));
    EXPECT_FALSE(stage::inflateAuto(gz.data(), gz.size(), config->textureImage.size() - 1, out));
    EXPECT_TRUE(out.empty());
}

} // namespace

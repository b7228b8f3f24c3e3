/*
 * Turns a particle plist into a ParticleConfig. The bytes are parsed as XML, the entries of the
 * top-level dict are indexed by key, and each known key is then read over the default already in
 * the config, so a missing key changes nothing. Values are checked for type and range on the way,
 * and the first bad one ends the parse with no config. Blend numbers and the embedded image are
 * converted last, since they need values collected earlier.
 */
#include "stage/particles/ParticleConfig.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/PlistDict.h"
#include "stage/particles/EmbeddedData.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace stage {

namespace {

// An embedded texture never needs more than this once inflated.
constexpr size_t MAX_EMBEDDED_IMAGE = 16u << 20;

// The plist blend factors are OpenGL enum numbers.
std::optional<BlendFactor> blendFactorFromGl(int value) {
    // Numbers without a case here give nullopt, which the parser answers with default blending
    // instead of rejecting the file.
    switch (value) {
    case 0:
        return BlendFactor::Zero;
    case 1:
        return BlendFactor::One;
    case 0x0300:
        return BlendFactor::SrcColor;
    case 0x0301:
        return BlendFactor::OneMinusSrcColor;
    case 0x0302:
        return BlendFactor::SrcAlpha;
    case 0x0303:
        return BlendFactor::OneMinusSrcAlpha;
    case 0x0304:
        return BlendFactor::DstAlpha;
    case 0x0305:
        return BlendFactor::OneMinusDstAlpha;
    case 0x0306:
        return BlendFactor::DstColor;
    default:
        return std::nullopt;
    }
}

// Textures here are straight alpha, so the premultiplied forms authoring tools write mean the
// straight ones: ONE / ONE_MINUS_SRC_ALPHA is plain blending, ONE / ONE is additive.
BlendFunc straightBlend(BlendFunc f) {
    // A file with source 1 and destination 771 (0x0303) ends up as ALPHA_NON_PREMULTIPLIED; pairs
    // other than the two tested here pass through unchanged.
    if (f.src == BlendFactor::One && f.dst == BlendFactor::OneMinusSrcAlpha)
        return BlendFunc::ALPHA_NON_PREMULTIPLIED;
    if (f.src == BlendFactor::One && f.dst == BlendFactor::One) return BlendFunc::ADDITIVE;
    return f;
}

// Typed access to the entries of one plist. load must succeed before the getters are used. The
// getters return false only for a value that is present but wrong, after logging it, and leave the
// output untouched then, so calls can be chained with && over preset defaults.
class Reader {
  public:
    explicit Reader(const std::string& source) : source_(source) {}

    bool load(const uint8_t* data, size_t size) {
        if (!data || size == 0) return fail("empty");
        if (doc_.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
            return fail("not a well-formed plist");
        const tinyxml2::XMLElement* dict = plist::rootDict(doc_);
        if (!dict) return fail("no top-level dict");
        const bool whole =
            plist::forEachEntry(dict, [this](const char* key, const tinyxml2::XMLElement* value) {
                // The map points into doc_, so the elements stay valid only as long as this
                // Reader. A key visited twice keeps the later value.
                values_[key] = value;
                return true;
            });
        return whole || fail("key without a value");
    }

    bool has(const char* key) const { return values_.count(key) != 0; }

    // A number from <real> or <integer> (or a <string> holding only a number); a missing key keeps
    // the default.
    bool number(const char* key, float& out) {
        auto it = values_.find(key);
        if (it == values_.end()) return true;
        const char* name = it->second->Name();
        if (std::strcmp(name, "real") != 0 && std::strcmp(name, "integer") != 0 &&
            std::strcmp(name, "string") != 0)
            return wrongType(key);
        const char* text = it->second->GetText();
        // An empty element has no text and counts as an error here, while string() reads it as "".
        if (!text) return wrongType(key);
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(text, &end);
        // strtod skips leading whitespace but not trailing, so the trailing part is skipped by
        // hand. What remains must be the end of the text: "12 " passes, "12px" stops at 'p' and is
        // refused.
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r'))
            ++end;
        if (end == text || !end || *end != '\0' || errno == ERANGE) return wrongType(key);
        const float f = static_cast<float>(v);
        // Refuses "inf" and "nan", which strtod accepts, and values such as 1e300 that fit a
        // double but not a float.
        if (!std::isfinite(f)) return wrongType(key);
        out = f;
        return true;
    }

    // Reads through number(), so "100.0" is accepted as 100 and "2.5" is refused. Both bounds are
    // inclusive. The value passes through a float, which is exact for whole numbers up to
    // 16777216; keep the limits within that.
    bool integer(const char* key, int& out, int lo, int hi) {
        // Starting from the current value makes a missing key come back as the caller's default,
        // which must itself lie within lo and hi.
        float v = static_cast<float>(out);
        if (!number(key, v)) return false;
        if (v != std::floor(v) || v < static_cast<float>(lo) || v > static_cast<float>(hi))
            return wrongType(key);
        out = static_cast<int>(v);
        return true;
    }

    bool string(const char* key, std::string& out) {
        auto it = values_.find(key);
        if (it == values_.end()) return true;
        if (std::strcmp(it->second->Name(), "string") != 0) return wrongType(key);
        out = it->second->GetText() ? it->second->GetText() : "";
        return true;
    }

    // Reads four keys made from the prefix, such as startColorRed and startColorAlpha. Components
    // are independent: a missing one keeps its default, and reading stops at the first bad one.
    bool color(const char* prefix, Color4F& out) {
        const std::string p(prefix);
        return number((p + "Red").c_str(), out.r) && number((p + "Green").c_str(), out.g) &&
               number((p + "Blue").c_str(), out.b) && number((p + "Alpha").c_str(), out.a);
    }

    // Always returns false, so a caller can log and fail in one return statement.
    bool fail(const char* why) {
        STAGE_LOG_WARN("particle file %s: %s", source_.c_str(), why);
        return false;
    }

  private:
    bool wrongType(const char* key) {
        STAGE_LOG_WARN("particle file %s: key %s has a wrong value", source_.c_str(), key);
        return false;
    }

    std::string source_;
    tinyxml2::XMLDocument doc_;
    std::map<std::string, const tinyxml2::XMLElement*> values_;
};

// Accepts two layouts inside the base64 text: a bare PNG, recognised by its first four bytes, or a
// gzip or zlib stream, which is inflated up to MAX_EMBEDDED_IMAGE bytes. A file whose image cannot
// be unpacked is rejected as a whole.
bool decodeImage(Reader& r, const std::string& text, std::vector<uint8_t>& out) {
    std::vector<uint8_t> raw;
    if (!decodeBase64(text, raw) || raw.empty()) return r.fail("textureImageData is not base64");
    static const uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
    if (raw.size() >= 4 && std::memcmp(raw.data(), PNG_SIGNATURE, 4) == 0) {
        out = std::move(raw);
        return true;
    }
    if (!inflateAuto(raw.data(), raw.size(), MAX_EMBEDDED_IMAGE, out) || out.empty())
        return r.fail("textureImageData does not inflate");
    return true;
}

} // namespace

std::optional<ParticleConfig> parseParticlePlist(const uint8_t* data, size_t size,
                                                 const std::string& source) {
    Reader r(source);
    if (!r.load(data, size)) return std::nullopt;
    // The one required key. Without this check the default of 0 would give a system that never
    // emits a particle.
    if (!r.has("maxParticles")) {
        r.fail("no maxParticles");
        return std::nullopt;
    }

    ParticleConfig c;
    int emitterType = 0;
    int positionType = 0;
    // These defaults map to SrcAlpha and OneMinusSrcAlpha when the file names no blend factors.
    int blendSrc = 0x0302;
    int blendDst = 0x0303;
    std::string imageText;
    // The && chain stops at the first bad key, so a rejected file logs one line rather than one
    // per key.
    const bool ok =
        r.integer("maxParticles", c.totalParticles, 0, ParticleConfig::MAX_TOTAL_PARTICLES) &&
        r.number("duration", c.duration) && r.number("emissionRate", c.emissionRateOverride) &&
        r.integer("emitterType", emitterType, 0, 1) && r.integer("positionType", positionType, 0, 2) &&
        r.number("angle", c.angle) && r.number("angleVariance", c.angleVar) &&
        r.number("particleLifespan", c.life) && r.number("particleLifespanVariance", c.lifeVar) &&
        r.number("startParticleSize", c.startSize) && r.number("startParticleSizeVariance", c.startSizeVar) &&
        r.number("finishParticleSize", c.endSize) && r.number("finishParticleSizeVariance", c.endSizeVar) &&
        r.number("rotationStart", c.startSpin) && r.number("rotationStartVariance", c.startSpinVar) &&
        r.number("rotationEnd", c.endSpin) && r.number("rotationEndVariance", c.endSpinVar) &&
        r.color("startColor", c.startColor) && r.color("startColorVariance", c.startColorVar) &&
        r.color("finishColor", c.endColor) && r.color("finishColorVariance", c.endColorVar) &&
        r.number("sourcePositionx", c.sourcePosition.x) && r.number("sourcePositiony", c.sourcePosition.y) &&
        r.number("sourcePositionVariancex", c.posVar.x) && r.number("sourcePositionVariancey", c.posVar.y) &&
        r.number("gravityx", c.gravity.x) && r.number("gravityy", c.gravity.y) &&
        r.number("speed", c.speed) && r.number("speedVariance", c.speedVar) &&
        r.number("radialAcceleration", c.radialAccel) && r.number("radialAccelVariance", c.radialAccelVar) &&
        r.number("tangentialAcceleration", c.tangentialAccel) &&
        r.number("tangentialAccelVariance", c.tangentialAccelVar) && r.number("maxRadius", c.startRadius) &&
        r.number("maxRadiusVariance", c.startRadiusVar) && r.number("minRadius", c.endRadius) &&
        r.number("minRadiusVariance", c.endRadiusVar) && r.number("rotatePerSecond", c.rotatePerSecond) &&
        r.number("rotatePerSecondVariance", c.rotatePerSecondVar) &&
        r.integer("blendFuncSource", blendSrc, 0, 0xFFFF) &&
        r.integer("blendFuncDestination", blendDst, 0, 0xFFFF) &&
        r.string("textureFileName", c.textureFileName) && r.string("textureImageData", imageText);
    if (!ok) return std::nullopt;

    // The casts rely on the ranges checked above, 0 to 1 and 0 to 2, matching the enum values.
    c.mode = static_cast<EmitterMode>(emitterType);
    c.positionType = static_cast<ParticlePositionType>(positionType);
    const auto src = blendFactorFromGl(blendSrc);
    const auto dst = blendFactorFromGl(blendDst);
    if (src && dst) {
        c.blend = straightBlend(BlendFunc{*src, *dst});
    } else {
        // Only a warning: the result of fail is ignored and c.blend keeps its default.
        r.fail("unsupported blend function, drawing with plain alpha blending");
    }

    // A blank textureImageData counts as no image. Passed to decodeImage it would decode to zero
    // bytes and reject the file.
    bool onlySpace = true;
    for (char ch : imageText)
        onlySpace = onlySpace && (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t');
    if (!onlySpace && !decodeImage(r, imageText, c.textureImage)) return std::nullopt;
    return c;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& file) {
    const std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(file);
    if (data.empty()) {
        // FileUtils has logged a missing file; an empty one is ours to report.
        if (FileUtils::getInstance()->isFileExist(file))
            STAGE_LOG_WARN("particle file %s: empty", file.c_str());
        return std::nullopt;
    }
    // The config holds its own strings and image bytes, so the file data can be released once this
    // returns.
    return parseParticlePlist(data.data(), data.size(), file);
}

} // namespace stage

/*
 * Turns hard-coded particle settings into two plist files, a looping effect and a short burst.
 * Each effect starts from a fresh set of defaults, overrides what differs and hands the result to
 * one writer. The writer gathers the numeric settings as text, wraps them in XML, saves the file
 * below the output root and then notes its relative path in the shared output object. A failed
 * write ends the whole program with status 1, so a later effect is not attempted.
 */
#include "Generators.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

namespace {

// One emitter in the particle plist format (gravity mode). Colours are 0..1, sizes in pixels,
// angles in degrees, times in seconds; duration -1 emits for ever.
struct Emitter {
    // Goes into the XML unescaped, so the name must not contain & or <.
    std::string texture; // a picture in the plist's own folder
    int maxParticles = 40;
    double duration = -1;
    double angle = 90, angleVariance = 30;
    double speed = 60, speedVariance = 20;
    double gravityX = 0, gravityY = 0;
    double lifespan = 1.5, lifespanVariance = 0.5;
    double startSize = 24, startSizeVariance = 8, finishSize = 8, finishSizeVariance = 4;
    double sourceVarianceX = 40, sourceVarianceY = 10;
    // Start and end angles each spread over a full turn, so particles spin by different amounts
    // and in both directions.
    double rotationStart = 0, rotationStartVariance = 180, rotationEnd = 0, rotationEndVariance = 180;
    double start[4] = {1, 1, 1, 1}, startVariance[4] = {0, 0, 0, 0};
    // Alpha ends at 0 with no variance, so by default a particle has faded out completely when its
    // life ends.
    double finish[4] = {1, 1, 1, 0}, finishVariance[4] = {0, 0, 0, 0};
};

void writePlist(Output& out, const std::string& rel, const Emitter& e) {
    std::vector<std::pair<std::string, std::string>> reals;
    // Formats with %g, which keeps six significant digits and drops trailing zeros: 0.840 becomes
    // 0.84, but a count of 1000000 would become 1e+06. The key is copied into the list, which is
    // why the temporary strings built in the colour loop may be passed as c_str().
    auto real = [&](const char* key, double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        reals.emplace_back(key, buf);
    };
    const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    real("duration", e.duration);
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", e.finishSizeVariance);
    for (int i = 0; i < 4; ++i) {
        real(("finishColor" + std::string(channels[i])).c_str(), e.finish[i]);
        real(("finishColorVariance" + std::string(channels[i])).c_str(), e.finishVariance[i]);
        real(("startColor" + std::string(channels[i])).c_str(), e.start[i]);
        real(("startColorVariance" + std::string(channels[i])).c_str(), e.startVariance[i]);
    }
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("maxParticles", e.maxParticles);
    real("particleLifespan", e.lifespan);
    real("particleLifespanVariance", e.lifespanVariance);
    // Radial and tangential acceleration have no field in Emitter and are written as 0 for each
    // effect.
    real("radialAccelVariance", 0);
    real("radialAcceleration", 0);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVariance);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVariance);
    real("sourcePositionVariancex", e.sourceVarianceX);
    real("sourcePositionVariancey", e.sourceVarianceY);
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVariance);
    real("tangentialAccelVariance", 0);
    real("tangentialAcceleration", 0);

    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Straight alpha over: source alpha, one minus source alpha.
    xml += "  <key>blendFuncDestination</key>\n  <integer>771</integer>\n";
    xml += "  <key>blendFuncSource</key>\n  <integer>770</integer>\n";
    // Type 0 selects gravity mode, which the speed and gravity keys belong to.
    xml += "  <key>emitterType</key>\n  <integer>0</integer>\n";
    for (const auto& [k, v] : reals) xml += "  <key>" + k + "</key>\n  <real>" + v + "</real>\n";
    xml += "  <key>textureFileName</key>\n  <string>" + e.texture + "</string>\n";
    xml += "</dict>\n</plist>\n";

    const std::string path = out.path(rel);
    // Opening a file for writing does not create its folders, so they must exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    f << xml;
    // A failed open also leaves the stream in a failed state, so this test covers it without a
    // separate check.
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    out.note(rel);
}

} // namespace

void generateEffects(Output& out) {
    {
        // Sparkles drifting up around the hopping mascot while the game loads.
        Emitter e;
        e.texture = "particle_sparkle.png";
        e.maxParticles = 24;
        e.angle = 90;
        e.angleVariance = 25;
        // With the default variance of 20, speeds run from 50 to 90. There is no gravity, so an
        // average sparkle travels 70 * 1.8 = 126 pixels.
        e.speed = 70;
        e.lifespan = 1.8;
        e.startSize = 30;
        e.finishSize = 10;
        e.sourceVarianceX = 120;
        e.sourceVarianceY = 20;
        const double start[4] = {1, 0.84, 0.42, 1}, startVar[4] = {0, 0.1, 0.3, 0};
        const double finish[4] = {1, 0.56, 0.69, 0};
        std::copy(start, start + 4, e.start);
        std::copy(startVar, startVar + 4, e.startVariance);
        std::copy(finish, finish + 4, e.finish);
        writePlist(out, "logo/effect_loading.plist", e);
    }
    {
        // A one-shot burst of stars when the start button is tapped.
        Emitter e;
        e.texture = "particle_star.png";
        e.maxParticles = 40;
        e.duration = 0.2;
        e.angle = 90;
        // 90 plus or minus 180 covers the full circle, so the stars fly out in all directions.
        e.angleVariance = 180;
        e.speed = 320;
        e.speedVariance = 90;
        // Negative y pulls down. A star shot straight up at 320 slows to a stop after 320 / 400 =
        // 0.8 seconds, the average lifespan, about 128 pixels up.
        e.gravityY = -400;
        e.lifespan = 0.8;
        e.lifespanVariance = 0.2;
        e.startSize = 36;
        e.finishSize = 14;
        e.sourceVarianceX = 20;
        e.sourceVarianceY = 20;
        const double start[4] = {1, 0.84, 0.42, 1}, startVar[4] = {0, 0.3, 0.5, 0};
        const double finish[4] = {0.72, 0.63, 1, 0};
        std::copy(start, start + 4, e.start);
        std::copy(startVar, startVar + 4, e.startVariance);
        std::copy(finish, finish + 4, e.finish);
        writePlist(out, "home/effect_start_dianji.plist", e);
    }
}

} // namespace artgen

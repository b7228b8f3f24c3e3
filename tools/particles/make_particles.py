#!/usr/bin/env python3
"""Writes the game's particle plists around the particle textures that tools/artgen draws.

Run from the repository root:  python3 tools/particles/make_particles.py
Run it after tools/artgen has drawn res/particle/particle_*.png. Outputs land under res/ and are
committed. Textures are white shapes on transparency so each effect tints them with its own
colours; every plist also carries its texture embedded (base64 of gzip'ed PNG), so a plist works
on its own.
"""
import base64
import gzip
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "res")

# The particle pictures drawn by tools/artgen (white shapes on transparency), by short name.
TEXTURES = ("dot", "star", "sparkle", "heart", "bubble")


def texture_path(name):
    return os.path.join(RES, "particle", "particle_%s.png" % name)


# Palette, 0..1.
ROSE = (1.0, 0x8F / 255, 0xB1 / 255)
LAVENDER = (0xB8 / 255, 0xA1 / 255, 1.0)
MINT = (0x7E / 255, 0xE0 / 255, 0xC3 / 255)
SKY = (0x8F / 255, 0xD3 / 255, 1.0)
SUNSHINE = (1.0, 0xD6 / 255, 0x6B / 255)
CREAM = (1.0, 0xF6 / 255, 0xEC / 255)
WHITE = (1.0, 1.0, 1.0)

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771
NORMAL = (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
ADDITIVE = (GL_SRC_ALPHA, GL_ONE)


def effect(texture, start, end, start_var=(0, 0, 0, 0), end_var=(0, 0, 0, 0), blend=NORMAL, **keys):
    d = {
        "maxParticles": 30, "duration": -1.0, "emitterType": 0, "positionType": 0,
        "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
    }
    for prefix, c in (("startColor", start), ("finishColor", end), ("startColorVariance", start_var),
                      ("finishColorVariance", end_var)):
        for name, v in zip(("Red", "Green", "Blue", "Alpha"), c):
            d[prefix + name] = float(v)
    d.update(keys)
    d["textureFileName"] = "res/particle/particle_%s.png" % texture
    d["_texture"] = texture
    return d


def rgba(c, a=1.0):
    return (c[0], c[1], c[2], a)


# A burst: emissionRate × duration particles at once, then the system runs out and goes.
EFFECTS = {
    # Loading screen: gentle golden sparkles drifting up around the girl, for as long as it shows.
    "logo/effect_loading.plist": effect(
        "sparkle", rgba(SUNSHINE), rgba(ROSE, 0), start_var=(0, 0.1, 0.2, 0), blend=ADDITIVE,
        maxParticles=30, particleLifespan=1.6, particleLifespanVariance=0.4, angleVariance=30.0,
        speed=40.0, speedVariance=20.0, sourcePositionVariancex=120.0, sourcePositionVariancey=90.0,
        startParticleSize=26.0, startParticleSizeVariance=10.0, finishParticleSize=8.0,
        rotationEnd=180.0, rotationEndVariance=90.0),
    # Start button tapped: a pop of golden stars all around.
    "home/effect_start_dianji.plist": effect(
        "star", rgba(SUNSHINE), rgba(ROSE, 0), start_var=(0, 0.15, 0.3, 0),
        maxParticles=40, emissionRate=600.0, duration=0.06, particleLifespan=0.7,
        particleLifespanVariance=0.2, angleVariance=180.0, speed=260.0, speedVariance=80.0,
        gravityy=-400.0, startParticleSize=30.0, startParticleSizeVariance=10.0, finishParticleSize=10.0,
        rotationStartVariance=90.0, rotationEnd=360.0, rotationEndVariance=90.0),
    # A finished step or a new backdrop: a fountain of many-coloured stars.
    "effect/effect_zhaoxiang_bg.plist": effect(
        "star", (1.0, 0.75, 0.8, 1.0), (1.0, 0.85, 0.6, 0.0), start_var=(0.0, 0.25, 0.3, 0), end_var=(0, 0.2, 0.3, 0),
        maxParticles=80, emissionRate=200.0, duration=0.4, particleLifespan=1.2,
        particleLifespanVariance=0.3, angleVariance=60.0, speed=380.0, speedVariance=120.0,
        gravityy=-600.0, sourcePositionVariancex=40.0, sourcePositionVariancey=10.0,
        startParticleSize=32.0, startParticleSizeVariance=12.0, finishParticleSize=16.0,
        rotationStartVariance=180.0, rotationEnd=540.0, rotationEndVariance=180.0),
    # A haircut finished: mint and sky twinkles where the scissors stopped.
    "effect/effect_hair_wancheng.plist": effect(
        "sparkle", rgba(MINT), rgba(SKY, 0), start_var=(0.1, 0.1, 0.1, 0), blend=ADDITIVE,
        maxParticles=30, emissionRate=300.0, duration=0.1, particleLifespan=0.8,
        particleLifespanVariance=0.2, angleVariance=180.0, speed=120.0, speedVariance=60.0,
        startParticleSize=34.0, startParticleSizeVariance=12.0, finishParticleSize=6.0,
        rotationEnd=180.0, rotationEndVariance=60.0),
    # A reward: stars twinkling around the prize.
    "effect/effect_huodedaoju_star2.plist": effect(
        "star", rgba(SUNSHINE), rgba(CREAM, 0), start_var=(0, 0.1, 0.2, 0),
        maxParticles=40, duration=1.5, particleLifespan=1.0, particleLifespanVariance=0.4,
        angleVariance=180.0, speed=20.0, speedVariance=10.0, sourcePositionVariancex=170.0,
        sourcePositionVariancey=150.0, startParticleSize=36.0, startParticleSizeVariance=16.0,
        finishParticleSize=0.0, rotationEnd=120.0, rotationEndVariance=60.0),
    # Something unlocked: a ring of lavender and rose light spreading out and turning.
    "effect/effect_jiesuo.plist": effect(
        "dot", rgba(LAVENDER), rgba(ROSE, 0), start_var=(0.1, 0.1, 0, 0), blend=ADDITIVE,
        maxParticles=60, emissionRate=500.0, duration=0.1, emitterType=1, particleLifespan=0.9,
        particleLifespanVariance=0.15, angleVariance=180.0, maxRadius=10.0, minRadius=230.0,
        minRadiusVariance=30.0, rotatePerSecond=90.0, rotatePerSecondVariance=30.0,
        startParticleSize=40.0, startParticleSizeVariance=10.0, finishParticleSize=14.0),
    # A salon building opens: hearts fly up and fall around it.
    "house/effect_fangjianjiesuo.plist": effect(
        "heart", rgba(ROSE), rgba(LAVENDER, 0), start_var=(0, 0.2, 0.2, 0), end_var=(0.1, 0.1, 0, 0),
        maxParticles=70, emissionRate=180.0, duration=0.4, particleLifespan=1.4,
        particleLifespanVariance=0.3, angleVariance=70.0, speed=320.0, speedVariance=100.0,
        gravityy=-350.0, startParticleSize=40.0, startParticleSizeVariance=14.0,
        finishParticleSize=20.0, rotationStartVariance=25.0, rotationEndVariance=40.0),
    # The street's promotion box (kept hidden by the hub): a slow twinkle of stars around it.
    "house/effect_hezi.plist": effect(
        "sparkle", rgba(SUNSHINE), rgba(CREAM, 0), start_var=(0, 0.1, 0.2, 0), blend=ADDITIVE,
        maxParticles=12, particleLifespan=1.2, particleLifespanVariance=0.3, angleVariance=180.0,
        speed=12.0, sourcePositionVariancex=50.0, sourcePositionVariancey=50.0,
        startParticleSize=24.0, startParticleSizeVariance=8.0, finishParticleSize=4.0,
        rotationEnd=180.0, rotationEndVariance=60.0),
    # A sign-in chest ready to open: a warm glow (the card adds it again every second) ...
    "effect/effect_denglujiemian_guang.plist": effect(
        "dot", rgba(SUNSHINE, 0.6), rgba(CREAM, 0), blend=ADDITIVE,
        maxParticles=16, duration=0.9, particleLifespan=0.9, particleLifespanVariance=0.2,
        angleVariance=180.0, speed=10.0, sourcePositionVariancex=40.0, sourcePositionVariancey=30.0,
        startParticleSize=90.0, startParticleSizeVariance=20.0, finishParticleSize=130.0),
    # ... and little stars rising from it.
    "effect/effect_denglujiemian_star.plist": effect(
        "star", rgba(SUNSHINE), rgba(CREAM, 0), start_var=(0, 0.1, 0.2, 0),
        maxParticles=20, duration=0.9, particleLifespan=0.9, particleLifespanVariance=0.2,
        angleVariance=40.0, speed=80.0, speedVariance=30.0, sourcePositionVariancex=40.0,
        startParticleSize=22.0, startParticleSizeVariance=8.0, finishParticleSize=6.0,
        rotationEnd=180.0, rotationEndVariance=90.0),
    # The lucky box that was picked: stars twinkle over it until the prize shows.
    "common/effect_ star1.plist": effect(
        "star", rgba(SUNSHINE), rgba(CREAM, 0), start_var=(0, 0.1, 0.25, 0),
        maxParticles=30, duration=6.0, particleLifespan=1.2, particleLifespanVariance=0.4,
        angleVariance=180.0, speed=15.0, sourcePositionVariancex=90.0, sourcePositionVariancey=90.0,
        startParticleSize=30.0, startParticleSizeVariance=14.0, finishParticleSize=0.0,
        rotationEnd=180.0, rotationEndVariance=90.0),
    # Fishing: bubbles rising from the sea floor across the whole width.
    "Minigames_en/Fishing/effect_diaoyu_paopao.plist": effect(
        "bubble", rgba(WHITE, 0.85), rgba(SKY, 0.25), start_var=(0.1, 0.05, 0, 0.1),
        maxParticles=40, particleLifespan=5.0, particleLifespanVariance=1.5, angleVariance=8.0,
        speed=70.0, speedVariance=25.0, tangentialAccelVariance=6.0, sourcePositionVariancex=320.0,
        startParticleSize=26.0, startParticleSizeVariance=12.0),
    # Hit the mouse: a soft puff where the hammer landed ...
    "Minigames_en/HitMouse/effect_dalaoshu_bao_add.plist": effect(
        "dot", rgba(CREAM), rgba(ROSE, 0),
        maxParticles=24, emissionRate=480.0, duration=0.05, particleLifespan=0.45,
        particleLifespanVariance=0.1, angleVariance=180.0, speed=220.0, speedVariance=60.0,
        startParticleSize=50.0, startParticleSizeVariance=15.0, finishParticleSize=90.0),
    # ... and a spray of stars.
    "Minigames_en/HitMouse/effect_dalaoshu_star.plist": effect(
        "star", rgba(SUNSHINE), rgba(SUNSHINE, 0), start_var=(0, 0.1, 0.3, 0),
        maxParticles=16, emissionRate=320.0, duration=0.05, particleLifespan=0.6,
        particleLifespanVariance=0.15, angleVariance=180.0, speed=250.0, speedVariance=80.0,
        gravityy=-500.0, startParticleSize=28.0, startParticleSizeVariance=8.0, finishParticleSize=10.0,
        rotationEnd=360.0, rotationEndVariance=120.0),
    # Tools at work (children "Particle_1" of the tools' hit animations, res/ani/item_N.csb; the
    # tools let these particles stay where they were emitted). Shampoo: bubbles rising off the bottle.
    "ani/effect_item_paopao.plist": effect(
        "bubble", rgba(WHITE, 0.9), rgba(SKY, 0), start_var=(0, 0.05, 0, 0.1),
        maxParticles=16, emissionRate=14.0, particleLifespan=0.9, particleLifespanVariance=0.3,
        angleVariance=40.0, speed=70.0, speedVariance=25.0, sourcePositionVariancex=18.0,
        startParticleSize=22.0, startParticleSizeVariance=8.0, finishParticleSize=30.0),
    # Shower: a fan of sky-blue droplets falling from the head.
    "ani/effect_item_shui.plist": effect(
        "dot", rgba(SKY), rgba(WHITE, 0), start_var=(0.05, 0.05, 0, 0),
        maxParticles=40, emissionRate=45.0, particleLifespan=0.6, particleLifespanVariance=0.15,
        angle=270.0, angleVariance=18.0, speed=240.0, speedVariance=40.0, gravityy=-300.0,
        sourcePositionVariancex=14.0, startParticleSize=12.0, startParticleSizeVariance=4.0,
        finishParticleSize=6.0),
    # Dryer: soft cream puffs of warm air.
    "ani/effect_item_feng.plist": effect(
        "dot", rgba(CREAM, 0.7), rgba(SUNSHINE, 0), blend=ADDITIVE,
        maxParticles=20, emissionRate=18.0, particleLifespan=0.7, particleLifespanVariance=0.2,
        angle=200.0, angleVariance=12.0, speed=160.0, speedVariance=30.0,
        startParticleSize=20.0, startParticleSizeVariance=6.0, finishParticleSize=44.0),
    # Scissors and curler: little snips of hair, white so that the tool tints them in the colour of
    # the section being cut.
    "ani/effect_item_suifa.plist": effect(
        "dot", rgba(WHITE), rgba(WHITE, 0),
        maxParticles=24, emissionRate=24.0, particleLifespan=0.8, particleLifespanVariance=0.2,
        angle=270.0, angleVariance=35.0, speed=60.0, speedVariance=30.0, gravityy=-350.0,
        startParticleSize=9.0, startParticleSizeVariance=3.0, finishParticleSize=7.0,
        rotationEnd=180.0, rotationEndVariance=90.0),
}
# The same effects under the other names the game loads them by.
COPIES = {
    "imgs/common/effect_jiesuo.plist": "effect/effect_jiesuo.plist",
    "imgs/common/effect_huodedaoju_star2.plist": "effect/effect_huodedaoju_star2.plist",
    "Minigames_ch/Fishing/effect_diaoyu_paopao.plist": "Minigames_en/Fishing/effect_diaoyu_paopao.plist",
    "Minigames_ch/HitMouse/effect_dalaoshu_bao_add.plist": "Minigames_en/HitMouse/effect_dalaoshu_bao_add.plist",
    "Minigames_ch/HitMouse/effect_dalaoshu_star.plist": "Minigames_en/HitMouse/effect_dalaoshu_star.plist",
}


def plist_text(entries, image_data):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(entries):
        value = entries[key]
        if key.startswith("_"):
            continue
        lines.append("    <key>%s</key>" % key)
        if isinstance(value, str):
            lines.append("    <string>%s</string>" % value)
        elif isinstance(value, int):
            lines.append("    <integer>%d</integer>" % value)
        else:
            lines.append("    <real>%s</real>" % repr(round(value, 6)))
    if image_data is not None:
        lines.append("    <key>textureImageData</key>")
        lines.append("    <string>%s</string>" % image_data)
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def embedded(png):
    # mtime 0 keeps the output byte-identical between runs.
    return base64.b64encode(gzip.compress(png, 9, mtime=0)).decode("ascii")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def main():
    pngs = {}
    for name in TEXTURES:
        with open(texture_path(name), "rb") as f:
            pngs[name] = f.read()
    for rel, entries in EFFECTS.items():
        write(os.path.join(RES, rel), plist_text(entries, embedded(pngs[entries["_texture"]])))
    for rel, source in COPIES.items():
        entries = EFFECTS[source]
        write(os.path.join(RES, rel), plist_text(entries, embedded(pngs[entries["_texture"]])))


if __name__ == "__main__":
    main()

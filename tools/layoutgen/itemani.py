#!/usr/bin/env python3
"""Writes the tools' hit animations, res/ani/item_N.csb (format: docs/formats.md, "Layouts"), and the
invisible probe picture the hair tools carry, res/hair/solid_8.png.

    tools/layoutgen/itemani.py            # into the checkout's res/
    tools/layoutgen/itemani.py --res DIR  # somewhere else

A hit animation is the tool as the player sees it while it works: the tool's picture "Image_1"
(a variant's "ItemImage" replaces it) and, for some tools, a particle child "Particle_1". Each file
has the four timelines the animation table names: "touch" (picked up), "trigger" (over a problem),
"hit" (working on it; the problem reacts when it ends) and "release". Positions are relative to
the tool's centre, which the game puts at the finger.
"""

import argparse
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layoutgen import document, dumps, image, node, sprite, whole  # noqa: E402

# Tool ids with a hit animation (the "AniID" lists of Item.json), and what each does at work.
WIGGLE, SNIP, PUFF, SPRAY = "wiggle", "snip", "puff", "spray"
TOOLS = {
    0: (PUFF, "res/ani/effect_item_paopao.plist", (10, 40)),
    1: (SPRAY, "res/ani/effect_item_shui.plist", (-20, -30)),
    2: (WIGGLE, "res/ani/effect_item_feng.plist", (-45, 10)),
    3: (SNIP, "res/ani/effect_item_suifa.plist", (-25, 30)),
    4: (WIGGLE, "res/ani/effect_item_suifa.plist", (-25, 30)),
    5: (PUFF, None, None),
    6: (WIGGLE, None, None),
    7: (WIGGLE, None, None),
    8: (WIGGLE, None, None),
    9: (WIGGLE, None, None),
    10: (WIGGLE, None, None),
    11: (WIGGLE, None, None),
    13: (PUFF, "res/ani/effect_item_paopao.plist", (10, 40)),
    14: (WIGGLE, None, None),
    15: (PUFF, None, None),
    16: (PUFF, None, None),
    17: (WIGGLE, None, None),
    44: (PUFF, None, None),
}

PICTURE = "Image_1"


def track(target, prop, keys):
    return {"node": target, "property": prop, "keys": [dict(k) for k in keys]}


def key(f, v, ease=None):
    k = {"f": f, "v": v}
    if ease:
        k["ease"] = ease
    return k


def animations(action, targets):
    """The four timelines; `targets` are the nodes that carry the tool's picture."""
    def on_all(prop, keys):
        return [track(t, prop, keys) for t in targets]

    touch = on_all("scale", [key(0, [1, 1], "out"), key(6, [1.15, 1.15], "in"), key(12, [1, 1])])
    trigger = on_all("rotation", [key(0, 0, "out"), key(4, -8, "inout"), key(8, 8, "in"), key(12, 0)])
    if action == SNIP:
        hit = on_all("rotation", [key(0, 0, "out"), key(6, -18, "inout"), key(12, 6, "inout"),
                                  key(18, -18, "in"), key(24, 0)])
    elif action == PUFF:
        hit = on_all("scale", [key(0, [1, 1], "out"), key(8, [0.88, 1.12], "inout"),
                               key(16, [1.1, 0.92], "in"), key(24, [1, 1])])
    elif action == SPRAY:
        hit = on_all("rotation", [key(0, 0, "inout"), key(12, -10, "inout"), key(24, 0)])
    else:
        hit = on_all("rotation", [key(0, 0, "out"), key(6, -10, "inout"), key(12, 10, "inout"),
                                  key(18, -6, "in"), key(24, 0)])
    release = on_all("scale", [key(0, [1.1, 1.1], "out"), key(12, [1, 1])]) + \
        on_all("rotation", [key(0, 0), key(12, 0)])
    return [
        {"name": "touch", "frames": 12, "loop": False, "tracks": touch},
        {"name": "trigger", "frames": 12, "loop": False, "tracks": trigger},
        {"name": "hit", "frames": 24, "loop": False, "tracks": hit},
        {"name": "release", "frames": 12, "loop": False, "tracks": release},
    ]


def hit_animation(tool):
    action, particle, at = TOOLS[tool]
    picture = "res/icon/item_%d.png" % tool
    if tool == 5:
        # The hair grower's bottle: its label is drawn in the player's language.
        children = [sprite("Sprite_3", picture, (0, 0)),
                    sprite("Sprite_ch", "res/UI_CH/hair_daoju_zengfaye.png", (0, 0), scale=100 / 128,
                           visible=False)]
        targets = ["Sprite_3", "Sprite_ch"]
    else:
        children = [image(PICTURE, picture, (0, 0))]
        targets = [PICTURE]
    if particle:
        children.append(node("Particle", "Particle_1", at, file=particle, z=1))
    return document(children, animations(action, targets), size=(0, 0), root_name="item_%d" % tool)


def png_rgba(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--res", default=os.path.normpath(os.path.join(here, "..", "..", "res")))
    args = parser.parse_args()
    os.makedirs(os.path.join(args.res, "ani"), exist_ok=True)
    for tool in sorted(TOOLS):
        rel = "ani/item_%d.csb" % tool
        with open(os.path.join(args.res, rel), "w", encoding="utf-8") as f:
            f.write(dumps(whole(hit_animation(tool))) + "\n")
        print(rel)
    # The hair tools' probe: an 8 x 8 opaque white square, drawn at opacity 0 by the game.
    path = os.path.join(args.res, "hair", "solid_8.png")
    with open(path, "wb") as f:
        f.write(png_rgba(8, 8, (255, 255, 255, 255)))
    print("hair/solid_8.png")


if __name__ == "__main__":
    main()

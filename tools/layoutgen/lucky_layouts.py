"""The lucky wheel ("lucky.csb", "lucky_cn.csb") and the pointing hand ("res/common/an_shou.csb").

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up. The wheel turns
clockwise; the pointer is at its top, so sector k's picture sits 60 k + 30 degrees
counter-clockwise from the top, and a rotation r shows sector (r mod 360) / 60 under the pointer.
"""

import json
import math
import os

import layoutgen as lg

W, H = lg.W, lg.H
CX, CY = lg.CX, lg.CY

CAPTIONS = {
    "en": {"title": "Lucky Wheel", "spin": "Spin!"},
    "zh": {"title": "幸运转盘", "spin": "转一转！"},
}

WHEEL = "res/lucky/lucky_wheel.png"
WHEEL_SIZE = (440, 440)
WHEEL_SCALE = 1.0
# Sector 0 another spin, 1 to 5 the prizes of the lucky table's rows 1 to 5 (row 3: a new wish).
SECTOR_PICTURES = ("res/lucky/lucky_again.png", "res/lucky/lucky_coins.png",
                   "res/lucky/lucky_coins.png", "res/lucky/lucky_wish.png",
                   "res/lucky/lucky_coins.png", "res/lucky/lucky_coins.png")


def prices():
    """The coin amounts of the lucky table's rows, by row id, to write on the coin sectors."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "res", "Config", "Lucky.json"), encoding="utf-8") as f:
        return {row["ID"]: row["Price"] for row in json.load(f) if row.get("type") == 0}


def sector(k):
    a = math.radians(60 * k + 30)
    cx, cy = WHEEL_SIZE[0] / 2, WHEEL_SIZE[1] / 2
    r = 128
    pos = (round(cx - r * math.sin(a), 1), round(cy + r * math.cos(a), 1))
    # Each picture leans with its sector, so it stands upright under the pointer.
    amount = prices().get(k)
    caption = [lg.label("Text_price", str(amount), (48, -6), size=30, color=lg.PLUM)] if amount else None
    return lg.image("Image_%d" % (k + 1), SECTOR_PICTURES[k], pos, children=caption, scale=0.9,
                    rotation=-(60 * k + 30))


def lucky(lang):
    c = CAPTIONS[lang]
    return lg.document([
        lg.veil("Panel_1"),
        # The tall card with its title ribbon holds the whole wheel and the spin button.
        # (Its ribbon just clears the tool bar at the top of the screen.)
        lg.image("Image_bg", "res/setting/setting_bg.png", (CX, 470)),
        lg.panel("Panel_2", (CX, 818), (0, 0), children=[
            lg.label("Text_title", c["title"], (0, 0), size=34, color="#FFFFFF"),
        ]),
        lg.image("Image_1", WHEEL, (CX, 480), scale=WHEEL_SCALE,
                 children=[sector(k) for k in range(6)]),
        lg.image("Image_pointer", "res/lucky/lucky_pointer.png", (CX, 705)),
        lg.panel("Panel_te", (560, 80), (60, 60), children=[
            lg.image("Image_77", "res/lucky/lucky_coins.png", (30, 30), scale=0.6),
        ]),
        lg.button("Button_1", "res/common/common_btn_pill_rose.png", (CX, 175),
                  pressed="res/common/common_btn_pill_rose_press.png", children=[
                      lg.label("Text_spin", c["spin"], (120, 60), size=34, color="#FFFFFF"),
                      lg.label("Text", "", (120, 24), size=24, color="#FFFFFF"),
                  ]),
    ])


def hand():
    # A pointing arrow that nudges towards the spin button, over and over.
    frames = 48
    x, y = 0, 0
    return lg.document([lg.image("Image_hand", "res/lucky/lucky_hand.png", (x, y))],
                       [{"name": "animation0", "frames": frames, "loop": True, "tracks": [
                           {"node": "Image_hand", "property": "position", "keys": [
                               {"f": 0, "v": [x, y], "ease": "inout"},
                               {"f": frames // 2, "v": [x - 16, y], "ease": "inout"},
                               {"f": frames, "v": [x, y]},
                           ]}]}], size=(80, 80))


def layouts():
    return {
        "lucky.csb": lucky("en"),
        "lucky_cn.csb": lucky("zh"),
        "common/an_shou.csb": hand(),
    }

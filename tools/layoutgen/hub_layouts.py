"""The salon street ("house.csb") and its status bubble ("res/common/Ani_xuqiu.csb").

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up. The street's
buildings are skeletons that the hub adds to the empty panels "im_0" to "im_3"; the building
images are transparent touch areas of 290 x 300 with their panel at the centre, which is where
each skeleton's origin (the building's middle) goes.
"""

import layoutgen as lg

W, H = lg.W, lg.H
PLUM = lg.PLUM
ROSE_DARK = lg.ROSE_DARK

# Building i: its image, its centre on the street. The upper row comes first so that the lower
# row's bubbles are drawn over it.
# The free-play building (whose bubble, only while locked, sits low) takes the upper right under
# the tool bar's photo button; the bubbles of the other three stay clear of the bar.
BUILDINGS = (
    ("Image_makeup", 1, (165, 600)),
    ("Image_free", 3, (475, 600)),
    ("Image_spa", 0, (165, 290)),
    ("Image_dresseup", 2, (475, 290)),
)
HIT = (290, 300)

FRAMES = 600  # the street's loop: 10 s


def drift(name, x, y, dx, dy=0):
    """A there-and-back drift over the whole loop, so that the wrap shows no jump."""
    return {"node": name, "property": "position", "keys": [
        {"f": 0, "v": [x, y], "ease": "inout"},
        {"f": FRAMES // 2, "v": [x + dx, y + dy], "ease": "inout"},
        {"f": FRAMES, "v": [x, y]},
    ]}


def twinkle(name, start, period=120):
    """A star that lights up for half a period, once a period, starting `start` frames in."""
    keys = [{"f": 0, "v": 0}]
    for f in range(start, FRAMES - period // 2 + 1, period):
        if f > 0:
            keys.append({"f": f, "v": 0})
        keys += [{"f": f + period // 4, "v": 255}, {"f": f + period // 2, "v": 0}]
    return {"node": name, "property": "opacity", "keys": keys}


def house():
    clouds = [
        lg.image("Image_cloud_1", "res/house/house_cloud_1.png", (110, 70)),
        lg.image("Image_cloud_2", "res/house/house_cloud_2.png", (430, 130)),
        lg.image("Image_cloud_3", "res/house/house_cloud_2.png", (300, 36), scale=0.7, opacity=220),
        lg.image("Image_twinkle_1", "res/house/house_twinkle.png", (220, 150), opacity=0),
        lg.image("Image_twinkle_2", "res/house/house_twinkle.png", (360, 80), opacity=0, scale=0.7),
        lg.image("Image_twinkle_3", "res/house/house_twinkle.png", (40, 150), opacity=0, scale=0.8),
    ]
    far_clouds = [
        lg.image("Image_cloud_4", "res/house/house_cloud_2.png", (40, 60), opacity=200),
        lg.image("Image_cloud_5", "res/house/house_cloud_1.png", (610, 90), scale=0.7, opacity=200),
    ]
    buildings = []
    for name, i, pos in BUILDINGS:
        buildings.append(lg.image(name, "res/house/house_hit.png", pos, touch=True, children=[
            lg.panel("im_%d" % i, (HIT[0] / 2, HIT[1] / 2), (0, 0)),
        ]))
    root = [
        lg.image("Image_bg", "res/house/house_bg.png", (W / 2, H / 2)),
        lg.panel("Panel_guang", (556, 880), (0, 0), children=[
            lg.image("Image_sun_rays", "res/house/house_sun_rays.png", (0, 0)),
            lg.image("Image_sun", "res/house/house_sun.png", (0, 0)),
        ]),
        lg.panel("Panel_2_0", (0, 640), (W, 160), children=far_clouds),
        lg.panel("Panel_2", (0, 760), (W, 200), children=clouds),
        lg.panel("Panel_house", (0, 0), (W, H), children=buildings),
        # Where the gift box lands: on the heart painted on the front pavement.
        lg.panel("Panel_bao", (W / 2, 110), (0, 0)),
        # The promotion panel: the hub keeps it hidden and its button inert.
        lg.panel("Panel_9", (500, 500), (120, 120), visible=False, children=[
            lg.button("Button_off", "res/common/common_btn_round_rose.png", (60, 60), scale=0.8),
            lg.node("Particle", "particle__m_sktHeziAni", (60, 60), file="res/house/effect_hezi.plist"),
        ]),
        lg.image("Img_Rate", "res/house/house_btn_rate.png", (574, 650), touch=True, children=[
            lg.image("Img_Close", "res/common/common_btn_close.png", (88, 88), scale=0.4, touch=True),
        ]),
        lg.panel("Panel_button", (0, 0), (W, 150), children=[
            lg.button("Button_signin", "res/house/house_btn_signin.png", (80, 76), children=[
                lg.image("Image_dot", "res/common/common_reddot.png", (114, 120), visible=False),
            ]),
            lg.button("Button_chou", "res/house/house_btn_chou.png", (200, 72)),
            lg.button("Button_zhu", "res/house/house_btn_zhu.png", (440, 72)),
            lg.button("Button_shezhi", "res/house/house_btn_shezhi.png", (560, 72)),
        ]),
        # The gift box's touch listener sits on this full-screen panel; it takes no touches itself.
        lg.panel("Panel_1", (0, 0), (W, H)),
    ]
    tracks = [
        {"node": "Image_sun_rays", "property": "rotation", "keys": [{"f": 0, "v": 0}, {"f": FRAMES, "v": 60}]},
        {"node": "Image_sun", "property": "scale", "keys": [
            {"f": 0, "v": [1, 1], "ease": "inout"}, {"f": 150, "v": [1.06, 1.06], "ease": "inout"},
            {"f": 300, "v": [1, 1], "ease": "inout"}, {"f": 450, "v": [1.06, 1.06], "ease": "inout"},
            {"f": FRAMES, "v": [1, 1]}]},
        drift("Image_cloud_1", 110, 70, 50),
        drift("Image_cloud_2", 430, 130, -46),
        drift("Image_cloud_3", 300, 36, 36, 6),
        drift("Image_cloud_4", 40, 60, 24),
        drift("Image_cloud_5", 610, 90, -24),
        twinkle("Image_twinkle_1", 0),
        twinkle("Image_twinkle_2", 40),
        twinkle("Image_twinkle_3", 80),
    ]
    return lg.document(root, [{"name": "animation0", "frames": FRAMES, "loop": True, "tracks": tracks}])


# ---------------------------------------------------------------- status bubble

# The bubble picture is 150 x 100 with its tail tip 30 from the left at the bottom; the bubble's
# origin is that tip, so the hub's placement names where the tail points.
BUBBLE_AT = (45, 50)
ROW = 61  # the middle of the bubble's body, in the picture's space


def bubble_part(name, children):
    return lg.image(name, "res/common/xuqiu_bg.png", BUBBLE_AT, visible=False, children=children)


def ani_xuqiu():
    parts = [
        # A customer is waiting: her face and how many.
        bubble_part("Image_ren", [
            lg.image("Image_face", "res/common/xuqiu_ren.png", (46, ROW)),
            lg.label("Text_1", "0", (106, ROW), size=36),
        ]),
        # None left: the time until the next one.
        bubble_part("Image_time", [
            lg.image("Image_clock", "res/common/common_clock.png", (32, ROW), scale=0.42),
            lg.label("Text_1", "", (96, ROW), size=22),
        ]),
        # Still locked: a padlock and the level it opens at. The hub writes the number into one
        # pair of labels per language (a plum shadow under a rose face); the other pair stays empty.
        bubble_part("Image_jie", [
            lg.image("Image_lock", "res/common/common_button_suo_daoju.png", (30, ROW), scale=0.6),
            lg.label("Text_lv", "Lv", (64, ROW - 2), size=20),
            lg.label("Text_1", "", (106, ROW - 2), size=36),
            lg.label("Text_num", "", (104, ROW + 1), size=36, color=ROSE_DARK),
            lg.label("Text_Ch", "", (106, ROW - 2), size=36),
            lg.label("Text_num_CH", "", (104, ROW + 1), size=36, color=ROSE_DARK),
        ]),
    ]
    frames = 90
    tracks = [{"node": "Node_bob", "property": "position", "keys": [
        {"f": 0, "v": [0, 0], "ease": "inout"}, {"f": frames // 2, "v": [0, 8], "ease": "inout"},
        {"f": frames, "v": [0, 0]}]}]
    return lg.document([lg.node("Node", "Node_bob", (0, 0), children=parts)],
                       [{"name": "animation0", "frames": frames, "loop": True, "tracks": tracks}],
                       size=(0, 0), root_name="Ani_xuqiu")


def layouts():
    return {"house.csb": house(), "common/Ani_xuqiu.csb": ani_xuqiu()}

"""The seven-day sign-in card ("signin.csb", "signin_CH.csb") and the glow that marks today's
gift ("res/signin/ani_lizi.csb").

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up.
"""

import layoutgen as lg

W, H = lg.W, lg.H
CX, CY = lg.CX, lg.CY

GIFTS = (139, 115, 147, 99, 107, 123, 163)
CAPTIONS = {
    "en": {"title": "Daily Gift", "day": "Day %d", "get": "Get"},
    "zh": {"title": "每日签到", "day": "第%d天", "get": "领取"},
}
CARD_W, CARD_H = 540, 780


def slot_centre(i):
    """Days 1-4 on the upper row, 5-7 centred on the lower one."""
    if i < 4:
        return (75 + i * 130, 560)
    return (140 + (i - 4) * 130, 360)


def day(i, c):
    x, y = slot_centre(i)
    n = i + 1
    return [
        lg.sprite("Image_daojubg_%d" % n, "res/signin/signin_day_%d.png" % n, (x, y)),
        # Above the glow that marks today's gift, which the card puts just below the gift's z.
        lg.image("Image_%d" % n, "res/submenu/icon_%d.png" % GIFTS[i], (x, y), z=2),
        lg.image("Image_duihao%d" % n, "res/common/common_check.png", (x + 34, y - 30), visible=False),
        # Under the 124-high day card, clear of its edge.
        lg.label("Text_%d" % n, c["day"] % n, (x, y - 78), size=22),
    ]


def signin(lang):
    c = CAPTIONS[lang]
    children = [
        lg.label("Text_title", c["title"], (CARD_W / 2, 738), size=36, color="#FFFFFF"),
        lg.close_button((CARD_W - 30, 720)),
    ]
    for i in range(7):
        children += day(i, c)
    # The empty trough under the bar, so that the days signed show as the bar grows along it; the
    # chests sit at day three and day seven of the bar (400 wide, 4 in from the trough's ends).
    children.append(lg.image("Image_jindutiao_bg", "res/signin/signin_bar_bg.png", (CARD_W / 2, 220), children=[
        lg.node("LoadingBar", "LoadingBar_1", (204, 16), image="res/signin/signin_bar.png", percent=0),
        lg.image("Image_gold1", "res/signin/signin_chest_1.png", (4 + 400 * 3 / 7, 30), touch=False),
        lg.image("Image_gold2", "res/signin/signin_chest_2.png", (404, 36), touch=False),
    ]))
    children.append(lg.button("Button_get", "res/common/common_btn_pill_rose.png", (CARD_W / 2, 100),
                              pressed="res/common/common_btn_pill_rose_press.png", children=[
        lg.label("Text_8", c["get"], (120, 48), size=32, color="#FFFFFF"),
    ]))
    return lg.document([
        lg.veil("Panel_geceng"),
        lg.image("Image_bg", "res/signin/signin_bg.png", (CX, CY), children=children),
    ])


def ani_lizi():
    """A soft glow that breathes behind today's gift: 1 s loop. The halo (168 across) shines round
    the gift on its 124 tile and fades out before the neighbouring tiles."""
    tracks = [
        {"node": "Sprite_glow", "property": "scale", "keys": [
            {"f": 0, "v": [0.95, 0.95], "ease": "inout"},
            {"f": 30, "v": [1.1, 1.1], "ease": "inout"},
            {"f": 60, "v": [0.95, 0.95]},
        ]},
        {"node": "Sprite_glow", "property": "opacity", "keys": [
            {"f": 0, "v": 170, "ease": "inout"},
            {"f": 30, "v": 255, "ease": "inout"},
            {"f": 60, "v": 170},
        ]},
    ]
    return lg.document([lg.sprite("Sprite_glow", "res/signin/signin_glow.png", (0, 0), scale=0.95, opacity=170)],
                       [{"name": "animation0", "frames": 60, "loop": True, "tracks": tracks}],
                       size=(0, 0), root_name="ani_lizi")


def layouts():
    return {"signin.csb": signin("en"), "signin_CH.csb": signin("zh"), "signin/ani_lizi.csb": ani_lizi()}

"""The street's reward popups: the free-coin offer ("imgs/xinzeng/Reward_Messagebox.csb"), the
treasure-box pick ("UIlucky.csb") with one opening chest ("res/common/LuckyAction.csb"), and the
video-and-rate popup ("video.csb").

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up.
"""

import layoutgen as lg

W, H = lg.W, lg.H
CX, CY = lg.CX, lg.CY
ROSE_DARK = lg.ROSE_DARK

CAPTIONS = {
    "en": {
        "rate_title": "Do you like our salon?",
        "rate_text": "Give us five stars, please!",
        "rate": "Rate", "later": "Later",
        "video_title": "Watch a video",
        "video_text": "and try this one for free!",
        "gift_title": "A surprise gift!",
        "gift_text": "Watch a video to open it.",
    },
    "zh": {
        "rate_title": "喜欢我们的美发店吗？",
        "rate_text": "给我们五颗星，让更多小朋友找到它！",
        "rate": "去评分", "later": "以后再说",
        "video_title": "看个小视频",
        "video_text": "免费试用这一件！",
        "gift_title": "惊喜礼物！",
        "gift_text": "看个视频就能打开。",
    },
}


def reward_messagebox():
    # Like the rating card: "Img_Center" is the card's centre, so that making room for an advert
    # only moves the upper and lower parts. One file for both languages (the caption holds both).
    both = "A gift for you!\n送你一份礼物！"
    return lg.document([
        lg.veil("Panel_Game"),
        lg.node("Node", "Img_Center", (CX, CY), children=[
            lg.image("Image_bg", "res/imgs/xinzeng/reward_bg.png", (0, 0)),
            lg.panel("Panel_Up", (0, 60), (0, 0), children=[
                lg.image("Image_gift", "res/libao/stor/store_rmb_01.png", (0, 50)),
                lg.label("Text_title", both, (0, -100), size=30, area=[440, 0], color=ROSE_DARK),
            ]),
            # Where a native advert goes when there is one.
            lg.panel("Panel_Content", (-250, -250), (500, 250)),
            lg.panel("Panel_Down", (0, -190), (0, 0), children=[
                lg.image("Img_Get", "res/imgs/xinzeng/reward_btn_get.png", (0, 0), touch=True),
            ]),
            lg.button("Btn_Close", "res/common/common_btn_close.png", (238, 258)),
        ]),
    ])


# The four chests in a two-by-two grid, each on its glow plate.
BOX_PLACES = ((200, 560), (440, 560), (200, 320), (440, 320))


def uilucky():
    # Everything but the veil sits in "Panel_box" around the screen's centre, which the form
    # moves by the layout factors, so that the card stays whole and centred on any screen.
    children = [lg.image("Image_bg", "res/common/common_diban_1.png", (0, -30), scale=[1.1, 1.55]),
                lg.image("pake", "res/common/pick.png", (0, 310))]
    for i, (x, y) in enumerate(BOX_PLACES):
        children.append(lg.image("Image_bg_%d" % i, "res/common/bao_plate.png", (x - CX, y - CY - 60)))
        children.append(lg.button("Button_%d" % (i + 1), "res/common/common_button_%d.png" % (i + 1),
                                  (x - CX, y - CY)))
    children.append(lg.close_button((240, 280)))
    return lg.document([lg.veil("Panel_geceng"), lg.node("Node", "Panel_box", (CX, CY), children=children)])


def lucky_action():
    """One chest as it opens. The form puts chest k's pictures in "Image_1" (closed), "Image_2"
    (the open body) and "Image_3" (the lid thrown back); the content shows above it."""
    frames = 60
    tracks = [
        # The closed chest shakes, then the open halves take its place.
        {"node": "Image_1", "property": "visible", "keys": [{"f": 0, "v": True}, {"f": 30, "v": False}]},
        {"node": "Image_2", "property": "visible", "keys": [{"f": 0, "v": False}, {"f": 30, "v": True}]},
        {"node": "Image_3", "property": "visible", "keys": [{"f": 0, "v": False}, {"f": 30, "v": True}]},
        {"node": "Image_1", "property": "rotation", "keys": [
            {"f": 0, "v": 0}, {"f": 6, "v": -8}, {"f": 12, "v": 8}, {"f": 18, "v": -8}, {"f": 24, "v": 8},
            {"f": 30, "v": 0}]},
        {"node": "Image_3", "property": "position", "keys": [
            {"f": 30, "v": [0, 0], "ease": "out"}, {"f": 42, "v": [0, 26], "ease": "in"}, {"f": 54, "v": [0, 0]}]},
        {"node": "Image_4", "property": "scale", "keys": [
            {"f": 30, "v": [0.2, 0.2], "ease": "out"}, {"f": 44, "v": [1.2, 1.2], "ease": "inout"},
            {"f": frames, "v": [1, 1]}]},
    ]
    return lg.document([
        lg.image("Image_huo", "res/common/bao_huo.png", (0, 70), visible=False),
        # The lid behind the body it was thrown back from.
        lg.image("Image_3", "res/common/common_button_1_1.png", (0, 0)),
        lg.image("Image_2", "res/common/common_button_1_0.png", (0, 0)),
        lg.image("Image_1", "res/common/common_button_1.png", (0, 0), visible=False),
        # Where the content shows: a little above the open chest.
        lg.node("Node", "Image_4", (0, 80), children=[
            lg.panel("Panel_1_0", (0, 0), (0, 0)),
            lg.panel("Panel_1_1", (0, 0), (0, 0), scale=0.8),
            lg.panel("Panel_1", (0, 0), (0, 0)),
        ]),
        lg.node("Particle", "Particle_1", (0, 60), file="res/common/effect_ star1.plist"),
        lg.node("Particle", "Particle_2", (0, 60), file="res/effect/effect_huodedaoju_star2.plist"),
    ], [{"name": "animation0", "frames": frames, "loop": False, "tracks": tracks}], size=(0, 0),
        root_name="LuckyAction")


def texts(key, pos, size, **keys):
    """The English and the Chinese caption in one place; the form shows the player's one."""
    en, zh = CAPTIONS["en"][key], CAPTIONS["zh"][key]
    return [lg.label("Text_1", en, pos, size=size, **keys), lg.label("Text_CH", zh, pos, size=size, **keys)]


def pill(name, picture, pos, key):
    return lg.button(name, "res/common/common_btn_pill_%s.png" % picture, pos,
                     pressed="res/common/common_btn_pill_%s_press.png" % picture,
                     children=texts(key, (120, 50), 30, color="#FFFFFF"))


def video():
    card_w = 540
    rate = lg.image("Panel_rate", "res/common/common_diban_1.png", (CX, CY), scale=[1, 1.25], children=[
        lg.image("Image_stars", "res/imgs/xinzeng/rate_stars.png", (card_w / 2, 330), scale=[0.6, 0.48]),
        *texts("rate_title", (card_w / 2, 250), 32, color=ROSE_DARK),
        lg.label("Text_2", CAPTIONS["en"]["rate_text"], (card_w / 2, 190), size=24, area=[440, 0]),
        lg.image("Image_option", "res/common/rate_option.png", (card_w / 2, 125), touch=True, children=[
            lg.image("Image_check", "res/common/common_check.png", (30, 34), scale=0.6, visible=False),
        ]),
        pill("Button_later", "sky", (150, 50), "later"),
        pill("Button_rate", "rose", (390, 50), "rate"),
        lg.button("Button_close", "res/common/common_btn_close.png", (512, 392)),
    ])
    # The Chinese text of the prompt's second line sits where the English one does.
    rate["children"].insert(4, lg.label("Text_CH", CAPTIONS["zh"]["rate_text"], (card_w / 2, 190), size=24,
                                        area=[440, 0]))
    gift = lg.image("Panel_video_bao", "res/common/common_diban_1.png", (CX, CY), visible=False, children=[
        *texts("gift_title", (card_w / 2, 360), 34, color=ROSE_DARK),
        lg.image("Image_gift", "res/libao/stor/store_rmb_01.png", (card_w / 2, 230), scale=0.8),
        lg.label("Text_2", CAPTIONS["en"]["gift_text"], (card_w / 2, 130), size=26),
        lg.label("Text_CH", CAPTIONS["zh"]["gift_text"], (card_w / 2, 130), size=26),
        lg.button("Button_video", "res/common/common_btn_video.png", (card_w / 2, 60)),
        lg.button("Button_close", "res/common/common_btn_close.png", (512, 392)),
    ])
    item = lg.image("Panel_video", "res/common/common_diban_1.png", (CX, CY), visible=False, children=[
        *texts("video_title", (card_w / 2, 370), 34, color=ROSE_DARK),
        lg.image("Image_icon", "res/common/common_star.png", (card_w / 2, 245)),
        lg.label("Text_2", CAPTIONS["en"]["video_text"], (card_w / 2, 145), size=26),
        lg.label("Text_CH", CAPTIONS["zh"]["video_text"], (card_w / 2, 145), size=26),
        lg.button("Button_video", "res/common/common_btn_video.png", (card_w / 2, 62)),
        lg.button("Button_close", "res/common/common_btn_close.png", (512, 392)),
    ])
    return lg.document([lg.veil("Panel_geceng"), rate, gift, item])


def layouts():
    return {
        "imgs/xinzeng/Reward_Messagebox.csb": reward_messagebox(),
        "UIlucky.csb": uilucky(),
        "common/LuckyAction.csb": lucky_action(),
        "video.csb": video(),
    }

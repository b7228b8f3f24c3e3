"""The settings card ("settingbox.csb", "settingbox_CH.csb") and the rating card
("imgs/xinzeng/Rate.csb").

Used by layoutgen.py; the helpers come from there. Design 640 x 960, y up.
"""

import layoutgen as lg

W, H = lg.W, lg.H
CX, CY = lg.CX, lg.CY

CAPTIONS = {
    "en": {"title": "Settings", "music": "Music", "sound": "Sound", "parents": "Parents", "share": "Share",
           "rate": "Rate us", "face": "Friends", "home": "Home", "language": "中文"},
    "zh": {"title": "设置", "music": "音乐", "sound": "音效", "parents": "家长", "share": "分享",
           "rate": "评分", "face": "社区", "home": "回家", "language": "English"},
}

CARD_W, CARD_H = 540, 780


def pic(name):
    return "res/setting/setting_%s.png" % name


def captioned(widget, caption, pos):
    x, y = pos
    return [widget, lg.label("Text_" + widget["name"], caption, (x, y - 76), size=26)]


def settingbox(lang):
    c = CAPTIONS[lang]
    row1, row2, row3 = 600, 390, 180
    social = lg.button("Button_face", pic("btn_face"), (110, row3), children=[
        # The one-time gift waiting behind the social page.
        lg.image("Image_1", pic("gift"), (104, 108)),
    ])
    children = [
        lg.label("Text_title", c["title"], (CARD_W / 2, 738), size=36, color="#FFFFFF"),
        lg.close_button((CARD_W - 30, 720)),
        # Each switch is two buttons in one place; the code shows the one that fits.
        lg.button("Button_music_on", pic("btn_music_on"), (150, row1)),
        lg.button("Button_music_off", pic("btn_music_off"), (150, row1), visible=False),
        lg.label("Text_music", c["music"], (150, row1 - 76), size=26),
        lg.button("Button_sound_on", pic("btn_sound_on"), (390, row1)),
        lg.button("Button_sound_off", pic("btn_sound_off"), (390, row1), visible=False),
        lg.label("Text_sound", c["sound"], (390, row1 - 76), size=26),
    ]
    children += captioned(lg.button("Button_forparents", pic("btn_parents"), (110, row2)), c["parents"], (110, row2))
    children += captioned(lg.button("Button_share", pic("btn_share"), (270, row2)), c["share"], (270, row2))
    children += captioned(lg.button("Button_rate", pic("btn_rate"), (430, row2)), c["rate"], (430, row2))
    children += captioned(social, c["face"], (110, row3))
    # The language switch, captioned with the language it switches to, in that language.
    children += captioned(lg.button("Button_language", pic("btn_language"), (270, row3)), c["language"], (270, row3))
    # The way home goes with its caption where the card hides it (on the home screen); its
    # caption sits where the row's others do, 76 below the button's centre (60, 64).
    children.append(lg.button("Button_home", pic("btn_home"), (430, row3), children=[
        lg.label("Text_Button_home", c["home"], (60, -12), size=26),
    ]))
    return lg.document([
        lg.veil("Panel_geceng"),
        lg.image("Image_bg_home", pic("bg"), (CX, CY), children=children),
    ])


def rate():
    # "Img_Center" is the card's centre: its parts sit around it, so that making room for an
    # advert only moves the upper and lower parts.
    both = "Love our salon? Give us stars!\n喜欢美发店吗？给我们打星吧！"
    return lg.document([
        lg.veil("Panel_Game"),
        lg.node("Node", "Img_Center", (CX, CY), children=[
            lg.image("Image_bg", "res/imgs/xinzeng/rate_bg.png", (0, 0)),
            lg.panel("Panel_Up", (0, 40), (0, 0), children=[
                lg.image("Image_stars", "res/imgs/xinzeng/rate_stars.png", (0, 70)),
                lg.label("Text_title", both, (0, -40), size=26, area=[460, 0]),
            ]),
            # Where a native advert goes when there is one.
            lg.panel("Panel_Content", (-250, -250), (500, 250)),
            lg.panel("Panel_Down", (0, -160), (0, 0), children=[
                lg.image("Img_Get", "res/imgs/xinzeng/rate_btn_get.png", (0, 0), touch=True),
            ]),
            lg.button("Btn_Close", "res/common/common_btn_close.png", (238, 218)),
        ]),
    ])


def layouts():
    return {"settingbox.csb": settingbox("en"), "settingbox_CH.csb": settingbox("zh"),
            "imgs/xinzeng/Rate.csb": rate()}

#!/usr/bin/env python3
"""Writes the layout files of the title screens and the dialogs (format: docs/formats.md, "Layouts").

    tools/layoutgen/layoutgen.py            # into the checkout's res/
    tools/layoutgen/layoutgen.py --res DIR  # somewhere else

Each screen is described below with a few helpers; the English and Chinese variants of a dialog
share one description and differ only in their captions and caption pictures. The design size is
640 x 960; positions are in the parent's space from its bottom-left corner, y up.
"""

import argparse
import json
import os
import sys

W, H = 640, 960
CX, CY = W // 2, H // 2

# The dim veil behind every popup: plum, a little more than half opaque.
VEIL = {"bgColor": "#3A2540", "bgOpacity": 150}
PLUM = "#5A3E5D"
ROSE_DARK = "#D9557F"

CAPTIONS = {
    "en": {
        "reward": "Rewards",
        "new_tool": "New tool!",
        "unlock": "Unlock it!",
        "locked": "Keep playing!",
        "unlock_pre": "Unlocks at level",
        "unlock_post": "",
        "next_guests": "New guests arrive in",
        "skips_left": "Free skips today:",
        "tip": "Ideas? Write to us in Settings!",
    },
    "zh": {
        "reward": "奖励",
        "new_tool": "新工具！",
        "unlock": "解锁它！",
        "locked": "继续加油！",
        "unlock_pre": "达到",
        "unlock_post": "级解锁",
        "next_guests": "新客人即将到来",
        "skips_left": "今日免费跳过：",
        "tip": "有想法？在设置里给我们写信！",
    },
}

# Pictures whose captions are drawn into them: the Chinese ones live under UI_CH/.
BUTTON_PICTURES = {
    "en": {"ok": "res/common/common_btn_ok.png", "yes": "res/common/common_btn_yes.png",
           "no": "res/common/common_btn_no.png", "skip": "res/common/common_btn_skip.png"},
    "zh": {"ok": "res/UI_CH/common_btn_ok.png", "yes": "res/UI_CH/common_btn_yes.png",
           "no": "res/UI_CH/common_btn_no.png", "skip": "res/UI_CH/common_btn_skip.png"},
}


def node(kind, name, pos=None, children=None, **keys):
    n = {"type": kind, "name": name}
    if pos is not None:
        n["pos"] = list(pos)
    n.update(keys)
    if children:
        n["children"] = children
    return n


def image(name, picture, pos, children=None, **keys):
    return node("ImageView", name, pos, children, image=picture, **keys)


def sprite(name, picture, pos, **keys):
    return node("Sprite", name, pos, image=picture, **keys)


def button(name, normal, pos, pressed=None, children=None, **keys):
    b = {"normal": normal}
    if pressed:
        b["pressed"] = pressed
    return node("Button", name, pos, children, **b, **keys)


def panel(name, pos, size, children=None, **keys):
    return node("Panel", name, pos, children, size=list(size), **keys)


def label(name, text, pos, size=28, color=PLUM, **keys):
    return node("Text", name, pos, text=text, fontSize=size, color=color, **keys)


def digits(name, text, pos, gold=True, scale=1.0, **keys):
    atlas = "res/common/shuzi_gold.png" if gold else "res/common/shuzi.png"
    extra = {"scale": scale} if scale != 1.0 else {}
    return node("TextAtlas", name, pos, text=text, atlas=atlas, itemSize=[20, 28], startChar="0",
                **extra, **keys)


def veil(name):
    # Full-screen and touch enabled, so that nothing behind the popup takes a touch.
    return panel(name, (0, 0), (W, H), touch=True, **VEIL)


def close_button(pos):
    return image("Image_close", "res/common/common_btn_close.png", pos, touch=True)


def document(root_children, animations=None, size=(W, H), root_name="Scene"):
    doc = {"layout": 1, "size": list(size), "fps": 60,
           "root": {"type": "Node", "name": root_name, "size": list(size), "children": root_children}}
    if animations:
        doc["animations"] = animations
    return doc


# ---------------------------------------------------------------- logo and loading screen

def logo():
    # Behind the white splash at start-up; the loading screen before a visit shows it as it is.
    return document([
        image("Image_bg", "res/logo/logo_bg.png", (CX, CY)),
        panel("Panel_person", (CX, 360), (0, 0)),   # the mascot stands here (skeleton origin)
        panel("Panel_loading", (CX, 200), (0, 0)),  # the "Loading" caption with its dots
    ])


def ani_logo():
    # The caption is right-aligned in its picture, so the dots follow the text in both languages.
    dots = []
    tracks = []
    frames = 72
    for i, colour in enumerate(("rose", "lavender", "mint")):
        name = "Dot_%d" % (i + 1)
        x, y = 68 + 26 * i, -14
        dots.append(sprite(name, "res/logo/loading_dot_%s.png" % colour, (x, y)))
        start = 12 * i
        rest = [{"f": 0, "v": [x, y]}] if start else []
        tracks.append({"node": name, "property": "position", "keys": rest + [
            {"f": start, "v": [x, y], "ease": "out"},
            {"f": start + 12, "v": [x, y + 18], "ease": "in"},
            {"f": start + 24, "v": [x, y]},
            {"f": frames, "v": [x, y]},
        ]})
    tracks.append({"node": "Sprite_1", "property": "scale", "keys": [
        {"f": 0, "v": [1, 1], "ease": "inout"},
        {"f": frames // 2, "v": [1.04, 1.04], "ease": "inout"},
        {"f": frames, "v": [1, 1]},
    ]})
    children = [sprite("Sprite_1", "res/logo/logo_loading.png", (-110, 0))] + dots
    return document(children, [{"name": "ani_loading", "frames": frames, "loop": True, "tracks": tracks}],
                    size=(0, 0), root_name="Ani_logo")


# ---------------------------------------------------------------- home screen

def home():
    return document([
        image("Image_bg", "res/home/home_bg.png", (CX, CY)),
        panel("Panel_person", (CX, 250), (0, 0)),   # the salon front stands here
        panel("Panel_touch", (0, 0), (W, H)),  # the home form listens on it itself
        panel("Panel_star", (CX, 150), (0, 0)),     # the start button's centre
        panel("Panel_biaoti", (CX, 820), (0, 0)),   # the title ribbon's centre
        button("Button_more", "res/home/home_btn_more.png", (70, 890)),
        button("Button_coins", "res/home/home_btn_coins.png", (CX, 910)),
        button("Button_mini", "res/home/home_btn_mini.png", (78, 96)),
        # The optional advert's place: hidden until the screen knows there is an advert to show.
        button("Button_game", "res/home/home_btn_game.png", (562, 96), visible=False),
        button("Button_setting", "res/home/home_btn_setting.png", (570, 894)),
        label("Text_tip", CAPTIONS["en"]["tip"] + "\n" + CAPTIONS["zh"]["tip"], (W - 16, 820), size=20,
              anchor=[1, 0.5], align="right", color="#FFFFFF"),
    ])


# ---------------------------------------------------------------- message box

def messagebox(lang):
    c, pics = CAPTIONS[lang], BUTTON_PICTURES[lang]
    # The OK box moves its card 170 down and leaves the buttons where they are; the Yes/No box
    # leaves the card and the No button and moves the Yes button 170 down. So the card is authored
    # 170 above where the OK box shows it, and the Yes button 170 above its row.
    card_w, card_h = 560, 360
    return document([
        veil("Panel_geceng"),
        image("Image_bg", "res/common/common_tankuang_bg.png", (CX, CY + 170), children=[
            label("Text_text", "", (card_w / 2, card_h / 2 + 20), size=34, area=[460, 0]),
            # The coin row: a caption above the text, the coins below it, so that a question
            # with a price ("Item13") shows all three apart.
            label("Text_1", c["reward"], (card_w / 2, 300), size=40, color=ROSE_DARK),
            image("Image_10", "res/common/common_gold.png", (card_w / 2 - 60, 100)),
            digits("AtlasLabel_1", "100", (card_w / 2 + 50, 100), scale=1.6),
        ]),
        # Where a native advert may sit under a Yes/No box; the code places it.
        panel("Panel_1", (20, 250), (600, 300), visible=False),
        button("Button_ok", pics["ok"], (CX, 300)),
        button("Button_yes", pics["yes"], (CX - 130, 470 + 170)),
        button("Button_no", pics["no"], (CX + 130, 470)),
    ])


# ---------------------------------------------------------------- the special dialogs

def coin_button(pos):
    # The price goes on the right half of the pill, beside its coin.
    return button("Button_coin", "res/common/common_btn_coin.png", pos, children=[
        digits("AtlasLabel_1", "0", (138, 48), gold=False, scale=1.3),
    ])


def dialog_image(lang):
    # One file for two forms: the coin-or-video offer shows the card "common_diban_1" and finds
    # its widgets from the root, so that card comes first; the tool purchase shows the card
    # "common_diban_Item" and finds its own widgets inside it.
    c = CAPTIONS[lang]
    return document([
        veil("Panel_1"),
        image("common_diban_1", "res/common/common_diban_1.png", (CX, CY), children=[
            label("Text_caption", c["unlock"], (270, 370), size=32, color=ROSE_DARK),
            label("Text_1", "", (270, 318), size=34),
            image("Image_icon", "res/common/common_star.png", (270, 210)),
            coin_button((148, 70)),
            button("Button_video", "res/common/common_btn_video.png", (392, 70)),
            close_button((512, 392)),
        ]),
        image("common_diban_Item", "res/common/common_diban_item.png", (CX, CY), children=[
            # The tool's name in plum on the lavender banner (410 to 474), under its white gloss
            # stripe; the caption stands clear below the banner.
            label("Text_1", "", (270, 438), size=30, color=PLUM),
            label("Text_caption", c["new_tool"], (270, 368), size=32, color=ROSE_DARK),
            image("Image_icon", "res/common/common_star.png", (270, 270)),
            coin_button((270, 90)),
            close_button((512, 452)),
        ]),
    ])


def dialog_text(lang):
    c = CAPTIONS[lang]
    card_w = 540
    row = [label("Text_unlock", c["unlock_pre"], (200 if c["unlock_post"] else 220, 80), size=30)]
    number_x = 270 if c["unlock_post"] else 410
    row.append(digits("AtlasLabel_1", "1", (number_x, 80), scale=1.5))
    if c["unlock_post"]:
        row.append(label("Text_unlock_2", c["unlock_post"], (350, 80), size=30))
    return document([
        veil("Panel_1"),
        image("common_diban_1", "res/common/common_diban_1.png", (CX, CY), children=[
            label("title", c["locked"], (card_w / 2, 350), size=38, color=ROSE_DARK),
            image("Image_icon", "res/common/common_star.png", (card_w / 2, 220)),
            image("Image_lock", "res/common/common_button_suo.png", (card_w / 2 + 70, 170), scale=0.6),
            *row,
            close_button((card_w - 20, 400)),
        ]),
    ])


def dialog_time(lang):
    c, pics = CAPTIONS[lang], BUTTON_PICTURES[lang]
    card_w = 540
    return document([
        veil("Panel_1"),
        image("common_diban_1", "res/common/common_diban_1.png", (CX, CY), children=[
            label("Text_caption", c["next_guests"], (card_w / 2, 350), size=34, color=ROSE_DARK),
            image("Image_clock", "res/common/common_clock.png", (150, 248)),
            label("Text_2", "", (320, 248), size=48),
            image("Image_video", pics["skip"], (card_w / 2, 136), touch=True),
            # Above the card's stitching (30 up from its foot).
            label("Text_skips", c["skips_left"], (card_w / 2 - 20, 62), size=26),
            label("Text_num", "0", (card_w / 2 + 130, 62), size=30, color=ROSE_DARK),
            close_button((card_w - 20, 400)),
        ]),
    ])


# ---------------------------------------------------------------- the visit's tool bar

def round_button(name, picture, pos, **keys):
    return button(name, "res/menu/%s.png" % picture, pos, **keys)


def menu(lang):
    # Every group is a small panel placed where its buttons are, so that stretching the panels'
    # positions on taller or wider screens keeps the buttons at the edges.
    return document([
        # The ribbon along the top, behind the counters.
        panel("Panel_bg", (0, 850), (W, 110), bgImage="res/menu/menu_bar_bg.png"),
        image("Image_gold_bg", "res/menu/menu_gold_bg.png", (122, 905), children=[
            digits("AtlasLabel_value", "0", (122, 32), gold=False),
        ]),
        panel("Panel_xp", (236, 878), (230, 56), children=[
            image("Image_xp_bg", "res/menu/menu_xp_bg.png", (115, 28)),
            node("LoadingBar", "ex", (134, 28), image="res/menu/menu_xp_bar.png", percent=0),
            digits("AtlasLabel_ex", "1", (29, 27), gold=False, scale=0.8),
        ]),
        # The room's own buttons down the right edge: to the hub, snapshot.
        panel("Panel_menu", (520, 730), (120, 230), children=[
            round_button("Button_select", "menu_btn_hub", (60, 175)),
            image("Image_camera", "res/menu/menu_btn_camera.png", (60, 60), touch=True),
        ]),
        panel("Panel_return", (520, 615), (120, 120), children=[
            button("Button_return", "res/menu/menu_btn_redo.png", (60, 60),
                   disabled="res/menu/menu_btn_redo_off.png"),
        ]),
        # The hub's row under the ribbon: home at the left, the photo at the right.
        panel("Panel_shang", (0, 730), (W, 120), children=[
            round_button("Button_left", "menu_btn_home", (60, 60)),
            round_button("Button_she", "menu_btn_photo", (580, 60)),
            round_button("Button_right", "menu_btn_hub", (460, 60)),
        ]),
        # The lucky draw's way back, where the hub button sits in a room.
        panel("Panel_lucky", (520, 850), (120, 110), children=[
            round_button("Button_select", "menu_btn_back", (60, 55)),
        ]),
        # The page arrows in the bottom corners.
        panel("Panel_xia", (0, 20), (W, 130), children=[
            # At the top of their pulse (1.4) the arrows still fit in the frame.
            button("Button_left", "res/menu/menu_btn_left.png", (82, 65)),
            button("Button_right", "res/common/common_tankuang_shengji_4.png", (558, 65)),
        ]),
        panel("Panel_9", (0, 0), (0, 0), visible=False),
    ])


# ---------------------------------------------------------------- the rooms' backgrounds

def background():
    # One full-window panel per room (hidden; the form shows its room's), the camera room's
    # photo frame, and the two result backgrounds with their sunburst.
    def room(name, picture, image_name="Image_bg", light=False):
        # Standing on its foot 90 below the bottom edge: the picture reaches up past the top of the
        # tallest frame.
        children = [image(image_name, "res/bg/%s.png" % picture, (CX, -90), anchor=[0.5, 0])]
        if light:
            # Anchored at the top centre, so that stretching it keeps the light at the ceiling.
            children.append(panel("Panel_guang", (CX, H), (0, 0), children=[
                image("Image_light", "res/bg/bg_light.png", (0, 0), anchor=[0.5, 1]),
            ]))
        return panel(name, (0, 0), (W, H), children, visible=False)

    def result(variant, colour):
        return panel("Panel_%d" % variant, (0, 0), (W, H), visible=False, bgColor=colour, bgOpacity=255,
                     children=[image("Image_guang", "res/bg/bg_result_rays.png", (CX, 560))])

    return document([
        room("Panel_Spa", "bg_spa", light=True),
        room("Panel_Makeup", "bg_makeup", light=True),
        room("Panel_Dress", "bg_dress"),
        room("Panel_Camera", "bg_camera", image_name="Image_bg2"),
        panel("Panel_Paizhao", (0, 0), (W, H), visible=False, children=[
            # The viewfinder shows the picked backdrop here (saved 1590 high, like the rooms'
            # pictures): its foot 90 below the bottom edge, and the lens zooms about the design's
            # centre, so the anchor sits on that centre's row of the picture.
            image("Image_bg", "res/bg/bg_frame.png", (CX, CY), anchor=[0.5, (CY + 90) / 1590]),
        ]),
        result(1, "#FFE3EE"),
        result(2, "#E9E1FF"),
    ])
# ---------------------------------------------------------------- the customer

# Every head picture shares one canvas (400 x 500) with the face anchor at sprite anchor (0.5, 0.6)
# (docs/formats.md, "Customer art"). The face anchor sits at design (320, 600), where the problems
# of Monster0.json expect her head; the eye parts sit around it as Role.json says.
FACE = (320, 600)
HEAD_ANCHOR = [0.5, 0.6]
# The tops hang from the neckline, 138 below the face anchor.
NECKLINE = 138
# Sections 0 and 1 show front pictures, 2 and 3 side pictures, both drawn for the viewer's left
# half: the second of each pair is the same picture mirrored. Section 4 is the back hair.
HAIR_DEFAULTS = ("res/hair/hair_2.png", "res/hair/hair_2.png", "res/hair/hair_6.png", "res/hair/hair_6.png",
                 "res/hair/hair_10.png")
# Where the makeup tools' pictures go on the portrait's face (the centres of their face regions).
MAKEUP_REGIONS = {18: (0, -60), 20: (0, -10), 22: (0, 50), 24: (0, 45), 25: (0, 75), 27: (0, 55),
                  29: (0, 10), 31: (0, 30)}


def head_sprite(name, picture, face, z, **keys):
    return sprite(name, picture, face, anchor=HEAD_ANCHOR, z=z, **keys)


def hair_sprites(face):
    hair = []
    for i, picture in enumerate(HAIR_DEFAULTS):
        keys = {"scale": [-1, 1]} if i in (1, 3) else {}
        hair.append(head_sprite("hair%d" % (i + 1), picture, face, 4 if i == 4 else 20, **keys))
    return hair


def eye_parts(face, role="res/person/role0"):
    fx, fy = face
    whites = node("Node", "person_yanbai_52", face, z=5, children=[
        sprite("yanbai_left", role + "/yanbai.png", (-38, 12)),
        sprite("yanbai_right", role + "/yanbai.png", (38, 12)),
    ])
    return [
        whites,
        sprite("makeup_eye_left", role + "/eyeball.png", (fx - 38, fy + 10), z=6),
        sprite("makeup_eye_right", role + "/eyeball.png", (fx + 38, fy + 10), z=6),
    ]


def tops(face):
    fx, fy = face
    return [
        sprite("shang", "res/person/person_shang.png", (fx, fy - NECKLINE), anchor=[0.5, 1], z=8),
        sprite("shang_0", "res/person/person_shang_0.png", (fx, fy - NECKLINE), anchor=[0.5, 1], z=8),
    ]


def wish_picture(name, extra, visible=True):
    # The bubble's inner card is 180 x 182 from (20, 48); the portrait (140 x 175 at scale 0.35)
    # stands centred on it.
    holder = panel("Panel_task_0", (20, 40), (180, 190), children=[panel("Panel_task_pos", (20, 10), (0, 0))])
    return image(name, "res/person/person_task_bg.png", (110, 125), children=[holder] + extra, touch=True,
                 visible=visible)


def person():
    figure = hair_sprites(FACE) + [
        panel("Panel_monst", (0, 0), (W, H), z=5, children=eye_parts(FACE) + [
            head_sprite("girl_1", "res/person/role0/body_up.png", FACE, 7),
            sprite("biyan_left", "res/person/role0/close_eye.png", (FACE[0] - 38, FACE[1] + 12), z=8,
                   visible=False),
            sprite("biyan_rigth", "res/person/role0/close_eye.png", (FACE[0] + 38, FACE[1] + 12), z=8,
                   visible=False),
            *tops(FACE),
            head_sprite("zangfa_01", "res/hair/hair_zangfa_02.png", FACE, 9),
            head_sprite("zangfa_02", "res/hair/hair_hui_02.png", FACE, 10),
            head_sprite("zangfa_03", "res/hair/hair_shuye_02.png", FACE, 11),
        ]),
        panel("Panel_monst_fashi", (0, 0), (W, H), z=22),
    ]
    # The wish bubble, at 0.8, stands left of the tool bar's right-hand buttons (from x 530) and
    # under its top ribbon (to y 860), so neither covers the wished look.
    bubble = panel("Panel_task", (350, 655), (220, 250), scale=0.8, children=[
        wish_picture("Image_1", []),
        # The wished items sit on the bubble's lower corners, inside its right edge (x 525 on the
        # screen, where the redo button starts).
        wish_picture("Image_makeup", [panel("Panel_task_jie", (55, 44), (0, 0), scale=0.6),
                                      panel("Panel_task_xian", (155, 44), (0, 0), scale=0.6)], visible=False),
        image("Image_dress", "res/person/person_task_bg.png", (110, 125), touch=True, visible=False, children=[
            panel("Panel_task_0", (110, 26), (0, 0)),  # the small skeleton's feet
            panel("Panel_huan", (56, 44), (0, 0)),
            panel("Panel_lian", (164, 44), (0, 0)),
        ]),
    ])
    # The wish bubble breathes gently while she waits.
    frames = 90
    tracks = [{"node": n, "property": "scale", "keys": [
        {"f": 0, "v": [1, 1], "ease": "inout"},
        {"f": frames // 2, "v": [1.04, 1.04], "ease": "inout"},
        {"f": frames, "v": [1, 1]},
    ]} for n in ("Image_1", "Image_makeup", "Image_dress")]
    return document([
        panel("Panel_1", (0, 0), (W, H), children=figure),
        bubble,
        panel("Panel_lizi", (FACE[0], FACE[1] + 100), (0, 0)),
        panel("Panel_per", (CX, 0), (0, 0)),  # the dressing skeleton's feet
    ], [{"name": "animation0", "frames": frames, "loop": True, "tracks": tracks}])


def person_task():
    # The small portrait in the wish bubble: the head template's canvas, face anchor at (200, 300).
    face = (200, 300)
    makeup = [sprite("Image_%d" % t, "", (face[0] + dx, face[1] + dy), z=9, visible=False)
              for t, (dx, dy) in sorted(MAKEUP_REGIONS.items())]
    for m in makeup:
        del m["image"]
    children = hair_sprites(face) + eye_parts(face) + [
        head_sprite("girl_1", "res/person/role0/body_up.png", face, 7),
        *tops(face),
        *makeup,
        sprite("Image_tou", "res/submenu/image_171.png", (face[0], face[1] + 150), z=21, visible=False),
    ]
    # Clipped to the head template's canvas, so the top stays inside the bubble.
    return document([panel("Panel_1", (0, 0), (400, 500), children=children, clip=True)], size=(400, 500))


def layouts():
    files = {
        "logo.csb": logo(),
        "logo/Ani_logo.csb": ani_logo(),
        "home.csb": home(),
        "Background.csb": background(),
        "person_2.csb": person(),
        "person_task.csb": person_task(),
    }
    for lang, suffix in (("en", ""), ("zh", "_CH")):
        files["messagebox%s.csb" % suffix] = messagebox(lang)
        files["Dialog_image%s.csb" % suffix] = dialog_image(lang)
        files["Dialog_text%s.csb" % suffix] = dialog_text(lang)
        files["Dialog_Time%s.csb" % suffix] = dialog_time(lang)
        files["menu%s.csb" % suffix] = menu(lang)
    import hub_layouts  # the salon street; it uses the helpers above
    files.update(hub_layouts.layouts())
    import lucky_layouts  # the lucky wheel
    files.update(lucky_layouts.layouts())
    import setting_layouts  # the settings and rating cards
    files.update(setting_layouts.layouts())
    import signin_layouts  # the daily sign-in card
    files.update(signin_layouts.layouts())
    import reward_layouts  # the street's reward popups
    files.update(reward_layouts.layouts())
    import studio_layouts  # the photo studio and its picture popups
    files.update(studio_layouts.layouts())
    import minigame_layouts  # the mini-games' frame and fishing
    files.update(minigame_layouts.layouts())
    import minigame_play_layouts  # the play screens of hit the mouse and find the cat
    files.update(minigame_play_layouts.layouts())
    return files


def whole(value):
    """Whole floats written as integers, so that the files read as they were meant."""
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, dict):
        return {k: whole(v) for k, v in value.items()}
    if isinstance(value, list):
        return [whole(v) for v in value]
    return value


def dumps(value, indent=0):
    """JSON with one node key per line; short lists and small key objects stay on one line."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    simple = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and len(json.dumps(v)) < 40)
                 for v in (value.values() if isinstance(value, dict) else value)) \
        if isinstance(value, (dict, list)) else True
    if simple and len(flat) + indent < 96:
        return flat
    pad = " " * indent
    if isinstance(value, dict):
        items = ['%s "%s": %s' % (pad, k, dumps(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [pad + " " + dumps(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write_layouts(layouts, usage):
    """The command line of a layout script: writes the files of `layouts()` into the checkout's res/
    (or --res DIR), printing their res-relative names. `usage` is the script's docstring."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=usage.splitlines()[0])
    parser.add_argument("--res", default=os.path.normpath(os.path.join(here, "..", "..", "res")))
    args = parser.parse_args()
    for rel, doc in sorted(layouts().items()):
        path = os.path.join(args.res, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(whole(doc)) + "\n")
        print(rel)
    return 0


if __name__ == "__main__":
    sys.exit(write_layouts(layouts, __doc__))

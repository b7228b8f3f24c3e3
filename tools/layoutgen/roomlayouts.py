#!/usr/bin/env python3
"""Writes the layouts of the hair room, the result screens and the order card (docs/formats.md).

    tools/layoutgen/roomlayouts.py            # into the checkout's res/
    tools/layoutgen/roomlayouts.py --res DIR  # somewhere else

Built from the helpers of layoutgen.py; design size 640 x 960, positions in the parent's space
from its bottom-left corner, y up. The pictures come from tools/artgen (RoomArt.cpp).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layoutgen import (CX, H, PLUM, ROSE_DARK, W, button, digits, document, image, label,  # noqa: E402
                       node, panel, sprite, veil, write_layouts)

PAGE = 640          # the room moves the tool panel by one screen width per page
PAGES = 6
PANEL_Y = 20        # the tool panel's bottom edge; icons stand 70 above it
ICON_Y = 70

# Tool ids of the hair room in icon order: Image_n holds tool n - 1. Page 0 is the washing page.
HAIR_PAGES = [
    ("sky", [0, 1, 2]),
    ("rose", [3, 4]),
    ("lavender", [5, 6]),
    ("mint", [7, 8]),
    ("sunshine", [9, 10]),
    ("rose", [11, 12]),
]
WAND_PAGE = 4
# The page arrows pulse up to x 159 and from x 481: three full bases (124 wide) do not fit between
# them, so on the wand's page the bases stand at this scale, 108 apart, and leave the arrows and
# each other free; the icons stay at full size.
WAND_PAGE_BASE = 0.85
WAND_PAGE_GAP = 108

# Free play's hair room: the styling tools and the dye on five pages, without the washing page.
FREE_HAIR_PAGES = [
    ("rose", [3, 4]),
    ("lavender", [5, 6]),
    ("mint", [7, 8]),
    ("sunshine", [9, 10]),
    ("rose", [11]),
]
FREE_WAND_PAGE = 3

CAPTIONS = {
    "en": {"title": "Looking great!", "now": "Now", "wish": "Her wish", "match": "Match",
           "new_tools": "Level up!", "order": "Her wish"},
    "zh": {"title": "真漂亮！", "now": "现在", "wish": "她的心愿", "match": "相似度",
           "new_tools": "升级啦！", "order": "我的心愿"},
}

BUTTONS = {"en": "res/result/", "zh": "res/UI_CH/"}


def columns(count, centre=CX, gap=160):
    """x of `count` icons spread evenly around `centre`."""
    return [centre + (i - (count - 1) / 2) * gap for i in range(count)]


def scroll(name, pos, size, **keys):
    return node("ScrollView", name, pos, size=list(size), direction="vertical", inner=list(size),
                scrollBar=False, **keys)


def last_page_columns(count, centre):
    """x of the icons on a room's last page. It leaves the right side to the tool bar's OK button,
    which pulses up to x 412, and the left to the back arrow (up to x 152): the bases stand close."""
    return columns(count, centre=centre - 39, gap=126)


def wand_page_columns(centre):
    """x of the three icons on the sparkle wand's page (see WAND_PAGE_BASE)."""
    return columns(3, centre=centre, gap=WAND_PAGE_GAP)


def tool_slot(n, colour, x, tool, base="Image_di_%d", base_scale=1.0):
    """The n-th icon of a tool panel: its base in the page's colour and the tool's picture on it."""
    extra = {"scale": base_scale} if base_scale != 1.0 else {}
    return [image(base % n, "res/room/room_slot_%s.png" % colour, (x, ICON_Y), **extra),
            image("Image_%d" % n, "res/icon/item_%d.png" % tool, (x, ICON_Y + 4), touch=True)]


def wand_slot(x):
    """The sparkle wand beside the wand page's tools; it shows in colour from level 19."""
    return [image("Image_xiaoyan_di", "res/room/room_slot_lavender.png", (x, ICON_Y), scale=WAND_PAGE_BASE),
            image("Image_xiaoyan", "res/room/room_xiaoyan.png", (x, ICON_Y + 4))]


def menu_bg():
    return panel("Panel_menu_bg", (0, 0), (W, 190), bgImage="res/room/room_menu_bg.png")


def submenu_column():
    """The variants of the tool in hand, in a column at the left above the tool bar."""
    return panel("Panel_submenu_bg", (8, 200), (124, 520), [
        scroll("ScrollView_submenu", (12, 10), (100, 500)),
        image("Image_templete", "res/room/room_submenu_cell.png", (62, 450)),
    ], bgImage="res/room/room_submenu_bg.png", visible=False)


# ---------------------------------------------------------------- hair room

def tool_panel():
    children = []
    n = 0
    for page, (colour, tools) in enumerate(HAIR_PAGES):
        centre = page * PAGE + CX
        if page == WAND_PAGE:
            xs = wand_page_columns(centre)
        elif page == PAGES - 1:
            xs = last_page_columns(len(tools), centre)
        else:
            xs = columns(len(tools), centre=centre, gap=130 if page == 0 else 180)
        for x, tool in zip(xs, tools):
            n += 1
            children += tool_slot(n, colour, x, tool, base_scale=WAND_PAGE_BASE if page == WAND_PAGE else 1.0)
            if page == 0:
                # The washing steps' check marks, at the icon's top-right corner.
                children.append(sprite("dui_%d" % (n - 1), "res/room/room_dui.png", (x + 42, ICON_Y + 44),
                                       z=10, visible=False))
        if page == WAND_PAGE:
            children += wand_slot(xs[-1])
    return children


def free_tool_panel():
    children = []
    n = 0
    for page, (colour, tools) in enumerate(FREE_HAIR_PAGES):
        centre = page * PAGE + CX
        wand = page == FREE_WAND_PAGE
        xs = wand_page_columns(centre) if wand else columns(len(tools), centre=centre, gap=180)
        for x, tool in zip(xs, tools):
            n += 1
            children += tool_slot(n, colour, x, tool, base_scale=WAND_PAGE_BASE if wand else 1.0)
        if wand:
            children += wand_slot(xs[-1])
    return children


def page_dots(name, visible=True, pages=PAGES, y=196):
    gap = 36
    dots = [image("Image_%d" % (k + 1),
                  "res/common/common_daojulan_xia_yeshu0%d.png" % (1 if k == 0 else 2),
                  (gap / 2 + k * gap, 14), tag=k)
            for k in range(pages)]
    return panel(name, (CX - gap * pages / 2, y), (gap * pages, 28), dots, visible=visible)


def hair():
    width = PAGE * PAGES
    return document([
        menu_bg(),
        panel("Panel_daojulan", (0, PANEL_Y), (width, 140), tool_panel()),
        panel("Panel_daojulan_free", (0, PANEL_Y), (PAGE * len(FREE_HAIR_PAGES), 140), free_tool_panel(),
              visible=False),
        page_dots("Panel_star"),
        page_dots("Panel_star_free", visible=False, pages=len(FREE_HAIR_PAGES)),
        submenu_column(),
    ])


# ---------------------------------------------------------------- comparison screen

def frame(name, picture, caption, window_children):
    # The frame's window is 240 x 300, 25 in from the left and 44 up from the bottom.
    return image(name, picture, (0, 0), [
        label("Text_caption", caption, (145, 368), size=26, color=PLUM),
        *window_children,
    ])


def comparison(lang):
    c = CAPTIONS[lang]
    pics = BUTTONS[lang]
    # Left: the customer as she is now, drawn off-screen at window size. Her head template (400 x
    # 500 around design (320, 600)) fills the window at scale 0.6; in the dress room the whole
    # figure (0.85 in the room, feet at design y 190) shows at 0.58, as tall as her wish beside
    # it (0.5) and standing on the same line.
    left = frame("Image_bg", "res/result/result_frame.png", c["now"], [
        panel("Panel_2", (25, 44), (240, 300), [
            panel("Panel_2_0", (-72, -180), (W, H), scale=0.6),
            panel("Panel_dress", (-66, -100), (W, H), scale=0.58),
        ], clip=True),
    ])
    left["pos"] = [168, 610]
    # Right: the wish. The order picture (400 x 500) at 0.6, or the dressing skeleton standing on
    # the window's bottom edge at half size.
    right = frame("Image_bg_0", "res/result/result_frame_wish.png", c["wish"], [
        panel("Panel_2_0", (25, 44), (240, 300), [
            panel("Panel_hair", (0, 0), (400, 500), scale=0.6),
            panel("Panel_dress", (120, 10), (0, 0), scale=0.5),
        ], clip=True),
    ])
    right["pos"] = [472, 610]
    return document([
        panel("Panel_11", (0, 0), (W, H), bgImage="res/result/result_bg.png", touch=True),
        label("Text_title", c["title"], (CX, 880), size=54, color=ROSE_DARK),
        left,
        right,
        image("Image_heart", "res/result/result_heart.png", (CX, 640), scale=0.6, z=5),
        image("Image_data", "res/result/result_data.png", (CX, 270), [
            label("Text_match", c["match"], (290, 262), size=28),
            image("Image_bar_bg", "res/result/result_bar_bg.png", (236, 214)),
            node("LoadingBar", "LoadingBar_1", (236, 214), image="res/result/result_bar.png", percent=0,
                 direction="left"),
            # Room for "100" between the bar's end and the per cent sign.
            label("text_du", "0", (522, 214), size=34, color=ROSE_DARK, anchor=[1, 0.5], align="right"),
            label("Text_percent", "%", (540, 214), size=30, color=ROSE_DARK),
            digits("AtlasLabel_du", "0", (480, 214), scale=1.5, visible=False),
            image("Image_gold", "res/common/common_gold.png", (90, 132), scale=0.8),
            digits("AtlasLabel_jin", "0", (130, 132), scale=1.7, anchor=[0, 0.5]),
            image("Image_star", "res/common/common_star.png", (330, 132), scale=0.8),
            digits("AtlasLabel_ex", "0", (370, 132), scale=1.7, anchor=[0, 0.5]),
            button("Button_doub", pics + "result_btn_double.png", (290, 46)),
        ]),
        panel("Panel_1", (0, 0), (W, 120), [
            button("Button_over", pics + "result_btn_done.png", (180, 58)),
            button("Button_agen", pics + "result_btn_next.png", (460, 58)),
            image("Image_close", "res/common/common_btn_close.png", (590, 900), visible=False, touch=True),
        ]),
    ])


# ---------------------------------------------------------------- rewards

def congratulation():
    # The form adds the reward picture and its sparkles at Panel_pos's origin.
    return document([
        veil("Panel_geceng"),
        panel("Panel_pos", (CX, 520), (0, 0), [
            image("Image_rays", "res/result/congrat_rays.png", (0, 0), opacity=220),
        ]),
    ])


def ani_glob():
    # The coin reward badge in both languages; the amount goes into each one's AtlasLabel_1.
    def badge(name, picture, visible):
        return image(name, picture, (0, 0), [
            digits("AtlasLabel_1", "100", (178, 136), scale=1.9, anchor=[0, 0.5]),
        ], visible=visible)
    return document([
        badge("Image_1", "res/common/ani_glob_coins.png", True),
        badge("Image_1_cn", "res/UI_CH/ani_glob_coins.png", False),
    ], size=(0, 0), root_name="Ani_glob")


def propslist():
    # One card per number of new tools (a level opens at most three); the form shows the card
    # whose name carries the count and fills its rings.
    cards = []
    for count in range(1, 5):
        xs = columns(count, centre=270, gap=124)
        cards.append(image("Image_%d" % count, "res/result/props_card.png", (0, 0), [
            label("Text_1", CAPTIONS["en"]["new_tools"], (270, 430), size=44, color=ROSE_DARK),
            label("Text_CH", CAPTIONS["zh"]["new_tools"], (270, 430), size=44, color=ROSE_DARK, visible=False),
            digits("Atlas", "1", (200, 340), scale=2.0),
            image("Image_arrow", "res/result/props_arrow.png", (270, 340)),
            digits("Atlas_CH", "2", (340, 340), scale=2.0),
            *[image("Image_quan_%d" % k, "res/result/props_quan.png", (x, 190)) for k, x in enumerate(xs)],
            image("Image_close", "res/common/common_btn_close.png", (500, 500), touch=True),
        ], visible=False))
    return document([
        veil("Panel_1"),
        panel("Panel_3", (CX, 480), (0, 0), cards),
    ])


# ---------------------------------------------------------------- order card and achievements

def task():
    c_en, c_zh = CAPTIONS["en"], CAPTIONS["zh"]
    # The card hangs from its top-right corner: the form closes it on a touch outside the
    # rectangle that ends at Image_bg's position.
    card = image("Image_bg", "res/task/task_card.png", (630, 940), [
        image("common_bg", "res/task/task_ribbon.png", (210, 566), [
            label("Text", c_en["order"], (170, 44), size=34, color="#FFFFFF"),
            label("Text_CH", c_zh["order"], (170, 44), size=34, color="#FFFFFF", visible=False),
        ]),
        panel("Panel_1", (30, 112), (360, 430), [
            panel("Panel_1_0", (30, 28), (300, 375)),   # the order picture at 0.75
            panel("Panel_makeup", (10, 2), (340, 425)),  # the order picture at 0.85
            panel("Panel_dress", (180, 20), (0, 0)),     # the dressing figure's feet, at 0.5
        ]),
        image("Image_rest", "res/task/task_btn_reset.png", (90, 70), [
            digits("AtlasLabel_1", "0", (90, 22), scale=1.1, gold=False),
        ], touch=True),
        image("Image", "res/task/task_btn_peek.png", (330, 70), touch=True),
        button("Button_close", "res/common/common_btn_close.png", (400, 600), visible=False, touch=False),
    ], anchor=[1, 1])
    return document([
        panel("Panel_3", (0, 0), (W, H), bgColor="#3A2540", bgOpacity=60),
        panel("Panel_touch", (0, 0), (W, H)),
        card,
    ])


def achievement():
    return document([
        veil("Panel_geceng"),
        image("Image_bg", "res/common/common_diban_1.png", (CX, 480), visible=False),
        image("biaoti", "res/task/achieve_title.png", (CX, 800), [
            # The board under the title (the form puts it behind at z -1) and the list on it.
            image("Image_2", "res/task/achieve_board.png", (220, -240), z=-1),
            scroll("ScrollView_cheng", (-20, -535), (480, 510), bounce=False),
        ]),
        image("Image_close", "res/common/common_btn_close.png", (572, 790), touch=True),
        image("Image_gold_bg", "res/task/achieve_gold_bg.png", (CX, 110), [
            digits("AtlasLabel_value", "0", (144, 36), scale=1.4),
            image("Image_plus", "res/task/achieve_plus.png", (238, 36), visible=False),
        ]),
    ])


def layouts():
    files = {
        "hair.csb": hair(),
        "congratulation.csb": congratulation(),
        "common/Ani_glob.csb": ani_glob(),
        "propslist.csb": propslist(),
        "task.csb": task(),
        "Achievement.csb": achievement(),
    }
    for lang, suffix in (("en", ""), ("zh", "_CH")):
        files["comparison%s.csb" % suffix] = comparison(lang)
    return files


if __name__ == "__main__":
    sys.exit(write_layouts(layouts, __doc__))

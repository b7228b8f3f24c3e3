#!/usr/bin/env python3
"""Writes the makeup room's layout "makeup.csb" (docs/formats.md).

    tools/layoutgen/makeup_layouts.py            # into the checkout's res/
    tools/layoutgen/makeup_layouts.py --res DIR  # somewhere else

Same frame as the hair room (roomlayouts.py): the tool bar, a tool panel one screen width per page,
the page dots and the sub-menu column. Pages 0 and 1 are the face-cleaning pages.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layoutgen import CX, document, image, panel, sprite, write_layouts  # noqa: E402
from roomlayouts import (ICON_Y, PAGE, PANEL_Y, columns, menu_bg, page_dots, submenu_column,  # noqa: E402
                         tool_slot)

PAGES = 10

# Tool ids in icon order: Image_n holds the n-th tool of the room's list.
MAKEUP_PAGES = [
    ("sky", [14, 44, 15]),
    ("sky", [16, 17]),
    ("rose", [18, 19]),
    ("lavender", [20, 21]),
    ("mint", [22, 23]),
    ("sunshine", [24, 25]),
    ("rose", [26, 27]),
    ("lavender", [28, 29]),
    ("mint", [30, 31]),
    ("sunshine", [32]),
]
CLEANING = 5

# Free play's makeup room: the model chooser, the hair wash, the face cleaning, then the makeup.
FREE_MAKEUP_PAGES = [("lavender", [43]), ("sky", [0, 1, 2]), ("sky", [14, 44, 15]), ("sky", [16, 17])] + \
    MAKEUP_PAGES[2:]
FREE_MARKS = 8  # the steps played in order (tools 0, 1, 2, 14, 44, 15, 16, 17) get check marks


def tool_panel():
    children = []
    n = 0
    for page, (colour, tools) in enumerate(MAKEUP_PAGES):
        centre = page * PAGE + CX
        if page == PAGES - 1:
            # The last page leaves the right side to the wide OK button of the tool bar.
            xs = columns(len(tools), centre=centre - 40, gap=160)
        else:
            xs = columns(len(tools), centre=centre, gap=130 if page == 0 else 180)
        for x, tool in zip(xs, tools):
            n += 1
            children += tool_slot(n, colour, x, tool)
            if n <= CLEANING:
                # The cleaning steps' check marks, at the icon's top-right corner.
                children.append(image("Image_ti_%d" % n, "res/room/room_dui.png", (x + 42, ICON_Y + 44),
                                      visible=False))
            if tool == 29:
                # The eyelash curler's second half, greyed with it while it is locked.
                children.append(image("Image_16_0", "res/room/room_dui.png", (x - 44, ICON_Y - 40), scale=0.5))
            if tool == 31:
                children.append(sprite("makeup_huawen_xia_8", "res/room/room_dui.png", (x - 44, ICON_Y - 40),
                                       scale=0.5))
    return children


def free_tool_panel():
    children = []
    n = 0
    for page, (colour, tools) in enumerate(FREE_MAKEUP_PAGES):
        centre = page * PAGE + CX
        xs = columns(len(tools), centre=centre, gap=130 if len(tools) == 3 else 180)
        for x, tool in zip(xs, tools):
            n += 1
            children += tool_slot(n, colour, x, tool)
            if n <= FREE_MARKS:
                children.append(image("Image_ti_%d" % n, "res/room/room_dui.png", (x + 42, ICON_Y + 44),
                                      visible=False))
    return children


def makeup():
    width = PAGE * PAGES
    return document([
        menu_bg(),
        panel("Panel_daojulan", (0, PANEL_Y), (width, 140), tool_panel()),
        panel("Panel_daojulan_free", (0, PANEL_Y), (PAGE * len(FREE_MAKEUP_PAGES), 140), free_tool_panel(),
              visible=False),
        page_dots("Panel_star", pages=PAGES),
        page_dots("Panel_star_free", visible=False, pages=len(FREE_MAKEUP_PAGES)),
        submenu_column(),
    ])


def layouts():
    return {"makeup.csb": makeup()}


if __name__ == "__main__":
    sys.exit(write_layouts(layouts, __doc__))

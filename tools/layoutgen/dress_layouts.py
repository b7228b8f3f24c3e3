#!/usr/bin/env python3
"""Writes the dress room's layout "dress.csb" (docs/formats.md).

    tools/layoutgen/dress_layouts.py            # into the checkout's res/
    tools/layoutgen/dress_layouts.py --res DIR  # somewhere else

Same frame as the hair room (roomlayouts.py): a tool panel one screen width per page, the page
dots and the sub-menu column. The ten clothing tools stand two to a page on five pages; their
bases are named "Image_" n "_di". Free play's dress room uses the same pages in its own panel.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layoutgen import CX, W, document, dumps, image, panel, whole  # noqa: E402
from roomlayouts import ICON_Y, PAGE, PANEL_Y, columns, page_dots, scroll  # noqa: E402

# Tool ids in icon order: Image_n holds the n-th tool of the room's list.
DRESS_PAGES = [
    ("rose", [33, 34]),      # tops, skirts and trousers
    ("lavender", [41, 42]),  # stockings, dresses
    ("mint", [35, 36]),      # shoes, necklaces
    ("sunshine", [37, 38]),  # earrings, bags
    ("sky", [39, 40]),       # glasses, bracelets
]
PAGES = len(DRESS_PAGES)
DOTS_Y = 160


def tool_panel():
    children = []
    n = 0
    for page, (colour, tools) in enumerate(DRESS_PAGES):
        centre = page * PAGE + CX
        if page == PAGES - 1:
            # The last page leaves the right side to the wide OK button of the tool bar.
            xs = columns(len(tools), centre=centre - 40, gap=160)
        else:
            xs = columns(len(tools), centre=centre, gap=180)
        for x, tool in zip(xs, tools):
            n += 1
            children.append(image("Image_%d_di" % n, "res/room/room_slot_%s.png" % colour, (x, ICON_Y)))
            children.append(image("Image_%d" % n, "res/icon/item_%d.png" % tool, (x, ICON_Y + 4), touch=True))
    return children


def dress():
    width = PAGE * PAGES
    return document([
        panel("Panel_menu_bg", (0, 0), (W, 190), bgImage="res/room/room_menu_bg.png"),
        panel("Panel_daojulan", (0, PANEL_Y), (width, 140), tool_panel()),
        panel("Panel_daojulan_free", (0, PANEL_Y), (width, 140), tool_panel(), visible=False),
        # The dots sit lower than in the other rooms: the customer stands on the counter's edge.
        page_dots("Panel_star", pages=PAGES, y=DOTS_Y),
        page_dots("Panel_star_free", visible=False, pages=PAGES, y=DOTS_Y),
        panel("Panel_submenu_bg", (8, 200), (124, 520), [
            scroll("ScrollView_submenu", (12, 10), (100, 500)),
            image("Image_templete", "res/room/room_submenu_cell.png", (62, 450)),
        ], bgImage="res/room/room_submenu_bg.png", visible=False),
    ])


def layouts():
    return {"dress.csb": dress()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--res", default=os.path.normpath(os.path.join(here, "..", "..", "res")))
    args = parser.parse_args()
    for rel, doc in sorted(layouts().items()):
        path = os.path.join(args.res, rel)
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(whole(doc)) + "\n")
        print(rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
